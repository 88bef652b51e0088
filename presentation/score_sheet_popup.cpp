#include "presentation/score_sheet_popup.h"

#include <cstddef>
#include <string>

#include "engine/engine.h"
#include "engine/widgets.h"
#include "match/deck_manager.h"
#include "match/game_logic.h"
#include "match/general_game_settings.h"
#include "match/hand_history.h"
#include "match/score_manager.h"
#include "presentation/seat_labels.h"

namespace {

constexpr const char* kPlateSprite = "Images/Common/White";

std::string RowName(int row) {
  return "Row" + std::to_string(row + 1);
}

}  // namespace

void ScoreSheetPopup::Awake() {
  PublishInstance(this);
}

void ScoreSheetPopup::Start() {
  Close();
}

void ScoreSheetPopup::OnDestroy() {
  ClearInstance(this);
}

bool ScoreSheetPopup::IsOpen() const {
  return popup && popup->activeSelf();
}

std::vector<SheetRow> ScoreSheetPopup::Rows() const {
  const bool solo = GeneralGameSettings::IsSolo();
  const HandHistory& history = HandHistory::Current();
  const ScoreSheetRecord& sheet = CurrentScoreSheet();
  // A record of another match (the one before a new deal) shows nothing.
  static const std::vector<ScoreSheetRound> kNone;
  const std::vector<ScoreSheetRound>& rounds =
      sheet.match == history.match() ? sheet.rounds : kNone;
  const std::vector<std::string> names =
      solo ? SeatLabels::BoxNames()
           : std::vector<std::string>(SeatLabels::kTeamNames.begin(), SeatLabels::kTeamNames.end());
  // The round in play: dealt, not yet added by its round end, and past its bids (a card is
  // down), so its row never repeats the round just ended nor shows bids still to come.
  const GameLogic* logic = InstanceOf<GameLogic>();
  const ScoreManager* scores = InstanceOf<ScoreManager>();
  const bool recorded = !rounds.empty() && rounds.back().round >= history.round();
  const bool playing = logic != nullptr && (logic->endTurnCount > 0 || logic->playCount > 0);
  if (scores == nullptr || history.round() == 0 || recorded || !playing)
    return SheetRows(rounds, solo, names, nullptr);
  ScoreSheetRound now;
  now.round = history.round();
  const scoring::RoundState state = scores->Round();
  now.bids = state.bids;
  now.tricks = state.points;
  if (const DeckManager* driver = InstanceOf<DeckManager>(); driver && driver->model())
    now.blind = driver->model()->state().blind;
  return SheetRows(rounds, solo, names, &now);
}

void ScoreSheetPopup::Fill(const std::vector<SheetRow>& rows) {
  ScrollView* scroll = view.get();
  GameObject* content = scroll != nullptr ? scroll->content.get() : nullptr;
  if (content == nullptr)
    return;
  for (GameObject* old : content->Children())
    engine().Destroy(old);
  const float width = content->size().x;
  const float height = static_cast<float>(rows.size()) * kRowHeight;
  GameObject* viewport = scroll->gameObject();
  content->SetSize({width, std::max(height, viewport->size().y)});
  const float top = content->size().y / 2;
  int round = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SheetRow& row = rows[i];
    round += row.firstOfRound ? 1 : 0;
    GameObject* line = GameObject::Create(RowName(static_cast<int>(i)), content);
    line->SetSize({width, kRowHeight});
    line->SetLocalPosition({0, top - kRowHeight * (static_cast<float>(i) + 0.5f), 0});
    if (round % 2 == 1 || row.inPlay) {
      auto* plate = line->AddComponent<Image>();
      plate->sprite = kPlateSprite;
      plate->color = row.inPlay ? kInPlayColour.WithAlpha(0.14f) : kRoundPlateColour;
    }
    for (int c = 0; c < kSheetColumns; ++c) {
      const auto at = static_cast<std::size_t>(c);
      GameObject* cell = GameObject::Create("C" + std::to_string(c), line);
      cell->SetSize({kColumnWidth[at], kRowHeight});
      cell->SetLocalPosition({kColumnX[at], 0, 0});
      auto* text = cell->AddComponent<Text>();
      text->text = row.cells[at];
      text->fontSize = kFontSize;
      text->bold = c == 0 || row.inPlay;
      text->alignment = c <= 1 ? Text::Align::Left : Text::Align::Right;
      text->color = row.inPlay                           ? kInPlayColour
                    : row.bagPenalty && c == kBagsColumn ? kBagPenaltyColour
                                                         : Color::White();
      text->minCapHeight = kMinCapHeight;
      text->fitWidth = true;  // "BN 1 of 2" and the like stay on one line
    }
  }
  // The latest rounds in view.
  scroll->ScrollToEnd();
}

void ScoreSheetPopup::Open() {
  const bool solo = GeneralGameSettings::IsSolo();
  const DeckManager* driver = InstanceOf<DeckManager>();
  const match::MatchModel* model = driver != nullptr ? driver->model() : nullptr;
  const bool bags = model != nullptr && model->config().rules.bags;
  const std::array<std::string, kSheetColumns> titles = SheetHeader(solo, bags);
  for (std::size_t c = 0; c < header.size(); ++c) {
    if (Text* text = header[c].get())
      text->text = titles[c];
  }
  const std::vector<SheetRow> rows = Rows();
  Fill(rows);
  if (Text* text = empty.get())
    text->gameObject()->SetActive(rows.empty());
  if (black)
    black->SetActive(true);
  if (popup)
    popup->SetActive(true);
}

void ScoreSheetPopup::Close() {
  if (black)
    black->SetActive(false);
  if (popup)
    popup->SetActive(false);
}

int ScoreSheetPopup::RowCount() const {
  const ScrollView* scroll = view.get();
  const GameObject* content = scroll != nullptr ? scroll->content.get() : nullptr;
  int count = 0;
  if (content != nullptr) {
    for (const GameObject* child : content->Children())
      count += child->pendingDestroy() ? 0 : 1;
  }
  return count;
}

std::string ScoreSheetPopup::CellText(int row, int column) const {
  const ScrollView* scroll = view.get();
  const GameObject* content = scroll != nullptr ? scroll->content.get() : nullptr;
  if (content == nullptr)
    return {};
  for (const GameObject* line : content->Children()) {
    if (line->pendingDestroy() || line->name() != RowName(row))
      continue;
    const GameObject* cell = line->Find("C" + std::to_string(column));
    const Text* text = cell != nullptr ? cell->GetComponent<Text>() : nullptr;
    return text != nullptr ? text->text : std::string();
  }
  return {};
}

#include "presentation/coach_hint.h"

#include <chrono>

#include "engine/background_work.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "match/deck_manager.h"
#include "match/general_game_settings.h"
#include "presentation/hand_focus.h"
#include "presentation/move_hint.h"
#include "storage/player_prefs_manager.h"
#include "storage/storage_keys.h"

namespace coach_hints {

namespace {

const StoredKey& KeyFor(std::string_view diff) {
  if (diff == "expert")
    return StorageKeys::HINTS_EXPERT;
  if (diff == "competative")
    return StorageKeys::HINTS_COMPETITIVE;
  return StorageKeys::HINTS_RELAXED;
}

const GameObject* hintedObject = nullptr;

}  // namespace

bool HintsOnFor(std::string_view diff) {
  return PlayerPrefsManager::ReadInt(KeyFor(diff)) == 1;
}

void SetHintsFor(std::string_view diff, bool on) {
  PlayerPrefsManager::Write(KeyFor(diff), StoredInt(on ? 1 : 0));
}

std::int32_t StoredHints() {
  return HintsOnFor(GeneralGameSettings::gameDiff()) ? 1 : 0;
}

void StoreHints(std::int32_t on) {
  SetHintsFor(GeneralGameSettings::gameDiff(), on == 1);
}

const GameObject* HintedCardObject() {
  return hintedObject;
}

}  // namespace coach_hints

namespace {

// How often a shown hint looks whether its card was played.
constexpr double kFollowSeconds = 0.1;

GameObject* HandCard(const std::string& name) {
  for (GameObject* card : hand_focus::UserHand()) {
    if (card->name() == name)
      return card;
  }
  return nullptr;
}

}  // namespace

void CardHintControl::Awake() {
  PublishInstance(this);
  if (line)
    line->SetActive(false);
}

void CardHintControl::OnDestroy() {
  coach_hints::hintedObject = nullptr;
  ClearInstance(this);
}

std::int64_t CardHintControl::PositionKey() const {
  const DeckManager* driver = InstanceOf<DeckManager>();
  const match::MatchModel* model = driver != nullptr ? driver->model() : nullptr;
  if (model == nullptr || model->state().phase != match::Phase::kPlaying ||
      model->state().turn != cards::kUser || model->LegalCards(cards::kUser).empty())
    return -1;
  return static_cast<std::int64_t>(model->state().round) * 64 +
         static_cast<std::int64_t>(model->state().plays.size());
}

void CardHintControl::StartSearch() {
  const DeckManager* driver = InstanceOf<DeckManager>();
  const match::MatchModel* model = driver != nullptr ? driver->model() : nullptr;
  if (model == nullptr)
    return;
  const expert::SeatView view = coach::ExpertViewOf(model->ViewOf(cards::kUser));
  const std::uint64_t seed = expert::DecisionSeed(coach_hints::kHintSeed, view);
  searched_ = PositionKey();
  answered_ = false;
  search_ = StartBackgroundWork([view, seed] { return coach::HintCard(view, seed); });
}

void CardHintControl::Press() {
  if (!coach_hints::HintsOnFor(GeneralGameSettings::gameDiff())) {
    ShowMoveHint(coach_hints::kHintsOff);
    return;
  }
  const std::int64_t key = PositionKey();
  if (key < 0 || !hand_focus::UserToPlay()) {
    ShowMoveHint(coach_hints::kNotYourTurn);
    return;
  }
  if (key != searched_) {
    Clear();
    StartSearch();
  }
  if (following_ == 0)
    following_ = StartRoutine(Follow(), Engine::kSceneScope, "CardHintControl.Follow");
}

void CardHintControl::WaitForAnswer() {
  if (search_.valid()) {
    answer_ = search_.get();
    answered_ = true;
  }
  if (answered_ && hinted_.empty() && following_ != 0 && PositionKey() == searched_)
    ShowAnswer(answer_);
}

Routine CardHintControl::Follow() {
  for (;;) {
    const std::int64_t key = PositionKey();
    if (key < 0 || key != searched_ || !hand_focus::UserToPlay()) {
      // The card was played (or the turn is over): the hint goes with it.
      Clear();
      following_ = 0;
      co_return;
    }
    if (search_.valid() && search_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      answer_ = search_.get();
      answered_ = true;
    }
    if (answered_ && hinted_.empty())
      ShowAnswer(answer_);
    if (answered_)
      co_await Wait(kFollowSeconds);
    else
      co_await NextFrame();
  }
}

void CardHintControl::ShowAnswer(const coach::CardHint& hint) {
  if (hint.card.empty())
    return;
  hinted_ = hint.card;
  GameObject* card = HandCard(hint.card);
  coach_hints::hintedObject = card;
  if (card != nullptr && card->lift() != hand_focus::kLift)
    card->SetLift(hand_focus::kLift);
  GameObject* plate = line.get();
  if (plate == nullptr)
    return;
  if (GameObject* child = plate->Find("Txt")) {
    if (auto* text = child->GetComponent<Text>())
      text->text = hint.line;
  }
  plate->SetActive(true);
}

void CardHintControl::Clear() {
  if (GameObject* card = HandCard(hinted_); card != nullptr && card->lift() != 0)
    card->SetLift(0);
  coach_hints::hintedObject = nullptr;
  hinted_.clear();
  if (line && line->activeSelf())
    line->SetActive(false);
}

std::string CardHintControl::Shown() const {
  const GameObject* plate = line.get();
  if (plate == nullptr || !plate->activeSelf())
    return {};
  const GameObject* child = plate->Find("Txt");
  const auto* text = child != nullptr ? child->GetComponent<Text>() : nullptr;
  return text != nullptr ? text->text : std::string();
}

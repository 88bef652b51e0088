#include "presentation/hands_screen.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/widgets.h"
#include "match/card_component.h"
#include "match/general_game_settings.h"
#include "presentation/fan_geometry.h"
#include "presentation/lobby_manager.h"
#include "presentation/seat_labels.h"
#include "storage/player_prefs_manager.h"

namespace {

// The seats' names in a history that does not carry the table's.
constexpr const char* kFallbackNames[4] = {"You", "Seat B", "Seat C", "Seat D"};
constexpr Color kWinnerInk = Color::Rgb255(255, 200, 40);

std::string BidLabel(int bid, bool blind) {
  if (bid < 0)
    return "-";
  if (bid == 0)
    return blind ? "Blind Nil" : "Nil";
  return std::to_string(bid);
}

std::string Totals(const std::vector<int>& numbers, const ReviewMatch& match, bool sign) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (!text.empty())
      text += "  ";
    text += match.Team() ? std::string(SeatLabels::kTeamNames[i == 0 ? 0 : 1]) + " "
                         : SeatName(match, static_cast<int>(i)) + " ";
    text += (sign && numbers[i] > 0 ? "+" : "") + std::to_string(numbers[i]);
  }
  return text;
}

}  // namespace

std::string SeatName(const ReviewMatch& match, int seat) {
  if (seat < 0 || seat >= HandsScreen::kSeats)
    return {};
  const auto at = static_cast<std::size_t>(seat);
  return match.names.size() == HandsScreen::kSeats ? match.names[at] : kFallbackNames[at];
}

std::vector<std::string> ShownHand(const std::vector<std::string>& held, int cardOrder) {
  std::vector<std::string> shown;
  shown.reserve(held.size());
  for (const int at : fan::SortOrder(held, cardOrder))
    shown.push_back(held[static_cast<std::size_t>(at)]);
  return shown;
}

void HandsScreen::Awake() {
  PublishInstance(this);
}

void HandsScreen::OnDestroy() {
  ClearInstance(this);
}

void HandsScreen::Start() {
  const HandsRequest& request = HandsRequest::Current();
  history_ = ReadReviewFiles(request.path, &missing_);
  if (missing_)
    Log::Write("hand review: no history at \"" + request.path + "\"");
  const int count = static_cast<int>(history_.matches.size());
  // Match numbers in the request count from 1, so the newest match is simply the count. With an
  // empty history that is 0, which falls through to the list.
  const int wanted = request.match == HandsRequest::kNewestMatch ? count : request.match;
  if (wanted > 0 && wanted <= count) {
    // The replay must be open before the autoplay starts: OpenReplay stops any autoplay, and the
    // routine's loop needs match_ set. A requested round of 0 or 1 both open the first round.
    OpenReplay(wanted - 1, std::max(0, request.round - 1));
    if (request.autoplay) {
      autoplaying_ = true;
      autoplay_ = StartRoutine(Autoplay(), "hand review autoplay");
    }
    return;
  }
  if (request.match > 0)
    Log::Write("hand review: the history holds " + std::to_string(count) + " match(es), not " +
               std::to_string(request.match) + "; showing the list");
  ShowList();
}

// Rounds up, so with ten rows a page 21 matches take three pages. An empty history still counts as
// one page, which keeps the clamp in ShowList valid.
int HandsScreen::PageCount() const {
  const int count = static_cast<int>(history_.matches.size());
  return std::max(1, (count + kRowsPerPage - 1) / kRowsPerPage);
}

void HandsScreen::ShowList() {
  StopAutoplay();
  match_ = -1;
  if (replayPanel)
    replayPanel->SetActive(false);
  if (listPanel)
    listPanel->SetActive(true);
  page_ = std::clamp(page_, 0, PageCount() - 1);
  const int count = static_cast<int>(history_.matches.size());
  for (int row = 0; row < kRowsPerPage; ++row) {
    // Newest first: row 0 of page 0 is the file's last match.
    const int index = count - 1 - (page_ * kRowsPerPage + row);
    if (rows[row])
      rows[row]->SetActive(index >= 0);
    if (rowTexts[row] && index >= 0)
      rowTexts[row]->text = ReviewListLine(history_.matches[index]);
  }
  if (listClose)
    listClose->SetActive(!HandsRequest::Current().returnScene.empty());
  if (pageText)
    pageText->text = "Page " + std::to_string(page_ + 1) + " of " + std::to_string(PageCount());
  if (listStatus) {
    std::string status;
    if (missing_ && history_.refused)
      status = "The hand history is not a file the game can read";
    else if (missing_)
      status = "No hands recorded yet";
    else if (count == 0)
      status = "No match in the history";
    else
      status = std::to_string(count) + (count == 1 ? " match" : " matches");
    if (history_.damagedLines > 0)
      status += ", " + std::to_string(history_.damagedLines) + " damaged line" +
                (history_.damagedLines == 1 ? "" : "s") + " skipped";
    if (history_.cutShort)
      status += ", the history's end left out (too large)";
    listStatus->text = status;
  }
}

void HandsScreen::NextPage() {
  if (page_ + 1 < PageCount()) {
    ++page_;
    ShowList();
  }
}

void HandsScreen::PreviousPage() {
  if (page_ > 0) {
    --page_;
    ShowList();
  }
}

// The index must be worked out exactly as in ShowList, or a row would open a different match from
// the one it names.
void HandsScreen::OpenRow(int row) {
  const int index = static_cast<int>(history_.matches.size()) - 1 - (page_ * kRowsPerPage + row);
  if (index >= 0)
    OpenReplay(index, 0);
}

// Takes indices from 0 and starts at the deal, before the first trick. A match out of range
// changes nothing. A round out of range is brought to the nearest one; a match without rounds
// skips the clamp, whose upper bound would be -1.
void HandsScreen::OpenReplay(int match, int round) {
  if (match < 0 || match >= static_cast<int>(history_.matches.size()))
    return;
  StopAutoplay();
  const ReviewMatch& chosen = history_.matches[match];
  match_ = match;
  round_ =
      chosen.rounds.empty() ? 0 : std::clamp(round, 0, static_cast<int>(chosen.rounds.size()) - 1);
  shown_ = 0;
  if (listPanel)
    listPanel->SetActive(false);
  if (replayPanel)
    replayPanel->SetActive(true);
  PaintReplay();
}

Routine HandsScreen::Autoplay() {
  // replaying() is tested first because CurrentRoundTricks indexes the history with match_.
  while (replaying() && shown_ < static_cast<int>(CurrentRoundTricks())) {
    co_await Wait(kAutoplaySeconds);
    // Steps shown_ directly, since Forward goes through ShowTricks, which would stop this very
    // routine.
    shown_ += 1;
    PaintReplay();
  }
  // Cleared at the end so that StopAutoplay does not try to stop a routine that has finished.
  autoplaying_ = false;
}

std::size_t HandsScreen::CurrentRoundTricks() const {
  const ReviewMatch& match = history_.matches[match_];
  return match.rounds.empty() ? 0 : match.rounds[round_].tricks.size();
}

void HandsScreen::StopAutoplay() {
  if (autoplaying_)
    StopRoutine(autoplay_);
  autoplaying_ = false;
}

void HandsScreen::Forward() {
  ShowTricks(shown_ + 1);
}

void HandsScreen::Back() {
  ShowTricks(shown_ - 1);
}

// A step by hand ends the autoplay. The number is stored as given, even -1 from Back at the deal;
// PaintReplay then replaces it with the position the view reports.
void HandsScreen::ShowTricks(int tricks) {
  if (!replaying())
    return;
  StopAutoplay();
  shown_ = tricks;
  PaintReplay();
}

// Stays inside the open match and, through OpenReplay, begins the new round at its deal.
void HandsScreen::NextRound() {
  if (replaying() && round_ + 1 < static_cast<int>(history_.matches[match_].rounds.size()))
    OpenReplay(match_, round_ + 1);
}

void HandsScreen::PreviousRound() {
  if (replaying() && round_ > 0)
    OpenReplay(match_, round_ - 1);
}

void HandsScreen::Close() {
  if (replaying()) {
    ShowList();
    return;
  }
  const std::string& back = HandsRequest::Current().returnScene;
  if (back.empty())
    return;
  // Back at the table (from "Review this match"): it asks before dealing the next match.
  if (back == LobbyManager::kTableScene)
    GeneralGameSettings::AskBeforeNextDeal();
  engine().LoadScene(back);
}

void HandsScreen::PaintReplay() {
  const ReviewMatch& match = history_.matches[match_];
  if (match.rounds.empty()) {
    shown_ = 0;
    if (roundTitle)
      roundTitle->text = "Match " + std::to_string(match.match) + ": no round recorded";
    for (auto& hand : handCards)
      for (Image* card : hand)
        if (card)
          card->gameObject()->SetActive(false);
    for (int seat = 0; seat < kSeats; ++seat) {
      if (trickCards[seat])
        trickCards[seat]->gameObject()->SetActive(false);
      if (winnerMarks[seat])
        winnerMarks[seat]->SetActive(false);
      if (seatTexts[seat])
        seatTexts[seat]->text = "";
    }
    for (Text* text : {trickText, scoreText, resultText})
      if (text)
        text->text = "";
    if (afterPaint)
      afterPaint();
    return;
  }
  const ReviewRound& round = match.rounds[round_];
  const ReplayView view = ViewAfter(round, shown_);
  shown_ = view.shown;
  const int trickCount = static_cast<int>(round.tricks.size());

  // Each hand as the table sorts the player's: by suit, in the stored card order.
  const int cardOrder = PlayerPrefsManager::GetCardOrder();
  for (int seat = 0; seat < kSeats; ++seat) {
    const std::vector<std::string> hand = ShownHand(view.hands[seat], cardOrder);
    for (int i = 0; i < kHandSize; ++i) {
      Image* card = handCards[seat][i];
      if (!card)
        continue;
      const bool holds = i < static_cast<int>(hand.size());
      card->gameObject()->SetActive(holds);
      if (holds)
        card->sprite = CardFaceSprite(hand[static_cast<std::size_t>(i)]);
    }
    if (Image* card = trickCards[seat]) {
      card->gameObject()->SetActive(!view.trickAtSeat[seat].empty());
      if (!view.trickAtSeat[seat].empty())
        card->sprite = CardFaceSprite(view.trickAtSeat[seat]);
    }
    if (winnerMarks[seat])
      winnerMarks[seat]->SetActive(view.winner == seat);
    // The trick's winner reads in gold at its seat too, where the trick's cards overlap.
    if (seatTexts[seat])
      seatTexts[seat]->color = view.winner == seat ? kWinnerInk : Color::White();
    if (seatTexts[seat])
      seatTexts[seat]->text = SeatName(match, seat) + "  Bid " +
                              BidLabel(round.bids[seat], round.blind[seat]) + "  Won " +
                              std::to_string(view.tricksSoFar[seat]);
  }
  if (roundTitle)
    roundTitle->text = "Match " + std::to_string(match.match) + "  Round " +
                       std::to_string(round.round) + " of " + std::to_string(match.rounds.size());
  if (trickText) {
    trickText->text = view.shown == 0 ? "The deal and the bids"
                                      : "Trick " + std::to_string(view.shown) + " of " +
                                            std::to_string(trickCount) + ": won by " +
                                            SeatName(match, view.winner);
  }
  if (scoreText)
    scoreText->text = "Scores " + Totals(round.totalsBefore, match, false);
  if (resultText) {
    resultText->text = "";
    if (view.atEnd) {
      resultText->text = "Round " + Totals(round.scores, match, true) + "   Totals " +
                         Totals(round.totals, match, false);
      if (round.end == "win")
        resultText->text += "   Won";
      else if (round.end == "lose")
        resultText->text += "   Lost";
    }
  }
  if (sliderKnob) {
    Vec3 at = sliderKnob->localPosition();
    at.x = sliderLeft + sliderStep * static_cast<float>(view.shown);
    sliderKnob->SetLocalPosition(at);
  }
  if (afterPaint)
    afterPaint();
}

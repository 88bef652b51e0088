#include "bidding/bidding_manager.h"

#include <array>
#include <future>

#include <algorithm>
#include <string>

#include "bidding/bid_estimate.h"
#include "bidding/bidding_button.h"
#include "bidding/dot_manager.h"
#include "bidding/nil_manager.h"
#include "bots/coach.h"
#include "bots/expert_seat.h"
#include "engine/background_work.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/widgets.h"
#include "match/card.h"
#include "match/deck_manager.h"
#include "match/game_logic.h"
#include "match/general_game_settings.h"
#include "match/house_rules.h"
#include "match/score_manager.h"
#include "match/scoreboard_manager.h"
#include "match/turn_manager.h"
#include "match/turn_order.h"
#include "presentation/alignment_manager.h"
#include "presentation/coach_hint.h"
#include "presentation/game_speed.h"
#include "presentation/move_hint.h"
#include "presentation/popup_toggle.h"
#include "presentation/scale_pulse.h"
#include "presentation/sound_manager.h"
#include "presentation/vibration_manager.h"
#include "progression/game_stats_manager.h"

namespace {

constexpr const char* kNewGameState = "New";

// How a bid reads wherever the table shows one: the buttons, the bubbles and the confirm
// control all say "Nil" for a Nil bid, never the digit 0.
std::string BidLabel(int bid) {
  return bid == 0 ? "Nil" : std::to_string(bid);
}
// A declared bid's bubble: a Blind Nil says so, the seat's cards were never seen.
std::string DeclaredBidLabel(int bid, bool blind) {
  return bid == 0 && blind ? "Blind Nil" : BidLabel(bid);
}
constexpr const char* kTeamMode = "team";
constexpr const char* kRelaxDiff = "relax";
constexpr const char* kPopupTitle = "Select Your Bid";
constexpr const char* kNilNoticePrefix = "Nil Reward / Penalty : ";
constexpr const char* kNilNoticeSuffix = " Points";

constexpr const char* kGreenBig = "Images/Bidding/GreenBigButton";
constexpr const char* kGreenSmall = "Images/Bidding/GreenSmallButton";
constexpr const char* kGrayBig = "Images/Bidding/GrayBigButton";
constexpr const char* kGraySmall = "Images/Bidding/GraySmallButton";
constexpr const char* kBubbleBlue = "Images/Bidding/BidBlue";
constexpr const char* kBubbleRedLeft = "Images/Bidding/BidRedLeft";
constexpr const char* kBubbleRedRight = "Images/Bidding/BidRedRight";
constexpr const char* kBubblePurple = "Images/Bidding/BidPurple";
constexpr const char* kBubbleGold = "Images/Bidding/BidGold";

// The partner's bid caps the user's: together they can bid at most the thirteen tricks.
constexpr int kTricksPerRound = 13;

// Timeline of a declaration and of the turn after it.
constexpr double kDeclareDelaySeconds = 0.3;
// From the declaration call to the next bidder's turn takes 0.3 + 0.2 + 0.1 = 0.6 s; after the
// last bid the first trick is asked for at 0.3 + 0.8 = 1.1 s.
constexpr double kNextTurnSeconds = 0.2;
constexpr double kNextBidderSeconds = 0.1;
constexpr double kFirstTrickSeconds = 0.8;

// The bid popup waits this long before it opens.
constexpr double kPopupOpenDelaySeconds = 0.4;

constexpr double kIconDelaySeconds = 0.3;
constexpr float kIconPeak = 2;
constexpr double kIconUpSeconds = 0.2;
constexpr double kIconDownSeconds = 0.3;

constexpr float kTeamPulse = 1.1f;
constexpr float kSoloPulse = 1.2f;
constexpr double kButtonPulseSeconds = 0.15;
constexpr float kConfirmPulse = 1.2f;
constexpr double kConfirmPulseSeconds = 0.1;
constexpr double kNoticeGrowSeconds = 0.2;

constexpr float kBubblePeak = 1.5f;
constexpr double kBubbleStepSeconds = 0.25;
constexpr float kBubbleExitPeak = 1.3f;
constexpr double kBubbleExitUpSeconds = 0.1;
constexpr double kBubbleExitDownSeconds = 0.05;

constexpr float kIndicatorPulse = 1.2f;
constexpr double kIndicatorPulseSeconds = 0.15;

// Gives null when the object, the named child or its text part is absent, so callers need a single
// check.
Text* ChildText(GameObject* object, const char* name) {
  GameObject* child = object != nullptr ? object->Find(name) : nullptr;
  return child != nullptr ? child->GetComponent<Text>() : nullptr;
}

bool IsBigButton(int buttonNo) {
  return buttonNo == 0 || buttonNo == BiddingManager::kHighestBid;
}

// A seat below zero or past the end of the list gives null, so callers can leave out a part that
// the table does not have.
template <class T>
T* At(const std::vector<Ref<T>>& list, int seat) {
  if (seat < 0 || static_cast<std::size_t>(seat) >= list.size())
    return nullptr;
  return list[static_cast<std::size_t>(seat)].get();
}

}  // namespace

void BiddingManager::Awake() {
  PublishInstance(this);
}

void BiddingManager::OnDestroy() {
  ClearInstance(this);
}

// The lists are indexed by seat, A to D as 0 to 3, so their order here must match the seat
// numbers. The score manager is looked up once, and the methods that use it check it for null.
void BiddingManager::Start() {
  biddingContainerList = {biddingContainerA, biddingContainerB, biddingContainerC,
                          biddingContainerD};
  pointIndicatorList = {pointIndicatorA, pointIndicatorB, pointIndicatorC, pointIndicatorD};
  successIndicatorList = {greenBidA, greenBidB, greenBidC, greenBidD};
  scoreManager = InstanceOf<ScoreManager>();
}

// Routines ask this again after a wait, because a new match can be requested while they sleep. A
// table without game logic counts as having none pending.
bool BiddingManager::NewMatchPending() const {
  const GameLogic* logic = InstanceOf<GameLogic>();
  return logic != nullptr && logic->gameState == kNewGameState;
}

// ---- the bidding turn ----

void BiddingManager::BiddingStart() {
  StartRoutine(BiddingStartRoutine(), engine().CurrentMatchScope());
}

Routine BiddingManager::BiddingStartRoutine() {
  if (NewMatchPending())
    co_return;
  if (biddingCount >= cards::kSeats) {
    Log::Write("BiddingManager: every seat has bid this round; the extra bidding turn is ignored");
    co_return;
  }
  const int seat = TurnManager::playerTurn();
  if (!cards::IsSeat(seat)) {
    Log::Write("BiddingManager: the turn is at seat " + std::to_string(seat) +
               ", which does not exist; the bidding stops");
    co_return;
  }
  ++biddingCount;
  if (seat == cards::kUser) {
    BiddingPopup();
    co_return;
  }
  // An expert seat searches on a worker thread while the table waits; its bid is taken
  // when a rule bot would bid.
  std::future<expert_seat::BidChoice> expertBid;
  if (expert_seat::ExpertMatch()) {
    const match::MatchModel* model = MatchInPlay();
    expertBid = expert_seat::StartBid(ExpertBidView(seat),
                                      model != nullptr && model->BlindNilAllowed(seat));
  }
  co_await Wait(BotWaitSeconds(StoredGameSpeed(), kBotThinkSeconds));
  if (NewMatchPending())
    co_return;
  if (expertBid.valid()) {
    const expert_seat::BidChoice choice = expertBid.get();
    BiddingDeclerationAction(seat, ExpertBidTaken(seat, choice.bid), choice.blind);
  } else {
    BiddingDeclerationAction(seat, BiddingPredictionAlgorithm(seat));
  }
}

// ---- the user's bid popup ----

void BiddingManager::BiddingPopup() {
  StartRoutine(BiddingPopupRoutine(), engine().CurrentMatchScope());
}

// Works as a toggle: a showing popup shrinks and is then hidden, a hidden one opens after a delay.
// The turn and the confirm button therefore use the same entry.
Routine BiddingManager::BiddingPopupRoutine() {
  GameObject* popup = biddingPopup.get();
  if (popup == nullptr) {
    Log::Write("BiddingManager: the table has no bid popup");
    co_return;
  }
  // The popup may be gone after a wait, so the opening branch tests this reference and fetches the
  // pointer from it again.
  const Ref<GameObject> popupRef = popup;
  if (popup->activeSelf()) {
    PopupShrink(popup);
    co_await Wait(kPopupCloseWaitSeconds);
    // The bid popup has no dimming layer of its own.
    PopupHide({}, popupRef);
    co_return;
  }
  co_await Wait(kPopupOpenDelaySeconds);
  if (!popupRef)
    co_return;
  popup = popupRef.get();
  PopupShow(nullptr, *popup);
  BiddingPopupContent();
  PopupGrow(popup);
}

void BiddingManager::BiddingPopupContent() {
  if (!scoreManager) {
    Log::Write("BiddingManager: no score state on the table; the bid popup stays empty");
    return;
  }
  if (handHeld_) {
    if (BlindNilStillOpen()) {
      ShowBlindNilOffer(true);
      PopupIconAnim();
      // The offer takes its choice from now until it is made, as the confirm does.
      if (biddingButton)
        biddingButton->interactable = true;
      return;
    }
    RevealHeldHand();
  }
  ShowBlindNilOffer(false);
  scoreManager->playerABid = LowestOffered();
  SetButtonStates();
  PopupIconAnim();
  HintButtonDemons();
  if (biddingButton)
    biddingButton->interactable = true;
  // The hint's estimate was written into the selection; the popup opens on 1, or on the
  // least bid the partnership may still make.
  scoreManager->playerABid = LowestOffered();
}

void BiddingManager::SetButtonStates() {
  if (!scoreManager)
    return;
  InScope inMatch(engine().CurrentMatchScope());
  buttonProtector = true;
  Sequence refresh = Tween::NewSequence();
  const bool team = GeneralGameSettings::gameMode() == kTeamMode;
  const float pulsePeak = GeneralGameSettings::IsSolo() ? kSoloPulse : kTeamPulse;
  const int selection = scoreManager->playerABid;
  const int partnerBid = scoreManager->playerCBid;
  for (const Ref<Button>& buttonRef : biddingButtons) {
    Button* button = buttonRef.get();
    if (button == nullptr)
      continue;
    GameObject* object = button->gameObject();
    const BiddingButton* bid = object->GetComponent<BiddingButton>();
    const int buttonNo = bid != nullptr ? bid->buttonNo : 0;
    const bool big = IsBigButton(buttonNo);
    Image* image = object->GetComponent<Image>();
    Text* txt = ChildText(object, "Txt");
    if (txt != nullptr)
      txt->text = BidLabel(buttonNo);
    const bool capped = team && buttonNo != 0 && buttonNo >= kTricksPerRound + 1 - partnerBid;
    if (capped || !MinimumBidRefusal(cards::kUser, buttonNo).empty()) {
      if (image != nullptr) {
        image->sprite = big ? kGrayBig : kGraySmall;
        image->color = kCappedButtonColour;
      }
      if (txt != nullptr)
        txt->color = kCappedTextColour;
      button->interactable = false;
      continue;
    }
    if (buttonNo == selection) {
      if (image != nullptr)
        image->sprite = big ? kGreenBig : kGreenSmall;
      if (buttonHitCount != 0) {
        refresh.Append(Tween::Scale(object, pulsePeak, kButtonPulseSeconds))
            .Append(Tween::Scale(object, 1.0f, kButtonPulseSeconds));
      }
    } else if (image != nullptr) {
      image->sprite = big ? kGrayBig : kGraySmall;
    }
    // Every offered button is opaque, also in a solo match after a capped partnership one.
    if (image != nullptr)
      image->color = Color::White();
    button->interactable = true;
    if (txt != nullptr)
      txt->color = Color::White();
  }
  SetPopupTitle();
  BiddingActionState();
  BiddingButtonProtector();
  ++buttonHitCount;
}

void BiddingManager::SetPopupTitle() {
  if (Text* title = ChildText(biddingPopup.get(), "TitleTxt"))
    title->text = kPopupTitle;
}

void BiddingManager::BiddingActionState() {
  Text* label = ChildText(biddingAction ? biddingAction->gameObject() : nullptr, "Txt");
  if (label == nullptr || !scoreManager)
    return;
  label->text = "Bid " + BidLabel(scoreManager->playerABid);
  InScope inMatch(engine().CurrentMatchScope());
  Pulse(label->gameObject(), kConfirmPulse, kConfirmPulseSeconds, kConfirmPulseSeconds);
}

// The hint does not test the lock, so it can refresh 0.2 s after a pick. If the first routine kept
// running it would unlock at 0.3 s; stopping it makes the lock last until 0.5 s.
void BiddingManager::BiddingButtonProtector() {
  // Each refresh locks the buttons for its own full 0.3 s.
  StopRoutine(protectorRoutine_);
  protectorRoutine_ = StartRoutine(BiddingButtonProtectorRoutine(), engine().CurrentMatchScope());
}

Routine BiddingManager::BiddingButtonProtectorRoutine() {
  co_await Wait(kTapLockSeconds);
  buttonProtector = false;
}

// Stopping the routine alone would leave the buttons locked, because clearing the flag is that
// routine's last step.
void BiddingManager::ResetButtonProtector() {
  StopRoutine(protectorRoutine_);
  protectorRoutine_ = 0;
  buttonProtector = false;
}

void BiddingManager::PopupIconAnim() {
  StartRoutine(PopupIconAnimRoutine(), engine().CurrentMatchScope());
}

// Scale zero keeps the icon out of sight during the delay. The reference is tested again
// afterwards, since the icon may be gone by then.
Routine BiddingManager::PopupIconAnimRoutine() {
  const Ref<GameObject> icon = biddingTopIcon;
  if (!icon)
    co_return;
  icon->SetLocalScale(0.0f);
  co_await Wait(kIconDelaySeconds);
  if (!icon)
    co_return;
  BouncePulse(*icon, kIconPeak, kIconUpSeconds, kIconDownSeconds);
}

void BiddingManager::HintButtonDemons() {
  const bool relax = GeneralGameSettings::gameDiff() == kRelaxDiff;
  const bool hintsOn = coach_hints::HintsOnFor(GeneralGameSettings::gameDiff());
  // The relaxed table suggests its own estimate, as it always has (it draws once); the
  // others the coach's bid, which draws nothing.
  if (relax)
    playerHint = BiddingPredictionAlgorithm(cards::kUser);
  // The search behind the hint's reason starts with the popup, on a worker thread.
  bidReason_ = {};
  bidLine_.clear();
  if (hintsOn)
    StartBidReason();
  // Offered at every difficulty: with hints off it says so when pressed.
  GameObject* hint = hintButton ? hintButton->gameObject() : nullptr;
  if (hint != nullptr && !hint->activeSelf())
    hint->SetActive(true);
}

void BiddingManager::StartBidReason() {
  const match::MatchModel* model = MatchInPlay();
  if (model == nullptr || model->state().phase != match::Phase::kBidding)
    return;
  const expert::SeatView view = coach::ExpertViewOf(model->ViewOf(cards::kUser));
  const std::uint64_t seed = expert::DecisionSeed(coach_hints::kHintSeed, view);
  bidReason_ = StartBackgroundWork(
      [view, seed] { return expert::ScoreBids(view, seed, coach::kHintBudget); });
  bidReasonView_ = view;
}

std::string BiddingManager::BidHintLine() {
  if (!bidReason_.valid())
    return "Bid " + coach::BidText(playerHint);
  // Started when the popup opened: done long before a person presses the hint.
  const std::vector<expert::ChoiceScore> scores = bidReason_.get();
  if (GeneralGameSettings::gameDiff() != kRelaxDiff) {
    const match::MatchModel* model = MatchInPlay();
    const std::vector<int> offered =
        model != nullptr ? model->LegalBids(cards::kUser) : std::vector<int>{};
    if (const expert::ChoiceScore* pick = coach::ExpertBidPick(scores, offered))
      playerHint = pick->choice;
  }
  const std::string line = "Bid " + coach::BidText(playerHint);
  for (const expert::ChoiceScore& score : scores) {
    if (score.choice == playerHint)
      return line + ": " + coach::BidReason(bidReasonView_, score);
  }
  return line;
}

// A table without a confirm button counts as open.
bool BiddingManager::SelectionOpen() const {
  // The confirm takes taps only from the popup's opening until the bid is confirmed; the
  // popup still shows while it closes, and a tap then must not change the declared bid.
  return !biddingButton || biddingButton->interactable;
}

void BiddingManager::HintButtonAction() {
  // While the hand is held face down for the Blind Nil offer there is nothing to hint at.
  if (!scoreManager || !SelectionOpen() || BlindNilOfferShown())
    return;
  if (!coach_hints::HintsOnFor(GeneralGameSettings::gameDiff())) {
    ShowMoveHint(coach_hints::kHintsOff);
    return;
  }
  if (bidReason_.valid())
    bidLine_ = BidHintLine();
  scoreManager->playerABid = playerHint;
  SetButtonStates();
  ShowLongMoveHint(bidLine_.empty() ? "Bid " + coach::BidText(playerHint) : bidLine_);
}

const match::MatchModel* BiddingManager::MatchInPlay() const {
  const DeckManager* driver = InstanceOf<DeckManager>();
  return driver != nullptr ? driver->model() : nullptr;
}

std::string BiddingManager::MinimumBidRefusal(int seat, int bid) const {
  const match::MatchModel* model = MatchInPlay();
  if (model == nullptr || !cards::IsSeat(seat))
    return {};
  const match::MatchConfig& config = model->config();
  const int partnerBid = model->state().bids[static_cast<std::size_t>(cards::PartnerOf(seat))];
  return house_rules::MinimumBidRefusal(config.rules, config.solo(), partnerBid, bid);
}

int BiddingManager::LowestOffered() const {
  for (int bid = 1; bid <= kHighestBid; ++bid) {
    if (MinimumBidRefusal(cards::kUser, bid).empty())
      return bid;
  }
  return 1;
}

// ---- the Blind Nil offer ----

bool BiddingManager::HoldHandForBlindNil() {
  const match::MatchModel* model = MatchInPlay();
  handHeld_ = model != nullptr && model->state().phase == match::Phase::kBidding &&
              model->state().bids[cards::kUser] == match::kNoBid &&
              model->BlindNilAllowed(cards::kUser);
  return handHeld_;
}

bool BiddingManager::BlindNilStillOpen() const {
  const match::MatchModel* model = MatchInPlay();
  return model != nullptr && model->BlindNilAllowed(cards::kUser) &&
         MinimumBidRefusal(cards::kUser, 0).empty();
}

bool BiddingManager::BlindNilOfferShown() const {
  return handHeld_ && blindNilOffer && blindNilOffer->ActiveInHierarchy();
}

void BiddingManager::ShowBlindNilOffer(bool shown) {
  if (blindNilOffer && blindNilOffer->activeSelf() != shown)
    blindNilOffer->SetActive(shown);
  for (const Ref<GameObject>& choice : bidChoices) {
    if (choice && choice->activeSelf() == shown)
      choice->SetActive(!shown);
  }
  if (!shown)
    return;
  if (Text* title = ChildText(biddingPopup.get(), "TitleTxt"))
    title->text = kBlindNilTitle;
  const int worth = house_rules::kBlindNilFactor * GeneralGameSettings::NilValue();
  if (Text* line = ChildText(blindNilOffer.get(), "Txt"))
    line->text =
        "Your side is " + std::to_string(house_rules::kBlindNilBehind) + " or more behind:";
  if (Text* line = ChildText(blindNilOffer.get(), "SubTxt"))
    line->text = "bid Nil unseen, for " + std::to_string(worth) + " won or lost?";
}

void BiddingManager::RevealHeldHand() {
  if (!handHeld_)
    return;
  handHeld_ = false;
  InScope inMatch(engine().CurrentMatchScope());
  if (AlignmentManager* layout = InstanceOf<AlignmentManager>())
    layout->ShowHeldHand();
  else
    Log::Write("BiddingManager: no hand layout on the table; the held hand is not turned up");
}

void BiddingManager::SeeCardsButton() {
  if (!BlindNilOfferShown() || !SelectionOpen())
    return;
  RevealHeldHand();
  BiddingPopupContent();
}

void BiddingManager::BlindNilButton() {
  if (!scoreManager || !BlindNilOfferShown() || !SelectionOpen())
    return;
  if (NewMatchPending()) {
    Log::Write("BiddingManager: a Blind Nil confirmed while a new match is dealt is ignored");
    return;
  }
  if (biddingButton)
    biddingButton->interactable = false;
  scoreManager->playerABid = 0;
  // Bid unseen; the cards are the player's to see now.
  RevealHeldHand();
  InScope inMatch(engine().CurrentMatchScope());
  BiddingPopup();
  BiddingDeclerationAction(cards::kUser, 0, /*blind=*/true);
  GameStatsManager::BidCountCalculation();
  GameStatsManager::MaxBidCalculation(0);
}

void BiddingManager::ExplainRefusedBid(int buttonNo) {
  if (!scoreManager || !SelectionOpen() || GeneralGameSettings::gameMode() != kTeamMode)
    return;
  if (std::string refusal = MinimumBidRefusal(cards::kUser, buttonNo); !refusal.empty()) {
    ShowMoveHint(refusal);
    return;
  }
  const int most = kTricksPerRound - scoreManager->playerCBid;
  if (buttonNo > most)
    ShowMoveHint("Your team can bid " + std::to_string(most) + " at most");
}

// Changes only the selection; nothing is declared until the confirm. A tap is dropped while the
// lock runs, without a score manager, or when the confirm is not taking taps.
void BiddingManager::PickBid(int buttonNo) {
  if (buttonProtector || !scoreManager || !SelectionOpen())
    return;
  if (buttonNo < 0 || buttonNo > kHighestBid) {
    Log::Write("BiddingManager: no bid button " + std::to_string(buttonNo) +
               "; the tap is ignored");
    return;
  }
  scoreManager->playerABid = buttonNo;
  SetButtonStates();
  // By now the selection is made and drawn, so a table without the notice loses only the Nil text.
  Text* notice = biddingWarning.get();
  if (notice == nullptr)
    return;
  GameObject* object = notice->gameObject();
  if (buttonNo == 0) {
    if (!object->activeSelf())
      object->SetActive(true);
    // Starting from zero makes the notice grow again when Nil is picked twice in a row.
    object->SetLocalScale(0.0f);
    InScope inMatch(engine().CurrentMatchScope());
    Tween::Scale(object, 1.0f, kNoticeGrowSeconds).SetEase(Ease::OutBack);
    notice->text =
        kNilNoticePrefix + std::to_string(GeneralGameSettings::NilValue()) + kNilNoticeSuffix;
  } else if (object->activeSelf()) {
    object->SetActive(false);
  }
}

void BiddingManager::BiddingFinalButton() {
  if (!scoreManager)
    return;
  // The tap of a popup left over from an abandoned match must not bid in the new one.
  if (NewMatchPending()) {
    Log::Write("BiddingManager: a bid confirmed while a new match is dealt is ignored");
    return;
  }
  if (biddingButton && !biddingButton->interactable)
    return;
  // Works as a latch: a second tap is turned away by the test above, so one popup declares one
  // bid. BiddingPopupContent releases it at the next opening.
  if (biddingButton)
    biddingButton->interactable = false;
  InScope inMatch(engine().CurrentMatchScope());
  // With the popup showing, this call takes the closing branch of the toggle.
  BiddingPopup();
  // The picks and the hint have already stored playerABid, so the user's bid needs no separate
  // write before it is declared.
  BiddingDeclerationAction(cards::kUser, scoreManager->playerABid);
  GameStatsManager::BidCountCalculation();
  GameStatsManager::MaxBidCalculation(scoreManager->playerABid);
}

// ---- declaring a bid ----

void BiddingManager::BiddingDeclerationAction(int chosenPlayer, int chosenBid, bool blind) {
  if (!cards::IsSeat(chosenPlayer)) {
    Log::Write("BiddingManager: a bid for seat " + std::to_string(chosenPlayer) +
               ", which does not exist, is ignored");
    return;
  }
  if (chosenBid < 0 || chosenBid > kHighestBid) {
    Log::Write("BiddingManager: bid " + std::to_string(chosenBid) + " of seat " +
               std::to_string(chosenPlayer) + " is outside 0 to 13; clamped");
    chosenBid = std::clamp(chosenBid, 0, kHighestBid);
    if (scoreManager)
      *scoreManager->BidOf(chosenPlayer) = chosenBid;
  }
  // A rule bot knows no least partnership bid: its estimate is lifted to the least it may
  // bid, as the match would refuse it.
  if (const match::MatchModel* model = MatchInPlay();
      model != nullptr && !MinimumBidRefusal(chosenPlayer, chosenBid).empty()) {
    const int partnerBid =
        model->state().bids[static_cast<std::size_t>(cards::PartnerOf(chosenPlayer))];
    const int allowed = house_rules::AllowedBid(model->config().rules, model->config().solo(),
                                                partnerBid, chosenBid);
    Log::Write("BiddingManager: seat " + std::to_string(chosenPlayer) + "'s bid " +
               std::to_string(chosenBid) + " is under the partnership's least bid; it bids " +
               std::to_string(allowed));
    chosenBid = allowed;
    blind = false;
    if (scoreManager)
      *scoreManager->BidOf(chosenPlayer) = chosenBid;
  }
  StartRoutine(BiddingDeclerationRoutine(chosenPlayer, chosenBid, blind && chosenBid == 0),
               engine().CurrentMatchScope());
}

Routine BiddingManager::BiddingDeclerationRoutine(int chosenPlayer, int chosenBid, bool blind) {
  co_await Wait(kDeclareDelaySeconds);
  if (ScoreboardManager* board = InstanceOf<ScoreboardManager>())
    board->ImplementBidding(chosenPlayer);

  if (GameObject* bubble = At(biddingContainerList, chosenPlayer)) {
    bubble->SetActive(true);
    if (Text* txt = ChildText(bubble, "Txt"))
      txt->text = DeclaredBidLabel(chosenBid, blind);
    bubble->SetLocalScale(0.0f);
    SetBubbleColor(bubble, chosenPlayer);
    BouncePulse(*bubble, kBubblePeak, kBubbleStepSeconds, kBubbleStepSeconds);
  }
  DeclareToMatch(chosenPlayer, chosenBid, blind);
  if (SoundManager* sound = InstanceOf<SoundManager>())
    sound->PopSound();
  if (VibrationManager* vibration = InstanceOf<VibrationManager>())
    vibration->VibrateLight();
  if (Text* indicator = At(pointIndicatorList, chosenPlayer))
    indicator->text = "0/" + std::to_string(chosenBid);

  if (biddingCount < cards::kSeats) {
    co_await Wait(kNextTurnSeconds);
    if (TurnManager* turns = InstanceOf<TurnManager>()) {
      turns->PlayerTurnChanger();
      turns->PlayerTurnControl();
    }
    co_await Wait(kNextBidderSeconds);
    BiddingStart();
  } else {
    // The turn comes back to the seat that bid first; it leads the first trick.
    if (TurnManager* turns = InstanceOf<TurnManager>()) {
      turns->PlayerTurnChanger();
      turns->KillTurnIndicators();
    }
    co_await Wait(kFirstTrickSeconds);
    DisableAllIndicators();
    if (DeckManager* driver = InstanceOf<DeckManager>())
      driver->FirstTurnStart();
    else
      Log::Write("BiddingManager: no match driver on the table; the first trick is not started");
  }
  if (chosenBid != 0)
    SetPlayerDots(chosenPlayer, chosenBid);
  else if (NilManager* nils = InstanceOf<NilManager>())
    nils->ActivatePlayerNil(chosenPlayer);
}

void BiddingManager::DeclareToMatch(int seat, int bid, bool blind) {
  if (DeckManager* driver = InstanceOf<DeckManager>())
    driver->Send(match::BidCommand{seat, bid, blind});
  else
    Log::Write("BiddingManager: no match driver on the table; the bid is not declared");
}

void BiddingManager::ShowDeclaredBid(int seat, int bid, int tricks, bool bidding, bool blind) {
  if (!cards::IsSeat(seat))
    return;
  if (GameObject* bubble = At(biddingContainerList, seat); bubble != nullptr && bidding) {
    bubble->SetActive(true);
    if (Text* txt = ChildText(bubble, "Txt"))
      txt->text = DeclaredBidLabel(bid, blind);
    bubble->SetLocalScale(1.0f);
    SetBubbleColor(bubble, seat);
  }
  DotManager* dots = At(biddingDotList, seat);
  if (bid != 0) {
    if (dots != nullptr)
      dots->GenerateDots(bid);
  } else if (NilManager* nils = InstanceOf<NilManager>()) {
    nils->ActivatePlayerNil(seat);
  }
  for (int i = 0; i < tricks && dots != nullptr; ++i) {
    if (bid != 0)
      dots->IncreaseDots();
    else
      dots->GenerateNewDots(1);
  }
  if (bid == 0 && tricks > 0) {
    if (NilManager* nils = InstanceOf<NilManager>())
      nils->SetPlayerNilState(seat);
  }
  if (Text* indicator = At(pointIndicatorList, seat)) {
    indicator->text = std::to_string(tricks) + "/" + std::to_string(bid);
    indicator->color = tricks == 0     ? Color::White()
                       : bid == 0      ? kIndicatorNilColour
                       : tricks >= bid ? kIndicatorMadeColour
                                       : Color::White();
  }
  if (GameObject* success = At(successIndicatorList, seat))
    success->SetActive(bid != 0 && tricks >= bid);
}

void BiddingManager::SetPlayerDots(int chosenPlayer, int chosenBid) {
  if (DotManager* dots = At(biddingDotList, chosenPlayer))
    dots->GenerateDots(chosenBid);
  else
    Log::Write("BiddingManager: seat " + std::to_string(chosenPlayer) + " has no dot row");
}

void BiddingManager::SetBubbleColor(GameObject* chosenBuble, int chosenPlayer) {
  Image* image = chosenBuble != nullptr ? chosenBuble->GetComponent<Image>() : nullptr;
  if (image == nullptr)
    return;
  // Solo play gives each seat its own sprite. Since that puts purple on seat C and gold on seat D,
  // the partnership branch has to set those two back to team colours.
  if (GeneralGameSettings::IsSolo()) {
    static constexpr const char* kSolo[cards::kSeats] = {kBubbleBlue, kBubbleRedRight,
                                                         kBubblePurple, kBubbleGold};
    if (cards::IsSeat(chosenPlayer))
      image->sprite = kSolo[chosenPlayer];
    return;
  }
  // In a partnership match seats A and B keep the bubble they carry.
  if (chosenPlayer == 2)
    image->sprite = kBubbleBlue;
  else if (chosenPlayer == 3)
    image->sprite = kBubbleRedLeft;
}

// ---- the end of bidding and the resets ----

void BiddingManager::DisableAllIndicators() {
  if (SoundManager* sound = InstanceOf<SoundManager>())
    sound->EndOfBiddingPop();
  InScope inMatch(engine().CurrentMatchScope());
  // The steps are appended to one sequence, so the bubbles leave one after another in seat order:
  // 0.1 + 0.05 s each, 0.6 s for four.
  Sequence exit = Tween::NewSequence();
  for (const Ref<GameObject>& bubble : biddingContainerList) {
    if (!bubble)
      continue;
    exit.Append(Tween::Scale(bubble.get(), kBubbleExitPeak, kBubbleExitUpSeconds))
        .Append(Tween::Scale(bubble.get(), 0.0f, kBubbleExitDownSeconds));
  }
  // The callback runs after this method has returned, so it holds its own copy of the references
  // and tests each bubble before hiding it.
  const std::vector<Ref<GameObject>> bubbles = biddingContainerList;
  exit.OnComplete([bubbles]() {
    for (const Ref<GameObject>& bubble : bubbles) {
      if (bubble)
        bubble->SetActive(false);
    }
  });
}

void BiddingManager::DisableAllIndicatorsInstantly() {
  biddingCount = 0;
  // The next deal decides afresh whether the hand is held for a Blind Nil.
  handHeld_ = false;
  ShowBlindNilOffer(false);
  TweenManager& tweens = engine().Tweens();
  if (GameObject* popup = biddingPopup.get()) {
    tweens.KillTarget(popup);
    if (popup->activeSelf())
      popup->SetActive(false);
  }
  for (const Ref<GameObject>& bubble : biddingContainerList) {
    if (!bubble)
      continue;
    tweens.KillTarget(bubble.get());
    bubble->SetActive(false);
  }
  // The popup of the next bidding opens clean: no confirm before it opens, no notice of
  // a Nil picked in an earlier round, no button left mid-pulse.
  if (biddingButton)
    biddingButton->interactable = false;
  if (biddingWarning && biddingWarning->gameObject()->activeSelf())
    biddingWarning->gameObject()->SetActive(false);
  for (const Ref<Button>& button : biddingButtons) {
    if (button)
      button->gameObject()->SetLocalScale(1.0f);
  }
}

// Takes down the marks that ScoreAdjustment puts up when a seat reaches its bid.
void BiddingManager::DisableSuccessIndicators() {
  for (const Ref<GameObject>& mark : successIndicatorList) {
    if (mark)
      mark->SetActive(false);
  }
}

// Returns to the look before a bid: the dash stays until the declaration writes 0 and the bid, and
// white removes the colour left by a made bid or a trick taken on Nil.
void BiddingManager::ResetPointIndicators() {
  for (const Ref<Text>& indicator : pointIndicatorList) {
    if (!indicator)
      continue;
    indicator->text = "-";
    indicator->color = Color::White();
  }
}

// ---- the bid estimate ----

std::vector<std::string> BiddingManager::HandOf(int seat) const {
  if (seat != cards::kUser) {
    // A seat without a list gives an empty hand. Its estimate is 0 - 2 = -2 with no sure trick, so
    // the bid is then drawn between Nil and 1.
    const DeckManager::CardNames* names = DeckManager::CardListOf(seat);
    return names != nullptr ? *names : std::vector<std::string>();
  }
  // Once the user's card objects exist, the hand is known only by their names.
  std::vector<std::string> hand;
  for (const Ref<GameObject>& card : DeckManager::playerACards()) {
    if (card)
      hand.push_back(card->name());
  }
  // With no card objects to read, the user's hand comes from the list of names.
  if (hand.empty())
    hand = DeckManager::playerACardList();
  return hand;
}

int BiddingManager::CalculationOfBotDeck(const std::vector<std::string>& chosenList) {
  return bidding::CalculationOfBotDeck(chosenList);
}

expert::SeatView BiddingManager::ExpertBidView(int seat) const {
  // The model's view: the round's first bidder, and the bids declared before this one.
  return expert_seat::ViewOf(seat);
}

// Stores the bid where the rule bots' path also leaves theirs, so that trick counting treats both
// kinds of seat alike.
int BiddingManager::ExpertBidTaken(int seat, int bid) {
  if (int* field = scoreManager ? scoreManager->BidOf(seat) : nullptr)
    *field = bid;
  return bid;
}

// Finds a bid and also writes it to the seat's field in the score manager. For the user that field
// is the popup's selection, so asking for a hint changes it.
int BiddingManager::BiddingPredictionAlgorithm(int chosenPlayer) {
  // The empty hand is never examined: the rule logs the bad seat and answers 1, and nothing is
  // stored.
  if (!cards::IsSeat(chosenPlayer))
    return bidding::BiddingPredictionAlgorithm(chosenPlayer, {}, engine().Rand());
  const std::vector<std::string> hand = HandOf(chosenPlayer);
  int* field = scoreManager ? scoreManager->BidOf(chosenPlayer) : nullptr;
  // The raw estimate stands here only until the bid replaces it. Four spades and two side honours
  // give 4 + 2 - 1 = 5, which seat B then lowers to a bid of 4.
  if (field != nullptr)
    *field = bidding::CalculationOfBotDeck(hand);
  const int bid = bidding::BiddingPredictionAlgorithm(chosenPlayer, hand, engine().Rand());
  if (field != nullptr)
    *field = bid;
  return bid;
}

// ---- the per-trick update ----

int BiddingManager::CalculatePlayerBid(int chosenPlayer) {
  int* bid = scoreManager ? scoreManager->BidOf(chosenPlayer) : nullptr;
  return bid != nullptr ? *bid : 0;
}

// More than a read: it raises the seat's stored trick count and returns the new value, so it must
// run once for each trick won.
int BiddingManager::CalculatePlayerPoint(int chosenPlayer) {
  int* point = scoreManager ? scoreManager->PointOf(chosenPlayer) : nullptr;
  if (point == nullptr)
    return 0;
  return ++*point;
}

// Counts one trick for the seat that won it, then brings the indicator, success mark, dots and
// scoreboard into line with the new count.
void BiddingManager::ScoreAdjustment(int chosenPlayer) {
  if (!cards::IsSeat(chosenPlayer) || !scoreManager) {
    Log::Write("BiddingManager.ScoreAdjustment: no seat " + std::to_string(chosenPlayer) +
               " or no score state; the trick is not counted");
    return;
  }
  InScope inMatch(engine().CurrentMatchScope());
  const int bid = CalculatePlayerBid(chosenPlayer);
  const int point = CalculatePlayerPoint(chosenPlayer);
  Text* indicator = At(pointIndicatorList, chosenPlayer);
  GameObject* success = At(successIndicatorList, chosenPlayer);
  DotManager* dots = At(biddingDotList, chosenPlayer);
  // On a bid of 3 the third trick gives 3 >= 3 and the mark goes up; further tricks stay in this
  // branch. Nil is kept out because any count would reach a bid of 0.
  if (point >= bid && bid != 0) {
    if (indicator != nullptr)
      indicator->color = kIndicatorMadeColour;
    if (dots != nullptr)
      dots->IncreaseDots();
    if (success != nullptr && !success->activeSelf())
      success->SetActive(true);
  } else {
    if (success != nullptr && success->activeSelf())
      success->SetActive(false);
    if (bid != 0) {
      if (indicator != nullptr)
        indicator->color = Color::White();
      if (dots != nullptr)
        dots->IncreaseDots();
    } else {
      // A trick taken on Nil. The declaration made no dots for this seat, so one is generated here
      // instead of advancing an existing row.
      if (indicator != nullptr)
        indicator->color = kIndicatorNilColour;
      if (dots != nullptr)
        dots->GenerateNewDots(1);
    }
  }
  if (indicator != nullptr) {
    Pulse(indicator->gameObject(), kIndicatorPulse, kIndicatorPulseSeconds, kIndicatorPulseSeconds);
    indicator->text = std::to_string(point) + "/" + std::to_string(bid);
  }
  // The stored count has already been raised, so the scoreboard is told only which seat took the
  // trick.
  if (ScoreboardManager* board = InstanceOf<ScoreboardManager>()) {
    if (!GeneralGameSettings::IsSolo())
      board->IncreaseTeamScore(chosenPlayer);
    else
      board->IncreaseSoloScore(chosenPlayer);
  }
}

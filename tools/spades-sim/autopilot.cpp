#include "tools/spades-sim/autopilot.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <system_error>

#include "bidding/bidding_manager.h"
#include "engine/log.h"
#include "match/card_component.h"
#include "match/deck_manager.h"
#include "match/turn_manager.h"
#include "presentation/coach_hint.h"

namespace {

bool Shown(const GameObject* object) {
  return object != nullptr && object->ActiveInHierarchy() && !object->pendingDestroy();
}

bool Usable(const GameObject* object) {
  if (!Shown(object))
    return false;
  const Button* button = object->GetComponent<Button>();
  return button != nullptr && button->interactable;
}

std::string TextIn(const GameObject* object, std::string_view child = "Txt") {
  if (object == nullptr)
    return {};
  const GameObject* holder = child.empty() ? object : object->Find(child);
  const Text* text = holder != nullptr ? holder->GetComponent<Text>() : nullptr;
  return text != nullptr ? text->text : std::string();
}

// Popups the autopilot only closes: the popup and its close control.
struct ClosablePopup {
  const char* popup;
  const char* control;
};
constexpr ClosablePopup kClosablePopups[] = {{"levelPopup", "closeButton"},
                                             {"statsPopup", "CloseButton"}};

}  // namespace

bool Autopilot::Covered(GameObject* object) const {
  return Shown(object) && engine_.HitTest(object->position().xy()) != object;
}

bool Autopilot::Reachable(GameObject* object) const {
  return Usable(object) && engine_.HitTest(object->position().xy()) == object;
}

bool Autopilot::BidPopupOpen() const {
  GameObject* popup = BidPopup();
  return Shown(popup) && Usable(popup->Find("Confirm"));
}

GameObject* Autopilot::OfferControl(const char* name) const {
  GameObject* popup = BidPopup();
  GameObject* offer = popup != nullptr ? popup->Find("BlindNilOffer") : nullptr;
  return offer != nullptr ? offer->Find(name) : nullptr;
}

bool Autopilot::BlindNilOffered() const {
  return Shown(BidPopup()) && Usable(OfferControl("SeeCards"));
}

std::string Autopilot::ConfirmLabel() const {
  GameObject* popup = BidPopup();
  return popup != nullptr ? TextIn(popup->Find("Confirm")) : std::string();
}

std::optional<std::uint64_t> Autopilot::NextDue() const {
  std::optional<std::uint64_t> due;
  if (pending_)
    due = pending_->due;
  if (options_.chaos && (!due || nextChaos_ < *due))
    due = nextChaos_;
  if (!chaosScript_.empty() && (!due || chaosDue_ < *due))
    due = chaosDue_;
  return due;
}

int Autopilot::ConfirmValue() const {
  const std::string label = ConfirmLabel();
  constexpr std::string_view kPrefix = "Bid ";
  if (label.rfind(kPrefix, 0) != 0)
    return -1;
  const std::string_view digits = std::string_view(label).substr(kPrefix.size());
  // A selected Nil reads as the word, as on its button.
  if (digits == "Nil")
    return 0;
  int value = -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() && end == digits.data() + digits.size() && value >= 0 && value <= 13
             ? value
             : -1;
}

std::vector<GameObject*> Autopilot::UserCards(bool touchable) const {
  std::vector<GameObject*> found;
  for (const Ref<GameObject>& handle : DeckManager::playerACards()) {
    GameObject* card = handle.get();
    if (!Shown(card))
      continue;
    const Card* part = card->GetComponent<Card>();
    if (part != nullptr && part->touchable == touchable)
      found.push_back(card);
  }
  return found;
}

bool Autopilot::TapObject(GameObject* object, Expect expect) {
  if (!Shown(object))
    return false;
  Vec2 point = object->position().xy();
  if (object->GetComponent<Card>() != nullptr) {
    if (auto visible = engine_.ReachablePoint(*object))
      point = *visible;
  }
  if (GameObject* hit = engine_.HitTest(point); hit != object && !IgnoredKind(expect.kind)) {
    Log::Write("spades-sim: a tap meant for " + object->Path() + " lands on " +
               (hit != nullptr ? hit->Path() : std::string("nothing")));
  }
  expect.target = object;
  expect.confirmBefore = ConfirmLabel();
  expect.userPlaysBefore = check_.userPlays();
  undosBefore_ = summary_.undos;
  claimsBefore_ = summary_.claims;
  expect_ = std::move(expect);
  engine_.QueueTap(point);
  tapQueued_ = true;
  ++summary_.taps;
  return true;
}

void Autopilot::Check() {
  if (!expect_)
    return;
  const Expect expect = std::move(*expect_);
  expect_.reset();
  const auto fault = [this](const std::string& what) {
    ++summary_.tapFaults;
    AddSimViolation(summary_, "tap: " + what);
  };
  const int userPlays = check_.userPlays() - expect.userPlaysBefore;
  switch (expect.kind) {
    case Kind::kBidPick:
      if (ConfirmValue() != expect.value)
        fault("bid " + std::to_string(expect.value) + " tapped, the confirm shows " +
              ConfirmLabel());
      break;
    case Kind::kHint:
      if (ConfirmValue() < 0)
        fault("the hint left the confirm showing " + ConfirmLabel());
      break;
    case Kind::kBidInLock:
    case Kind::kBidCapped:
      if (ConfirmLabel() != expect.confirmBefore)
        fault("an ignored bid tap changed the confirm from " + expect.confirmBefore + " to " +
              ConfirmLabel());
      break;
    case Kind::kConfirm:
      if (Usable(BidPopup() != nullptr ? BidPopup()->Find("Confirm") : nullptr))
        fault("the confirm still takes taps after it was tapped");
      break;
    case Kind::kSeeCards:
      if (Shown(OfferControl("SeeCards")))
        fault("the Blind Nil offer still shows after See cards");
      break;
    case Kind::kCard:
      if (userPlays != 1)
        fault("the tappable card " + expect.cardName + " was not thrown");
      break;
    case Kind::kLockedCard:
    case Kind::kOffTurnCard:
      if (userPlays != 0)
        fault("the locked card " + expect.cardName + " was thrown");
      break;
    case Kind::kCardHint:
      if (userPlays != 0)
        fault("the card hint threw a card");
      break;
    case Kind::kChaosCovered:
      if (userPlays != 0)
        fault("a tap on a covered control threw a card");
      break;
    case Kind::kUndo:
      if (summary_.undos != undosBefore_ + 1)
        fault("the Undo took taps but took nothing back");
      break;
    case Kind::kClaim:
      if (summary_.claims != claimsBefore_ + 1)
        fault("the Claim showed but the claim was not taken");
      break;
    default:
      break;
  }
}

void Autopilot::PlanBidScript() {
  // The steps for one opening of the bid popup; delays are seconds after the step before.
  script_.clear();
  const auto add = [this](Kind kind, double delay, int value = 0) {
    script_.push_back(Action{kind, FramesFor(delay), value});
  };
  // A person looks at the popup once it has grown in before tapping anything.
  double delay = Between(1.1, 2.4);
  GameObject* hint = BidPopup() != nullptr ? BidPopup()->Find("Hint") : nullptr;
  const bool hinted = Usable(hint) && Chance(40);
  if (hinted) {
    add(Kind::kHint, delay);
    delay = Between(0.35, 1.0);
  }
  std::vector<int> capped;
  std::vector<int> open;
  for (int bid = 1; bid <= BiddingManager::kHighestBid; ++bid) {
    GameObject* button = BidButton(bid);
    if (!Shown(button))
      continue;
    (Usable(button) ? open : capped).push_back(bid);
  }
  if (!capped.empty() && Chance(50)) {
    add(Kind::kBidCapped, delay,
        capped[static_cast<std::size_t>(random_.Range(0, static_cast<int>(capped.size())))]);
    delay = Between(0.2, 0.8);
  }
  // The bid itself: now and then Nil, often near the hint when it was asked for.
  int choice = -1;  // -1 keeps what the popup shows
  const int roll = random_.Range(0, 100);
  if (roll < 12) {
    choice = 0;
  } else if (!(hinted && roll < 55) && !open.empty()) {
    // Low bids are the usual ones; the whole range still comes up.
    const int top = std::min<int>(static_cast<int>(open.size()), Chance(85) ? 5 : 13);
    choice = open[static_cast<std::size_t>(random_.Range(0, top))];
  }
  if (choice >= 0) {
    if (Chance(25) && open.size() > 1) {
      // First a different bid, then one or more taps inside its lock.
      const int other =
          open[static_cast<std::size_t>(random_.Range(0, static_cast<int>(open.size())))];
      add(Kind::kBidPick, delay, other);
      // Inside the lock, a button that would otherwise take the tap.
      int locked = choice;
      if (locked == other)
        locked = other == open.front() ? open.back() : open.front();
      const double lock = BiddingManager::kTapLockSeconds;
      add(Kind::kBidInLock, Between(0.02, lock - 0.05), locked);
      delay = lock + Between(0.05, 0.6);
    }
    add(Kind::kBidPick, delay, choice);
    delay = BiddingManager::kTapLockSeconds + Between(0.05, 0.9);
  }
  add(Kind::kConfirm, delay);
}

void Autopilot::NextBidStep() {
  if (script_.empty()) {
    session_ = Session::kNone;
    return;
  }
  Action next = script_.front();
  script_.erase(script_.begin());
  next.due += engine_.Frame();
  pending_ = next;
}

void Autopilot::Observe() {
  // A session ends once what it was for is gone from the screen.
  if (session_ == Session::kBid && !BidPopupOpen()) {
    session_ = Session::kNone;
    script_.clear();
    pending_.reset();
  }
  if (pending_)
    return;
  if (session_ == Session::kBid) {
    NextBidStep();
    if (pending_)
      return;
  }
  session_ = Session::kNone;

  // Popups first: they cover the table.
  GameObject* layout = lookup_.Find("alignmentPopup");
  if (Shown(layout)) {
    for (const char* name : {"alignmentOne", "alignmentTwo", "sortingLow", "sortingHigh"}) {
      if (Usable(layout->FindDeep(name))) {
        Plan(Kind::kLayout, Between(0.8, 2.0));
        return;
      }
    }
  }
  GameObject* newGame = lookup_.Find("newGamePopup");
  // After a start tap the popup still shows while it closes: one start per match.
  if (startTappedInMatch_ != check_.match() && Shown(newGame) &&
      (Usable(newGame->FindDeep("RelaxButton")) || Usable(newGame->FindDeep("CompetitiveButton")) ||
       Usable(newGame->FindDeep("ExpertButton")))) {
    // Opened from the table's control in the middle of a match, it may also be closed.
    if (!check_.decided() && Usable(newGame->FindDeep("newCloseButton")) && Chance(40))
      Plan(Kind::kNewGameClose, Between(0.6, 2.0));
    else
      Plan(Kind::kStart, Between(0.8, 2.5));
    return;
  }
  for (std::size_t i = 0; i < std::size(kClosablePopups); ++i) {
    GameObject* popup = lookup_.Find(kClosablePopups[i].popup);
    if (Shown(popup) && Usable(popup->FindDeep(kClosablePopups[i].control))) {
      Plan(Kind::kClosePopup, Between(0.8, 2.5), static_cast<int>(i));
      return;
    }
  }
  GameObject* roundEnd = lookup_.Find("endTurnPopup");
  if (Shown(roundEnd) && Usable(roundEnd->FindDeep("finalButton"))) {
    Plan(Kind::kRoundEnd, Between(0.8, 3.0));
    return;
  }
  if (BlindNilOffered() && TurnManager::playerTurn() == 0) {
    // A Blind Nil now and then; mostly the cards first, as a person would.
    Plan(Chance(30) ? Kind::kBlindNil : Kind::kSeeCards, Between(1.1, 2.4));
    return;
  }
  if (BidPopupOpen() && TurnManager::playerTurn() == 0) {
    session_ = Session::kBid;
    PlanBidScript();
    NextBidStep();
    return;
  }

  const int turn = TurnManager::playerTurn();
  const bool turnChanged = turn != lastTurnSeen_;
  lastTurnSeen_ = turn;
  if (options_.undoClaim && PlanUndoOrClaim(turn, turnChanged))
    return;
  if (turn == 0) {
    const std::vector<GameObject*> tappable = UserCards(true);
    if (!tappable.empty()) {
      if (options_.hints && hintedAt_ != check_.userPlays() && Chance(30)) {
        hintedAt_ = check_.userPlays();
        Plan(Kind::kCardHint, Between(0.3, 1.0));
        return;
      }
      const std::vector<GameObject*> locked = UserCards(false);
      if (!locked.empty() && Chance(15))
        Plan(Kind::kLockedCard, Between(0.3, 1.0));
      else
        Plan(Kind::kCard, Between(0.3, 1.4));
      return;
    }
  } else if (turnChanged && !check_.bidding() && !UserCards(false).empty() && Chance(10)) {
    Plan(Kind::kOffTurnCard, Between(0.05, 0.45));
    return;
  }
}

void Autopilot::Perform(const Action& action) {
  switch (action.kind) {
    case Kind::kBidPick:
    case Kind::kBidInLock:
    case Kind::kBidCapped: {
      GameObject* button = BidButton(action.value);
      if (Covered(button)) {
        DropBidSession();
        return;
      }
      if (action.kind == Kind::kBidPick && !Usable(button))
        return;  // the screen changed; the script goes on
      if (action.kind == Kind::kBidCapped && Usable(button))
        return;
      // A chaos tap that came in between (an emote and its picker) can push this step past
      // the lock of the pick before it; the tap would then rightly pick.
      // (The pick landed one frame after it was queued, and so does this tap.)
      if (action.kind == Kind::kBidInLock &&
          engine_.Frame() + 1 >= lastPickFrame_ + FramesFor(BiddingManager::kTapLockSeconds))
        return;
      if (action.value == 0 && action.kind == Kind::kBidPick)
        ++summary_.nilTaps;
      if (action.kind != Kind::kBidPick)
        ++summary_.ignoredTaps;
      if (TapObject(button, Expect{action.kind, action.value, {}, 0, {}, {}}) &&
          action.kind == Kind::kBidPick)
        lastPickFrame_ = engine_.Frame();
      return;
    }
    case Kind::kHint: {
      GameObject* hint = BidPopup() != nullptr ? BidPopup()->Find("Hint") : nullptr;
      if (Covered(hint)) {
        DropBidSession();
        return;
      }
      if (!Usable(hint))
        return;
      ++summary_.hintTaps;
      TapObject(hint, Expect{Kind::kHint, 0, {}, 0, {}, {}});
      return;
    }
    case Kind::kConfirm: {
      GameObject* confirm = BidPopup() != nullptr ? BidPopup()->Find("Confirm") : nullptr;
      if (Covered(confirm)) {
        DropBidSession();
        return;
      }
      if (!Usable(confirm))
        return;
      check_.ExpectUserBid(ConfirmValue());
      TapObject(confirm, Expect{Kind::kConfirm, 0, {}, 0, {}, {}});
      return;
    }
    case Kind::kBlindNil:
    case Kind::kSeeCards: {
      GameObject* control = OfferControl(action.kind == Kind::kBlindNil ? "BlindNil" : "SeeCards");
      if (Covered(control)) {
        LookAgain();
        return;
      }
      if (!Usable(control))
        return;
      if (action.kind == Kind::kBlindNil)
        check_.ExpectUserBid(0);
      TapObject(control, Expect{action.kind, 0, {}, 0, {}, {}});
      return;
    }
    case Kind::kCard:
    case Kind::kLockedCard:
    case Kind::kOffTurnCard: {
      const bool userTurn = TurnManager::playerTurn() == 0;
      if ((action.kind == Kind::kOffTurnCard) == userTurn)
        return;
      // Out of turn any card of the fan will do: none may be thrown.
      std::vector<GameObject*> cards = UserCards(action.kind == Kind::kCard);
      if (action.kind == Kind::kOffTurnCard) {
        const std::vector<GameObject*> open = UserCards(true);
        cards.insert(cards.end(), open.begin(), open.end());
      }
      // Only cards a finger can reach; a card wholly under its neighbours is no choice.
      std::erase_if(cards, [this](GameObject* card) { return !engine_.ReachablePoint(*card); });
      if (cards.empty())
        return;
      GameObject* card = nullptr;
      // After a hint, its card (the one it lifted), when it may be thrown; the search is
      // waited for, so a run plays the same whatever the machine's speed.
      if (CardHintControl* hint = InstanceOf<CardHintControl>();
          action.kind == Kind::kCard && options_.hints && hint != nullptr) {
        hint->WaitForAnswer();
        for (GameObject* candidate : cards) {
          if (candidate->name() == hint->hintedCard())
            card = candidate;
        }
      }
      if (card == nullptr)
        card = cards[static_cast<std::size_t>(random_.Range(0, static_cast<int>(cards.size())))];
      if (action.kind != Kind::kCard)
        ++summary_.ignoredTaps;
      TapObject(card, Expect{action.kind, 0, {}, 0, {}, card->name()});
      return;
    }
    case Kind::kCardHint:
      if (!TapObject(lookup_.Find("CardHint"), Expect{action.kind, 0, {}, 0, {}, {}}))
        LookAgain();
      return;
    case Kind::kLookAgain:
      return;
    case Kind::kUndo:
    case Kind::kClaim: {
      GameObject* control = lookup_.Find(action.kind == Kind::kUndo ? "UndoButton" : "ClaimButton");
      if (!Reachable(control))
        return;  // the moment passed (the user's turn came, the round ended)
      ++(action.kind == Kind::kUndo ? summary_.undoTaps : summary_.claimTaps);
      TapObject(control, Expect{action.kind, 0, {}, 0, {}, {}});
      return;
    }
    case Kind::kClosePopup: {
      const ClosablePopup& entry = kClosablePopups[static_cast<std::size_t>(action.value)];
      GameObject* popup = lookup_.Find(entry.popup);
      GameObject* control = popup != nullptr ? popup->FindDeep(entry.control) : nullptr;
      if (!Reachable(control)) {
        LookAgain();
        return;
      }
      ++summary_.closeTaps;
      TapObject(control, Expect{Kind::kClosePopup, 0, {}, 0, {}, {}});
      return;
    }
    case Kind::kRoundEnd: {
      GameObject* roundEnd = lookup_.Find("endTurnPopup");
      GameObject* control = roundEnd != nullptr ? roundEnd->FindDeep("finalButton") : nullptr;
      if (!Reachable(control)) {
        LookAgain();
        return;
      }
      ++summary_.roundEndTaps;
      TapObject(control, Expect{Kind::kRoundEnd, 0, {}, 0, {}, {}});
      return;
    }
    case Kind::kStart:
    case Kind::kNewGameClose: {
      GameObject* popup = lookup_.Find("newGamePopup");
      if (popup == nullptr)
        return;
      if (action.kind == Kind::kNewGameClose) {
        GameObject* close = popup->FindDeep("newCloseButton");
        if (Reachable(close))
          TapObject(close, Expect{action.kind, 0, {}, 0, {}, {}});
        else
          LookAgain();
        return;
      }
      if (summary_.matches >= options_.matches) {
        // The run has dealt its matches: it ends once the last one is over; a popup opened
        // in the middle of it is closed instead.
        if (check_.decided())
          wantsToFinish_ = true;
        else
          TapObject(popup->FindDeep("newCloseButton"),
                    Expect{Kind::kNewGameClose, 0, {}, 0, {}, {}});
        return;
      }
      const char* control = options_.diff == "competative" ? "CompetitiveButton"
                            : options_.diff == "expert"    ? "ExpertButton"
                                                           : "RelaxButton";
      GameObject* start = popup->FindDeep(control);
      if (!Reachable(start)) {
        LookAgain();
        return;
      }
      ++summary_.startTaps;
      startTappedInMatch_ = check_.match();
      TapObject(start, Expect{Kind::kStart, 0, {}, 0, {}, {}});
      return;
    }
    case Kind::kLayout: {
      GameObject* layout = lookup_.Find("alignmentPopup");
      if (!Shown(layout))
        return;
      std::vector<GameObject*> choices;
      for (const char* name : {"alignmentOne", "alignmentTwo", "sortingLow", "sortingHigh"}) {
        GameObject* choice = layout->FindDeep(name);
        if (Usable(choice) && engine_.HitTest(choice->position().xy()) == choice)
          choices.push_back(choice);
      }
      if (choices.empty()) {
        LookAgain();
        return;
      }
      ++summary_.layoutTaps;
      TapObject(
          choices[static_cast<std::size_t>(random_.Range(0, static_cast<int>(choices.size())))],
          Expect{Kind::kLayout, 0, {}, 0, {}, {}});
      return;
    }
    case Kind::kChaosNewGame: {
      GameObject* control = lookup_.Find("NewGameButton");
      if (summary_.matches >= options_.matches || !Shown(control))
        return;
      ++summary_.newGameTaps;
      if (engine_.HitTest(control->position().xy()) != control || !Usable(control))
        ++summary_.ignoredTaps;  // covered by a popup, or locked
      TapObject(control, Expect{Kind::kChaosNewGame, 0, {}, 0, {}, {}});
      return;
    }
    case Kind::kChaosEmote: {
      GameObject* picker = lookup_.Find("playerSmileContainer");
      if (Shown(picker)) {
        std::vector<GameObject*> faces;
        for (const char* name : {"SmileA", "SmileB", "SmileC", "SmileD", "SmileE", "SmileF"}) {
          GameObject* face = picker->FindDeep(name);
          if (Reachable(face))
            faces.push_back(face);
        }
        if (!faces.empty()) {
          ++summary_.emoteTaps;
          TapObject(
              faces[static_cast<std::size_t>(random_.Range(0, static_cast<int>(faces.size())))],
              Expect{Kind::kChaosEmote, 0, {}, 0, {}, {}});
        }
        return;
      }
      // The follow-up found no picker: the button's tap opened nothing (its guard held, or
      // a popup lies over it). Tapping it again would go on for as long as the popup stays,
      // and the autopilot would never get round to closing it.
      if (action.value == kEmoteFollowUp)
        return;
      GameObject* button = lookup_.Find("PlayerSmileButton");
      if (Shown(button)) {
        ++summary_.emoteTaps;
        TapObject(button, Expect{Kind::kChaosEmote, 0, {}, 0, {}, {}});
        // The picker's face follows shortly, as a person's second tap would.
        pending_ = Action{Kind::kChaosEmote, engine_.Frame() + FramesFor(Between(0.4, 1.2)),
                          kEmoteFollowUp};
      }
      return;
    }
    case Kind::kChaosSettings:
      return;  // its steps run from the chaos script
    case Kind::kChaosCovered: {
      // A control that a popup covers, or one that is locked: the tap must do nothing.
      std::vector<GameObject*> candidates;
      for (GameObject* card : UserCards(false))
        candidates.push_back(card);
      for (const char* name : {"NewGameButton", "PlayerSmileButton", "finalButton", "Confirm"}) {
        if (GameObject* control = lookup_.Find(name))
          candidates.push_back(control);
      }
      // Kept only where whatever the tap lands on does nothing: a dimming layer, a popup's
      // background, a button that takes no taps. (A neighbour card under the finger could
      // rightly be thrown, so a card counts as covered only by something that is no card.)
      std::erase_if(candidates, [this](GameObject* object) {
        if (!Shown(object))
          return true;
        GameObject* hit = engine_.HitTest(object->position().xy());
        if (hit == nullptr || hit->GetComponent<Card>() != nullptr)
          return true;
        const Button* button = hit->GetComponent<Button>();
        if (button != nullptr)
          return button->interactable;
        return hit == object;
      });
      if (candidates.empty())
        return;
      GameObject* target = candidates[static_cast<std::size_t>(
          random_.Range(0, static_cast<int>(candidates.size())))];
      ++summary_.ignoredTaps;
      // Straight at its centre: whatever lies over it takes the tap.
      expect_ = Expect{Kind::kChaosCovered, 0, ConfirmLabel(), check_.userPlays(), target, {}};
      engine_.QueueTap(target->position().xy());
      tapQueued_ = true;
      ++summary_.taps;
      return;
    }
  }
}

namespace {

// The settings rows a visit taps, game type, length and mercy rule among them.
constexpr const char* kSettingsRows[] = {
    "gameType",        "gameLenght", "mercyRule", "cardStyle",   "cardColor",     "gameFlow",
    "backgroundColor", "deckLine",   "cardOrder", "soundButton", "gameVibration", "avatarButton"};
constexpr const char* kSettingsPanel = "SettingsPopup/settingPopup/";
constexpr const char* kSettingsRowPath = "SettingsPopup/settingPopup/Viewport/settingsMidContent/";
constexpr const char* kInMatchPanel = "InMatchSettings/settingPopup/";
constexpr const char* kQuestionPanel = "InMatchSettings/questionPopup/";

}  // namespace

void Autopilot::PlanSettingsVisit() {
  chaosScript_.clear();
  const auto add = [this](std::string path, double delay) {
    chaosScript_.push_back(ChaosTap{std::move(path), delay});
  };
  // In through the top bar, or through the new-game popup's own control when it is open.
  GameObject* newGame = lookup_.Find("newGamePopup");
  add(Shown(newGame) ? "newGamePopup/SettingsButton" : "Table/SettingsButton", 0);
  double delay = Between(1.2, 2.0);
  const int rows = random_.Range(1, 5);
  for (int i = 0; i < rows; ++i) {
    const auto row = static_cast<std::size_t>(random_.Range(0, std::size(kSettingsRows)));
    add(std::string(kSettingsRowPath) + kSettingsRows[row], delay);
    delay = Between(0.3, 1.0);
  }
  if (Chance(30)) {
    add(std::string(kSettingsRowPath) + "avatarButton/ChooseAvatar", delay);
    add("SettingsPopup/avatarPopup/Viewport/avatarMidContent/" +
            std::to_string(random_.Range(1, 13)),
        Between(1.2, 2.0));
    add("SettingsPopup/avatarPopup/ApplyAvatar", Between(0.3, 0.9));
    delay = Between(1.1, 1.6);
  }
  if (Chance(20)) {
    add(std::string(kSettingsPanel) + "cancel", delay);
    delay = Between(0.3, 1.0);
  }
  // A double tap on the way out: the second must change nothing.
  const std::string close = std::string(kSettingsPanel) + (Chance(50) ? "apply" : "CloseButton");
  add(close, delay);
  if (Chance(40))
    add(close, 0.05);
}

void Autopilot::PlanInMatchVisit() {
  chaosScript_.clear();
  const auto add = [this](std::string path, double delay) {
    chaosScript_.push_back(ChaosTap{std::move(path), delay});
  };
  add("Table/InMatchSettingsButton", 0);
  double delay = Between(1.1, 1.8);
  if (Chance(50)) {
    add(std::string(kInMatchPanel) + "SoundButton", delay);
    delay = Between(0.3, 0.9);
  }
  if (Chance(45)) {
    add(std::string(kInMatchPanel) + "LeaveButton", delay);
    if (Chance(50) && summary_.matches < options_.matches) {
      add(std::string(kQuestionPanel) + "YesButton", Between(1.1, 1.8));
      add(std::string(kQuestionPanel) + "YesButton", 0.05);  // a double tap loads once
      add("Lobby/Buttons/PlayButton", Between(1.0, 2.5));
      return;
    }
    add(std::string(kQuestionPanel) + "NoButton", Between(1.1, 1.8));
    delay = Between(1.0, 1.5);
  }
  add(std::string(kInMatchPanel) + "CloseButton", delay);
}

void Autopilot::ChaosStep() {
  const ChaosTap step = chaosScript_.front();
  chaosScript_.erase(chaosScript_.begin());
  // Whatever a visit opened is closed before it ends: a tap that fell on a layer still
  // on its way out is tried again a moment later.
  if (chaosScript_.empty() && closeTries_ < kCloseTries) {
    const std::pair<const char*, const char*> popups[] = {
        {"SettingsPopup/avatarPopup", "SettingsPopup/avatarPopup/CloseButton"},
        {"SettingsPopup/settingPopup", "SettingsPopup/settingPopup/CloseButton"},
        {"InMatchSettings/questionPopup", "InMatchSettings/questionPopup/NoButton"},
        {"InMatchSettings/settingPopup", "InMatchSettings/settingPopup/CloseButton"}};
    for (const auto& [popup, close] : popups) {
      if (Shown(engine_.Find(popup)) && step.path != "Lobby/Buttons/PlayButton") {
        ++closeTries_;
        chaosScript_.push_back(ChaosTap{close, 1.2});
        break;
      }
    }
  }
  if (chaosScript_.empty())
    closeTries_ = 0;
  if (!chaosScript_.empty())
    chaosDue_ = engine_.Frame() + FramesFor(chaosScript_.front().delay);
  GameObject* target = engine_.Find(step.path);
  if (!Shown(target))
    return;  // not open (a step before it found its control covered): skipped
  // A row below the fold of its list is scrolled into view first, as a person would.
  for (GameObject* up = target->parent(); up != nullptr; up = up->parent()) {
    if (ScrollView* view = up->GetComponent<ScrollView>()) {
      view->ScrollBy({0, up->position().y - target->position().y});
      break;
    }
  }
  if (step.path.rfind("Lobby/", 0) == 0 && step.path.find("PlayButton") != std::string::npos)
    ++summary_.lobbyVisits;
  ++summary_.settingsTaps;
  const bool reachable = engine_.HitTest(target->position().xy()) == target && Usable(target);
  if (!reachable)
    ++summary_.ignoredTaps;
  expect_ = Expect{Kind::kChaosSettings, 0, ConfirmLabel(), check_.userPlays(), target, {}};
  engine_.QueueTap(target->position().xy());
  tapQueued_ = true;
  ++summary_.taps;
}

bool Autopilot::PlanUndoOrClaim(int turn, bool turnChanged) {
  // The claim when the table offers it, most times; a card taken back now and then just
  // after it was played, while the bots answer.
  if (turn == 0 && Reachable(lookup_.Find("ClaimButton")) && Chance(70)) {
    Plan(Kind::kClaim, Between(0.4, 1.5));
    return true;
  }
  if (turn != 0 && turnChanged && Reachable(lookup_.Find("UndoButton")) && Chance(5)) {
    Plan(Kind::kUndo, Between(0.1, 0.9));
    return true;
  }
  return false;
}

void Autopilot::Step() {
  if (tapQueued_) {
    tapQueued_ = false;
    Check();
  }
  const std::uint64_t frame = engine_.Frame();
  if (!chaosScript_.empty() && frame >= chaosDue_) {
    ChaosStep();
    if (tapQueued_)
      return;
  }
  if (options_.chaos && frame >= nextChaos_) {
    nextChaos_ = frame + FramesFor(Between(4.0, 45.0));
    if (!pending_ && !tapQueued_ && chaosScript_.empty()) {
      const int roll = random_.Range(0, 100);
      if (roll >= 80 && summary_.matches < options_.matches) {
        if (roll < 92)
          PlanSettingsVisit();
        else
          PlanInMatchVisit();
        chaosDue_ = frame;
        ChaosStep();
        return;
      }
      const Kind kind = roll < 24   ? Kind::kChaosNewGame
                        : roll < 52 ? Kind::kChaosEmote
                                    : Kind::kChaosCovered;
      Perform(Action{kind, frame, 0});
      if (tapQueued_)
        return;
    }
  }
  if (pending_ && frame >= pending_->due) {
    const Action action = *pending_;
    pending_.reset();
    Perform(action);
    if (tapQueued_ || pending_)
      return;
  }
  Observe();
}

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/random.h"
#include "engine/ref.h"
#include "engine/widgets.h"
#include "tools/spades-sim/history_tally.h"
#include "tools/spades-sim/sim_options.h"
#include "tools/spades-sim/sim_summary.h"

// The autopilot: plays seat A through taps, reading only what the screen shows (active
// flags, labels, whether a button takes taps, whether a card is tappable) and the turn.

// Named objects of the table, found once per loaded scene: looking through the whole
// scene every frame would cost more than playing it.
class SceneLookup {
 public:
  explicit SceneLookup(Engine& engine) : engine_(engine) {}

  GameObject* Find(const std::string& name) {
    if (engine_.sceneLoads() != sceneLoads_) {
      found_.clear();
      sceneLoads_ = engine_.sceneLoads();
    }
    auto it = found_.find(name);
    if (it != found_.end() && (it->second.looked && (!it->second.hadObject || it->second.object)))
      return it->second.object.get();
    GameObject* root = engine_.SceneRoot();
    GameObject* object = root != nullptr ? root->FindDeep(name) : nullptr;
    found_[name] = Entry{object, true, object != nullptr};
    return object;
  }

 private:
  struct Entry {
    Ref<GameObject> object;
    bool looked = false;
    bool hadObject = false;
  };
  Engine& engine_;
  int sceneLoads_ = -1;
  std::map<std::string, Entry> found_;
};

class Autopilot {
 public:
  // `session` counts the program's restarts (--chaos): each start taps on a stream of its own.
  Autopilot(Engine& engine, const SimOptions& options, SimSummary& summary, HistoryTally& check,
            std::uint64_t session = 0)
      : engine_(engine),
        options_(options),
        summary_(summary),
        check_(check),
        // Its own source: the game's draws stay what they would be without the autopilot.
        random_(options.seed * 0x9E3779B97F4A7C15ULL + 0x5EED + session * 0x2545F491ULL) {
    if (options_.chaos)
      nextChaos_ = engine_.Frame() + FramesFor(Between(5.0, 40.0));
  }

  // Called after every ticked frame: checks the tap the frame delivered, then taps what is
  // due or plans what to do next.
  void Step();
  // The frame at which the autopilot wants to act, if any.
  std::optional<std::uint64_t> NextDue() const;
  // Whether the autopilot has something to do or is in the middle of it.
  bool Busy() const { return pending_.has_value() || tapQueued_ || !chaosScript_.empty(); }
  bool TapInFlight() const { return tapQueued_; }
  // Set when the autopilot reached a start control but the run has dealt enough matches.
  bool wantsToFinish() const { return wantsToFinish_; }
  // A new match started outside the autopilot: whatever it planned is void.
  void Forget() {
    pending_.reset();
    session_ = Session::kNone;
    script_.clear();
  }

 private:
  enum class Kind {
    kBidPick,    // a bid button that takes taps, after the lock
    kBidInLock,  // a bid button inside the tap lock: ignored
    kBidCapped,  // a capped bid button: ignored
    kHint,
    kConfirm,
    kBlindNil,     // the Blind Nil offer's bid, over the face-down hand
    kSeeCards,     // the offer's other choice: the cards turn up for the usual bid
    kCard,         // a tappable card of the fan
    kLockedCard,   // a locked card on the user's turn: ignored
    kOffTurnCard,  // a card during a bot's turn: ignored
    kCardHint,     // the card hint's control on the user's turn (with `hints`)
    kRoundEnd,
    kStart,
    kLayout,
    kChaosNewGame,
    kChaosEmote,
    kChaosCovered,
    kChaosSettings,  // a step of a settings, avatar or in-match popup visit
    kNewGameClose,
    kClosePopup,  // a popup over the table that only needs closing (level up, statistics)
    kLookAgain,   // nothing to tap; look at the screen again
    kUndo,        // the table's Undo after a card of the user's (--undo-claim)
    kClaim,       // the table's Claim while it shows (--undo-claim)
  };
  static constexpr double kLookAgainSeconds = 0.25;
  // The value of the emote tap that follows the picker button's: a face, or nothing.
  static constexpr int kEmoteFollowUp = 1;
  struct Action {
    Kind kind;
    std::uint64_t due = 0;
    int value = 0;  // a bid, or which control
  };
  enum class Session { kNone, kBid, kCard, kRoundEnd, kStart, kLayout };

  // What the tap was expected to do, checked after the frame that delivered it.
  struct Expect {
    Kind kind;
    int value = 0;
    std::string confirmBefore;
    int userPlaysBefore = 0;
    Ref<GameObject> target;
    std::string cardName;
  };

  static bool IgnoredKind(Kind kind) {
    return kind == Kind::kBidInLock || kind == Kind::kBidCapped || kind == Kind::kLockedCard ||
           kind == Kind::kOffTurnCard || kind == Kind::kChaosCovered;
  }
  double Between(double low, double high) {
    const int steps = 1000;
    return low + (high - low) * random_.Range(0, steps + 1) / steps;
  }
  bool Chance(int percent) { return random_.Range(0, 100) < percent; }
  static std::uint64_t FramesFor(double seconds) {
    return static_cast<std::uint64_t>(
        std::max<std::int64_t>(1, (SecondsToMicros(seconds) + kFrameMicros - 1) / kFrameMicros));
  }
  // What the autopilot meant to tap is covered or still on its way in: it looks at the
  // screen again a moment later (at a planned frame, so skipping frames changes nothing).
  void LookAgain() { Plan(Kind::kLookAgain, kLookAgainSeconds); }
  void Plan(Kind kind, double delaySeconds, int value = 0) {
    pending_ = Action{kind, engine_.Frame() + FramesFor(delaySeconds), value};
  }

  void Check();
  void Observe();
  // With --undo-claim: plans a tap on Claim or Undo when one is due (true).
  bool PlanUndoOrClaim(int turn, bool turnChanged);
  // Chaos visits to the settings popups: a script of taps by path, each a moment after the
  // one before, that always ends by closing what it opened (or by playing on from the
  // Lobby), so the match is never left covered.
  void PlanSettingsVisit();
  void PlanInMatchVisit();
  void ChaosStep();
  void Perform(const Action& action);
  bool TapObject(GameObject* object, Expect expect);

  // Something else lies over a shown object (another popup opened over the bid popup).
  bool Covered(GameObject* object) const;
  // The bid popup is covered: its script is given up, and once it shows again a new one
  // begins, as a person would start over.
  void DropBidSession() {
    session_ = Session::kNone;
    script_.clear();
    LookAgain();
  }
  // A control that takes taps and that a tap at its centre reaches (nothing lies over it).
  bool Reachable(GameObject* object) const;
  GameObject* BidPopup() const { return engine_.Find("BiddingPopup"); }
  GameObject* BidButton(int bid) const {
    GameObject* popup = BidPopup();
    return popup != nullptr ? popup->Find("Bid" + std::to_string(bid)) : nullptr;
  }
  bool BidPopupOpen() const;
  // The bid popup offers a Blind Nil (the house rule) and waits for the choice; one of its
  // two controls, "BlindNil" or "SeeCards".
  bool BlindNilOffered() const;
  GameObject* OfferControl(const char* name) const;
  std::string ConfirmLabel() const;
  // The bid the confirm label shows ("Bid 7"), or -1.
  int ConfirmValue() const;
  std::vector<GameObject*> UserCards(bool touchable) const;
  void PlanBidScript();
  void NextBidStep();

  Engine& engine_;
  const SimOptions& options_;
  SimSummary& summary_;
  HistoryTally& check_;
  SeededRandom random_;
  SceneLookup lookup_{engine_};

  std::optional<Action> pending_;
  bool tapQueued_ = false;
  std::optional<Expect> expect_;
  Session session_ = Session::kNone;
  std::vector<Action> script_;  // the rest of the bid popup's steps, delays in `due`
  int lastTurnSeen_ = -1;
  // The throw (counted through the round) the card hint was last pressed for.
  int hintedAt_ = -1;
  std::uint64_t nextChaos_ = 0;
  struct ChaosTap {
    std::string path;  // from the scene root
    double delay = 0;  // seconds after the step before
  };
  std::vector<ChaosTap> chaosScript_;
  std::uint64_t chaosDue_ = 0;
  int closeTries_ = 0;
  static constexpr int kCloseTries = 6;
  bool wantsToFinish_ = false;
  int startTappedInMatch_ = -1;
  std::uint64_t lastPickFrame_ = 0;  // the frame of the last bid pick tap
  // The history's undo and claim lines when the last tap was queued.
  int undosBefore_ = 0;
  int claimsBefore_ = 0;
};

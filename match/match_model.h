#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "match/card.h"
#include "match/match_commands.h"
#include "match/match_events.h"
#include "match/scoring.h"
#include "match/trick_rules.h"

// The match in play as one plain value: its configuration, the deal, whose turn it is, the
// bids, the trick in progress, every throw of the round, the tricks per seat, spades
// broken, the round and match scores and the outcome. It is changed only by commands
// (match_commands.h), each of which first checks and refuses with the line the table
// shows, and only then changes the state and returns what happened (match_events.h). It
// calls the table's own pure rules (trick_rules, scoring, turn_order) and draws no random
// number: a deal command carries its hands, so a configuration and the list of accepted
// commands rebuild the match exactly (Replay), and a copy can be played on freely.
//
// The table scene, spades-sim (through the table) and spades-arena play through it.
namespace match {

// Where the match stands.
enum class Phase {
  kDeal,     // waiting for the next round's cards (also before the first)
  kBidding,  // the four seats bid in turn
  kPlaying,  // the thirteen tricks
  kOver,     // decided or abandoned: every command but the settings is refused
};

// The whole state; the model is its only writer.
struct MatchState {
  MatchConfig config;
  Phase phase = Phase::kDeal;
  int round = 0;  // rounds dealt, from 1
  int pattern = 0;
  std::array<Hand, cards::kSeats> dealt;  // the round's hands as dealt
  std::array<Hand, cards::kSeats> hands;  // what each seat still holds
  int turn = 0;                           // the seat to bid or play
  int firstBidder = 0;                    // bids first this round and leads the first trick
  std::array<int, cards::kSeats> bids = {kNoBid, kNoBid, kNoBid, kNoBid};
  std::array<bool, cards::kSeats> blind{};  // the round's Blind Nil bids
  int bidsMade = 0;
  trick_rules::Trick trick;                   // the trick in progress
  std::vector<trick_rules::TrickCard> plays;  // every throw of the round, in order
  std::vector<std::string> completed;         // the cards of the round's completed tricks
  int tricksDone = 0;                         // tricks completed this round
  std::array<int, cards::kSeats> tricks{};    // tricks taken this round, per seat
  bool spadesBroken = false;
  scoring::MatchTotals totals;   // after the rounds scored so far
  std::vector<int> roundScores;  // the last scored round's scores (2 team, 4 solo)
  std::string end;               // "" while undecided, then "win" or "lose" for seat A
  std::string winner;            // "A"/"B" (team) or "A".."D" (solo) once decided
  bool abandoned = false;
  int undos = 0;             // cards the user took back in this match
  bool roundUndone = false;  // a card was taken back in this round
  int claimedBy = -1;        // the seat whose claim of the round is being played out
};

// What one seat may know when it decides.
struct SeatView {
  int seat = 0;
  Hand hand;
  std::array<int, cards::kSeats> bids = {kNoBid, kNoBid, kNoBid, kNoBid};  // declared so far
  std::array<bool, cards::kSeats> blind{};  // which of the Nils were bid blind
  int firstBidder = 0;
  int turn = 0;
  int round = 0;
  trick_rules::Trick trick;
  std::vector<trick_rules::TrickCard> plays;  // the round's throws, in order
  std::vector<std::string> completed;         // the cards of the completed tricks
  std::array<int, cards::kSeats> tricks{};
  bool spadesBroken = false;
  scoring::MatchTotals totals;
  MatchConfig config;
};

class MatchModel {
 public:
  explicit MatchModel(MatchConfig config);

  // Checks the command against the state; a refused one changes nothing.
  Outcome Apply(const Command& command);

  // The match rebuilt from its configuration and its accepted commands.
  static MatchModel Replay(const MatchConfig& config, const std::vector<Command>& commands);

  const MatchState& state() const { return state_; }
  const MatchConfig& config() const { return state_.config; }
  // Every accepted command, in order: with the configuration, the match's journal.
  const std::vector<Command>& journal() const { return journal_; }

  // Whether the match has begun (its first deal) and is neither decided nor abandoned.
  bool InPlay() const { return state_.round >= 1 && state_.phase != Phase::kOver; }

  SeatView ViewOf(int seat) const;
  // The cards `seat` may throw now (empty when it is not its turn to play), in hand order.
  Hand LegalCards(int seat) const;
  // The suits `seat` may play now, in the order "H", "D", "C", "S" (every suit for a hand
  // void in the led one); empty when it is not its turn to play.
  std::vector<std::string> PermittedSuits(int seat) const;
  // The bids `seat` may declare now (empty when it is not its turn to bid), 0 (Nil) first.
  std::vector<int> LegalBids(int seat) const;
  // The highest bid `seat` may declare now: 13, or what its partner's bid leaves when the
  // partnership cap applies to it.
  int HighestBid(int seat) const;
  // Why `seat` may not throw `card` now; empty when it may.
  std::string PlayRefusal(int seat, std::string_view card) const;
  // `blind` asks for a Blind Nil: only Nil, only with the house rule, only for a side at
  // least 100 behind. Under the least partnership bid, the second partner may not leave
  // the two bids below it.
  std::string BidRefusal(int seat, int bid, bool blind = false) const;
  // Whether `seat` may bid Blind Nil this round (the house rule, its side 100 behind).
  bool BlindNilAllowed(int seat) const;
  // Why `seat` may not take back its last card now; empty when it may.
  std::string UndoRefusal(int seat) const;
  // Why `seat` may not claim the rest of the round now; empty when the claim holds. The
  // check is exact and may search a few hundred thousand positions at most.
  std::string ClaimRefusal(int seat) const;
  // While a claim is played out: the claimant's card that keeps it, when it is the
  // claimant's turn; nullopt otherwise.
  std::optional<std::string> ClaimCard() const;

 private:
  Outcome Deal(const DealCommand& command);
  Outcome Bid(const BidCommand& command);
  Outcome Play(const PlayCommand& command);
  Outcome ChangeLength(const LengthCommand& command);
  Outcome ChangeMercy(const MercyCommand& command);
  Outcome Abandon();
  Outcome Undo(const UndoCommand& command);
  Outcome Claim(const ClaimCommand& command);
  // After the thirteenth trick: scores the round and runs the end test.
  void ScoreRound(std::vector<MatchEvent>& events);
  // The lead check's spade rule under the match's house rules.
  trick_rules::SpadeLead SpadeLead() const;

  MatchState state_;
  // The configuration the match was dealt with: an undo replays from it.
  MatchConfig initialConfig_;
  std::vector<Command> journal_;
  // The commands in effect: the journal without the undos and the commands they took back.
  std::vector<Command> effective_;
};

// The refusal lines the model gives (the table shows them near the hand).
inline constexpr std::string_view kNotYourTurn = "Not your turn";
inline constexpr std::string_view kNotInHand = "That card is not in your hand";
inline constexpr std::string_view kNotBidding = "No bidding now";
inline constexpr std::string_view kNotPlaying = "No trick is being played";
inline constexpr std::string_view kMatchOver = "The match is over";
inline constexpr std::string_view kBidOutOfRange = "A bid is Nil or 1 to 13";
inline constexpr std::string_view kNoDealNow = "The round is still being played";
inline constexpr std::string_view kBadDeal = "A deal is four hands of thirteen different cards";
inline constexpr std::string_view kBadLength = "The game length is 0 or 1";
inline constexpr std::string_view kNothingToUndo = "Nothing to take back";
inline constexpr std::string_view kUndoClosed = "Taking back a card is off at this difficulty";
inline constexpr std::string_view kClaimNotNow = "No claim now";
inline constexpr std::string_view kClaimDoesNotHold = "The claim does not hold";

}  // namespace match

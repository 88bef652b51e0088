#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "match/card.h"
#include "match/house_rules.h"

// Round scoring and the end-of-match test as pure rules on plain values. `ScoreManager`
// keeps the bids, tricks and totals and hands them in; `TurnEndManager` runs the end test
// and acts on its outcome (statistics, storage, sounds, the round title). Every scoring
// function takes the match's house rules last, defaulting to none: with none on, every
// result is the table's own.
namespace scoring {

using house_rules::HouseRules;

// One round's bids and tricks, seats in the order A, B, C, D.
struct RoundState {
  std::array<int, cards::kSeats> bids{};    // `playerABid` .. `playerDBid`; 0 is Nil
  std::array<int, cards::kSeats> points{};  // `playerAPoint` .. `playerDPoint`: tricks taken
  int teamABid = 0;                         // the partners' bids summed as they bid
  int teamBBid = 0;
  // The Nil bids made blind; read only with the Blind Nil rule on.
  std::array<bool, cards::kSeats> blindNil{};
};

// A finished round's state: the partnership bids are the partners' bids summed.
RoundState RoundFrom(const std::array<int, cards::kSeats>& bids,
                     const std::array<int, cards::kSeats>& points,
                     const std::array<bool, cards::kSeats>& blindNil = {});

// The match totals: per seat for solo play, per partnership otherwise.
struct MatchTotals {
  std::array<int, cards::kSeats> playerScores{};  // `playerAScore` .. `playerDScore`
  int teamAScore = 0;
  int teamBScore = 0;
  // With the bags rule on, the overtricks gathered and not yet paid for, same shape;
  // always 0 with the rule off.
  std::array<int, cards::kSeats> playerBags{};
  int teamABags = 0;
  int teamBBags = 0;
};

// One round added to the match: the round's scores (bag penalties included), the bags it
// brought and the penalties it cost, each 2 long (team A, team B) in a partnership match
// and 4 (seat order) in solo, and the totals after it.
struct ScoredRound {
  std::vector<int> scores;
  std::vector<int> bags;
  std::vector<int> penalties;  // 0 or a negative multiple of the bag penalty
  MatchTotals totals;
};

// The outcome of the end test. `gameEnd` is empty while the match goes on, else "win" or
// "lose" for the user; `winner` names the winning partnership ("A" or "B") or seat
// ("A" to "D") and is empty while the match goes on.
struct GameStateResult {
  std::string gameEnd;
  std::string winner;
};

inline constexpr std::string_view kGameEndWin = "win";
inline constexpr std::string_view kGameEndLose = "lose";
inline constexpr std::string_view kSoloMode = "solo";

// Points per trick bid, won when the bid is made and lost when it is set.
inline constexpr int kPointsPerBidTrick = 10;
// With the stored "Mercy Rule" at exactly this value, a partnership below kMercyFloor
// (that is, at -200 or lower) ends the match.
inline constexpr int kMercyRuleOn = 1;
inline constexpr int kMercyFloor = -199;

// The Nil part of one seat: 0 unless it bid Nil; then -nilValue when it took a trick and
// +nilValue when it took none. A Blind Nil (`blind`) is worth twice as much either way.
int SeatNilPoint(int bid, int tricks, int nilValue, bool blind = false);

// The Nil part of partnership `chosenTeam`: "A" is seats A and C, any other text seats B
// and D.
int NilPointCalculation(const RoundState& round, std::string_view chosenTeam, int nilValue,
                        const HouseRules& rules = {});

// The Nil part of one seat named by its letter "A" to "D"; 0 (logged) for any other text.
int NilPointCalculationSolo(const RoundState& round, std::string_view chosenPlayer, int nilValue,
                            const HouseRules& rules = {});

// The partnership's round score: set (fewer tricks than `teamABid` / `teamBBid`) loses ten
// per trick bid, made wins ten per trick bid and one per overtrick; the Nil parts of both
// partners are added either way. "A" is team A, any other text team B. With ten for two
// hundred, a bid of 10 or more scores 200 made (and one per overtrick) and -200 set. A bag
// penalty is no part of it: it depends on the match (see ScoreRound).
int CalculateTeamScore(const RoundState& round, std::string_view chosenTeam, int nilValue,
                       const HouseRules& rules = {});

// One seat's round score by the same arithmetic, on its own bid and tricks; a Nil bidder
// scores its tricks at one point each plus its Nil part. 0 (logged) for a seat outside 0
// to 3.
int CalculateSoloScore(const RoundState& round, int chosenPlayer, int nilValue,
                       const HouseRules& rules = {});

// The overtricks of a side's round: the tricks past a made bid, 0 when set. A Nil adds
// nothing to the bid, so a partnership of two Nils gathers every trick it takes.
int RoundBags(int bid, int tricks);

// The bags rule on a side's count: `bagsBefore` plus the round's `roundBags`; every full
// kBagsPerPenalty costs kBagPenalty and takes kBagsPerPenalty off the count. Returns the
// penalty (0 or negative) and leaves the new count in `bagsAfter`.
int BagPenalty(int bagsBefore, int roundBags, int& bagsAfter);

// Scores the round and adds it to the totals, once per round before the end test: the two
// partnerships in a partnership match (`gameMode` anything but "solo"), the four seats in a
// solo match. With the bags rule on, the bags are counted and paid for here.
ScoredRound ScoreRound(const MatchTotals& totals, const RoundState& round,
                       std::string_view gameMode, int nilValue, const HouseRules& rules = {});

// Blind Nil for `seat` before its round: the rule is on and its side (its partnership, or
// in solo the seat) is at least kBlindNilBehind behind the other partnership or the best
// other seat. False (logged) for a seat outside 0 to 3.
bool BlindNilAllowed(const HouseRules& rules, const MatchTotals& totals, std::string_view gameMode,
                     int seat);

// ScoreRound's totals.
MatchTotals AddRoundToTotals(const MatchTotals& totals, const RoundState& round,
                             std::string_view gameMode, int nilValue, const HouseRules& rules = {});

// The seat's bid; 0 (logged) for a seat outside 0 to 3.
int CalculatePlayerBid(const RoundState& round, int chosenPlayer);
// Counts one more trick for the seat and returns its new count; 0 and no change (logged)
// for a seat outside 0 to 3.
int CalculatePlayerPoint(RoundState& round, int chosenPlayer);

// The mercy rule, partnerships only: on when `mercyRule` is exactly 1, and then it applies
// when either side is at -200 or below.
bool CheckMercyRuleTeam(int mercyRule, int teamAScore, int teamBScore);

// Partnership end test, `target` the partnership target (250 or 500): decided when a side
// reaches the target or the mercy rule applies; the higher total wins; equal totals go on.
GameStateResult CalculateGameStateTeam(int teamAScore, int teamBScore, int target, int mercyRule);

// Solo end test, `target` the solo target (120 or 240): decided only when some total is
// strictly above it and one seat alone holds the highest total. No mercy rule.
GameStateResult CalculateGameStateSolo(const std::array<int, cards::kSeats>& playerScores,
                                       int target);

// The end test of the match kind: solo for `gameMode` "solo", partnerships for anything
// else. `target` is the target of that kind.
GameStateResult CalculateGameState(std::string_view gameMode, const MatchTotals& totals, int target,
                                   int mercyRule);

}  // namespace scoring

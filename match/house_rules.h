#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/json_line.h"

class JsonValue;

// The house rules a table may play by, as one plain value: each is off by default, and a
// table with none on plays exactly its own rules. The match is dealt with them and keeps
// them to its end; the scoring (match/scoring.h), the lead check (match/trick_rules.h) and
// the bid check read them. The hand history's `match` event carries the ones that are on
// as its `rules` object; a command-line tool's `--rules` list names them.
namespace house_rules {

// The Nil value the match length gives (50 short, 100 long), unless the rule fixes it.
inline constexpr int kNilByLength = 0;
inline constexpr int kNilFifty = 50;
inline constexpr int kNilHundred = 100;
// No least bid for a partnership, or its two bids adding up to at least four.
inline constexpr int kNoMinimumBid = 0;
inline constexpr int kMinimumSideBid = 4;

// Every 10 bags (overtricks) a side has gathered cost it 100 points, and its count goes
// down by 10. Both numbers are fixed: the common table's rule, with nothing to choose.
inline constexpr int kBagsPerPenalty = 10;
inline constexpr int kBagPenalty = 100;
// A Blind Nil is worth twice the Nil value, and only a side behind by this much may bid it.
inline constexpr int kBlindNilFactor = 2;
inline constexpr int kBlindNilBehind = 100;
// A bid of this many tricks or more scores a flat 200 when made and loses 200 when set.
inline constexpr int kTenForTwoHundredBid = 10;
inline constexpr int kTenForTwoHundredPoints = 200;

struct HouseRules {
  bool bags = false;                   // overtricks counted across the match, 10 cost 100
  bool blindNil = false;               // a side behind by 100 may bid Nil unseen, worth double
  int nilValue = kNilByLength;         // kNilByLength, kNilFifty or kNilHundred
  bool spadesAnyTime = false;          // spades may be led before they are broken
  int minimumSideBid = kNoMinimumBid;  // kNoMinimumBid or kMinimumSideBid (partnerships)
  bool tenForTwoHundred = false;       // a bid of 10 or more scores 200 made, -200 set

  bool AnyOn() const;
  bool operator==(const HouseRules&) const = default;
};

// The Nil value of the match: the rule's when it fixes one, else `lengthNilValue`, the
// one the match length gives.
int NilValue(const HouseRules& rules, int lengthNilValue);

// The rules that are on as the `rules` object of the hand history and the seat protocol,
// e.g. {"bags":true,"nil":100}; a table with none on has no object, and callers leave the
// field out (see AnyOn).
JsonLine RulesObject(const HouseRules& rules);

// The `rules` object read back. A rule missing from it is off; a member this game does
// not know is ignored (later versions may add rules). A member with a value no rule takes
// ("nil":75, "bags":"yes") leaves that rule off, is logged, and is named in `problems`
// when given. Anything but an object reads as no rules, logged the same way.
HouseRules ReadRules(const JsonValue& object, std::vector<std::string>* problems = nullptr);

// A `--rules` list of the command-line tools: names joined by commas, e.g.
// "bags,blind-nil,nil-100". On an unknown name the result is false and `error` says which
// names exist; `rules` is then unchanged. An empty list is no rules.
bool ParseRuleList(std::string_view list, HouseRules& rules, std::string& error);
// The rules that are on as such a list, in the order of RuleListNames; empty for none.
std::string RuleList(const HouseRules& rules);
// The names ParseRuleList knows, as the tools' help shows them.
std::string_view RuleListNames();

// Blind Nil: whether a seat whose side stands at `ownTotal` may bid it against the best
// of the others at `bestOtherTotal` (the other partnership, or in solo the leading other
// seat). Only with the rule on, and only at least kBlindNilBehind points behind.
bool BlindNilAllowed(const HouseRules& rules, int ownTotal, int bestOtherTotal);

// The least bid of a partnership: a seat bidding after its partner (`partnerBid`, 0 for
// Nil, negative while the partner has not bid) may not leave the two bids under the
// minimum. Nil counts as nothing. Solo play and a partner yet to bid have no least bid.
// The refusal line the table shows for `bid`, empty when the bid may be made.
std::string MinimumBidRefusal(const HouseRules& rules, bool solo, int partnerBid, int bid);
// The least bid of 1 to 13 the seat may make (1 when no minimum applies); Nil is allowed
// exactly when MinimumBidRefusal for bid 0 is empty.
int LowestBid(const HouseRules& rules, bool solo, int partnerBid);

// A bid the minimum allows, for a seat that does not choose from the legal bids (a bot's
// estimate): `bid` itself when allowed, else the least bid that is.
int AllowedBid(const HouseRules& rules, bool solo, int partnerBid, int bid);

// The refusal lines of the two bid checks, in the words of the table's other bid lines.
inline constexpr std::string_view kMinimumBidRefusal = "Your team must bid 4 at least";
inline constexpr std::string_view kBlindNilRefusal = "Blind Nil only when 100 points behind";

}  // namespace house_rules

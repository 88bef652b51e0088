#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bots/expert_player.h"
#include "match/match_model.h"

// The coach: what the expert would do in the player's seat, and why, in a player's words
// and with the search's own numbers. It reads only what the seat may know (the expert's
// seat view), so a hidden card never changes a hint: the same view and seed give the same
// hint whatever the other hands hold.
namespace coach {

// The search's budget for a hint: the expert's own, so the hint is the expert's card.
inline const expert::Budget kHintBudget{};

struct CardHint {
  std::string card;  // the card to play ("D13"); empty for an empty hand
  std::string
      line;  // "Play ♦A: wins the trick and saves partner's Nil (Nil kept in 92 % of deals)"
};

struct BidHint {
  int bid = -1;      // 0 is Nil; -1 when the seat has no bid to make
  std::string line;  // "Bid 4: about 3.6 tricks expected; partner bid 3"
};

// What the match model's seat view tells the expert: the one view maker the table's
// expert seats and spades-arena use.
expert::SeatView ExpertViewOf(const match::SeatView& seen);

// A card as a player reads it: "♦A", "♣10".
std::string CardText(std::string_view card);
// A suit's name in a sentence: "clubs", "diamonds", "hearts", "spades".
std::string SuitWord(int suit);

CardHint HintCard(const expert::SeatView& view, std::uint64_t seed,
                  const expert::Budget& budget = kHintBudget);
// `allowed`: the bids the table accepts now (a house rule may refuse some); empty: any.
BidHint HintBid(const expert::SeatView& view, std::uint64_t seed,
                const std::vector<int>& allowed = {}, const expert::Budget& budget = kHintBudget);

// ---- the pieces the review shares ----

// The expert's card among the scores: the first best of the planned ones.
const expert::ChoiceScore* ExpertPick(const std::vector<expert::ChoiceScore>& scores);
// The expert's bid among the scores, restricted to `allowed` (empty: any), with ExpertBid's
// preference on equal values (its least number bid, then the lowest).
const expert::ChoiceScore* ExpertBidPick(const std::vector<expert::ChoiceScore>& scores,
                                         const std::vector<int>& allowed = {});
// The scored card that plays like `card` (the lowest of its run); nullptr when none does.
const expert::ChoiceScore* ScoreOfCard(const expert::SeatView& view,
                                       const std::vector<expert::ChoiceScore>& scores,
                                       std::string_view card);
// Why `pick` is the card to play, after "Play ♦A: ".
std::string CardReason(const expert::SeatView& view, const std::vector<expert::ChoiceScore>& scores,
                       const expert::ChoiceScore& pick);
std::string BidReason(const expert::SeatView& view, const expert::ChoiceScore& pick);
std::string BidText(int bid);

}  // namespace coach

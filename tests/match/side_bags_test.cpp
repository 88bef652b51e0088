#include "match/side_bags.h"

#include <gtest/gtest.h>

namespace {

match::RoundScored Round(std::array<int, 4> bids, std::array<int, 4> tricks,
                         std::vector<int> bags) {
  match::RoundScored round;
  round.bids = bids;
  round.tricks = tricks;
  round.bags = std::move(bags);
  return round;
}

}  // namespace

// The player's side: its overtricks (a Nil adds nothing to the bid, a set side gathers
// none) and the penalties its count passed, given the count before the round.
TEST(SideBags, ThePlayersSideBagsAndPenaltiesOfARound) {
  struct Case {
    const char* name;
    bool solo;
    match::RoundScored round;
    int before;
    int taken;
    int penalties;
  };
  const Case cases[] = {
      {"made with 2 over", false, Round({4, 3, 0, 5}, {6, 2, 0, 5}, {5, 0}), 3, 2, 0},
      {"set gathers none", false, Round({5, 3, 3, 2}, {4, 4, 0, 5}, {3, 0}), 3, 0, 0},
      {"past ten costs one", false, Round({2, 2, 1, 2}, {3, 4, 2, 4}, {1, 5}), 9, 2, 1},
      {"two Nils gather every trick", false, Round({0, 5, 0, 5}, {1, 6, 0, 6}, {1, 0}), 0, 1, 0},
      {"solo seat A alone", true, Round({3, 3, 3, 3}, {7, 2, 2, 2}, {2, 0, 0, 0}), 8, 4, 1},
      {"no bags rule", false, Round({4, 3, 0, 5}, {6, 2, 0, 5}, {}), 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scoring::MatchTotals before;
    before.teamABags = c.solo ? 0 : c.before;
    before.playerBags[0] = c.solo ? c.before : 0;
    const side_bags::SideBags side = side_bags::PlayersSide(c.round, before, c.solo);
    EXPECT_EQ(side.taken, c.taken);
    EXPECT_EQ(side.penalties, c.penalties);
  }
}

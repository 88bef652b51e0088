#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/random.h"
#include "match/history_lines.h"
#include "match/match_equality.h"
#include "match/match_model.h"
#include "tests/match/match_play.h"

namespace {

using match::ClaimCommand;
using match::Command;
using match::DealCommand;
using match::MatchConfig;
using match::MatchModel;
using match::MatchState;
using match::Phase;
using match::PlayCommand;
using match::UndoCommand;

MatchConfig Config(std::string diff = "relax", std::string mode = "team") {
  return MatchConfig::For(std::move(mode), std::move(diff), 0, "clock", 1, 0);
}

// Plays on from a seeded source until it is seat A's turn to play with `inTrick` cards
// already in the trick (a fresh source per attempt keeps the search short).
MatchModel AtUserTurn(int inTrick, std::uint64_t seed, const MatchConfig& config = Config()) {
  SeededRandom random(seed);
  MatchModel model(config);
  for (int i = 0; i < 2000; ++i) {
    const MatchState& s = model.state();
    if (s.phase == Phase::kPlaying && s.turn == 0 && s.trick.playCount() == inTrick &&
        s.tricksDone >= 2)
      return model;
    model.Apply(match_play::NextCommand(model, random));
  }
  ADD_FAILURE() << "seat A never came to play with " << inTrick << " cards in the trick";
  return model;
}

// The state with the undo counters of `reference`, so the rest can be compared whole.
MatchState WithCountersOf(MatchState state, const MatchState& reference) {
  state.undos = reference.undos;
  state.roundUndone = reference.roundUndone;
  return state;
}

// Undo takes the round back to just before the user's card, with every card the bots
// threw after it, whether the card led a trick or completed one.
TEST(MatchModelUndo, GoesBackToJustBeforeTheCard) {
  for (const int inTrick : {0, 3, 1}) {
    SCOPED_TRACE("cards before the user's: " + std::to_string(inTrick));
    MatchModel model = AtUserTurn(inTrick, 21);
    const MatchState before = model.state();
    const std::string card = model.LegalCards(0).front();
    ASSERT_TRUE(model.Apply(PlayCommand{0, card}).accepted());
    SeededRandom bots(3);
    while (model.state().turn != 0 && model.state().phase == Phase::kPlaying)
      model.Apply(match_play::NextCommand(model, bots));
    ASSERT_EQ(model.UndoRefusal(0), "");
    const match::Outcome undone = model.Apply(UndoCommand{0});
    ASSERT_TRUE(undone.accepted()) << undone.refusal;
    ASSERT_EQ(undone.events.size(), 1u);
    const auto& event = std::get<match::Undone>(undone.events[0]);
    EXPECT_EQ(event.card, card);
    EXPECT_EQ(event.trick, before.tricksDone + 1);
    EXPECT_EQ(event.round, before.round);
    EXPECT_EQ(
        match::HistoryLine(undone.events[0], 1, 2500),
        "{\"event\":\"undo\",\"t\":2.500,\"match\":1,\"round\":" + std::to_string(before.round) +
            ",\"trick\":" + std::to_string(before.tricksDone + 1) + ",\"seat\":0,\"card\":\"" +
            card + "\"}");
    EXPECT_TRUE(WithCountersOf(model.state(), before) == before);
    EXPECT_EQ(model.state().undos, 1);
    EXPECT_TRUE(model.state().roundUndone);
    // One card at a time: the user plays again before taking back more.
    EXPECT_EQ(model.UndoRefusal(0), match::kNothingToUndo);
  }
}

// After an undo the bots play again from that point and may answer differently; the
// journal, undo included, still replays to the same match.
TEST(MatchModelUndo, TheBotsPlayAgainAndTheJournalReplaysIt) {
  MatchModel model = AtUserTurn(0, 34);
  const std::string card = model.LegalCards(0).front();
  std::vector<std::vector<std::string>> replies;
  for (const std::uint64_t botSeed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    ASSERT_TRUE(model.Apply(PlayCommand{0, card}).accepted());
    SeededRandom bots(botSeed);
    std::vector<std::string> reply;
    while (model.state().turn != 0 && model.state().phase == Phase::kPlaying) {
      const Command next = match_play::NextCommand(model, bots);
      reply.push_back(std::get<PlayCommand>(next).card);
      ASSERT_TRUE(model.Apply(next).accepted());
    }
    replies.push_back(reply);
    ASSERT_TRUE(model.Apply(UndoCommand{0}).accepted());
  }
  std::sort(replies.begin(), replies.end());
  EXPECT_GT(std::unique(replies.begin(), replies.end()) - replies.begin(), 1)
      << "every bot seed answered the same";
  EXPECT_EQ(model.state().undos, 6);
  const MatchModel replayed = MatchModel::Replay(Config(), model.journal());
  EXPECT_TRUE(replayed.state() == model.state());
}

TEST(MatchModelUndo, RefusedWhereItWouldUndoMoreThanACard) {
  // Expert without the setting.
  MatchConfig expert = Config("expert");
  expert.undo = MatchConfig::UndoAllowedFor("expert", false);
  MatchModel closed = AtUserTurn(0, 21, expert);
  closed.Apply(PlayCommand{0, closed.LegalCards(0).front()});
  EXPECT_EQ(closed.UndoRefusal(0), match::kUndoClosed);
  EXPECT_TRUE(MatchConfig::UndoAllowedFor("expert", true));
  EXPECT_TRUE(MatchConfig::UndoAllowedFor("competative", false));

  // Before any card of the user's, and once the round is scored.
  MatchModel fresh = AtUserTurn(0, 21);
  EXPECT_EQ(MatchModel(Config()).UndoRefusal(0), match::kNothingToUndo);
  SeededRandom random(9);
  while (fresh.state().phase == Phase::kPlaying)
    fresh.Apply(match_play::NextCommand(fresh, random));
  EXPECT_EQ(fresh.UndoRefusal(0), match::kNothingToUndo);
  EXPECT_FALSE(fresh.Apply(UndoCommand{0}).accepted());
}

// A whole suit to each seat, seat order; then seat A's `mine` traded for seat `seat`'s
// `theirs` when given.
DealCommand Deal(const std::array<std::string, 4>& suitsBySeat, int seat = -1,
                 const std::string& mine = "", const std::string& theirs = "") {
  DealCommand deal;
  for (std::size_t s = 0; s < 4; ++s) {
    for (int rank = 1; rank <= 13; ++rank)
      deal.hands[s].push_back(cards::CardName(suitsBySeat[s], rank));
  }
  if (seat > 0) {
    auto& other = deal.hands[static_cast<std::size_t>(seat)];
    std::swap(*std::find(deal.hands[0].begin(), deal.hands[0].end(), mine),
              *std::find(other.begin(), other.end(), theirs));
  }
  return deal;
}

MatchModel Bid(const DealCommand& deal, const MatchConfig& config = Config()) {
  MatchModel model(config);
  model.Apply(deal);
  for (int i = 0; i < 4; ++i)
    model.Apply(match::BidCommand{model.state().turn, 3});
  return model;
}

// A claim is accepted only when it holds, and then the round is played out: the
// claimant's cards by the claim's own choice, the others' by their players, every
// remaining trick to the claimant's side.
TEST(MatchModelClaim, AHoldingClaimPlaysTheRoundOutForTheSide) {
  MatchModel model = Bid(Deal({"S", "H", "D", "C"}));
  ASSERT_EQ(model.ClaimRefusal(0), "");
  const match::Outcome claimed = model.Apply(ClaimCommand{0});
  ASSERT_TRUE(claimed.accepted());
  const auto& event = std::get<match::Claimed>(claimed.events.at(0));
  EXPECT_EQ(event.tricks, 13);
  EXPECT_EQ(match::HistoryLine(claimed.events[0], 2, 1000),
            "{\"event\":\"claim\",\"t\":1.000,\"match\":2,\"round\":1,\"seat\":0,\"tricks\":13}");
  EXPECT_EQ(model.ClaimRefusal(0), match::kClaimNotNow);
  EXPECT_EQ(model.UndoRefusal(0), match::kNothingToUndo);
  SeededRandom others(2);
  while (model.state().phase == Phase::kPlaying) {
    const int seat = model.state().turn;
    const Command next = seat == 0 ? Command(PlayCommand{0, *model.ClaimCard()})
                                   : match_play::NextCommand(model, others);
    if (seat != 0) {
      EXPECT_FALSE(model.ClaimCard());
    }
    ASSERT_TRUE(model.Apply(next).accepted());
  }
  EXPECT_EQ(model.state().tricks[0] + model.state().tricks[2], 13);
  EXPECT_GT(model.state().totals.teamAScore, 60);
}

// Claims that must not be offered: an opponent void in the led suit with a trump, and an
// opponent's higher card in the claimant's long suit (the partner, who could trump it, may
// as well throw a club). Neither is accepted.
TEST(MatchModelClaim, AClaimThatCouldFailIsRefused) {
  // A: H01-H12 and S13; B: H13 and C01-C12; C: S01-S12 and C13; D: the diamonds.
  DealCommand higher = Deal({"H", "C", "S", "D"}, 1, "H13", "C13");
  std::swap(*std::find(higher.hands[0].begin(), higher.hands[0].end(), "C13"),
            *std::find(higher.hands[2].begin(), higher.hands[2].end(), "S13"));
  const std::vector<std::pair<std::string, DealCommand>> cases = {
      {"a hidden trump", Deal({"H", "S", "D", "C"})},
      {"a hidden higher card", higher},
  };
  for (const auto& [what, deal] : cases) {
    MatchModel model = Bid(deal);
    EXPECT_EQ(model.ClaimRefusal(0), match::kClaimDoesNotHold) << what;
    const match::Outcome outcome = model.Apply(ClaimCommand{0});
    EXPECT_FALSE(outcome.accepted()) << what;
    EXPECT_EQ(model.state().claimedBy, -1);
  }
}

// Under the house rule "spades led any time" the claimant may lead its top spade first and
// draw the only other spade; under the table's own rule it must lead its heart into the void
// opponent's trump, so the claim is refused.
TEST(MatchModelClaim, SpadesLedAnyTimeLetsAClaimDrawTheTrumpFirst) {
  // A: S02-S13 and H13; B: S01 and D01-D12; C: H01-H12 and D13; D: the clubs.
  DealCommand deal;
  for (int rank = 2; rank <= 13; ++rank)
    deal.hands[0].push_back(cards::CardName("S", rank));
  deal.hands[0].push_back("H13");
  deal.hands[1].push_back("S01");
  for (int rank = 1; rank <= 12; ++rank) {
    deal.hands[1].push_back(cards::CardName("D", rank));
    deal.hands[2].push_back(cards::CardName("H", rank));
  }
  deal.hands[2].push_back("D13");
  for (int rank = 1; rank <= 13; ++rank)
    deal.hands[3].push_back(cards::CardName("C", rank));
  house_rules::HouseRules anyTime;
  anyTime.spadesAnyTime = true;
  const MatchConfig withRule = MatchConfig::For("team", "relax", 0, "clock", 1, 0, anyTime);
  EXPECT_EQ(Bid(deal).ClaimRefusal(0), match::kClaimDoesNotHold);
  MatchModel model = Bid(deal, withRule);
  ASSERT_EQ(model.state().turn, 0);
  ASSERT_EQ(model.ClaimRefusal(0), "");
  ASSERT_TRUE(model.Apply(ClaimCommand{0}).accepted());
  EXPECT_EQ(model.ClaimCard(), "S13");
  SeededRandom others(4);
  while (model.state().phase == Phase::kPlaying) {
    const int seat = model.state().turn;
    ASSERT_TRUE(model
                    .Apply(seat == 0 ? Command(PlayCommand{0, *model.ClaimCard()})
                                     : match_play::NextCommand(model, others))
                    .accepted());
  }
  EXPECT_EQ(model.state().tricks[0] + model.state().tricks[2], 13);
}

// Whatever the others do, an accepted claim late in a round gives the side every trick
// left; and the journal, claim included, replays to the same match.
TEST(MatchModelClaim, EveryAcceptedClaimHoldsAgainstAnyPlay) {
  int claims = 0;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SeededRandom random(seed);
    MatchModel model(Config(seed % 2 ? "relax" : "competative", seed % 3 ? "team" : "solo"));
    while (model.state().phase != Phase::kOver && model.state().round < 3) {
      const MatchState& s = model.state();
      if (s.phase == Phase::kPlaying && s.turn == 0 && s.claimedBy < 0 && s.tricksDone >= 8 &&
          model.ClaimRefusal(0).empty()) {
        ASSERT_TRUE(model.Apply(ClaimCommand{0}).accepted());
        ++claims;
        const std::array<int, 4> tricksBefore = s.tricks;
        const int left = 13 - s.tricksDone;
        const int round = s.round;
        while (model.state().round == round && model.state().phase == Phase::kPlaying) {
          const int seat = model.state().turn;
          model.Apply(seat == 0 ? Command(PlayCommand{0, *model.ClaimCard()})
                                : match_play::NextCommand(model, random));
        }
        // The round is scored by now; its tricks stay in the state until the next deal.
        const std::array<int, 4>& after = model.state().tricks;
        int won = after[0] - tricksBefore[0];
        if (!model.config().solo())
          won += after[2] - tricksBefore[2];
        EXPECT_EQ(won, left) << "seed " << seed;
        continue;
      }
      model.Apply(match_play::NextCommand(model, random));
    }
    const MatchModel replayed = MatchModel::Replay(model.config(), model.journal());
    EXPECT_TRUE(replayed.state() == model.state());
  }
  EXPECT_GT(claims, 5);
}

}  // namespace

/*
 * Checks the deal from the fresh deck through shuffle, pattern choice and steered picks to the
 * four hands. Scripted draws pin down exact swaps and the number of draws used, while seeded runs
 * check properties that must hold whatever the numbers are. DealRound carries a SteerState from
 * one deal to the next, so tests that care about patterns keep one state across consecutive deals.
 * Seat 0 is the steered hand, and the other seats share what is left.
 */
#include "match/deal_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/random.h"
#include "match/card.h"

namespace {

using deal_rules::CardList;

bool Contains(const CardList& list, const std::string& card) {
  return std::find(list.begin(), list.end(), card) != list.end();
}

// Counts cards of the hand that belong to the group; a card found in two groups counts once in
// each separate call.
int CountIn(const CardList& hand, const CardList& group) {
  return static_cast<int>(std::count_if(hand.begin(), hand.end(),
                                        [&](const std::string& c) { return Contains(group, c); }));
}

TEST(DealRules, FreshDeckHoldsTheFiftyTwoCardsInSuitAndRankOrder) {
  const CardList deck = deal_rules::GenerateDeck();
  ASSERT_EQ(deck.size(), 52u);
  // Thirteen cards a suit put the next suit's first card at index 13 and the last card at 51.
  EXPECT_EQ(deck.front(), "C01");
  EXPECT_EQ(deck[1], "C02");
  EXPECT_EQ(deck[13], "D01");
  EXPECT_EQ(deck[51], "S13");
  EXPECT_EQ(std::set<std::string>(deck.begin(), deck.end()).size(), 52u);
  for (const std::string& card : deck)
    EXPECT_TRUE(cards::IsCard(card)) << card;
}

TEST(DealRules, EveryDealGivesThirteenCardsASeatAllFiftyTwoOnceAndEmptiesTheDeck) {
  for (std::uint64_t seed : {1u, 2u, 3u, 77u, 1234u}) {
    SeededRandom random(seed);
    deal_rules::SteerState state;
    // Six deals on one state cover two full pattern cycles, plain deals included.
    for (int deal = 0; deal < 6; ++deal) {
      const deal_rules::Deal result = deal_rules::DealRound(state, random);
      std::set<std::string> all;
      for (const CardList& hand : result.hands) {
        EXPECT_EQ(hand.size(), 13u) << "seed " << seed << " deal " << deal;
        all.insert(hand.begin(), hand.end());
      }
      // Hands of 13 can only add up to 52 distinct cards if no card was dealt twice.
      EXPECT_EQ(all.size(), 52u) << "seed " << seed << " deal " << deal;
      EXPECT_TRUE(result.deck.empty());
    }
  }
}

TEST(DealRules, ShufflingNoneOrOneElementDrawsNothing) {
  // An empty script: the test is that nothing is drawn from it, as the zero count below confirms.
  ScriptedRandom random;
  std::vector<std::string> empty;
  std::vector<std::string> one = {"H05"};
  deal_rules::Shuffle(empty, random);
  deal_rules::Shuffle(one, random);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(one, std::vector<std::string>{"H05"});
  EXPECT_EQ(random.IntDrawsConsumed(), 0);
}

TEST(DealRules, ShuffleSwapsFromTheBack) {
  // n = 3: k = 0 swaps positions 0 and 2; n = 2: k = 0 swaps 0 and 1.
  ScriptedRandom random({0, 0});
  std::vector<char> list = {'a', 'b', 'c'};
  // Traced: a b c becomes c b a after swapping 0 and 2, then b c a after swapping 0 and 1. The
  // last remaining element needs no draw, hence two draws for three elements.
  deal_rules::Shuffle(list, random);
  EXPECT_EQ(list, (std::vector<char>{'b', 'c', 'a'}));
  EXPECT_EQ(random.IntDrawsConsumed(), 2);

  // A draw equal to the last index leaves that element in place.
  ScriptedRandom stay({3, 2, 1});
  std::vector<int> four = {1, 2, 3, 4};
  deal_rules::Shuffle(four, stay);
  EXPECT_EQ(four, (std::vector<int>{1, 2, 3, 4}));
}

TEST(DealRules, PatternsRunInCyclesOfTwoSteeredDealsThenAPlainOne) {
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SeededRandom random(seed);
    // The list is the memory of the cycle. It must be the same object in all four calls, or the
    // second pattern could repeat the first and the plain deal would not come third.
    std::vector<int> pickList;
    const int first = deal_rules::ChoosePattern(pickList, random);
    const int second = deal_rules::ChoosePattern(pickList, random);
    const int third = deal_rules::ChoosePattern(pickList, random);
    const int fourth = deal_rules::ChoosePattern(pickList, random);
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 4);
    EXPECT_GE(second, 1);
    EXPECT_LE(second, 4);
    EXPECT_NE(first, second);
    EXPECT_EQ(third, deal_rules::kPlainDeal);
    // The fourth call opens a new cycle, so it may repeat an earlier pattern and only its range is
    // checked.
    EXPECT_GE(fourth, 1);
    EXPECT_LE(fourth, 4);
  }
}

TEST(DealRules, APlainDealDrawsNoPatternNumber) {
  ScriptedRandom random;
  // Two recorded patterns mean the cycle's steered deals are done; the plain deal then clears the
  // list for the next cycle.
  std::vector<int> pickList = {2, 3};
  EXPECT_EQ(deal_rules::ChoosePattern(pickList, random), deal_rules::kPlainDeal);
  EXPECT_TRUE(pickList.empty());
  EXPECT_EQ(random.IntDrawsConsumed(), 0);
}

TEST(DealRules, SteeredCountsStayInsideEachPatternsRange) {
  struct Range {
    int pattern, spadesMin, spadesMax, acesMin, acesMax, royalsMin, royalsMax;
  };
  // Read the first row as pattern 1: 5 to 6 spades, 1 to 2 aces and 2 to 3 royals, both ends
  // included.
  const Range ranges[] = {
      {1, 5, 6, 1, 2, 2, 3}, {2, 1, 2, 2, 3, 3, 4}, {3, 1, 1, 1, 2, 1, 2}, {4, 1, 1, 1, 1, 1, 2}};
  for (const Range& r : ranges) {
    std::set<int> spades, aces, royals;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
      SeededRandom random(seed);
      const auto counts = deal_rules::DrawCounts(r.pattern, random);
      spades.insert(counts.spades);
      aces.insert(counts.aces);
      royals.insert(counts.royals);
    }
    // The sets are sorted, so first and last are the extremes seen. Equality demands that 60 seeds
    // reach both ends, not merely stay between them.
    EXPECT_EQ(*spades.begin(), r.spadesMin) << "pattern " << r.pattern;
    EXPECT_EQ(*spades.rbegin(), r.spadesMax) << "pattern " << r.pattern;
    EXPECT_EQ(*aces.begin(), r.acesMin) << "pattern " << r.pattern;
    EXPECT_EQ(*aces.rbegin(), r.acesMax) << "pattern " << r.pattern;
    EXPECT_EQ(*royals.begin(), r.royalsMin) << "pattern " << r.pattern;
    EXPECT_EQ(*royals.rbegin(), r.royalsMax) << "pattern " << r.pattern;
  }
}

// Deals until `pattern` has come up `wanted` times, handing each of those hands to check.
template <class Check>
int ForDealsWithPattern(int pattern, int wanted, Check check) {
  int seen = 0;
  for (std::uint64_t seed = 1; seed <= 400 && seen < wanted; ++seed) {
    SeededRandom random(seed);
    deal_rules::SteerState state;
    // Three deals make one cycle, in which a given pattern comes up at most once, so seen never
    // runs past wanted.
    for (int deal = 0; deal < 3; ++deal) {
      const deal_rules::Deal result = deal_rules::DealRound(state, random);
      if (result.pattern == pattern) {
        check(result.hands[0]);
        ++seen;
      }
    }
  }
  // Callers must compare this with wanted; otherwise a pattern that never came up would pass with
  // no hand checked.
  return seen;
}

TEST(DealRules, PatternOneGivesTheUserAtLeastItsMinimums) {
  const int seen = ForDealsWithPattern(1, 50, [](const CardList& hand) {
    // Lower bounds only, because the cards that fill the hand up to 13 may belong to these groups
    // too.
    EXPECT_GE(CountIn(hand, deal_rules::SpadesGroup()), 5);
    EXPECT_GE(CountIn(hand, deal_rules::AceGroup()), 1);
    EXPECT_GE(CountIn(hand, deal_rules::RoyalGroup()), 2);
    // The steered cards come first: five or six spades lead the hand.
    for (int i = 0; i < 5; ++i)
      EXPECT_TRUE(cards::IsSpade(hand[static_cast<std::size_t>(i)]))
          << hand[static_cast<std::size_t>(i)];
  });
  EXPECT_EQ(seen, 50);
}

TEST(DealRules, PatternFourSteersOneSpadeOneAceThenFaceCards) {
  const int seen = ForDealsWithPattern(4, 50, [](const CardList& hand) {
    // Positions are fixed here because this pattern draws exactly one spade and one ace, so the
    // first face card lands at index 2.
    EXPECT_TRUE(cards::IsSpade(hand[0])) << hand[0];
    EXPECT_TRUE(Contains(deal_rules::AceGroup(), hand[1])) << hand[1];
    EXPECT_TRUE(Contains(deal_rules::RoyalGroup(), hand[2])) << hand[2];
    EXPECT_GE(CountIn(hand, deal_rules::SpadesGroup()), 1);
    EXPECT_GE(CountIn(hand, deal_rules::AceGroup()), 1);
  });
  EXPECT_EQ(seen, 50);
}

TEST(DealRules, PickingFromTheDeckItselfTakesEveryOtherCard) {
  CardList deck = {"C01", "C02", "C03", "C04", "C05", "C06", "C07"};
  CardList hand;
  // The same list is both source and deck, so each removal shifts the rest down while the index
  // moves on: index 0 takes C01, index 1 is then C03, index 2 is C05.
  deal_rules::PickChosenCards(deck, 3, hand, deck);
  EXPECT_EQ(hand, (CardList{"C01", "C03", "C05"}));
  EXPECT_EQ(deck, (CardList{"C02", "C04", "C06", "C07"}));
}

TEST(DealRules, PickingFromAGroupRemovesThoseCardsFromTheDeck) {
  CardList deck = {"S01", "H13", "S02", "C05"};
  CardList group = {"S02", "S01", "S03"};
  CardList hand;
  deal_rules::PickChosenCards(group, 2, hand, deck);
  // The hand follows the group's order, not the deck's, where S01 comes first.
  EXPECT_EQ(hand, (CardList{"S02", "S01"}));
  EXPECT_EQ(deck, (CardList{"H13", "C05"}));
  EXPECT_EQ(group.size(), 3u);  // the group keeps its cards for the next deal
}

TEST(DealRules, BotsGetConsecutiveBlocksOfTheRemainderBFirst) {
  for (std::uint64_t seed : {5u, 6u, 7u}) {
    SeededRandom dealing(seed);
    deal_rules::SteerState state;
    const deal_rules::Deal result = deal_rules::DealRound(state, dealing);

    // The deck is shuffled with the first draws, so the same seed shows it as dealt.
    SeededRandom replay(seed);
    // Generating and shuffling must match DealRound's own first steps; any draw made before the
    // shuffle would put this replay out of step.
    CardList shuffled = deal_rules::GenerateDeck();
    deal_rules::Shuffle(shuffled, replay);
    CardList remainder;
    // Walking the shuffled deck keeps its order, which the block comparisons below depend on.
    for (const std::string& card : shuffled) {
      if (!Contains(result.hands[0], card))
        remainder.push_back(card);
    }
    // Fatal on purpose: the iterator offsets below reach 26 and would run past the end of a
    // shorter list.
    ASSERT_EQ(remainder.size(), 39u);
    // Seat 1 takes cards 0 to 12 of the remainder, seat 2 takes 13 to 25 and seat 3 takes 26 to
    // 38.
    EXPECT_EQ(result.hands[1], CardList(remainder.begin(), remainder.begin() + 13));
    EXPECT_EQ(result.hands[2], CardList(remainder.begin() + 13, remainder.begin() + 26));
    EXPECT_EQ(result.hands[3], CardList(remainder.begin() + 26, remainder.end()));
  }
}

}  // namespace

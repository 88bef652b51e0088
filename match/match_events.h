#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "match/card.h"
#include "match/match_config.h"

// What an accepted command made happen, in the order it happened, with the fields the hand
// history records (match/history_lines.h writes them). The table animates them; spades-arena
// and spades-sim record them.
namespace match {

// The first deal of a match: the match begins.
struct MatchStarted {
  MatchConfig config;
};

struct Dealt {
  int round = 0;
  int pattern = 0;
  std::array<Hand, cards::kSeats> hands;
};

struct BidDeclared {
  int round = 0;
  int seat = 0;
  int bid = 0;
  bool blind = false;  // a Blind Nil
};

struct CardPlayed {
  int round = 0;
  int trick = 0;  // from 1
  int seat = 0;
  std::string card;
  bool breaksSpades = false;  // this throw broke spades
};

struct TrickTaken {
  int round = 0;
  int trick = 0;
  int winner = 0;
  std::vector<std::string> cards;  // in the order played
  std::string winnerCard;
};

struct RoundScored {
  int round = 0;
  std::array<int, cards::kSeats> bids{};
  std::array<int, cards::kSeats> tricks{};
  std::vector<int> scores;  // team A then B, or the four seats
  std::vector<int> totals;  // after the round, same shape
  std::string end;          // "", "win" or "lose"
  // With the bags house rule: each side's bags not yet paid for after the round, same
  // shape; empty without it.
  std::vector<int> bags;
};

// The round just scored decided the match.
struct MatchEnded {
  std::string end;     // "win" or "lose" for seat A
  std::string winner;  // "A"/"B" or "A".."D"
  std::vector<int> totals;
  int rounds = 0;
};

// A setting the scoring reads changed during the match.
struct ConfigChanged {
  std::optional<int> length;  // with target and nil
  std::optional<int> target;
  std::optional<int> nil;
  std::optional<int> mercy;
};

struct Abandoned {};

// A card taken back: the round is as it was just before that card was played.
struct Undone {
  int round = 0;
  int trick = 0;  // the trick the card was played in, from 1
  int seat = 0;
  std::string card;
};

// A claim accepted: the remaining tricks, counting the one in progress, go to the
// claimant's side as the round is played out.
struct Claimed {
  int round = 0;
  int seat = 0;
  int tricks = 0;
};

using MatchEvent = std::variant<MatchStarted, Dealt, BidDeclared, CardPlayed, TrickTaken,
                                RoundScored, MatchEnded, ConfigChanged, Abandoned, Undone, Claimed>;

// A command's answer: a refusal with its reason, or the events it caused.
struct Outcome {
  std::string refusal;
  std::vector<MatchEvent> events;

  bool accepted() const { return refusal.empty(); }
  static Outcome Refused(std::string_view reason) { return {std::string(reason), {}}; }
};

}  // namespace match

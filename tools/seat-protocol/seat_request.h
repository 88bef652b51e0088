#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bots/expert_player.h"

// One line of the exchange with a seat played by another program: what the seat is asked
// (everything it may know, and what it may answer) and what it answers. The arena writes
// requests and reads replies; spades-seat reads requests and writes replies. A request is
// whole on its own, so a program needs to remember nothing between lines.
namespace seat_protocol {

inline constexpr int kVersion = 1;

enum class Ask { kBid, kPlay };

struct SeatRequest {
  Ask ask = Ask::kPlay;
  expert::SeatView view;  // the seat, its hand, the bids, the round's throws, the match
  bool broken = false;    // spades broken
  std::vector<int> legalBids;
  std::vector<std::string> legalCards;
  bool blindNil = false;  // for a bid: the seat may bid Blind Nil (the house rule)
};

// The bids a seat may make: Nil, and from 1 what its partnership has left of the thirteen
// tricks after the partner's bid (in solo every bid), none the least partnership bid of
// the house rules refuses.
std::vector<int> LegalBids(const expert::SeatView& view);

// The request as one JSON line, without its line end.
std::string EncodeRequest(const SeatRequest& request);

// Reads a request line. Nothing is guessed: a field that is missing, of the wrong kind or
// out of range, a card that is no card or a throw that contradicts the round makes it
// refused, with the reason in `error`.
std::optional<SeatRequest> ParseRequest(std::string_view line, std::string& error);

// The replies, as one JSON line each without the line end.
// A Blind Nil is {"bid":0,"blind":true}.
std::string BidReply(int bid, bool blind = false);
std::string CardReply(std::string_view card);

// Reads a reply: one JSON object that names one of the legal bids or cards. A bid's
// `"blind":true` is taken only where `blind` is given (the seat was offered Blind Nil), and
// only with bid 0; it is then stored there.
std::optional<int> ParseBidReply(std::string_view line, const std::vector<int>& legal,
                                 std::string& error, bool* blind = nullptr);
std::optional<std::string> ParseCardReply(std::string_view line,
                                          const std::vector<std::string>& legal,
                                          std::string& error);

}  // namespace seat_protocol

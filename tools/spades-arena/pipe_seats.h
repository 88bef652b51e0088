#pragma once

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bots/expert_player.h"
#include "tools/spades-arena/seat_process.h"

// The seats of one arena thread that other programs play: each started once and kept for
// the whole run, asked through the seat protocol. A reply that is not one, or a program that
// fails, stops the run: nothing is guessed in its place.
namespace arena {

// Why a pipe seat stopped the run; the match and round are filled in by the match.
struct PipeSeatFailure : std::runtime_error {
  PipeSeatFailure(int seat, std::string problem, std::string request)
      : std::runtime_error(problem),
        seat(seat),
        problem(std::move(problem)),
        request(std::move(request)) {}
  int seat;
  std::string problem;
  std::string request;
  int match = 0;
  int round = 0;
};

class PipeSeats {
 public:
  // `commands[s]` is empty for a seat played in-process.
  PipeSeats(const std::array<std::string, 4>& commands, double timeoutSeconds);
  ~PipeSeats();

  // Starts the programs; throws PipeSeatFailure for one that cannot be started.
  void Start();

  struct BidReply {
    int bid = 0;
    bool blind = false;
  };
  // `legal` the bids the match takes; `blindNil` whether the seat may bid Blind Nil.
  BidReply Bid(const expert::SeatView& view, const std::vector<int>& legal, bool blindNil);
  std::string Card(const expert::SeatView& view, const std::vector<std::string>& legal,
                   bool broken);

 private:
  std::string AskSeat(int seat, const std::string& request);

  std::array<std::unique_ptr<SeatProcess>, 4> seats_;
  double timeoutSeconds_;
};

}  // namespace arena

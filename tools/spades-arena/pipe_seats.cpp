#include "tools/spades-arena/pipe_seats.h"

#include "tools/seat-protocol/seat_request.h"

namespace arena {

PipeSeats::PipeSeats(const std::array<std::string, 4>& commands, double timeoutSeconds)
    : timeoutSeconds_(timeoutSeconds) {
  for (std::size_t s = 0; s < seats_.size(); ++s) {
    if (!commands[s].empty())
      seats_[s] = std::make_unique<SeatProcess>(commands[s], static_cast<int>(s));
  }
}

PipeSeats::~PipeSeats() {
  // Every program is told to finish first, so they wind down together.
  for (const std::unique_ptr<SeatProcess>& seat : seats_) {
    if (seat)
      seat->CloseInput();
  }
  for (const std::unique_ptr<SeatProcess>& seat : seats_) {
    if (seat)
      seat->Close();
  }
}

void PipeSeats::Start() {
  for (std::size_t s = 0; s < seats_.size(); ++s) {
    std::string error;
    if (seats_[s] && !seats_[s]->Start(error))
      throw PipeSeatFailure(static_cast<int>(s), error, "");
  }
}

std::string PipeSeats::AskSeat(int seat, const std::string& request) {
  SeatProcess* process = seats_[static_cast<std::size_t>(seat)].get();
  if (process == nullptr)
    throw PipeSeatFailure(seat, "the seat has no program", request);
  std::string reply;
  std::string error;
  if (!process->Ask(request, timeoutSeconds_, reply, error))
    throw PipeSeatFailure(seat, error, request);
  return reply;
}

PipeSeats::BidReply PipeSeats::Bid(const expert::SeatView& view, const std::vector<int>& legal,
                                   bool blindNil) {
  seat_protocol::SeatRequest request;
  request.ask = seat_protocol::Ask::kBid;
  request.view = view;
  request.legalBids = legal;
  request.blindNil = blindNil;
  const std::string line = seat_protocol::EncodeRequest(request);
  const std::string reply = AskSeat(view.seat, line);
  std::string error;
  bool blind = false;
  const std::optional<int> bid =
      seat_protocol::ParseBidReply(reply, request.legalBids, error, blindNil ? &blind : nullptr);
  if (!bid)
    throw PipeSeatFailure(view.seat, "bad reply \"" + reply.substr(0, 80) + "\": " + error, line);
  return {*bid, blind};
}

std::string PipeSeats::Card(const expert::SeatView& view, const std::vector<std::string>& legal,
                            bool broken) {
  seat_protocol::SeatRequest request;
  request.ask = seat_protocol::Ask::kPlay;
  request.view = view;
  request.broken = broken;
  request.legalCards = legal;
  const std::string line = seat_protocol::EncodeRequest(request);
  const std::string reply = AskSeat(view.seat, line);
  std::string error;
  std::optional<std::string> card = seat_protocol::ParseCardReply(reply, legal, error);
  if (!card)
    throw PipeSeatFailure(view.seat, "bad reply \"" + reply.substr(0, 80) + "\": " + error, line);
  return *card;
}

}  // namespace arena

// Any bytes as the lines a seat program is sent, and as the replies it sends back: the
// reader must refuse what is not a request or a legal reply, never crash, read out of
// bounds or loop, and what it takes must encode back to a line it takes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/seat-protocol/seat_request.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (const std::optional<seat_protocol::SeatRequest> request =
          seat_protocol::ParseRequest(text, error)) {
    const std::string again = seat_protocol::EncodeRequest(*request);
    if (!seat_protocol::ParseRequest(again, error))
      std::abort();
  }
  (void)seat_protocol::ParseBidReply(text, {0, 1, 2, 3}, error);
  (void)seat_protocol::ParseCardReply(text, {"S13", "H02"}, error);
  return 0;
}

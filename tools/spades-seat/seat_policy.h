#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bots/expert_player.h"
#include "tools/seat-protocol/seat_request.h"

// One of the table's players answering a seat-protocol request. Each answer draws from a
// random stream seeded by the program's seed and what the request says, and nothing else,
// so the same request gets the same answer, whatever came before it.
namespace seat_policy {

enum class Kind { kExpert, kRuleCompetitive, kRuleRelax, kRandom };

std::optional<Kind> ParseKind(std::string_view name);

struct Options {
  Kind kind = Kind::kExpert;
  std::uint64_t seed = 1;
  expert::Budget budget;
};

// The reply line (without its line end): always one of the request's legal bids or cards.
std::string Answer(const seat_protocol::SeatRequest& request, const Options& options);

}  // namespace seat_policy

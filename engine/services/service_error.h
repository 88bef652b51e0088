#pragma once

#include <optional>
#include <string>

// What an outside service reports when an operation fails. The game never shows it to the
// player: it goes into one log line and the game carries on.
struct ServiceError {
  std::string message;
};

// The outcome of an operation that yields nothing on success: empty, or the failure.
using MaybeError = std::optional<ServiceError>;

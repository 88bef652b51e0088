#pragma once

#include <functional>
#include <optional>

#include "engine/services/service_error.h"

// The store's permission to show its review prompt once.
struct ReviewTicket {
  int id = 0;
  bool operator==(const ReviewTicket&) const = default;
};

// A review-flow request ends with a ticket or with an error.
struct ReviewFlowResult {
  std::optional<ReviewTicket> ticket;
  MaybeError error;
};

// The store's in-app review service. The game's ReviewController asks for a flow after a
// strong round and launches it; whether the store then shows a prompt is the store's
// decision. Both answers arrive later, through Services::Pump().
class StoreReview {
 public:
  using FlowRequested = std::function<void(const ReviewFlowResult&)>;
  using FlowLaunched = std::function<void(const MaybeError&)>;

  virtual ~StoreReview() = default;

  virtual void RequestReviewFlow(FlowRequested requested) = 0;
  virtual void LaunchReviewFlow(const ReviewTicket& ticket, FlowLaunched launched) = 0;
};

#pragma once

#include <functional>

// The player's answer to the platform's tracking question (asked on iOS only).
enum class TrackingAuthorisation { kNotDetermined, kRestricted, kDenied, kAuthorised };

// The analytics service. The game's AnalyticManager starts it and reports nothing to it.
// The tracking answer arrives later, through Services::Pump().
class Analytics {
 public:
  using TrackingListener = std::function<void(TrackingAuthorisation)>;

  virtual ~Analytics() = default;

  virtual void Initialise() = 0;
  virtual void RequestTrackingAuthorisation(TrackingListener listener) = 0;
};

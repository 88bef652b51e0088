#pragma once

// The social service. The game's AnalyticManager starts it, without callbacks, and never
// uses it further.
class Social {
 public:
  virtual ~Social() = default;

  virtual void Initialise() = 0;
};

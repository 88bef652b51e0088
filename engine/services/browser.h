#pragma once

#include <string>

// Opens a web address in the device's browser; the settings' privacy-policy row is its
// only caller.
class Browser {
 public:
  virtual ~Browser() = default;

  virtual void OpenUrl(const std::string& url) = 0;
};

#pragma once

#include <string>

// Opens a web address in the device's browser; the settings' privacy-policy row is its
// only caller. False when the platform could not hand the address to a browser (the
// implementation logs why).
class Browser {
 public:
  virtual ~Browser() = default;

  virtual bool OpenUrl(const std::string& url) = 0;
};

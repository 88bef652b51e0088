#pragma once

#include <string>
#include <string_view>

#ifndef SPADES_VERSION
#define SPADES_VERSION "0.0.0"
#endif

// What every program prints for --version: its installed name and the version on the first
// line (help2man reads the man page's name from it), then the copyright and the licence.
inline std::string VersionText(std::string_view program) {
  return std::string(program) + " " SPADES_VERSION
                                "\n"
                                "Copyright (c) 2026 The Spade Table authors\n"
                                "License: MIT <https://opensource.org/licenses/MIT>\n"
                                "This is free software: you are free to change and "
                                "redistribute it.\n"
                                "There is NO WARRANTY, to the extent permitted by law.\n";
}

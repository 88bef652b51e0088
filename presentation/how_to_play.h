#pragma once

#include <string>
#include <vector>

// The text of the "How to play" page: the rules as this table plays them, one section per
// entry, each a heading and a short paragraph. The numbers come from the rules' own
// constants (targets, Nil values, points per trick, the mercy floor), so the page cannot
// drift from the scoring.
struct HowToPlaySection {
  std::string heading;
  std::string text;
};

std::vector<HowToPlaySection> HowToPlaySections();

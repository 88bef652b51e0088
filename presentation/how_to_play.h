#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "match/house_rules.h"

// The text of the "How to play" page: the rules as this table plays them, one section per
// entry, each a heading and a short paragraph. The numbers come from the rules' own
// constants (targets, Nil values, points per trick, the mercy floor), so the page cannot
// drift from the scoring. With house rules on (`rules`), the sections they change say so
// and each rule that is on gets its own section after the table's own ones.
struct HowToPlaySection {
  std::string heading;
  std::string text;
};

std::vector<HowToPlaySection> HowToPlaySections(const house_rules::HouseRules& rules = {});

// `text` broken into lines of at most `width` characters at its blanks, for a page whose
// lines are laid out one by one; a word longer than `width` stands on a line of its own.
std::vector<std::string> WrapWords(const std::string& text, std::size_t width);

// The same, with each capital letter counted as 1.35 characters: a line of capitals (a
// licence's disclaimer) is that much wider than one of small letters.
std::vector<std::string> WrapPageWords(const std::string& text, std::size_t width);

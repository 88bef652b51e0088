// Any bytes as a stored text: every decoder must return something bounded and sane, and
// every text quoted into a JSON line or a log line must come out as valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/json_line.h"
#include "engine/log.h"
#include "engine/utf8.h"
#include "storage/avatar_id.h"
#include "storage/encodings.h"

namespace {

// std::abort ends the process, which libFuzzer reports as a crash together with the input that led
// to it; unlike assert, the check stays in a build that defines NDEBUG.
void Require(bool holds) {
  if (!holds)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The log outlives one call, so it is emptied first; the length check at the end then judges
  // only lines this input caused.
  Log::Clear();

  const auto matches = DecodeLastMatches(text);
  Require(matches.size() <= kLastMatchesLimit);
  for (const std::string& entry : matches)
    Require(entry == kMatchWon || entry == kMatchLost);

  const auto badges = DecodeBadgeList(text);
  Require(badges.size() <= kBadgeListEntryLimit);
  // A badge entry may be empty, while a goal entry below must always parse.
  for (const std::string& entry : badges)
    Require(entry.empty() || ParseBadgeCode(entry).has_value());

  const GoalList goals = DecodeGoalList(text);
  Require(goals.entries.size() <= kGoalListLimit);
  for (const std::string& entry : goals.entries)
    Require(ParseGoalCode(entry).has_value());
  // An empty slot passes; a filled one must name slot 0, 1 or 2.
  for (const auto& slot : goals.slots)
    Require(!slot || (slot->SlotIndex() >= 0 && slot->SlotIndex() < 3));

  if (const auto number = ParseWholeNumber(text))
    Require(std::to_string(*number).size() <= text.size() + 1);
  // The input carries no terminating zero, which atoi needs, so the view is copied into a string
  // first.
  if (avatar_id::IsAvatar(text))
    Require(std::atoi(std::string(text).c_str()) >= 1 &&
            std::atoi(std::string(text).c_str()) <= avatar_id::kCount);

  Require(utf8::IsValid(JsonLine::Quote(text)));
  Require(utf8::IsValid(utf8::Valid(text)));
  const std::string quoted = utf8::ForLog(text);
  Require(utf8::IsValid(quoted));
  Require(utf8::CountCodePoints(quoted) <= utf8::kLogQuoteLimit + 32);
  for (const std::string& line : Log::Lines())
    Require(line.size() < 600);
  return 0;
}

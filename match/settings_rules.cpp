#include "match/settings_rules.h"

#include <algorithm>
#include <array>

#include "engine/utf8.h"
#include "storage/avatar_id.h"

namespace settings_rules {
namespace {

// The order is the order of the taps, and the first entry also replaces an unknown stored value.
constexpr std::array<std::string_view, 3> kCardColors = {"Blue", "Red", "Black"};
constexpr std::array<std::string_view, 4> kGameBgs = {"Green", "Blue", "Red", "Black"};

// The last entry wraps round to the first: with the card colours, "Black" is followed by "Blue".
template <std::size_t N>
std::string NextInCycle(const std::array<std::string_view, N>& cycle, std::string_view stored) {
  const auto at = std::find(cycle.begin(), cycle.end(), stored);
  if (at == cycle.end())
    return std::string(cycle.front());
  const auto next = at + 1 == cycle.end() ? cycle.begin() : at + 1;
  return std::string(*next);
}

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The code point of a well-formed sequence of `length` bytes.
char32_t Decode(std::string_view sequence, std::size_t length) {
  // Going through unsigned char keeps bytes of 0x80 and above from being sign-extended where char
  // is signed.
  const auto byte = [&sequence](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(sequence[i]));
  };
  if (length == 1)
    return byte(0);
  // The mask drops the length bits of the lead byte. For E2 80 A8 the length is 3 and the mask
  // 0x0F, leaving 2; the next bytes make it 0x80 and then 0x2028.
  char32_t value = byte(0) & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i)
    value = (value << 6) | (byte(i) & 0x3F);
  return value;
}

// Control characters (C0, DEL, C1) and the Unicode line and paragraph separators: a name
// is one line of printable text.
bool IsUnprintable(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return text;
}

}  // namespace

std::string NextCardStyle(std::string_view stored) {
  return stored == "New" ? "Classic" : "New";
}

std::string NextCardColor(std::string_view stored) {
  return NextInCycle(kCardColors, stored);
}

std::string NextGameBg(std::string_view stored) {
  return NextInCycle(kGameBgs, stored);
}

std::string NextGameType(std::string_view stored) {
  return stored == "solo" ? "team" : "solo";
}

std::string NextGameFlow(std::string_view stored) {
  return stored == "clock" ? "anticlock" : "clock";
}

std::int32_t NextZeroOne(std::int32_t stored) {
  return stored == 0 ? 1 : 0;
}

// Unlike NextZeroOne, a stored 2 becomes 1 here, because only exactly 1 counts as on.
std::int32_t NextMercyRule(std::int32_t stored) {
  return stored == 1 ? 0 : 1;
}

bool IsCardColor(std::string_view stored) {
  return std::find(kCardColors.begin(), kCardColors.end(), stored) != kCardColors.end();
}

bool IsGameBg(std::string_view stored) {
  return std::find(kGameBgs.begin(), kGameBgs.end(), stored) != kGameBgs.end();
}

bool IsAvatarId(std::string_view stored) {
  return avatar_id::IsAvatar(stored);
}

std::string AvatarToShow(std::string_view stored) {
  return IsAvatarId(stored) ? std::string(stored) : std::string(kFirstAvatar);
}

bool IsAvatarAbove36(std::string_view stored) {
  if (!AllDigits(stored))
    return false;
  const std::size_t first = stored.find_first_not_of('0');
  if (first == std::string_view::npos)
    return false;  // all zeros: 0
  // Leading zeros are dropped, so "007" counts as 7. Three or more digits left answer true without
  // conversion, so long input cannot overflow; this holds only while kAvatarCount is at least 10
  // and below 1000.
  const std::string_view digits = stored.substr(first);
  if (digits.size() > 2)
    return true;
  const int number =
      digits.size() == 1 ? digits[0] - '0' : (digits[0] - '0') * 10 + digits[1] - '0';
  return number > kAvatarCount;
}

std::string NextAvatar(std::string_view stored) {
  if (IsAvatarAbove36(stored))
    return kFirstAvatar;
  // std::stoi throws on text without a leading number, so IsAvatarId must accept numeric ids only.
  const int shown = std::stoi(AvatarToShow(stored));
  return shown >= kAvatarCount ? std::string(kFirstAvatar) : std::to_string(shown + 1);
}

std::string NameTooLong() {
  return "A name has at most " + std::to_string(kNameMaxCodePoints) + " characters.";
}

NameCheck CheckDisplayName(std::string_view typed, std::string_view stored) {
  NameCheck check;
  if (!utf8::IsValid(typed)) {
    check.outcome = NameCheck::Outcome::kRefused;
    check.reason = "That name is not readable text; please type it again.";
    return check;
  }
  const std::string_view name = TrimSpaces(typed);
  std::size_t codePoints = 0;
  for (std::string_view rest = name; !rest.empty(); ++codePoints) {
    const std::size_t length = utf8::SequenceLength(rest);
    if (IsUnprintable(Decode(rest, length))) {
      check.outcome = NameCheck::Outcome::kRefused;
      check.reason = "A name is one line of letters, without control characters.";
      return check;
    }
    rest.remove_prefix(length);
  }
  if (codePoints > kNameMaxCodePoints) {
    check.outcome = NameCheck::Outcome::kRefused;
    check.reason = NameTooLong();
    return check;
  }
  if (codePoints <= kNameIgnoredUpTo || name == stored)
    return check;
  check.outcome = NameCheck::Outcome::kStore;
  check.name = std::string(name);
  return check;
}

}  // namespace settings_rules

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The settings rows' rules as plain values: what a tap stores next, what a stored avatar
// shows, and which typed names the name row accepts.
namespace settings_rules {

// ---- the rows' cycles ----
// Each takes what the store holds and gives what a tap stores. A value outside a cycle
// (a damaged store) moves to the cycle's first value, so no row is ever dead.
std::string NextCardStyle(std::string_view stored);  // "New" <-> "Classic"
std::string NextCardColor(std::string_view stored);  // "Blue", "Red", "Black"
std::string NextGameBg(std::string_view stored);     // "Green", "Blue", "Red", "Black"
std::string NextGameType(std::string_view stored);   // "solo" <-> "team"
std::string NextGameFlow(std::string_view stored);   // "clock" <-> "anticlock"
// The 0/1 rows (length, hand lines, card order, sound): 0 becomes 1, anything else 0.
std::int32_t NextZeroOne(std::int32_t stored);
// The mercy rule shows "on" exactly for 1, so its tap turns what is shown over: 1 becomes
// 0 and anything else 1 (a stored 5 shows "off" and its first tap shows "on").
std::int32_t NextMercyRule(std::int32_t stored);

// Whether a stored colour word is one of its row's cycle (the row's picture exists).
bool IsCardColor(std::string_view stored);
bool IsGameBg(std::string_view stored);

// ---- avatars ----
inline constexpr int kAvatarCount = 36;
inline constexpr const char* kFirstAvatar = "1";
// Exactly the texts "1" to "36" are avatars: the one check of storage/avatar_id.h.
bool IsAvatarId(std::string_view stored);
// The avatar a stored text shows: itself when it is one, otherwise "1".
std::string AvatarToShow(std::string_view stored);
// A stored text that reads as a whole number above 36 (digits only; "37", "0099", a
// number past 32 bits): the settings put "1" back in the store for it.
bool IsAvatarAbove36(std::string_view stored);
// What the avatar row stores when tapped: the next avatar after the one shown, 36 wraps
// to 1.
std::string NextAvatar(std::string_view stored);

// ---- the display name ----
inline constexpr std::size_t kNameMaxCodePoints = 16;
// A name is stored only when longer than this, counted in code points after trimming.
inline constexpr std::size_t kNameIgnoredUpTo = 3;

struct NameCheck {
  enum class Outcome { kStore, kUnchanged, kRefused };
  Outcome outcome = Outcome::kUnchanged;
  std::string name;    // kStore: the trimmed name to store
  std::string reason;  // kRefused: one line for the popup
};
// The name row's rule for a typed text against the stored name. Invalid UTF-8, control
// characters or line breaks, and more than 16 code points are refused with a reason; a
// name of 3 code points or fewer, or the stored one, changes nothing and says nothing.
// Spaces at both ends are trimmed first.
NameCheck CheckDisplayName(std::string_view typed, std::string_view stored);
// The line that says why a name stops (or is refused) at 16 code points.
std::string NameTooLong();

}  // namespace settings_rules

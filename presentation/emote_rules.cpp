/*
 * Holds the fixed choices behind avatars, panel colours and emotes as tables and small functions
 * that keep no state. Seat 0 is the user and seat 2 the partner, with seats 1 and 3 on the other
 * team. The reaction lists name only seats 1 to 3, since the user sends emotes by button.
 */
#include "presentation/emote_rules.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/random.h"

namespace emote_rules {
namespace {

constexpr const char* kFallbackAvatar = "1";

constexpr const char* kSoloContainers[4] = {
    "Images/PlayerBoard/BlueContainer", "Images/PlayerBoard/RedContainer",
    "Images/PlayerBoard/PurpleContainer", "Images/PlayerBoard/GoldContainer"};
// Seats of equal parity share a colour, which shows the teams 0 and 2 against 1 and 3.
constexpr const char* kTeamContainers[4] = {
    "Images/PlayerBoard/BlueContainer", "Images/PlayerBoard/RedContainer",
    "Images/PlayerBoard/BlueContainer", "Images/PlayerBoard/RedContainer"};

constexpr Emote kUserEmotes[kUserEmoteButtons] = {{kGood, 2}, {kGood, 1}, {kGood, 0},
                                                  {kBad, 2},  {kBad, 1},  {kBad, 0}};

constexpr double kNilFailGap = 0.2;
constexpr double kScoreSucceedGap = 0.4;

bool IsSeat(int seat) {
  return seat >= 0 && seat < 4;
}

}  // namespace

std::vector<std::string> GeneralAvatars() {
  std::vector<std::string> avatars;
  avatars.reserve(kAvatarCount);
  for (int n = 1; n <= kAvatarCount; ++n)
    avatars.push_back(std::to_string(n));
  return avatars;
}

std::array<std::string, 3> DrawBotAvatars(const std::vector<std::string>& pool,
                                          const std::string& userAvatar, Random& random) {
  // Works on a copy, so the caller's pool stays whole. Removing the user's avatar and then each
  // drawn one keeps all four different: from 36 avatars the bots draw among 35, 34 and 33.
  std::vector<std::string> left = pool;
  const auto user = std::find(left.begin(), left.end(), userAvatar);
  if (user != left.end())
    left.erase(user);
  std::array<std::string, 3> drawn;
  for (std::string& avatar : drawn) {
    if (left.empty()) {
      Log::Write("emote_rules: too few avatars to draw three bots; a bot shows avatar 1");
      avatar = kFallbackAvatar;
      continue;
    }
    const int index = random.Range(0, static_cast<int>(left.size()));
    avatar = left[static_cast<std::size_t>(index)];
    left.erase(left.begin() + index);
  }
  return drawn;
}

const char* TeamContainerSprite(int seat, bool solo) {
  if (!IsSeat(seat)) {
    Log::Write("emote_rules: no panel colour for seat " + std::to_string(seat));
    seat = 0;
  }
  return solo ? kSoloContainers[seat] : kTeamContainers[seat];
}

const Emote* UserEmote(int button) {
  if (button < 0 || button >= kUserEmoteButtons)
    return nullptr;
  return &kUserEmotes[button];
}

// The failing side's bots show kBad and the other side's kGood after the gap. If seat 1 fails, 1
// and 3 show kBad and 2 shows kGood.
std::vector<Reaction> NilFailReactions(int failedSeat) {
  switch (failedSeat) {
    case 0:
      return {{2, {kBad, 1}, 0}, {1, {kGood, 2}, kNilFailGap}, {3, {kGood, 2}, kNilFailGap}};
    case 1:
      return {{1, {kBad, 1}, 0}, {3, {kBad, 1}, kNilFailGap}, {2, {kGood, 2}, kNilFailGap}};
    case 2:
      return {{2, {kBad, 1}, 0}, {3, {kGood, 2}, kNilFailGap}, {1, {kGood, 2}, kNilFailGap}};
    case 3:
      return {{3, {kBad, 1}, 0}, {1, {kBad, 1}, kNilFailGap}, {2, {kGood, 2}, kNilFailGap}};
    default:
      return {};
  }
}

// The scorer's partner reacts first and the scorer follows 0.4 later. With seat 0 or 2 only seat 2
// reacts, as the other half of that team is the user.
std::vector<Reaction> ScoreSucceedReactions(int seat) {
  switch (seat) {
    case 0:
      return {{2, {kGood, 0}, 0}};
    case 1:
      return {{3, {kGood, 0}, 0}, {1, {kGood, 1}, kScoreSucceedGap}};
    case 2:
      return {{2, {kGood, 1}, 0}};
    case 3:
      return {{1, {kGood, 0}, 0}, {3, {kGood, 1}, kScoreSucceedGap}};
    default:
      return {};
  }
}

}  // namespace emote_rules

#pragma once

#include <string>
#include <string_view>

// The one check of a stored "Player Avatar": the pictures are numbered "1" to "36", and
// only those exact texts name one ("01", "+1", " 1" and "1.0" do not). Everything that
// shows or keeps the player's avatar asks here.
namespace avatar_id {

inline constexpr int kCount = 36;
inline constexpr std::string_view kDefault = "1";

constexpr bool IsAvatar(std::string_view text) {
  if (text.empty() || text.size() > 2 || text[0] < '1' || text[0] > '9')
    return false;
  if (text.size() == 1)
    return true;
  if (text[1] < '0' || text[1] > '9')
    return false;
  return (text[0] - '0') * 10 + (text[1] - '0') <= kCount;
}

// The stored text when it names a picture, else the first picture.
inline std::string OrDefault(std::string_view text) {
  return std::string(IsAvatar(text) ? text : kDefault);
}

}  // namespace avatar_id

/*
 * Checks that only plain decimal text from 1 to 36 names an avatar, with no sign, space or leading
 * zero, and that refused text gets a usable id.
 */
#include "storage/avatar_id.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AvatarId, OnlyTheExactNumbersOneToThirtySixNameAPicture) {
  for (int n = 1; n <= 36; ++n)
    EXPECT_TRUE(avatar_id::IsAvatar(std::to_string(n))) << n;
  for (const char* text : {"", "0", "37", "99", "100", "+1", "-1", "01", " 1", "1 ", "1.0", "1e1",
                           "3a", "\xEF\xBC\x91"}) {
    EXPECT_FALSE(avatar_id::IsAvatar(text)) << text;
  }
  EXPECT_EQ(avatar_id::OrDefault("+1"), "1");
  EXPECT_EQ(avatar_id::OrDefault("36"), "36");
}

}  // namespace

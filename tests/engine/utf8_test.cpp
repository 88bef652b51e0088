#include "engine/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8, ValidTextIsKeptAndBrokenBytesAreReplaced) {
  EXPECT_TRUE(utf8::IsValid("Zo\xC3\xAB \xE2\x99\xA0 \xF0\x9F\x82\xA1"));
  EXPECT_FALSE(utf8::IsValid("\xC3"));
  // An overlong form: three bytes spelling U+0000, which fits in one, so it is invalid despite its
  // well-formed lead and continuation bytes.
  EXPECT_FALSE(utf8::IsValid("\xE0\x80\x80"));
  EXPECT_EQ(utf8::Valid("a\xFF"), "a\xEF\xBF\xBD");
  EXPECT_EQ(utf8::CountCodePoints("Zo\xC3\xAB"), 3u);
}

TEST(Utf8, FirstCodePointsNeverSplitACharacter) {
  EXPECT_EQ(utf8::FirstCodePoints("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9");
  EXPECT_EQ(utf8::FirstCodePoints("ab", 5), "ab");
}

TEST(Utf8, LogQuotesAtMostEightyCharacters) {
  EXPECT_EQ(utf8::ForLog("short"), "short");
  EXPECT_EQ(utf8::ForLog(std::string(80, 'x')), std::string(80, 'x'));
  const std::string huge(1000000, 'y');
  EXPECT_EQ(utf8::ForLog(huge), std::string(80, 'y') + "... (1000000 bytes)");
}

TEST(Utf8, LogQuoteIsValidAndWritesControlCharactersOut) {
  EXPECT_EQ(utf8::ForLog(std::string("fa\0st\nnext", 10)), "fa\\x00st\\x0anext");
  EXPECT_EQ(utf8::ForLog("bad \xff\xfe"), "bad \xef\xbf\xbd\xef\xbf\xbd");
  // Each written-out character counts as its four against the limit.
  std::string twenty;
  for (int i = 0; i < 20; ++i)
    twenty += "\\x00";
  EXPECT_EQ(utf8::ForLog(std::string(20, '\0')), twenty);
  EXPECT_EQ(utf8::ForLog(std::string(21, '\0')), twenty + "... (21 bytes)");
}

}  // namespace

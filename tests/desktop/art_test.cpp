#if SPADES_HAVE_ART

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "desktop/art/art.h"
#include "engine/log.h"
#include "presentation/art_paths.h"
#include "tests/support/scratch_folder.h"

namespace {

// Every picture the game code names by path, written out here so that a missing painter fails
// the test instead of showing the checker on the table.
std::vector<std::string> NamedPaths() {
  std::vector<std::string> paths = {
      "Images/Bidding/BidBlue",
      "Images/Bidding/BidGold",
      "Images/Bidding/BidPurple",
      "Images/Bidding/BidRedLeft",
      "Images/Bidding/BidRedRight",
      "Images/Bidding/GrayBigButton",
      "Images/Bidding/GraySmallButton",
      "Images/Bidding/GreenBigButton",
      "Images/Bidding/GreenSmallButton",
      "Images/BigSetting/Icons/AntiClockIcon",
      "Images/BigSetting/Icons/Bg",
      "Images/BigSetting/Icons/ClockIcon",
      "Images/BigSetting/Icons/HighFirst",
      "Images/BigSetting/Icons/LowFirst",
      "Images/BigSetting/Icons/PairsIcon",
      "Images/BigSetting/Icons/SingleLine",
      "Images/BigSetting/Icons/SoloIcon",
      "Images/BigSetting/Icons/SoundOff",
      "Images/BigSetting/Icons/SoundOn",
      "Images/BigSetting/Icons/TurnedOff",
      "Images/BigSetting/Icons/TurnedOn",
      "Images/BigSetting/Icons/TwoLines",
      "Images/BigSetting/Icons/VibrationOff",
      "Images/BigSetting/Icons/VibrationOn",
      "Images/EndTurn/ExcellentIcon",
      "Images/EndTurn/PerfectIcon",
      "Images/PlayerBoard/BlueContainer",
      "Images/PlayerBoard/GoldContainer",
      "Images/PlayerBoard/PurpleContainer",
      "Images/PlayerBoard/RedContainer",
      "Images/PopupStable/GeneralPopup",
      "Images/PopupStable/LostBg",
      "Images/PopupStable/WonBg",
      "Images/SmallSetting/SmallSettingSoundOff",
      "Images/SmallSetting/SmallSettingSoundOn",
      "Images/StatisticPopup/MatchLose",
      "Images/StatisticPopup/MatchWin",
  };
  // Paths built from pieces: card faces, backs, avatars and the settings rows.
  for (const char* style : {"New", "Classic"}) {
    // Over both styles these loops add 2 x 2 x 4 x 13 = 208 card faces.
    for (const char* deck : {"", "FourColour/"}) {
      for (const char* suit : {"C", "D", "H", "S"}) {
        for (int rank = 1; rank <= 13; ++rank) {
          // Ranks below ten get a leading zero, so a face name is one suit letter and two digits:
          // rank 7 of spades is "S07", rank 13 is "S13".
          paths.push_back(std::string("Images/Cards/") + deck + style + "/" + suit +
                          (rank < 10 ? "0" : "") + std::to_string(rank));
        }
      }
    }
    paths.push_back(std::string("Images/BigSetting/Icons/") + style + "Card");
  }
  for (const char* colour : {"Blue", "Red", "Black"}) {
    // Each back needs two pictures, the card itself and its icon in the settings.
    paths.push_back(std::string("Images/Cards/BackofCards/") + colour + "Back");
    paths.push_back(std::string("Images/BigSetting/Icons/") + colour + "Back");
  }
  for (const char* colour : {"Green", "Blue", "Red", "Black"})
    paths.push_back(std::string("Images/BigSetting/Icons/Bg") + colour);
  for (int avatar = 1; avatar <= 36; ++avatar)
    paths.push_back("Images/Avatars/" + std::to_string(avatar));
  return paths;
}

// The pictures the table's design adds, as the scene builders name them.
std::vector<std::string> DesignPaths() {
  namespace p = art::paths;
  // The constants keep this list in step when a path's text changes, but a newly added constant is
  // checked here only once it is listed.
  std::vector<std::string> paths = {
      p::kFelt,
      p::kTurnIndicator,
      p::kTurnRipple,
      p::kThrowSpot,
      p::kBannerCover,
      p::kTopBar,
      p::kWhite,
      p::kDim,
      p::kTick,
      p::kCross,
      p::kStar,
      p::kProgressBg,
      p::kProgressFill,
      p::kNotification,
      p::kCoin,
      p::kAvatarRing,
      p::kTrickBox,
      p::kBidPopup,
      p::kBidTopIcon,
      p::kBidConfirm,
      p::kHintOn,
      p::kHintOff,
      p::kBidWarning,
      p::kPointIndicator,
      p::kSuccessMark,
      p::kTrickDot,
      p::kNilMarker,
      p::kNilFail,
      p::kScoreboard,
      p::kScoreTeamA,
      p::kScoreTeamB,
      p::kScoreSoloBlue,
      p::kScoreSoloRed,
      p::kScoreSoloPurple,
      p::kScoreSoloGold,
      p::kScoreTick,
      p::kSettingName,
      p::kSettingLength,
      p::kSettingReset,
      p::kSettingDifficulty,
      p::kNewGameButton,
      p::kSettingsButton,
      p::kStatisticsButton,
      p::kGoalsButton,
      p::kInMatchSettingsButton,
      p::kPopupPanel,
      p::kPopupRibbon,
      p::kPopupClose,
      p::kPopupRow,
      p::kButtonGreen,
      p::kButtonBlue,
      p::kButtonOrange,
      p::kButtonRed,
      p::kWarningIcon,
      p::kIconSettings,
      p::kIconNewGame,
      p::kIconStatistics,
      p::kIconGoals,
      p::kIconLayout,
      p::kIconAvatars,
      p::kIconQuestion,
      p::kIconLevel,
      p::kAvatarSelected,
      p::kRelaxIcon,
      p::kCompetitiveIcon,
      p::kLayoutSingle,
      p::kLayoutTwo,
      p::kLayoutLow,
      p::kLayoutHigh,
      p::kStepMark,
      p::kStepMarkOn,
      p::kTitleRibbon,
      p::kTrophy,
      p::kEndNil,
      p::kEndNilFail,
      p::kLightBurst,
      p::kGoldSpades,
      p::kOliveCrown,
      p::kTrumpetLeft,
      p::kTrumpetRight,
      p::kSpark,
      p::kGlow,
      p::kSpadesWhole,
      p::kSpadesBroken,
      p::kSpadesCaption,
      p::kSpadesShard,
      p::kEmoteBubble,
      p::kEmotePicker,
      p::kEmoteButton,
      p::kLevelUpBg,
      p::kLevelRibbon,
      p::kLevelCrown,
      p::kLevelBurst,
      p::kLevelBadge,
      p::kStatTile,
      p::kMatchEmpty,
      p::kGoalTricks,
      p::kGoalNil,
      p::kGoalWin,
      p::kGoalCard,
      p::kGoalClaim,
      p::kGoalTab,
      p::kGoalTabActive,
      p::kBadgeLock,
      p::kBadgeHighlight,
      p::kBadgeFrame,
      p::kSplashBg,
      p::kSplashLogo,
      p::kSplashCircle,
  };
  // The bound is written out, so if these arrays grow, entries past the third are not checked
  // until it is raised.
  for (int i = 0; i < 3; ++i) {
    paths.push_back(p::kGoodFaces[i]);
    paths.push_back(p::kGoodOverlays[i]);
    paths.push_back(p::kBadFaces[i]);
    paths.push_back(p::kBadOverlays[i]);
  }
  for (const char* piece : p::kConfetti)
    paths.push_back(piece);
  for (const char* section : {"B", "G", "W", "N"}) {
    // Adds sixteen names after the prefix, from "B1" to "N4".
    for (int n = 1; n <= 4; ++n)
      paths.push_back(std::string(p::kBadgePrefix) + section + std::to_string(n));
  }
  return paths;
}

// The faintest alpha is enough, so this tells a picture only from a wholly transparent surface,
// not a good one from a bad one. It returns at the first hit.
bool HasInk(const art::Surface& s) {
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      if (s.At(x, y).a > 0)
        return true;
    }
  }
  return false;
}

// Pixel size of a picture scaled so its longer side is `longSide`.
std::pair<int, int> FitSize(const std::string& path, int longSide) {
  const art::Size n = art::NaturalSize(path);
  // A picture of 192 x 48 with longSide 96 gets scale 0.5 and becomes 96 x 24. One of 384 x 2 gets
  // 0.25, and its height truncates to 0. The clamp then makes it 1, because art::Paint logs a size
  // below one and the sweep that uses this expects an empty log.
  const double scale = longSide / std::max(n.width, n.height);
  return {std::max(1, static_cast<int>(n.width * scale)),
          std::max(1, static_cast<int>(n.height * scale))};
}

// Height in pixels of the first run of rows, from the top, that hold dark ink inside the
// card's left index strip: the rank glyph of the index.
int RankInkHeight(const art::Surface& card) {
  // Keeping to the left quarter leaves out the pips and figures in the middle of the card.
  const int stripW = card.Width() / 4;
  int first = -1;
  int last = -1;
  for (int y = 0; y < card.Height(); ++y) {
    bool ink = false;
    // One dark pixel settles the row, so the scan stops there.
    for (int x = 0; x < stripW && !ink; ++x) {
      const auto p = card.At(x, y);
      // The limit of 330 on the sum lets coloured suits through as well as black: the red ink
      // (211, 47, 47) adds up to 305 and the blue (21, 101, 192) to 318. Lowering it much would
      // make red ranks measure as zero.
      ink = p.a > 200 && (p.r + p.g + p.b) < 3 * 110;
    }
    if (ink && first < 0)
      first = y;
    if (ink)
      last = y;
    // The first clear row after the ink ends the run, so marks lower in the strip do not add to
    // the height.
    if (!ink && first >= 0)
      break;
  }
  // Both end rows count: ink from row 6 to row 29 is 24 high. A strip without ink gives 0, which
  // fails any minimum height.
  return first < 0 ? 0 : last - first + 1;
}

TEST(ArtCatalogue, HasEveryNamedPicture) {
  // EXPECT rather than ASSERT, so one run names every missing picture.
  for (const auto& path : NamedPaths())
    EXPECT_TRUE(art::Has(path)) << path;
}

TEST(ArtCatalogue, HasEveryDesignPicture) {
  for (const auto& path : DesignPaths())
    EXPECT_TRUE(art::Has(path)) << path;
}

TEST(ArtCatalogue, PathsAreUniqueAndUnderImages) {
  const auto all = art::AllPaths();
  // The set drops repeats, so a smaller count than the list's means that a path is listed twice.
  const std::set<std::string> unique(all.begin(), all.end());
  EXPECT_EQ(unique.size(), all.size());
  for (const auto& path : all) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(path.rfind("Images/", 0), 0u) << path;
    const art::Size n = art::NaturalSize(path);
    EXPECT_GT(n.width, 0) << path;
    EXPECT_GT(n.height, 0) << path;
  }
}

TEST(ArtPaint, EveryPicturePaintsAtTwoSizes) {
  Log::Clear();
  for (const auto& path : art::AllPaths()) {
    for (int longSide : {24, 96}) {
      const auto [w, h] = FitSize(path, longSide);
      const art::Surface s = art::Paint(path, w, h);
      // Stops the whole sweep, since the checks below would read from an invalid surface.
      ASSERT_TRUE(s.Valid()) << path;
      EXPECT_EQ(s.Width(), w) << path;
      EXPECT_EQ(s.Height(), h) << path;
      EXPECT_TRUE(HasInk(s)) << path << " at " << w << "x" << h;
    }
  }
  // Catches a painter that draws something but complains while doing so.
  EXPECT_EQ(Log::Count("art:"), 0);
}

TEST(ArtPaint, UnknownPathPaintsPlaceholderAndLogsOnce) {
  Log::Clear();
  const std::string path = "Images/Nowhere/ArtTestUnknown";
  EXPECT_FALSE(art::Has(path));
  const art::Surface first = art::Paint(path, 64, 64);
  // Asking again at another size shows that the log line is kept to one per path, not one per
  // size.
  const art::Surface second = art::Paint(path, 32, 32);
  ASSERT_TRUE(first.Valid());
  ASSERT_TRUE(second.Valid());
  EXPECT_EQ(Log::Count("art: no picture for " + path), 1);
  // The checker is opaque magenta and black: loud on any table.
  bool magenta = false;
  for (int y = 0; y < 64 && !magenta; ++y) {
    for (int x = 0; x < 64 && !magenta; ++x) {
      const auto p = first.At(x, y);
      magenta = p.a == 255 && p.r > 200 && p.g < 60 && p.b > 200;
    }
  }
  EXPECT_TRUE(magenta);
  EXPECT_EQ(first.At(0, 32).a, 255);
}

TEST(ArtPaint, UnknownPathHasPlaceholderSize) {
  Log::Clear();
  // Uses a different unknown path from the test above, so the count of one does not depend on
  // which test ran first.
  const art::Size size = art::NaturalSize("Images/Nowhere/ArtTestSize");
  EXPECT_GT(size.width, 0);
  EXPECT_GT(size.height, 0);
  EXPECT_EQ(Log::Count("art: no picture for Images/Nowhere/ArtTestSize"), 1);
}

TEST(ArtPaint, BadSizeIsClampedAndLogged) {
  Log::Clear();
  // The path is a known one, so only the size is at fault. Each side is raised to 1 by itself,
  // while the log line keeps the values that were asked for.
  const art::Surface s = art::Paint("Images/Common/Tick", 0, -5);
  ASSERT_TRUE(s.Valid());
  EXPECT_EQ(s.Width(), 1);
  EXPECT_EQ(s.Height(), 1);
  EXPECT_EQ(Log::Count("art: bad size 0x-5"), 1);
}

TEST(ArtCards, CardIsTableSized) {
  const art::Size card = art::NaturalSize("Images/Cards/New/S13");
  EXPECT_GE(card.width, 150);
  EXPECT_LE(card.width, 200);
  const art::Size back = art::NaturalSize("Images/Cards/BackofCards/RedBack");
  // Face and back share one size, so a card keeps its outline whichever side is shown.
  EXPECT_EQ(back.width, card.width);
  EXPECT_EQ(back.height, card.height);
}

// In the default 540 x 960 window the table is drawn at half its design size, so a card shows
// at half its natural size; its rank must still stand at least 24 px tall.
TEST(ArtCards, RankReadsOnTheFanInTheDefaultWindow) {
  for (const char* style : {"New", "Classic"}) {
    // The sample mixes dark and red suits and includes the ten, the one rank written with two
    // digits.
    for (const char* name : {"S05", "C03", "S10", "D10", "H09"}) {
      for (const char* deck : {"", "FourColour/"}) {
        const std::string path = std::string("Images/Cards/") + deck + style + "/" + name;
        const art::Size n = art::NaturalSize(path);
        const art::Surface card =
            art::Paint(path, static_cast<int>(n.width / 2), static_cast<int>(n.height / 2));
        EXPECT_GE(RankInkHeight(card), 24) << path;
      }
    }
  }
}

// Pixels of the index strip (the left quarter, the top third) close to an ink.
int InkPixels(const art::Surface& card, int r, int g, int b) {
  // Each channel may be off by at most 23, which admits small rounding differences but drops edge
  // pixels blended with the card. For the red (211, 47, 47), a pixel of (200, 60, 60) counts and
  // one of (231, 140, 140) does not.
  int count = 0;
  for (int y = 0; y < card.Height() / 3; ++y) {
    for (int x = 0; x < card.Width() / 4; ++x) {
      const auto p = card.At(x, y);
      if (p.a > 200 && std::abs(p.r - r) < 24 && std::abs(p.g - g) < 24 && std::abs(p.b - b) < 24)
        ++count;
    }
  }
  return count;
}

// The four-colour deck paints spades black, hearts red, diamonds blue and clubs green in
// both styles; the usual deck keeps diamonds red and clubs black. Read off painted pixels
// at the size the default window shows a card.
TEST(ArtCards, FourColourDeckInksEachSuit) {
  struct Ink {
    int r, g, b;
  };
  // Any two of these inks differ by more than 46 in some channel, twice what InkPixels allows, so
  // no pixel can count for two of them. Black and green are the closest pair, at 34 against 125 in
  // the green channel. Keep that distance when changing an ink, or the zero counts below lose
  // their meaning.
  const Ink black{0x1E, 0x22, 0x28};
  const Ink red{0xD3, 0x2F, 0x2F};
  const Ink blue{0x15, 0x65, 0xC0};
  const Ink green{0x2E, 0x7D, 0x32};
  struct Case {
    const char* card;
    Ink twoColour;
    Ink fourColour;
  };
  const Case cases[] = {
      {"S07", black, black}, {"H07", red, red}, {"D07", red, blue}, {"C07", black, green}};
  for (const char* style : {"New", "Classic"}) {
    for (const Case& c : cases) {
      const std::string two = std::string("Images/Cards/") + style + "/" + c.card;
      const std::string four = std::string("Images/Cards/FourColour/") + style + "/" + c.card;
      const art::Surface twoCard = art::Paint(two, 90, 126);
      const art::Surface fourCard = art::Paint(four, 90, 126);
      // At 90 x 126 the index strip is 22 x 42 = 924 pixels, of which more than 30 must carry the
      // expected ink.
      EXPECT_GT(InkPixels(twoCard, c.twoColour.r, c.twoColour.g, c.twoColour.b), 30) << two;
      EXPECT_GT(InkPixels(fourCard, c.fourColour.r, c.fourColour.g, c.fourColour.b), 30) << four;
      // Comparing blue alone is enough to find the suits that change: diamonds go from 0x2F to
      // 0xC0 and clubs from 0x28 to 0x32. Spades and hearts keep their ink, and for them a count
      // of zero would contradict the checks just above.
      if (c.twoColour.b != c.fourColour.b) {
        EXPECT_EQ(InkPixels(fourCard, c.twoColour.r, c.twoColour.g, c.twoColour.b), 0) << four;
        EXPECT_EQ(InkPixels(twoCard, c.fourColour.r, c.fourColour.g, c.fourColour.b), 0) << two;
      }
    }
  }
}

TEST(ArtCards, FacesDifferFromEachOther) {
  // The raw bytes are the key, so two faces that paint alike collapse into one entry. Two styles
  // of five cards must leave ten.
  std::set<std::vector<std::uint8_t>> seen;
  for (const char* style : {"New", "Classic"}) {
    for (const char* name : {"S13", "H13", "S12", "D02", "C09"})
      seen.insert(art::Paint(std::string("Images/Cards/") + style + "/" + name, 45, 63).Rgba());
  }
  EXPECT_EQ(seen.size(), 10u);
}

TEST(ArtAvatars, AllThirtySixDiffer) {
  // As with the faces, a repeated picture would shrink the set. All are painted at one size, so a
  // difference comes from the drawing and not from the number of bytes.
  std::set<std::vector<std::uint8_t>> seen;
  for (int n = 1; n <= 36; ++n)
    seen.insert(art::Paint("Images/Avatars/" + std::to_string(n), 40, 40).Rgba());
  EXPECT_EQ(seen.size(), 36u);
}

// The theme tints the felt and the dot rows tint their dots, so both are painted neutral.
TEST(ArtTints, FeltAndDotAreNeutralAndLight) {
  for (const char* path : {art::paths::kFelt, art::paths::kTrickDot}) {
    const auto [w, h] = FitSize(path, 96);
    const art::Surface s = art::Paint(path, w, h);
    const auto p = s.At(w / 2, h / 3);
    EXPECT_EQ(p.a, 255) << path;
    EXPECT_GT(p.r, 200) << path;
    // Near-equal, light channels let a multiplied tint come out close to its own colour; a cast in
    // the paint would shift it.
    EXPECT_LE(std::abs(p.r - p.g), 4) << path;
    EXPECT_LE(std::abs(p.g - p.b), 4) << path;
  }
}

TEST(ArtSheets, ContactSheetWritesPng) {
  const ScratchFolder dir("spades_art_test");
  const auto file = dir / "contact-sheet.png";
  ASSERT_TRUE(art::SaveContactSheet(file.string()));
  std::ifstream in(file, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  cairo_surface_t* back = cairo_image_surface_create_from_png(file.string().c_str());
  ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
  // Thirteen ranks across, eight face rows and the backs below.
  EXPECT_GT(cairo_image_surface_get_width(back), 13 * 100);
  EXPECT_GT(cairo_image_surface_get_height(back), 9 * 150);
  cairo_surface_destroy(back);
}

TEST(ArtSheets, SheetOfNothingFailsWithALogLine) {
  Log::Clear();
  // An empty list of pictures must be refused with a false result and a log line, not written as a
  // blank sheet.
  EXPECT_FALSE(art::SavePictureSheet({}, 64, 64, 4, "/tmp/spades_art_empty_sheet.png"));
  EXPECT_EQ(Log::Count("art: nothing to put in the sheet"), 1);
}

}  // namespace

#endif  // SPADES_HAVE_ART

#if SPADES_HAVE_ART

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "desktop/art/app_icon.h"
#include "engine/log.h"
#include "tests/support/scratch_folder.h"

namespace {

TEST(ArtAppIcon, EveryMenuSizeIsASquareTileWithClearCorners) {
  for (const int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    SCOPED_TRACE(size);
    const art::Surface icon = art::AppIconImage(size);
    ASSERT_TRUE(icon.Valid());
    EXPECT_EQ(icon.Width(), size);
    EXPECT_EQ(icon.Height(), size);
    // The rounded tile leaves the corners to the desktop behind it.
    EXPECT_EQ(icon.At(0, 0).a, 0);
    EXPECT_EQ(icon.At(size - 1, size - 1).a, 0);
    EXPECT_EQ(icon.At(size / 2, size / 2).a, 255);
  }
}

TEST(ArtAppIcon, SizeOutOfRangeIsClamped) {
  EXPECT_EQ(art::AppIconImage(0).Width(), 1);
  EXPECT_EQ(art::AppIconImage(-5).Height(), 1);
}

// Counts visible pixels whose blue leads red and green by more than 40 each. A pixel of (30, 60,
// 110) counts, as 110 exceeds 70 and 100; a dark (30, 34, 40) does not.
int BluePixels(const art::Surface& icon) {
  int count = 0;
  for (int y = 0; y < icon.Height(); ++y) {
    for (int x = 0; x < icon.Width(); ++x) {
      const art::Surface::Pixel p = icon.At(x, y);
      count += p.a > 0 && p.b > p.r + 40 && p.b > p.g + 40;
    }
  }
  return count;
}

TEST(ArtAppIcon, SmallSizesShowTheSpadeCardAloneLargeOnesTheFan) {
  // Small: one upright card with its spade dead centre, and no card back.
  const art::Surface small = art::AppIconImage(art::kAppIconDetailPx - 8);
  const art::Surface::Pixel middle = small.At(small.Width() / 2, small.Height() / 2);
  // A sum below 240 means the channels average under 80, which is dark ink rather than card white.
  EXPECT_LT(middle.r + middle.g + middle.b, 3 * 80);
  EXPECT_EQ(BluePixels(small), 0);
  // Large: the blue card back fans out behind the spade card.
  const art::Surface large = art::AppIconImage(art::kAppIconDetailPx);
  EXPECT_GT(BluePixels(large), large.Width() * large.Height() / 20);
}

TEST(ArtAppIcon, SvgIsACompleteDocument) {
  const ScratchFolder dir("spades-icon");
  const auto file = dir / "icon.svg";
  ASSERT_TRUE(art::SaveAppIconSvg(file.string(), 512));
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.rfind("<?xml", 0), 0u);
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_NE(text.find("width=\"512"), std::string::npos);
  EXPECT_NE(text.find("</svg>"), std::string::npos);
}

TEST(ArtAppIcon, SvgThatCannotBeWrittenFailsWithALogLine) {
  Log::Clear();
  EXPECT_FALSE(art::SaveAppIconSvg("/nonexistent-folder/icon.svg", 512));
  EXPECT_EQ(Log::Count("art: cannot write the icon"), 1);
}

}  // namespace

#endif  // SPADES_HAVE_ART

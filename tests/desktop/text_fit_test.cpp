#if SPADES_HAVE_DESKTOP

#include "desktop/app/text_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/app/fonts.h"
#include "desktop/app/letterbox.h"
#include "engine/widgets.h"
#include "tests/match/table_fixture.h"

// The table's labels measured as the renderer draws them, with its font at the window's
// scale: each stays inside the part of its box it is meant for, and apart from its neighbours.
namespace {

struct Rect {
  float x0, y0, x1, y1;
  bool Inside(const Rect& o) const {
    return x0 >= o.x0 - 0.5f && x1 <= o.x1 + 0.5f && y0 >= o.y0 - 0.5f && y1 <= o.y1 + 0.5f;
  }
  // Overlapping by more than `slack` (a pixel's rounding) either way.
  bool Meets(const Rect& o, float slack = 0) const {
    return x0 + slack < o.x1 && o.x0 + slack < x1 && y0 + slack < o.y1 && o.y0 + slack < y1;
  }
};

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "[" << r.x0 << ".." << r.x1 << " x " << r.y0 << ".." << r.y1 << "]";
}

// An object's rectangle on the table (design units), shrunk by `inset` on each side.
Rect RectOf(const GameObject& o, Vec2 inset = {}) {
  const Vec3 at = o.position();
  const Vec3 s = o.lossyScale();
  const Vec2 half{o.size().x * s.x / 2 - inset.x * s.x, o.size().y * s.y / 2 - inset.y * s.y};
  return {at.x - half.x, at.y - half.y, at.x + half.x, at.y + half.y};
}

// Where the renderer puts a text's block on the table, at `designToPixel` pixels per unit.
Rect DrawnRect(desktop::FontLibrary& fonts, const GameObject& o, float designToPixel) {
  const Text* text = o.GetComponent<Text>();
  const Vec3 s = o.lossyScale();
  const desktop::TextRaster raster =
      desktop::RasterFor(fonts, text->text, text->fontSize, text->bold, o.size().x,
                         designToPixel * s.y, text->minCapHeight, text->fitWidth);
  const Vec2 block = desktop::DrawnBlock(fonts, text->text, text->bold, o.size().x, raster);
  const Vec3 at = o.position();
  float cx = at.x;
  if (text->alignment == Text::Align::Left)
    cx = at.x - o.size().x * s.x / 2 + block.x * s.x / 2;
  else if (text->alignment == Text::Align::Right)
    cx = at.x + o.size().x * s.x / 2 - block.x * s.x / 2;
  return {cx - block.x * s.x / 2, at.y - block.y * s.y / 2, cx + block.x * s.x / 2,
          at.y + block.y * s.y / 2};
}

// Where its letters' ink lands on the table (one line).
Rect InkRect(desktop::FontLibrary& fonts, const GameObject& o, float designToPixel) {
  const Text* text = o.GetComponent<Text>();
  const Vec3 s = o.lossyScale();
  const desktop::TextRaster raster =
      desktop::RasterFor(fonts, text->text, text->fontSize, text->bold, o.size().x,
                         designToPixel * s.y, text->minCapHeight, text->fitWidth);
  const desktop::InkExtent ink = desktop::LineInk(fonts, text->text, text->bold, raster);
  const Rect block = DrawnRect(fonts, o, designToPixel);
  const float cx = (block.x0 + block.x1) / 2;
  const float cy = o.position().y;
  return {cx + ink.left * s.x, cy + ink.bottom * s.y, cx + ink.right * s.x, cy + ink.top * s.y};
}

struct Window {
  int w;
  int h;
};
constexpr Window kWindows[] = {{1280, 720}, {540, 960},   {320, 480},
                               {740, 360},  {1920, 1080}, {1024, 768}};

void LoadTable(GameTable& table, Window window, const char* mode) {
  table.world.store().SetInt("App Session", 3);
  table.world.store().SetString("Game Type", mode);
  table.world.engine().SetViewSize(desktop::ComputeLetterbox(window.w, window.h).view);
  table.Load(3);
  table.world.RunFor(3);
}

float Scale(Window window) {
  return desktop::ComputeLetterbox(window.w, window.h).scale;
}

Text* TextAt(GameTable& table, const std::string& path) {
  GameObject* o = table.world.Find(path);
  return o != nullptr ? o->GetComponent<Text>() : nullptr;
}

TEST(TextFit, TheLastTrickLabelStaysOnItsPill) {
  desktop::FontLibrary fonts;
  ASSERT_TRUE(fonts.Ready());
  for (const Window window : kWindows) {
    SCOPED_TRACE(testing::Message() << window.w << "x" << window.h);
    GameTable table;
    LoadTable(table, window, "team");
    const GameObject* pill = table.world.Find("Table/LastTrickButton");
    const GameObject* label = table.world.Find("Table/LastTrickButton/Txt");
    ASSERT_TRUE(pill != nullptr && label != nullptr);
    // Clear of the pill's rounded ends and of its rim.
    const float h = pill->size().y;
    const Rect drawn = InkRect(fonts, *label, Scale(window));
    EXPECT_TRUE(drawn.Inside(RectOf(*pill, {h * 0.3f, h * 0.08f})))
        << drawn << " on " << RectOf(*pill);
  }
}

// The score box's dark field, inside its coloured rim (the box's painter: a rim of 5.5 % of
// the picture's height on a 370 x 150 picture with a margin of 8 and 5 / 11 pixels).
Rect FieldOf(const GameObject& box) {
  const Vec2 size = box.size();
  const float sx = size.x / 370;
  const float sy = size.y / 150;
  const float rim = 150 * 0.055f;
  Rect r = RectOf(box);
  const Vec3 s = box.lossyScale();
  r.x0 += (8 + rim) * sx * s.x;
  r.x1 -= (8 + rim) * sx * s.x;
  r.y1 -= (5 + rim) * sy * s.y;
  r.y0 += (11 + rim) * sy * s.y;
  return r;
}

TEST(TextFit, EveryScoreTextStaysInItsBoxsFieldAndApartFromTheOthers) {
  desktop::FontLibrary fonts;
  ASSERT_TRUE(fonts.Ready());
  for (const Window window : kWindows) {
    SCOPED_TRACE(testing::Message() << window.w << "x" << window.h);
    GameTable table;
    LoadTable(table, window, "team");
    for (const char* team : {"TeamA", "TeamB"}) {
      SCOPED_TRACE(team);
      const std::string box = std::string("Table/Scoreboard/TeamBoard/") + team;
      // The widest figures a match shows.
      TextAt(table, box + "/ScoreTxt")->text = "-188";
      TextAt(table, box + "/BidTxt")->text = "13";
      TextAt(table, box + "/PointTxt")->text = "13";
      const Rect field = FieldOf(*table.world.Find(box));
      std::vector<std::pair<std::string, Rect>> drawn;
      for (const char* part : {"ScoreTxt", "BidTxt", "PointTxt", "BidLabel", "PointLabel"}) {
        drawn.emplace_back(part,
                           InkRect(fonts, *table.world.Find(box + "/" + part), Scale(window)));
        EXPECT_TRUE(drawn.back().second.Inside(field))
            << part << " " << drawn.back().second << " in " << field;
      }
      for (std::size_t i = 0; i < drawn.size(); ++i) {
        for (std::size_t j = i + 1; j < drawn.size(); ++j)
          EXPECT_FALSE(drawn[i].second.Meets(drawn[j].second, 1 / Scale(window)))
              << drawn[i].first << " " << drawn[i].second << " meets " << drawn[j].first << " "
              << drawn[j].second;
      }
    }
  }
}

// The panel's frame: the painter's glossy panel inside its 250 x 262 picture (12 px in at
// the sides, 8 at the top, 16 at the bottom).
Rect FrameOf(const GameObject& panel) {
  const float sx = panel.size().x / 250;
  const float sy = panel.size().y / 262;
  Rect r = RectOf(panel);
  r.x0 += 12 * sx;
  r.x1 -= 12 * sx;
  r.y1 -= 8 * sy;
  r.y0 += 16 * sy;
  return r;
}

TEST(TextFit, SeatNamesSitInTheirPanelsBelowTheAvatar) {
  desktop::FontLibrary fonts;
  ASSERT_TRUE(fonts.Ready());
  for (const Window window : kWindows) {
    SCOPED_TRACE(testing::Message() << window.w << "x" << window.h);
    GameTable table;
    LoadTable(table, window, "team");
    for (const char* seat : {"SeatA", "SeatB", "SeatC", "SeatD"}) {
      SCOPED_TRACE(seat);
      const std::string at = std::string("Table/") + seat;
      // The longest name the player may give (16 characters).
      if (std::string(seat) == "SeatA")
        TextAt(table, at + "/SeatName")->text = "WWWWWWWWWWWWWWWW";
      const Rect name = InkRect(fonts, *table.world.Find(at + "/SeatName"), Scale(window));
      const Rect frame = FrameOf(*table.world.Find(at + "/PlayerTeam"));
      const Rect avatar = RectOf(*table.world.Find(at + "/PlayerAvatar"));
      EXPECT_TRUE(name.Inside(frame)) << name << " in " << frame;
      EXPECT_FALSE(name.Meets(avatar)) << name << " meets " << avatar;
    }
  }
}

}  // namespace

#endif  // SPADES_HAVE_DESKTOP

#if SPADES_HAVE_DESKTOP && SPADES_HAVE_ART

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/widgets.h"
#include "tests/desktop/painted_frame.h"
#include "tests/match/table_fixture.h"

namespace {

using Rgb = PaintedFrame::Rgb;

// The colours the scoreboard gives its texts: white, and the red of a negative total, the
// gold of a bid and the green of a bid reached.
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kNegative{255, 84, 91};
constexpr Rgb kBidGold{255, 193, 59};
constexpr Rgb kReached{44, 255, 104};
constexpr double kMinimumContrast = 4.5;

struct ScoreText {
  std::string path;
  std::vector<Rgb> colours;
};

// The table at rest after the deal, in the stored mode.
void LoadTable(GameTable& table, const char* mode) {
  table.world.store().SetInt("App Session", 3);  // past the first run, which writes "team"
  table.world.store().SetString("Game Type", mode);
  table.Load(3);
  table.world.RunFor(2.5);
  // The bid popup's shade would dim the whole table; the scoreboard is read without it.
  if (GameObject* popup = table.world.Find("BiddingPopup"))
    popup->SetActive(false);
}

// The worst contrast between `colour` and the box painted under the text's rectangle, with
// every score text hidden so only the box shows there.
double WorstContrast(const PaintedFrame& frame, const GameObject& text, Rgb colour) {
  const PaintedFrame::Rect r = frame.RectOf(text);
  double worst = 100;
  for (int y = r.y0; y < r.y1; ++y) {
    for (int x = r.x0; x < r.x1; ++x)
      worst = std::min(worst, PaintedFrame::Contrast(frame.At(x, y), colour));
  }
  return worst;
}

void ExpectReadable(GameTable& table, const std::vector<ScoreText>& texts) {
  std::vector<GameObject*> objects;
  for (const ScoreText& t : texts) {
    GameObject* object = table.world.Find(t.path);
    ASSERT_NE(object, nullptr) << t.path;
    ASSERT_TRUE(object->ActiveInHierarchy()) << t.path;
    objects.push_back(object);
  }
  for (GameObject* object : objects)
    object->SetActive(false);
  const PaintedFrame frame(table.world.engine());
  ASSERT_TRUE(frame.Valid());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (const Rgb colour : texts[i].colours) {
      SCOPED_TRACE(texts[i].path + " in " + std::to_string(colour.r) + "," +
                   std::to_string(colour.g) + "," + std::to_string(colour.b));
      EXPECT_GE(WorstContrast(frame, *objects[i], colour), kMinimumContrast);
    }
  }
  for (GameObject* object : objects)
    object->SetActive(true);

  // And the texts are painted there: their rectangles hold pixels of the text's colour.
  const PaintedFrame shown(table.world.engine());
  ASSERT_TRUE(shown.Valid());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const Color c = objects[i]->GetComponent<Text>()->color;
    const Rgb colour{static_cast<int>(c.r * 255), static_cast<int>(c.g * 255),
                     static_cast<int>(c.b * 255)};
    const PaintedFrame::Rect r = shown.RectOf(*objects[i]);
    int inked = 0;
    for (int y = r.y0; y < r.y1; ++y) {
      for (int x = r.x0; x < r.x1; ++x)
        inked += PaintedFrame::Distance(shown.At(x, y), colour) < 60 ? 1 : 0;
    }
    EXPECT_GT(inked, 20) << texts[i].path;
  }
}

}  // namespace

TEST(ScoreboardPaint, EveryTeamScoreTextIsReadableOnItsBox) {
  GameTable table;
  LoadTable(table, "team");
  std::vector<ScoreText> texts;
  for (const char* team : {"TeamA", "TeamB"}) {
    const std::string box = std::string("Table/Scoreboard/TeamBoard/") + team + "/";
    texts.push_back({box + "ScoreTxt", {kWhite, kNegative}});
    texts.push_back({box + "BidTxt", {kWhite, kBidGold}});
    texts.push_back({box + "PointTxt", {kWhite, kReached}});
  }
  ExpectReadable(table, texts);
}

TEST(ScoreboardPaint, EverySoloScoreTextIsReadableOnItsBox) {
  GameTable table;
  LoadTable(table, "solo");
  std::vector<ScoreText> texts;
  for (const char* seat : {"SoloA", "SoloB", "SoloC", "SoloD"})
    texts.push_back({std::string("Table/Scoreboard/") + seat + "/Txt", {kWhite, kNegative}});
  ExpectReadable(table, texts);
}

#endif

#if SPADES_HAVE_DESKTOP && SPADES_HAVE_ART

#include "scenes/scene_building.h"

// The solo boxes sit side by side in the top bar's space between its controls (the slots of
// the settings buttons included), centred in it, and each is painted in full.
TEST(ScoreboardPaint, SoloBoxesAreCentredBetweenTheControls) {
  GameTable table;
  LoadTable(table, "solo");
  const PaintedFrame frame(table.world.engine());
  ASSERT_TRUE(frame.Valid());
  namespace sb = scene_building;
  // The controls' inner edges, in pixels of the 540-wide frame (half a design unit each).
  const double leftEdge = (sb::kInMatchSettingsSlot.x + sb::kTopBarSmallButtonSize.x / 2) / 2 + 270;
  const double rightEdge = (sb::kGoalsSlot.x - sb::kTopBarButtonSize.x / 2) / 2 + 270;
  for (const char* control : {"Table/NewGameButton", "Table/GoalsButton", "Table/StatisticsButton"})
    ASSERT_NE(table.world.Find(control), nullptr) << control;
  const PaintedFrame::Rect goals = frame.RectOf(*table.world.Find("Table/GoalsButton"));
  EXPECT_GE(goals.x0, rightEdge - 1);

  int first = 540;
  int last = 0;
  for (const char* seat : {"SoloA", "SoloB", "SoloC", "SoloD"}) {
    SCOPED_TRACE(seat);
    GameObject* box = table.world.Find(std::string("Table/Scoreboard/") + seat);
    ASSERT_NE(box, nullptr);
    const PaintedFrame::Rect r = frame.RectOf(*box);
    first = std::min(first, r.x0);
    last = std::max(last, r.x1);
    EXPECT_GT(r.x0, leftEdge);
    EXPECT_LT(r.x1, rightEdge);
    // The box's own field shows at its left and right ends: no control covers it.
    const int y = (r.y0 + r.y1) / 2;
    for (const int x : {r.x0 + 8, r.x1 - 8})
      EXPECT_LT(PaintedFrame::Luminance(frame.At(x, y)), 0.05) << x;
  }
  EXPECT_NEAR(first - leftEdge, rightEdge - last, 3.0);
}

#endif

#if SPADES_HAVE_DESKTOP && SPADES_HAVE_ART

#include <gtest/gtest.h>

#include <string>

#include "engine/widgets.h"
#include "tests/desktop/painted_frame.h"
#include "tests/match/settings_fixture.h"

namespace {

// The pixels a field's text paints: the frame with it against the frame with none.
PaintedFrame::Rect TextInk(const Engine& engine, InputField& field, const std::string& text,
                           const PaintedFrame::Rect& area) {
  field.text = text;
  const PaintedFrame shown(engine);
  field.text.clear();
  const std::string placeholder = field.placeholder;
  field.placeholder.clear();
  const PaintedFrame hidden(engine);
  field.placeholder = placeholder;
  field.text = text;
  PaintedFrame::Rect ink{10000, 10000, -1, -1};
  for (int y = area.y0; y < area.y1; ++y) {
    for (int x = area.x0; x < area.x1; ++x) {
      if (PaintedFrame::Distance(shown.At(x, y), hidden.At(x, y)) > 60) {
        ink.x0 = std::min(ink.x0, x);
        ink.y0 = std::min(ink.y0, y);
        ink.x1 = std::max(ink.x1, x + 1);
        ink.y1 = std::max(ink.y1, y + 1);
      }
    }
  }
  return ink;
}

}  // namespace

// The widest sixteen characters a name may have stay on one line inside the field.
TEST(NameFieldPaint, ALongNameStaysOnOneLineInsideItsBox) {
  SettingsTable table;
  table.Load(3);
  table.world.RunFor(2.5);
  if (GameObject* popup = table.world.Find("BiddingPopup"))
    popup->SetActive(false);
  table.Open();
  GameObject* object = table.world.Find(SettingsTable::Row("playerName/NameInput"));
  ASSERT_NE(object, nullptr);
  auto* field = object->GetComponent<InputField>();
  const PaintedFrame probe(table.world.engine());
  ASSERT_TRUE(probe.Valid());
  const PaintedFrame::Rect box = probe.RectOf(*object);
  const int rowHeight = box.y1 - box.y0;
  // Around the field: a row above and below, the whole popup's width.
  const PaintedFrame::Rect around{0, std::max(0, box.y0 - rowHeight), probe.Width(),
                                  std::min(probe.Height(), box.y1 + rowHeight)};
  for (const std::string name : {"WWWWWWWWWWWWWWWW", "Marguerite AnneL", "Bo"}) {
    SCOPED_TRACE(name);
    const PaintedFrame::Rect ink = TextInk(table.world.engine(), *field, name, around);
    ASSERT_GE(ink.x1, ink.x0) << "the name paints nothing";
    EXPECT_GE(ink.x0, box.x0);
    EXPECT_LE(ink.x1, box.x1) << "the name runs past the field's right edge";
    EXPECT_GE(ink.y0, box.y0) << "the name spills above the field (a second line)";
    EXPECT_LE(ink.y1, box.y1) << "the name spills below the field";
  }
  // Short names keep the field's own size: the shrinking is only for what would not fit.
  const PaintedFrame::Rect shortInk = TextInk(table.world.engine(), *field, "Bo", around);
  const PaintedFrame::Rect wideInk =
      TextInk(table.world.engine(), *field, "WWWWWWWWWWWWWWWW", around);
  EXPECT_GT(shortInk.y1 - shortInk.y0, (wideInk.y1 - wideInk.y0) * 11 / 10);
}

#endif  // SPADES_HAVE_DESKTOP && SPADES_HAVE_ART

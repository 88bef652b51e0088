/*
 * Draws each symbol as a cairo path whose coordinates are fractions of the size `s` around (cx,
 * cy), so the same numbers serve at any scale. The usual route is to build a path, then pass it to
 * the local Stroke or Fill, which set the colour and use the path up. Cairo's y axis points down,
 * so growing angles turn clockwise on screen and -pi/2 is the top. Line width, cap and join stay
 * changed on the context afterwards; glyphs that move, mirror or rotate the axes wrap that work in
 * save and restore.
 */
#include "desktop/art/glyphs.h"

#include <cmath>

#include "desktop/art/palette.h"
#include "desktop/art/suit_shapes.h"

namespace art::glyph {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Stroking clears the current path, so a shape that needs both a fill and a line has to use
// cairo's preserve calls instead. Round caps reach half of `width` past each open end.
void Stroke(cairo_t* cr, Rgb c, double width) {
  SetColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Works with whatever fill rule is current; shapes with a hole switch to even-odd before the call
// and back to winding after it.
void Fill(cairo_t* cr, Rgb c) {
  SetColor(cr, c);
  cairo_fill(cr);
}

// An arrow head at (x, y) pointing along angle `a`.
void Head(cairo_t* cr, double x, double y, double a, double size) {
  // Only adds the path; the caller fills it. The tip lies `size` ahead of (x, y) and the back
  // corners lie 0.8 * size away, 2.3 radians (about 132 degrees) either side of `a`. With size 10
  // and a = 0, the tip is at x + 10 and the back edge near x - 5.3.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x + size * std::cos(a), y + size * std::sin(a));
  cairo_line_to(cr, x + size * 0.8 * std::cos(a + 2.3), y + size * 0.8 * std::sin(a + 2.3));
  cairo_line_to(cr, x + size * 0.8 * std::cos(a - 2.3), y + size * 0.8 * std::sin(a - 2.3));
  cairo_close_path(cr);
}
}  // namespace

void Gear(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  constexpr int kTeeth = 8;
  const double outer = s * 0.46;
  const double inner = s * 0.36;
  cairo_new_path(cr);
  // Four points per tooth, 32 in all, 11.25 degrees apart. Points 0 and 1 of each group sit on the
  // outer radius, 2 and 3 on the inner one, which gives flat tops, flat valleys and sloping
  // flanks.
  for (int i = 0; i < kTeeth * 4; ++i) {
    const double a = i * 2 * kPi / (kTeeth * 4);
    const double r = (i % 4 == 0 || i % 4 == 1) ? outer : inner;
    const double x = cx + r * std::cos(a);
    const double y = cy + r * std::sin(a);
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_close_path(cr);
  // Without a new sub-path cairo would join the outline to the start of the hole's arc with a
  // line.
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, cx, cy, s * 0.15, 2 * kPi, 0);
  cairo_close_path(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  Fill(cr, c);
  // The fill rule outlives the fill, so it goes back to winding; under even-odd, later glyphs with
  // overlapping parts would show gaps.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Speaker(cairo_t* cr, double cx, double cy, double s, Rgb c, bool on) {
  const double x = cx - s * 0.3;
  Polygon(cr,
          {x - s * 0.12, cy - s * 0.12, x + s * 0.04, cy - s * 0.12, x + s * 0.24, cy - s * 0.3,
           x + s * 0.24, cy + s * 0.3, x + s * 0.04, cy + s * 0.12, x - s * 0.12, cy + s * 0.12});
  Fill(cr, c);
  if (on) {
    for (int i = 1; i <= 2; ++i) {
      cairo_new_path(cr);
      // The waves have radii 0.28s and 0.42s and span 0.8 radians, about 46 degrees, above and
      // below the axis.
      cairo_arc(cr, x + s * 0.2, cy, s * (0.14 + 0.14 * i), -0.8, 0.8);
      Stroke(cr, c, s * 0.07);
    }
  } else {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + s * 0.12, cy - s * 0.14);
    cairo_line_to(cr, cx + s * 0.4, cy + s * 0.14);
    cairo_move_to(cr, cx + s * 0.4, cy - s * 0.14);
    cairo_line_to(cr, cx + s * 0.12, cy + s * 0.14);
    Stroke(cr, c, s * 0.08);
  }
}

void Phone(cairo_t* cr, double cx, double cy, double s, Rgb c, bool vibrating) {
  cairo_new_path(cr);
  RoundedRect(cr, cx - s * 0.17, cy - s * 0.3, s * 0.34, s * 0.6, s * 0.07);
  Stroke(cr, c, s * 0.07);
  Circle(cr, cx, cy + s * 0.2, s * 0.035);
  Fill(cr, c);
  if (vibrating) {
    // `side` is -1, then 1, so one set of offsets gives the left zigzag and its mirror image on
    // the right.
    for (int side = -1; side <= 1; side += 2) {
      cairo_new_path(cr);
      const double x = cx + side * s * 0.3;
      cairo_move_to(cr, x, cy - s * 0.18);
      cairo_line_to(cr, x + side * s * 0.06, cy - s * 0.09);
      cairo_line_to(cr, x, cy);
      cairo_line_to(cr, x + side * s * 0.06, cy + s * 0.09);
      cairo_line_to(cr, x, cy + s * 0.18);
      Stroke(cr, c, s * 0.05);
    }
  } else {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.34, cy - s * 0.34);
    cairo_line_to(cr, cx + s * 0.34, cy + s * 0.34);
    Stroke(cr, c, s * 0.07);
  }
}

// The head ends at cy and the shoulders begin at cy + 0.04s, so a thin gap separates them although
// one fill paints both.
void Person(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  Circle(cr, cx, cy - s * 0.17, s * 0.17);
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx - s * 0.32, cy + s * 0.4);
  cairo_curve_to(cr, cx - s * 0.32, cy + s * 0.06, cx - s * 0.16, cy + s * 0.04, cx, cy + s * 0.04);
  cairo_curve_to(cr, cx + s * 0.16, cy + s * 0.04, cx + s * 0.32, cy + s * 0.06, cx + s * 0.32,
                 cy + s * 0.4);
  cairo_close_path(cr);
  Fill(cr, c);
}

// The darker figure is painted first, so the front one overlaps it. At 0.82 of the size, the
// shifted shoulders reach about 0.44s to either side and stay within the square.
void Pair(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  Person(cr, cx - s * 0.18, cy + s * 0.02, s * 0.82, Darker(c, 0.15));
  Person(cr, cx + s * 0.18, cy + s * 0.06, s * 0.82, c);
}

void TurnArrow(cairo_t* cr, double cx, double cy, double s, Rgb c, bool clockwise) {
  const double r = s * 0.3;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Mirroring x after the translate flips the drawing about its own centre, so one set of angles
  // serves both directions.
  if (!clockwise)
    cairo_scale(cr, -1, 1);
  cairo_new_path(cr);
  // Runs from -63 to 243 degrees, leaving a 54 degree gap centred on the top.
  cairo_arc(cr, 0, 0, r, -kPi * 0.35, kPi * 1.35);
  Stroke(cr, c, s * 0.09);
  const double a = -kPi * 0.35;
  Head(cr, r * std::cos(a), r * std::sin(a), a + kPi / 2, s * 0.16);
  Fill(cr, c);
  cairo_restore(cr);
}

void Check(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.3, cy + s * 0.02);
  cairo_line_to(cr, cx - s * 0.08, cy + s * 0.24);
  cairo_line_to(cr, cx + s * 0.32, cy - s * 0.22);
  Stroke(cr, c, s * 0.14);
}

void Cross(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.24, cy - s * 0.24);
  cairo_line_to(cr, cx + s * 0.24, cy + s * 0.24);
  cairo_move_to(cr, cx + s * 0.24, cy - s * 0.24);
  cairo_line_to(cr, cx - s * 0.24, cy + s * 0.24);
  Stroke(cr, c, s * 0.14);
}

void Star(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  cairo_new_path(cr);
  StarPath(cr, cx, cy + s * 0.03, s * 0.48, s * 0.22, 5);
  SetColor(cr, c);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, s * 0.06);
  // Keeps the path so that the stroke can follow the same outline; its round joins soften the
  // points and add 0.03s all round.
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
}

void Trophy(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  cairo_new_path(cr);
  // Cup.
  cairo_move_to(cr, cx - s * 0.26, cy - s * 0.38);
  cairo_line_to(cr, cx + s * 0.26, cy - s * 0.38);
  cairo_curve_to(cr, cx + s * 0.26, cy - s * 0.02, cx + s * 0.12, cy + s * 0.08, cx, cy + s * 0.08);
  cairo_curve_to(cr, cx - s * 0.12, cy + s * 0.08, cx - s * 0.26, cy - s * 0.02, cx - s * 0.26,
                 cy - s * 0.38);
  cairo_close_path(cr);
  // Stem and foot.
  cairo_rectangle(cr, cx - s * 0.05, cy + s * 0.06, s * 0.1, s * 0.18);
  RoundedRect(cr, cx - s * 0.2, cy + s * 0.24, s * 0.4, s * 0.13, s * 0.03);
  // The stem starts 0.02s inside the cup so that no seam shows. Both run clockwise, so the winding
  // rule keeps their overlap solid.
  Fill(cr, c);
  // Handles.
  cairo_new_path(cr);
  cairo_arc(cr, cx + s * 0.26, cy - s * 0.22, s * 0.11, -kPi / 2, kPi / 2);
  // Keeps the two handles apart; otherwise a line would run across the cup from the end of one arc
  // to the start of the other.
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx - s * 0.26, cy - s * 0.22, s * 0.11, kPi / 2, 3 * kPi / 2);
  Stroke(cr, c, s * 0.06);
}

void Lock(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  cairo_new_path(cr);
  // Half a turn over the top, from left to right. The right leg continues from the arc's end,
  // while the left leg needs its own move.
  cairo_arc(cr, cx, cy - s * 0.1, s * 0.18, kPi, 2 * kPi);
  cairo_line_to(cr, cx + s * 0.18, cy);
  cairo_move_to(cr, cx - s * 0.18, cy);
  cairo_line_to(cr, cx - s * 0.18, cy - s * 0.1);
  Stroke(cr, c, s * 0.08);
  // The body comes after the shackle because its top edge, at cy - 0.04s, has to cover the round
  // ends of the legs at cy.
  cairo_new_path(cr);
  RoundedRect(cr, cx - s * 0.3, cy - s * 0.04, s * 0.6, s * 0.42, s * 0.07);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, cx, cy + s * 0.13, s * 0.06, 2 * kPi, 0);
  cairo_close_path(cr);
  // Even-odd leaves the keyhole circle unpainted, so whatever lies behind the glyph shows through
  // it.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  Fill(cr, c);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void Crown(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  Polygon(cr, {cx - s * 0.4, cy + s * 0.26, cx - s * 0.44, cy - s * 0.2, cx - s * 0.2, cy, cx,
               cy - s * 0.32, cx + s * 0.2, cy, cx + s * 0.44, cy - s * 0.2, cx + s * 0.4,
               cy + s * 0.26});
  Fill(cr, c);
  for (double fx : {-0.44, 0.0, 0.44}) {
    // Each ball is centred 0.04s above its point of the crown: the middle point is at -0.32s, the
    // outer ones at -0.2s.
    Circle(cr, cx + fx * s, cy + (fx == 0 ? -0.36 : -0.24) * s, s * 0.06);
  }
  Fill(cr, c);
  RoundedRect(cr, cx - s * 0.4, cy + s * 0.3, s * 0.8, s * 0.1, s * 0.03);
  Fill(cr, c);
}

void Chart(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  const double heights[] = {0.3, 0.5, 0.72};
  for (int i = 0; i < 3; ++i) {
    const double h = heights[i] * s;
    // The bars share a base line at cy + 0.36s, so the top is the base less the height. With s =
    // 100 the tops are at cy + 6, cy - 14 and cy - 36, and the left edges at cx - 36, cx - 10 and
    // cx + 16.
    RoundedRect(cr, cx - s * 0.36 + i * s * 0.26, cy + s * 0.36 - h, s * 0.2, h, s * 0.04);
  }
  Fill(cr, c);
}

void Plus(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.28, cy);
  cairo_line_to(cr, cx + s * 0.28, cy);
  cairo_move_to(cr, cx, cy - s * 0.28);
  cairo_line_to(cr, cx, cy + s * 0.28);
  Stroke(cr, c, s * 0.15);
}

void Question(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  cairo_new_path(cr);
  // The hook sweeps from 189 degrees over the top to 63 degrees, and the curve below carries on
  // from that end down into the stem.
  cairo_arc(cr, cx, cy - s * 0.14, s * 0.17, kPi * 1.05, kPi * 2.35);
  cairo_curve_to(cr, cx + s * 0.02, cy + s * 0.02, cx, cy + s * 0.04, cx, cy + s * 0.12);
  Stroke(cr, c, s * 0.11);
  Circle(cr, cx, cy + s * 0.32, s * 0.07);
  Fill(cr, c);
}

void Bulb(cairo_t* cr, double cx, double cy, double s, Rgb c, bool lit) {
  if (lit) {
    for (int i = 0; i < 7; ++i) {
      // Seven rays, 30 degrees apart from 180 to 360, which is the upper half because y points
      // down.
      const double a = kPi + i * kPi / 6;
      cairo_new_path(cr);
      cairo_move_to(cr, cx + s * 0.34 * std::cos(a), cy - s * 0.1 + s * 0.34 * std::sin(a));
      cairo_line_to(cr, cx + s * 0.45 * std::cos(a), cy - s * 0.1 + s * 0.45 * std::sin(a));
      Stroke(cr, c, s * 0.05);
    }
  }
  cairo_new_path(cr);
  // The arc leaves 108 degrees open at the bottom, where the two lines and the close form the
  // tapering neck.
  cairo_arc(cr, cx, cy - s * 0.1, s * 0.22, kPi * 0.8, kPi * 2.2);
  cairo_line_to(cr, cx + s * 0.1, cy + s * 0.18);
  cairo_line_to(cr, cx - s * 0.1, cy + s * 0.18);
  cairo_close_path(cr);
  if (lit) {
    Fill(cr, c);
  } else {
    Stroke(cr, c, s * 0.06);
  }
  RoundedRect(cr, cx - s * 0.11, cy + s * 0.22, s * 0.22, s * 0.06, s * 0.02);
  RoundedRect(cr, cx - s * 0.08, cy + s * 0.31, s * 0.16, s * 0.06, s * 0.02);
  Fill(cr, c);
}

void Target(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    Circle(cr, cx, cy, s * (0.4 - i * 0.13));
    Stroke(cr, c, s * 0.06);
  }
  Circle(cr, cx, cy, s * 0.06);
  Fill(cr, c);
}

void Flame(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  cairo_new_path(cr);
  // Starts at the tip and goes down the right side, round the base and up the left, where the last
  // two curves make a smaller second tongue.
  cairo_move_to(cr, cx, cy - s * 0.44);
  cairo_curve_to(cr, cx + s * 0.1, cy - s * 0.2, cx + s * 0.34, cy - s * 0.06, cx + s * 0.3,
                 cy + s * 0.16);
  cairo_curve_to(cr, cx + s * 0.26, cy + s * 0.38, cx + s * 0.1, cy + s * 0.44, cx, cy + s * 0.44);
  cairo_curve_to(cr, cx - s * 0.16, cy + s * 0.44, cx - s * 0.3, cy + s * 0.32, cx - s * 0.3,
                 cy + s * 0.14);
  cairo_curve_to(cr, cx - s * 0.3, cy - s * 0.04, cx - s * 0.16, cy - s * 0.08, cx - s * 0.12,
                 cy - s * 0.22);
  cairo_curve_to(cr, cx - s * 0.04, cy - s * 0.12, cx - s * 0.02, cy - s * 0.3, cx, cy - s * 0.44);
  cairo_close_path(cr);
  Fill(cr, c);
}

void Leaf(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.32, cy + s * 0.32);
  cairo_curve_to(cr, cx - s * 0.36, cy - s * 0.2, cx, cy - s * 0.38, cx + s * 0.38, cy - s * 0.38);
  cairo_curve_to(cr, cx + s * 0.38, cy, cx + s * 0.16, cy + s * 0.36, cx - s * 0.32, cy + s * 0.32);
  cairo_close_path(cr);
  Fill(cr, c);
  cairo_new_path(cr);
  // The vein starts outside the leaf's lower left corner, so its first part reads as the stalk. It
  // needs a darker shade to show on the filled body.
  cairo_move_to(cr, cx - s * 0.38, cy + s * 0.4);
  cairo_curve_to(cr, cx - s * 0.1, cy + s * 0.04, cx + s * 0.1, cy - s * 0.1, cx + s * 0.24,
                 cy - s * 0.24);
  Stroke(cr, Darker(c, 0.35), s * 0.04);
}

void Flag(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - s * 0.26, cy + s * 0.42);
  cairo_line_to(cr, cx - s * 0.26, cy - s * 0.38);
  Stroke(cr, c, s * 0.07);
  cairo_new_path(cr);
  // The cloth begins 0.015s inside the pole's right edge, so no gap shows between them.
  cairo_move_to(cr, cx - s * 0.24, cy - s * 0.38);
  cairo_curve_to(cr, cx, cy - s * 0.46, cx + s * 0.1, cy - s * 0.28, cx + s * 0.34, cy - s * 0.34);
  cairo_line_to(cr, cx + s * 0.34, cy + s * 0.02);
  cairo_curve_to(cr, cx + s * 0.1, cy + s * 0.08, cx, cy - s * 0.1, cx - s * 0.24, cy - s * 0.02);
  cairo_close_path(cr);
  Fill(cr, c);
}

void Pencil(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The pencil is laid out along the x axis; the turn of -45 degrees points its tip to the upper
  // right. The 0.04s between body and tip stays open.
  cairo_rotate(cr, -kPi / 4);
  RoundedRect(cr, -s * 0.3, -s * 0.09, s * 0.5, s * 0.18, s * 0.03);
  Polygon(cr, {s * 0.24, -s * 0.09, s * 0.42, 0, s * 0.24, s * 0.09});
  Fill(cr, c);
  cairo_restore(cr);
}

void Reset(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, s * 0.28, -kPi * 0.1, kPi * 1.5);
  Stroke(cr, c, s * 0.09);
  // The arc ends at the top, where clockwise motion heads right, hence angle 0 for the head.
  Head(cr, cx, cy - s * 0.28, 0, s * 0.16);
  Fill(cr, c);
}

void Warning(cairo_t* cr, double cx, double cy, double s, Rgb c) {
  cairo_new_path(cr);
  Polygon(cr, {cx, cy - s * 0.4, cx + s * 0.44, cy + s * 0.36, cx - s * 0.44, cy + s * 0.36});
  SetColor(cr, c);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, s * 0.1);
  // The outline goes on first and keeps the path for the fill. Its round joins blunt the corners
  // and widen the triangle by 0.05s on each side.
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy - s * 0.14);
  cairo_line_to(cr, cx, cy + s * 0.1);
  Stroke(cr, palette::kInk, s * 0.09);
  Circle(cr, cx, cy + s * 0.24, s * 0.05);
  Fill(cr, palette::kInk);
}

void CardRows(cairo_t* cr, double cx, double cy, double s, Rgb c, int rows) {
  const double cw = s * 0.2;
  const double ch = s * (rows == 1 ? 0.46 : 0.3);
  for (int r = 0; r < rows; ++r) {
    // A single row is centred on cy with taller cards; two rows are centred 0.2s above and below
    // it. A third would be centred at cy + 0.6s, outside the square.
    const double y = rows == 1 ? cy : cy - s * 0.2 + r * s * 0.4;
    for (int i = 0; i < 4; ++i) {
      const double x = cx - s * 0.34 + i * s * 0.18;
      cairo_save(cr);
      cairo_translate(cr, x + cw / 2, y);
      // Tilts the four cards about their own centres by -0.18, -0.06, 0.06 and 0.18 radians, which
      // makes the fan.
      cairo_rotate(cr, (i - 1.5) * 0.12);
      RoundedRect(cr, -cw / 2, -ch / 2, cw, ch, s * 0.03);
      SetColor(cr, c);
      // Fill and edge are finished card by card, so each card covers the edge of its left
      // neighbour where they overlap by 0.02s.
      cairo_fill_preserve(cr);
      SetColor(cr, Darker(c, 0.45));
      cairo_set_line_width(cr, s * 0.02);
      cairo_stroke(cr);
      cairo_restore(cr);
    }
  }
}

void SortBars(cairo_t* cr, double cx, double cy, double s, Rgb c, bool highFirst) {
  for (int i = 0; i < 4; ++i) {
    // From top to bottom the lengths are 0.7, 0.55, 0.4 and 0.25 of s, or the same values
    // reversed. The arrow points down in both cases.
    const double len = s * (highFirst ? 0.7 - i * 0.15 : 0.25 + i * 0.15);
    RoundedRect(cr, cx - s * 0.38, cy - s * 0.34 + i * s * 0.19, len, s * 0.12, s * 0.04);
  }
  Fill(cr, c);
  cairo_new_path(cr);
  const double ax = cx + s * 0.3;
  cairo_move_to(cr, ax, cy - s * 0.3);
  cairo_line_to(cr, ax, cy + s * 0.26);
  Stroke(cr, c, s * 0.07);
  Head(cr, ax, cy + s * 0.3, kPi / 2, s * 0.13);
  Fill(cr, c);
}

void Toggle(cairo_t* cr, double cx, double cy, double s, Rgb on, bool isOn) {
  const double w = s * 0.84;
  const double h = s * 0.46;
  RoundedRect(cr, cx - w / 2, cy - h / 2, w, h, h / 2);
  SetColor(cr, isOn ? on : Hex(0x8A94A3));
  cairo_fill(cr);
  // The knob's centre sits half the height in from the pill's end. With s = 100 the pill is 84 by
  // 46, so the centre is 19 right or left of cx, and a radius of 18.4 leaves a rim of 4.6.
  const double kx = isOn ? cx + w / 2 - h / 2 : cx - w / 2 + h / 2;
  SoftShadowCircle(cr, kx, cy, h * 0.4, h * 0.08, 0.3, h * 0.04);
  Circle(cr, kx, cy, h * 0.4);
  Fill(cr, kWhite);
}

}  // namespace art::glyph

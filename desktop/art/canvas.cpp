/*
 * Turns colours, shapes and text into cairo calls. The path helpers only add outlines and the
 * source helpers only set a colour or gradient, so a caller combines them and then fills or
 * strokes; the shadow, glow, panel and text functions do that themselves. Text passes through
 * SelectFont, which reads the two file-level faces that UseFontFaces sets, so those should be set
 * before any text is drawn.
 */
#include "desktop/art/canvas.h"

#include <algorithm>
#include <cmath>

#include "desktop/art/typeface.h"

namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;
// Layers of a soft shadow; more look smoother but cost more fills.
constexpr int kShadowLayers = 10;
// The face every piece of text uses.
constexpr const char* kFontFamily = kTypeface;
// Borrowed pointers: UseFontFaces stores them without taking a reference. SelectFont checks each
// on its own, so if only one is set the other weight still goes through the lookup by name.
cairo_font_face_t* gRegularFace = nullptr;
cairo_font_face_t* gBoldFace = nullptr;
// Reference size used to measure the face's capital height once.
constexpr double kMeasureSize = 100;

void AddStops(cairo_pattern_t* p, std::initializer_list<Stop> stops) {
  for (const auto& s : stops) {
    cairo_pattern_add_color_stop_rgba(p, s.at, s.color.r, s.color.g, s.color.b, s.alpha);
  }
}
}  // namespace

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void SetColor(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void SetLinear(cairo_t* cr, double x0, double y0, double x1, double y1,
               std::initializer_list<Stop> stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  AddStops(p, stops);
  // cairo takes its own reference here, so the destroy below only drops ours. It also fixes the
  // gradient to the current transform, so any translate or scale has to come before this call.
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void SetRadial(cairo_t* cr, double cx, double cy, double r0, double r1,
               std::initializer_list<Stop> stops) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
  AddStops(p, stops);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void SetVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
  SetLinear(cr, 0, y0, 0, y1, {{0, top, alpha}, {1, bottom, alpha}});
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Too large a radius becomes half the shorter side: 30 on a 100 by 40 box gives 20, a pill. A
  // negative one, as from a radius less a wide rim, becomes 0. The new sub-path stops the first
  // arc from being joined to an earlier point.
  r = std::max(0.0, std::min(r, std::min(w, h) / 2));
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, std::max(0.0, r), 0, 2 * kPi);
  cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation) {
  cairo_new_sub_path(cr);
  // Outer and inner corners alternate, half a point apart: 5 points give 10 corners at steps of 36
  // degrees.
  for (int i = 0; i < points * 2; ++i) {
    const double r = (i % 2 == 0) ? outer : inner;
    const double a = rotation + i * kPi / points;
    const double x = cx + r * std::cos(a);
    const double y = cy + r * std::sin(a);
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_close_path(cr);
}

void Polygon(cairo_t* cr, std::initializer_list<double> xy) {
  cairo_new_sub_path(cr);
  const double* v = xy.begin();
  // The bound i + 1 drops an unpaired last value instead of reading past the list.
  for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
    if (i == 0) {
      cairo_move_to(cr, v[i], v[i + 1]);
    } else {
      cairo_line_to(cr, v[i], v[i + 1]);
    }
  }
  cairo_close_path(cr);
}

void SoftShadowRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r,
                           double spread, double alpha, double dy) {
  // Under the shape all ten layers overlap, while the outer edge gets just one. With alpha 0.35
  // each adds 0.035 and together they reach 1 - 0.965^10, about 0.30, so the darkest part stays a
  // little below alpha.
  for (int i = kShadowLayers; i >= 1; --i) {
    const double g = spread * i / kShadowLayers;
    RoundedRect(cr, x - g, y - g + dy, w + 2 * g, h + 2 * g, r + g);
    cairo_set_source_rgba(cr, 0, 0, 0, alpha / kShadowLayers);
    cairo_fill(cr);
  }
}

void SoftShadowCircle(cairo_t* cr, double cx, double cy, double r, double spread, double alpha,
                      double dy) {
  for (int i = kShadowLayers; i >= 1; --i) {
    Circle(cr, cx, cy + dy, r + spread * i / kShadowLayers);
    cairo_set_source_rgba(cr, 0, 0, 0, alpha / kShadowLayers);
    cairo_fill(cr);
  }
}

void Glow(cairo_t* cr, double cx, double cy, double r, double spread, Rgb c, double alpha) {
  const double outer = r + spread;
  // The middle stop keeps the colour even out to r: with r = 40 and spread = 10 the fade starts at
  // 0.8. The sum r + spread must be above 0, as it is the divisor.
  SetRadial(cr, cx, cy, 0, outer, {{0, c, alpha}, {std::max(0.0, r / outer), c, alpha}, {1, c, 0}});
  Circle(cr, cx, cy, outer);
  cairo_fill(cr);
}

void GlossyPanel(cairo_t* cr, double x, double y, double w, double h, double r,
                 const PanelLook& look) {
  if (look.shadow > 0) {
    SoftShadowRoundedRect(cr, x, y, w, h, r, look.shadow, 0.35, look.shadow * 0.4);
  }
  // Rim first, then the lip, then the body inset by the rim.
  RoundedRect(cr, x, y, w, h, r);
  SetVertical(cr, y, y + h, Lighter(look.rim, 0.25), Darker(look.rim, 0.2));
  cairo_fill(cr);
  const double rw = look.rimWidth;
  if (look.lip > 0) {
    RoundedRect(cr, x + rw, y + rw, w - 2 * rw, h - 2 * rw, r - rw);
    SetColor(cr, Darker(look.bottom, 0.35));
    cairo_fill(cr);
  }
  // The body is shorter than the lip's shape by look.lip, and the strip left uncovered is the lip.
  // For h = 124, rim 4 and lip 9 the body is 107 high. Taking rw off the radius keeps the rim even
  // around the corners.
  const double bodyH = h - 2 * rw - look.lip;
  RoundedRect(cr, x + rw, y + rw, w - 2 * rw, bodyH, r - rw);
  SetVertical(cr, y + rw, y + rw + bodyH, look.top, look.bottom);
  cairo_fill(cr);
  if (look.sheen > 0) {
    cairo_save(cr);
    RoundedRect(cr, x + rw, y + rw, w - 2 * rw, bodyH, r - rw);
    cairo_clip(cr);
    const double sh = bodyH * 0.5;
    RoundedRect(cr, x + rw + r * 0.25, y + rw + bodyH * 0.04, w - 2 * rw - r * 0.5, sh,
                std::max(0.0, r - rw));
    SetLinear(cr, 0, y + rw, 0, y + rw + sh,
              {{0, kWhite, look.sheen}, {1, kWhite, look.sheen * 0.1}});
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

void UseFontFaces(cairo_font_face_t* regular, cairo_font_face_t* bold) {
  gRegularFace = regular;
  gBoldFace = bold;
}

void SelectFont(cairo_t* cr, double size, bool bold) {
  if (cairo_font_face_t* face = bold ? gBoldFace : gRegularFace) {
    cairo_set_font_face(cr, face);
  } else {
    cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  }
  cairo_set_font_size(cr, size);
}

double FontSizeForCapHeight(cairo_t* cr, double capHeight) {
  // The font belongs to cairo's saved state, so measuring leaves the caller's choice alone. If "H"
  // measures 73 at size 100, capitals of 29.2 need size 40; the fallback ratio avoids dividing by
  // zero.
  cairo_save(cr);
  SelectFont(cr, kMeasureSize);
  cairo_text_extents_t e;
  cairo_text_extents(cr, "H", &e);
  cairo_restore(cr);
  const double ratio = e.height > 0 ? e.height / kMeasureSize : 0.73;
  return capHeight / ratio;
}

void CentredText(cairo_t* cr, const std::string& text, double cx, double cy, double capHeight,
                 const TextLook& look) {
  if (text.empty())
    return;
  const double size = FontSizeForCapHeight(cr, capHeight);
  cairo_save(cr);
  SelectFont(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  const double totalW = e.width + 2 * look.outline;
  double squeeze = 1;
  if (look.maxWidth > 0 && totalW > look.maxWidth)
    squeeze = look.maxWidth / totalW;
  // Moving the origin to the centre first makes the squeeze work evenly from both sides. A total
  // of 200 with maxWidth 150 scales x by 0.75, outline included.
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, squeeze, 1);
  // The bearings lead from the text origin to the ink box, so subtracting them centres the ink and
  // not the advance. Text with descenders therefore gets a higher baseline than plain capitals.
  const double x = -e.x_bearing - e.width / 2;
  const double y = -e.y_bearing - e.height / 2;
  if (look.shadowDy != 0) {
    cairo_move_to(cr, x, y + look.shadowDy);
    cairo_text_path(cr, text.c_str());
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35 * look.alpha);
    if (look.outline > 0) {
      cairo_set_line_width(cr, look.outline * 2);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
  }
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  // Half of a stroke falls inside the glyph, where the later fill covers it, so the width is
  // doubled to leave look.outline visible outside.
  if (look.outline > 0) {
    cairo_set_line_width(cr, look.outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, look.outlineColor, look.alpha);
    cairo_stroke_preserve(cr);
  }
  if (look.gradient) {
    SetLinear(cr, 0, -e.height / 2, 0, e.height / 2,
              {{0, look.fill, look.alpha}, {1, look.fillBottom, look.alpha}});
  } else {
    SetColor(cr, look.fill, look.alpha);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

// Unsigned overflow wraps by definition, and each step can be undone, so different inputs give
// different results. Zero maps to zero.
std::uint32_t HashMix(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

double Noise01(std::uint32_t seed) {
  // Uses the low 24 bits. Both 0 and 1 can come out, so a caller scaling this to an index must
  // allow for exactly 1.
  return (HashMix(seed) & 0xFFFFFF) / double(0xFFFFFF);
}

}  // namespace art

#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <string>

// The drawing kit every painter shares: colours, gradients, rounded shapes, soft shadows,
// glossy panels and centred text. Painters work in design units (the catalogue has already
// scaled the context), so every size here is in design units too.
namespace art {

struct Rgb {
  double r = 0;
  double g = 0;
  double b = 0;
};

constexpr Rgb Hex(std::uint32_t v) {
  return {static_cast<double>((v >> 16) & 0xFF) / 255.0,
          static_cast<double>((v >> 8) & 0xFF) / 255.0, static_cast<double>(v & 0xFF) / 255.0};
}

inline constexpr Rgb kWhite{1, 1, 1};
inline constexpr Rgb kBlack{0, 0, 0};

Rgb Mix(Rgb a, Rgb b, double t);
inline Rgb Lighter(Rgb c, double t) {
  return Mix(c, kWhite, t);
}
inline Rgb Darker(Rgb c, double t) {
  return Mix(c, kBlack, t);
}

void SetColor(cairo_t* cr, Rgb c, double alpha = 1);

struct Stop {
  double at;
  Rgb color;
  double alpha = 1;
};
// Sets a gradient as the source; the pattern's lifetime is handed to cairo.
void SetLinear(cairo_t* cr, double x0, double y0, double x1, double y1,
               std::initializer_list<Stop> stops);
void SetRadial(cairo_t* cr, double cx, double cy, double r0, double r1,
               std::initializer_list<Stop> stops);
// A top-to-bottom gradient between two colours, the commonest fill of the look.
void SetVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1);

// Paths (added to the current path; callers fill or stroke).
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Circle(cairo_t* cr, double cx, double cy, double r);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation = -1.5707963267948966);
// A closed path through the given points, x0, y0, x1, y1, ...
void Polygon(cairo_t* cr, std::initializer_list<double> xy);

// Soft shadows: the shape grown in steps and filled faintly, so the edge fades out like a
// blur without the cost of one.
void SoftShadowRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r,
                           double spread, double alpha, double dy);
void SoftShadowCircle(cairo_t* cr, double cx, double cy, double r, double spread, double alpha,
                      double dy);
// A glow: a radial fade from `alpha` at the shape to nothing `spread` further out.
void Glow(cairo_t* cr, double cx, double cy, double r, double spread, Rgb c, double alpha);

// The glossy rounded panel used by buttons, bubbles, boards and boxes: gradient body, a rim,
// a darker lip at the bottom and a soft sheen over the upper half.
struct PanelLook {
  Rgb top;
  Rgb bottom;
  Rgb rim;
  double rimWidth = 4;
  double lip = 0;  // height of the darker lip that makes a button look pressable
  double sheen = 0.22;
  double shadow = 0;  // spread of the soft drop shadow, 0 for none
};
void GlossyPanel(cairo_t* cr, double x, double y, double w, double h, double r,
                 const PanelLook& look);

// Text with the toy API in DejaVu Sans Bold, centred on its ink box.
struct TextLook {
  Rgb fill = kWhite;
  double alpha = 1;
  Rgb fillBottom = kWhite;  // used when `gradient` is set
  bool gradient = false;
  double outline = 0;  // stroke width around the glyphs, 0 for none
  Rgb outlineColor = kBlack;
  double shadowDy = 0;  // offset of a soft dark copy under the text, 0 for none
  double maxWidth = 0;  // squeeze horizontally to fit, 0 for no limit
};
void SelectFont(cairo_t* cr, double size, bool bold = true);
// The faces SelectFont uses instead of asking cairo for "DejaVu Sans" by name, for a build
// where cairo has no font lookup; they must outlive all painting. Null puts the lookup back.
void UseFontFaces(cairo_font_face_t* regular, cairo_font_face_t* bold);
// Draws `text` with its ink box centred on (cx, cy); `capHeight` is the height of a capital.
void CentredText(cairo_t* cr, const std::string& text, double cx, double cy, double capHeight,
                 const TextLook& look);
// The font size that gives capitals of the given height.
double FontSizeForCapHeight(cairo_t* cr, double capHeight);

// Simple deterministic noise, used for felt grain and scattered decorations.
std::uint32_t HashMix(std::uint32_t x);
double Noise01(std::uint32_t seed);

}  // namespace art

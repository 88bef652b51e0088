#include <cmath>
#include <string>

#include "desktop/art/canvas.h"
#include "desktop/art/painters.h"
#include "desktop/art/palette.h"
#include "desktop/art/panels.h"
#include "presentation/art_paths.h"

// Emotes: round faces with a separate overlay (tears, hearts, sparkles, steam) that the seat
// bubble fades in after the face pops, so each emote reads in two beats.
namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kFace = 160;
constexpr double kC = kFace / 2;
// With the centre at 80, a radius of 66 leaves 14 units on every side for the shadow and for the
// overlay parts that stick out past the face.
constexpr double kR = 66;
constexpr Rgb kYellowTop = Hex(0xFFE36E);
constexpr Rgb kYellowBottom = Hex(0xF7A928);
constexpr Rgb kAngryTop = Hex(0xFF9A6B);
constexpr Rgb kAngryBottom = Hex(0xE0412F);
constexpr Rgb kInk = Hex(0x5A3212);
constexpr Rgb kTear = Hex(0x5EC8FF);
constexpr Rgb kHeart = Hex(0xFF3D6A);

// Both PaintFace and PaintOverlay switch over these values without a default, so a new mood needs
// a case in each; otherwise it shows a bare disc and an empty overlay.
enum class Emote { Laugh, Cool, Love, Sad, Angry, Shocked };

// Adds an ellipse to the path by drawing a unit circle under a scaled matrix. The matrix is
// restored before the caller paints, so a stroke would keep an even width. Neither radius may be
// zero, since cairo rejects a scale that cannot be inverted.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
}

// Strokes whatever path the caller has built and thereby clears it. The round caps and joins stay
// set on the context afterwards.
void Line(cairo_t* cr, Rgb c, double width) {
  SetColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Starts at the lower tip, curves up the left lobe to the notch and comes down the right one as
// its mirror image. With cy = 70 and s = 34 the tip is at y = 85.3 and the notch at 63.2.
void HeartPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx, cy + s * 0.45);
  cairo_curve_to(cr, cx - s * 0.6, cy, cx - s * 0.45, cy - s * 0.5, cx, cy - s * 0.2);
  cairo_curve_to(cr, cx + s * 0.45, cy - s * 0.5, cx + s * 0.6, cy, cx, cy + s * 0.45);
  cairo_close_path(cr);
}

// Here s is the full height: the tip is at cy - 0.5 s, and the round end, centred 0.18 s below cy
// with radius 0.32 s, reaches cy + 0.5 s. Callers match their gradients to that span.
void DropPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx, cy - s * 0.5);
  cairo_curve_to(cr, cx + s * 0.1, cy - s * 0.2, cx + s * 0.32, cy, cx + s * 0.32, cy + s * 0.18);
  // With y pointing down, the arc from 0 to pi is the lower half of the circle.
  cairo_arc(cr, cx, cy + s * 0.18, s * 0.32, 0, kPi);
  cairo_curve_to(cr, cx - s * 0.32, cy, cx - s * 0.1, cy - s * 0.2, cx, cy - s * 0.5);
  cairo_close_path(cr);
}

void FaceDisc(cairo_t* cr, Rgb top, Rgb bottom) {
  SoftShadowCircle(cr, kC, kC, kR, 6, 0.3, 3);
  Circle(cr, kC, kC, kR);
  // The gradient centre lies up and to the left of the disc's centre, which puts the light there.
  SetRadial(cr, kC - 16, kC - 22, 6, kR * 1.15, {{0, Lighter(top, 0.3)}, {0.6, top}, {1, bottom}});
  cairo_fill(cr);
  Circle(cr, kC, kC, kR);
  SetColor(cr, Darker(bottom, 0.2));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  DiscShine(cr, kC, kC, kR * 0.96);
}

void PaintFace(cairo_t* cr, Emote e) {
  const bool angry = e == Emote::Angry;
  FaceDisc(cr, angry ? kAngryTop : kYellowTop, angry ? kAngryBottom : kYellowBottom);
  switch (e) {
    case Emote::Laugh:
      // In these loops s is -1 for the left side and 1 for the right, so one set of numbers draws
      // a mirrored pair.
      for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, kC + s * 24 - 11, kC - 10);
        cairo_line_to(cr, kC + s * 24, kC - 20);
        cairo_line_to(cr, kC + s * 24 + 11, kC - 10);
      }
      Line(cr, kInk, 6);
      cairo_move_to(cr, kC - 36, kC + 6);
      cairo_curve_to(cr, kC - 30, kC + 52, kC + 30, kC + 52, kC + 36, kC + 6);
      cairo_close_path(cr);
      SetColor(cr, Hex(0x6B1F23));
      // The mouth path is kept after the fill and becomes the clip, so teeth and tongue cannot
      // spill over its edge. The mouth's lowest point is y = 120.5 and the tongue spans 110 to
      // 130, so only about its upper half shows.
      cairo_fill_preserve(cr);
      cairo_save(cr);
      cairo_clip(cr);
      cairo_rectangle(cr, kC - 40, kC + 2, 80, 12);
      SetColor(cr, kWhite);
      cairo_fill(cr);
      Ellipse(cr, kC, kC + 40, 18, 10);
      SetColor(cr, Hex(0xFF6F7A));
      cairo_fill(cr);
      cairo_restore(cr);
      break;
    case Emote::Cool:
      for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, kC + s * 4, kC - 18);
        cairo_line_to(cr, kC + s * 46, kC - 18);
        cairo_curve_to(cr, kC + s * 46, kC + 6, kC + s * 36, kC + 4, kC + s * 26, kC + 4);
        cairo_curve_to(cr, kC + s * 12, kC + 4, kC + s * 6, kC - 4, kC + s * 4, kC - 18);
        cairo_close_path(cr);
      }
      SetVertical(cr, kC - 18, kC + 6, Hex(0x39424F), Hex(0x11151C));
      cairo_fill(cr);
      cairo_move_to(cr, kC - 50, kC - 18);
      cairo_line_to(cr, kC + 50, kC - 18);
      Line(cr, Hex(0x11151C), 4);
      // The two glints are the same stroke shifted by 50 units, not mirrored, so the light seems
      // to come from one side.
      cairo_move_to(cr, kC - 32, kC - 12);
      cairo_line_to(cr, kC - 22, kC - 14);
      cairo_move_to(cr, kC + 18, kC - 12);
      cairo_line_to(cr, kC + 28, kC - 14);
      Line(cr, kWhite, 3);
      // The right end sits 6 units higher than the left, which turns the smile into a smirk.
      cairo_move_to(cr, kC - 26, kC + 26);
      cairo_curve_to(cr, kC - 10, kC + 40, kC + 14, kC + 40, kC + 30, kC + 20);
      Line(cr, kInk, 6);
      break;
    case Emote::Love:
      for (int s = -1; s <= 1; s += 2) {
        HeartPath(cr, kC + s * 24, kC - 10, 34);
        SetColor(cr, kHeart);
        cairo_fill(cr);
        // The offset of -6 is not multiplied by s, so both hearts carry their highlight on the
        // left.
        Circle(cr, kC + s * 24 - 6, kC - 16, 3.5);
        SetColor(cr, kWhite, 0.8);
        cairo_fill(cr);
      }
      cairo_move_to(cr, kC - 28, kC + 20);
      cairo_curve_to(cr, kC - 14, kC + 42, kC + 14, kC + 42, kC + 28, kC + 20);
      cairo_close_path(cr);
      SetColor(cr, Hex(0x6B1F23));
      cairo_fill(cr);
      break;
    case Emote::Sad:
      for (int s = -1; s <= 1; s += 2) {
        Ellipse(cr, kC + s * 22, kC - 6, 7, 10);
        SetColor(cr, kInk);
        cairo_fill(cr);
      }
      for (int s = -1; s <= 1; s += 2) {
        // The inner ends are 6 units higher than the outer ones, giving a worried look; the angry
        // brows below slope the other way, 12 units down towards the nose.
        cairo_move_to(cr, kC + s * 34, kC - 24);
        cairo_line_to(cr, kC + s * 12, kC - 30);
      }
      Line(cr, kInk, 5);
      cairo_move_to(cr, kC - 24, kC + 34);
      cairo_curve_to(cr, kC - 12, kC + 18, kC + 12, kC + 18, kC + 24, kC + 34);
      Line(cr, kInk, 6);
      break;
    case Emote::Angry:
      for (int s = -1; s <= 1; s += 2) {
        Ellipse(cr, kC + s * 22, kC - 2, 7, 8);
        SetColor(cr, Hex(0x4A1408));
        cairo_fill(cr);
      }
      for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, kC + s * 38, kC - 26);
        cairo_line_to(cr, kC + s * 10, kC - 14);
      }
      Line(cr, Hex(0x4A1408), 7);
      cairo_move_to(cr, kC - 24, kC + 34);
      cairo_curve_to(cr, kC - 12, kC + 22, kC + 12, kC + 22, kC + 24, kC + 34);
      Line(cr, Hex(0x4A1408), 6);
      break;
    case Emote::Shocked:
      for (int s = -1; s <= 1; s += 2) {
        Ellipse(cr, kC + s * 22, kC - 10, 12, 15);
        SetColor(cr, kWhite);
        cairo_fill(cr);
        // The pupil spans y = 66 to 78 inside a white that spans 55 to 85, so white shows all
        // around it.
        Circle(cr, kC + s * 22, kC - 8, 6);
        SetColor(cr, kInk);
        cairo_fill(cr);
      }
      for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, kC + s * 32, kC - 34);
        cairo_line_to(cr, kC + s * 14, kC - 38);
      }
      Line(cr, kInk, 5);
      Ellipse(cr, kC, kC + 30, 12, 15);
      SetColor(cr, Hex(0x6B1F23));
      cairo_fill(cr);
      break;
  }
}

void PaintOverlay(cairo_t* cr, Emote e) {
  switch (e) {
    case Emote::Laugh:
      for (int s = -1; s <= 1; s += 2) {
        // This drop covers y = 64 to 104, exactly the range of the gradient in the next statement.
        // The other tears are paired the same way, so moving one means moving its gradient too.
        DropPath(cr, kC + s * 54, kC + 4, 40);
        SetVertical(cr, kC - 16, kC + 24, Lighter(kTear, 0.4), kTear);
        cairo_fill(cr);
      }
      break;
    case Emote::Cool:
      for (const auto& p : {std::pair{kC + 58.0, kC - 50.0}, std::pair{kC - 60.0, kC - 40.0},
                            std::pair{kC + 64.0, kC + 30.0}}) {
        StarPath(cr, p.first, p.second, 14, 4, 4);
        SetColor(cr, kWhite);
        cairo_fill(cr);
      }
      break;
    case Emote::Love:
      for (const auto& p : {std::pair{kC + 54.0, kC - 52.0}, std::pair{kC - 58.0, kC - 46.0},
                            std::pair{kC + 62.0, kC + 10.0}}) {
        HeartPath(cr, p.first, p.second, 30);
        SetColor(cr, kWhite);
        cairo_set_line_width(cr, 3);
        // The outline goes first and the fill then covers its inner half, leaving 1.5 of the 3
        // units as a white rim.
        cairo_stroke_preserve(cr);
        SetColor(cr, kHeart);
        cairo_fill(cr);
      }
      break;
    case Emote::Sad:
      DropPath(cr, kC - 24, kC + 24, 36);
      SetVertical(cr, kC + 6, kC + 42, Lighter(kTear, 0.4), kTear);
      cairo_fill(cr);
      break;
    case Emote::Angry:
      // Steam puffs at both temples.
      for (int s = -1; s <= 1; s += 2) {
        // The puffs shrink as they rise, with radii 10, 8 and 6. They overlap, so all three are
        // filled as one path; separate fills at 0.92 would show the overlaps.
        for (int k = 0; k < 3; ++k)
          Circle(cr, kC + s * (52 + k * 8), kC - 46 - k * 9, 10 - k * 2);
        SetColor(cr, kWhite, 0.92);
        cairo_fill(cr);
      }
      // The anger mark above the brow.
      for (int k = 0; k < 4; ++k) {
        // Four spokes on the diagonals, each from 6 to 15 units out, leave a gap in the middle.
        // They come after the steam because the right-hand puffs reach into the same area.
        const double a = k * kPi / 2 + kPi / 4;
        cairo_move_to(cr, kC + 40 + 6 * std::cos(a), kC - 44 + 6 * std::sin(a));
        cairo_line_to(cr, kC + 40 + 15 * std::cos(a), kC - 44 + 15 * std::sin(a));
      }
      Line(cr, Hex(0xB3120E), 5);
      break;
    case Emote::Shocked:
      DropPath(cr, kC + 52, kC - 40, 30);
      SetVertical(cr, kC - 55, kC - 25, Lighter(kTear, 0.4), kTear);
      cairo_fill(cr);
      CentredText(cr, "!", kC - 58, kC - 44, 32,
                  TextLook{.fill = palette::kFailure, .outline = 3, .outlineColor = kWhite});
      break;
  }
}

void PaintEmoteBubble(cairo_t* cr, double w, double h) {
  const double tail = 30;
  const double bw = w - 16;
  const double bh = h - 16 - tail;
  // Body and tail are drawn opaque in a group and faded together. Painted directly at 0.25, their
  // overlap would build up to about 0.44 and show as a darker patch.
  cairo_push_group(cr);
  SetColor(cr, kBlack);
  RoundedRect(cr, 8, 10, bw, bh, bh * 0.4);
  cairo_fill(cr);
  Polygon(cr, {8 + bw * 0.22, 10 + bh - 10, 8 + bw * 0.46, 10 + bh - 10, 8 + bw * 0.12,
               10 + bh + tail});
  cairo_fill(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.25);
  cairo_push_group(cr);
  SetVertical(cr, 6, 6 + bh, kWhite, Hex(0xE4EAF2));
  RoundedRect(cr, 8, 6, bw, bh, bh * 0.4);
  cairo_fill(cr);
  // The tail starts 10 units inside the body so that no seam shows. At 220 x 220 its tip is at y =
  // 206 and the shadow's tip at 214, both within the picture.
  Polygon(cr, {8 + bw * 0.22, 6 + bh - 10, 8 + bw * 0.46, 6 + bh - 10, 8 + bw * 0.12,
               6 + bh + tail - 4});
  cairo_fill(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

void PaintPicker(cairo_t* cr, double w, double h) {
  SoftShadowRoundedRect(cr, 8, 8, w - 16, h - 16, 40, 14, 0.35, 6);
  RoundedRect(cr, 8, 8, w - 16, h - 16, 40);
  SetVertical(cr, 8, h - 8, Hex(0xF8FAFD), Hex(0xDCE3EE), 0.97);
  cairo_fill_preserve(cr);
  SetColor(cr, palette::kGold);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

void PaintEmoteButton(cairo_t* cr, double w, double h) {
  const double s = std::min(w, h);
  cairo_save(cr);
  // RoundButton gets only a size, so the origin is moved first to centre the square in a box that
  // may be oblong.
  cairo_translate(cr, (w - s) / 2, (h - s) / 2);
  RoundButton(cr, s, palette::kGoldTop, palette::kGoldBottom);
  const double c = s / 2;
  Circle(cr, c, c, s * 0.24);
  SetColor(cr, kWhite);
  cairo_fill(cr);
  Circle(cr, c - s * 0.08, c - s * 0.05, s * 0.03);
  Circle(cr, c + s * 0.08, c - s * 0.05, s * 0.03);
  SetColor(cr, kInk);
  cairo_fill(cr);
  // Angles grow downwards from the right, so this arc is the lower part of the circle, a smile
  // with 0.35 radians cut from each end.
  cairo_arc(cr, c, c + s * 0.02, s * 0.12, 0.35, kPi - 0.35);
  Line(cr, kInk, s * 0.03);
  cairo_restore(cr);
}
}  // namespace

void AddEmoteArt(Catalogue& c) {
  const Emote good[] = {Emote::Laugh, Emote::Cool, Emote::Love};
  const Emote bad[] = {Emote::Sad, Emote::Angry, Emote::Shocked};
  // Mood and layer are captured by value, as the painter may run after this function has returned.
  // It ignores the size it is given because the face coordinates are fixed to the 160-unit square.
  auto add = [&](const char* path, Emote e, bool overlay) {
    c.Add(path, {kFace, kFace}, Fit::Stretch, [e, overlay](cairo_t* cr, double, double) {
      if (overlay) {
        PaintOverlay(cr, e);
      } else {
        PaintFace(cr, e);
      }
    });
  };
  // The position in each array ties a mood to its image number: index 0 makes Good0 the laughing
  // face and Bad0 the sad one, so reordering the arrays changes which picture a path shows.
  for (int i = 0; i < 3; ++i) {
    add(paths::kGoodFaces[i], good[i], false);
    add(paths::kGoodOverlays[i], good[i], true);
    add(paths::kBadFaces[i], bad[i], false);
    add(paths::kBadOverlays[i], bad[i], true);
  }
  c.Add(paths::kEmoteBubble, {220, 220}, Fit::Adapt, PaintEmoteBubble);
  c.Add(paths::kEmotePicker, {540, 340}, Fit::Adapt, PaintPicker);
  c.Add(paths::kEmoteButton, {120, 120}, Fit::Adapt, PaintEmoteButton);
}

}  // namespace art

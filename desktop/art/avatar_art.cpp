/*
 * Draws numbered cartoon portraits with cairo and registers one painter for each in the catalogue.
 * LookOf turns a number into a Look by arithmetic alone, so the same number gives the same
 * portrait without anything being stored. PaintAvatar then layers the picture from back to front:
 * backdrop, back hair, shoulders and neck, face, front hair, accessory and frame. The helpers
 * share the head geometry constants and one 200 unit box, and the registered painter scales that
 * box to the size asked for. Their order matters, because later layers hide the edges of earlier
 * ones.
 */
#include <cmath>
#include <string>

#include "desktop/art/canvas.h"
#include "desktop/art/painters.h"
#include "desktop/art/palette.h"

// The 36 avatars: friendly cartoon portraits in round frames. Each number picks its backdrop,
// skin, hair, clothes and one accessory from small tables, so all 36 differ at a glance.
namespace art {

namespace {
constexpr int kAvatarCount = 36;
constexpr double kSide = 200;
constexpr double kC = kSide / 2;

// The lengths of these four tables, 12, 6, 7 and 6, are written out as the divisors in LookOf. A
// table and its divisor must change together, or entries are skipped or read past the end.
constexpr Rgb kBackdrops[] = {Hex(0x4A9BFF), Hex(0xFF7A7A), Hex(0x58D68D), Hex(0xB57BFF),
                              Hex(0xFFC65C), Hex(0x45C6D6), Hex(0xFF9F5A), Hex(0x7F8CFF),
                              Hex(0xF27BC0), Hex(0x8FD14F), Hex(0x5AA9A0), Hex(0xE0635A)};
constexpr Rgb kSkins[] = {Hex(0xFFE0C4), Hex(0xF5C9A0), Hex(0xE3A878),
                          Hex(0xC68652), Hex(0x9A6438), Hex(0x6E4526)};
constexpr Rgb kHairs[] = {Hex(0x2B1E16), Hex(0x6B4023), Hex(0xE8C15A), Hex(0xC4522A),
                          Hex(0xA9AEB6), Hex(0x1E2A4A), Hex(0x8E3B7A)};
constexpr Rgb kShirts[] = {Hex(0x1D55C4), Hex(0xC0252E), Hex(0x2E8B57),
                           Hex(0x6A2BC0), Hex(0xF5B841), Hex(0x263238)};

// LookOf casts numbers to these two enums, so their order is part of each portrait: moving or
// inserting a value changes existing avatars, and a new one also needs a larger divisor there.
enum class Hair { Short, Long, Bun, Buzz, Curly, Spiky, Ponytail, Cap, Bob };
enum class Extra { None, Glasses, Shades, Beard, Moustache, Headphones, Earrings, Freckles };

struct Look {
  Rgb backdrop;
  Rgb skin;
  Rgb hair;
  Rgb shirt;
  Hair style;
  Extra extra;
  bool smileOpen;
};

// `n` counts from 1. For n = 8, i is 7: backdrop 7, skin (35 + 1) % 6 = 0, style 49 % 9 = 4
// (Curly), hair (21 + 1) % 7 = 1, shirt 14 % 6 = 2, extra 35 % 8 = 3 (Beard), and an open smile
// since 7 % 3 is 1.
Look LookOf(int n) {
  const int i = n - 1;
  Look l;
  l.backdrop = kBackdrops[i % 12];
  // The step 5 shares no factor with 6, so six avatars in a row get six different skins: 0, 5, 4,
  // 3, 2, 1. Adding i / 6 shifts the next run, which starts at 1.
  l.skin = kSkins[(i * 5 + i / 6) % 6];
  l.style = static_cast<Hair>((i * 7 + i / 9) % 9);
  l.hair = kHairs[(i * 3 + i / 7) % 7];
  // The step 2 reaches only every other shirt; i / 12 moves the second dozen to the odd ones.
  l.shirt = kShirts[(i / 12 + i * 2) % 6];
  l.extra = static_cast<Extra>((i * 5 + i / 8) % 8);
  l.smileOpen = (i % 3) == 1;
  if (l.style == Hair::Buzz && l.extra == Extra::Headphones)
    l.extra = Extra::Glasses;
  return l;
}

// Only adds the outline; the caller fills it. cairo_restore undoes the scaling but keeps the path,
// so a later stroke has an even width. Both radii must be non-zero, or cairo rejects the matrix.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
}

// Head geometry shared by hair, face and accessories.
constexpr double kHeadX = kC;
// With the radii below, the head spans x 56 to 144 and y 42 to 142.
constexpr double kHeadY = 92;
constexpr double kHeadRx = 44;
constexpr double kHeadRy = 50;

// Painted before the head and shoulders, so only what sticks out past them shows. Long hair spans
// x 46 to 154, 10 units beyond the head on each side.
void BackHair(cairo_t* cr, const Look& l) {
  SetColor(cr, l.hair);
  switch (l.style) {
    case Hair::Long:
      RoundedRect(cr, kHeadX - 54, kHeadY - 48, 108, 118, 40);
      cairo_fill(cr);
      break;
    case Hair::Bob:
      RoundedRect(cr, kHeadX - 54, kHeadY - 50, 108, 92, 44);
      cairo_fill(cr);
      break;
    case Hair::Ponytail:
      Ellipse(cr, kHeadX + 50, kHeadY + 8, 16, 34);
      cairo_fill(cr);
      break;
    case Hair::Bun:
      Circle(cr, kHeadX, kHeadY - 56, 22);
      cairo_fill(cr);
      break;
    case Hair::Curly:
      for (int k = 0; k < 10; ++k) {
        // Angles run from 0.95 to 2.03 times pi. As y grows downwards, that carries the curls from
        // the left side over the crown to the right side.
        const double a = 3.14159 * (0.95 + k * 0.12);
        Circle(cr, kHeadX + 52 * std::cos(a), kHeadY - 6 + 54 * std::sin(a), 20);
      }
      cairo_fill(cr);
      break;
    // Short, Buzz, Spiky and Cap have nothing behind the head.
    default:
      break;
  }
}

void FrontHair(cairo_t* cr, const Look& l) {
  SetColor(cr, l.hair);
  const double top = kHeadY - kHeadRy;
  switch (l.style) {
    case Hair::Short:
    case Hair::Long:
    case Hair::Ponytail:
    case Hair::Bun:
    case Hair::Bob:
      // The first curve goes over the crown from left to right, the second comes back as the
      // fringe and ends where the first began, which closes the shape.
      cairo_move_to(cr, kHeadX - kHeadRx - 3, kHeadY - 2);
      cairo_curve_to(cr, kHeadX - kHeadRx - 8, top - 12, kHeadX + kHeadRx + 8, top - 12,
                     kHeadX + kHeadRx + 3, kHeadY - 2);
      cairo_curve_to(cr, kHeadX + 22, kHeadY - 34, kHeadX - 10, kHeadY - 24, kHeadX - kHeadRx - 3,
                     kHeadY - 2);
      cairo_fill(cr);
      break;
    case Hair::Buzz:
      cairo_move_to(cr, kHeadX - kHeadRx, kHeadY - 10);
      cairo_curve_to(cr, kHeadX - kHeadRx, top - 6, kHeadX + kHeadRx, top - 6, kHeadX + kHeadRx,
                     kHeadY - 10);
      cairo_curve_to(cr, kHeadX + 20, kHeadY - 38, kHeadX - 20, kHeadY - 38, kHeadX - kHeadRx,
                     kHeadY - 10);
      // Slightly see-through, so the skin tints the cropped hair.
      SetColor(cr, l.hair, 0.85);
      cairo_fill(cr);
      break;
    case Hair::Curly:
      // Curls sit 12 units apart with radius 14, so they overlap into one fringe; alternate ones
      // drop by 4 units for an uneven edge.
      for (int k = 0; k < 7; ++k)
        Circle(cr, kHeadX - 36 + k * 12, top + 6 + (k % 2) * 4, 14);
      cairo_fill(cr);
      break;
    case Hair::Spiky:
      // Points are x, y pairs from left to right along the spikes; the last one lifts the hairline
      // above the brow.
      Polygon(cr, {kHeadX - kHeadRx - 2,
                   kHeadY - 6,
                   kHeadX - 40,
                   top - 10,
                   kHeadX - 24,
                   top + 4,
                   kHeadX - 14,
                   top - 20,
                   kHeadX,
                   top + 2,
                   kHeadX + 12,
                   top - 22,
                   kHeadX + 22,
                   top + 4,
                   kHeadX + 40,
                   top - 12,
                   kHeadX + kHeadRx + 2,
                   kHeadY - 6,
                   kHeadX + 10,
                   kHeadY - 30});
      cairo_fill(cr);
      break;
    case Hair::Cap:
      // A cap in the shirt colour with a peak.
      cairo_move_to(cr, kHeadX - kHeadRx - 4, kHeadY - 12);
      cairo_curve_to(cr, kHeadX - kHeadRx - 4, top - 20, kHeadX + kHeadRx + 4, top - 20,
                     kHeadX + kHeadRx + 4, kHeadY - 12);
      cairo_close_path(cr);
      SetColor(cr, Lighter(l.shirt, 0.15));
      cairo_fill(cr);
      // The peak is shifted 16 units to the right, so the cap looks slightly turned. The hair
      // colour set at the top is not used for this style.
      Ellipse(cr, kHeadX + 16, kHeadY - 12, 44, 9);
      SetColor(cr, Darker(l.shirt, 0.25));
      cairo_fill(cr);
      Circle(cr, kHeadX, top - 9, 5);
      SetColor(cr, kWhite);
      cairo_fill(cr);
      break;
  }
}

void Face(cairo_t* cr, const Look& l) {
  // Ears, then the head.
  Ellipse(cr, kHeadX - kHeadRx + 1, kHeadY + 6, 9, 12);
  Ellipse(cr, kHeadX + kHeadRx - 1, kHeadY + 6, 9, 12);
  // The ears are filled before the head, which then covers their inner halves.
  SetColor(cr, Darker(l.skin, 0.06));
  cairo_fill(cr);
  Ellipse(cr, kHeadX, kHeadY, kHeadRx, kHeadRy);
  // The light spot sits up and to the left of the centre, which gives the flat ellipse its
  // roundness.
  SetRadial(cr, kHeadX - 10, kHeadY - 16, 4, kHeadRy * 1.1,
            {{0, Lighter(l.skin, 0.25)}, {1, Darker(l.skin, 0.08)}});
  cairo_fill(cr);
  // Cheeks.
  Ellipse(cr, kHeadX - 26, kHeadY + 18, 8, 5);
  Ellipse(cr, kHeadX + 26, kHeadY + 18, 8, 5);
  SetColor(cr, Hex(0xFF6F6F), 0.28);
  cairo_fill(cr);
  // Eyes: white, iris, glint.
  const Rgb ink = Hex(0x2A1E1A);
  // `side` is -1 for the left eye and 1 for the right, giving centres at x 84 and 116.
  for (int side = -1; side <= 1; side += 2) {
    const double ex = kHeadX + side * 16;
    const double ey = kHeadY + 2;
    Ellipse(cr, ex, ey, 7.5, 8.5);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    Circle(cr, ex + 0.5, ey + 1, 5);
    SetColor(cr, ink);
    cairo_fill(cr);
    // The glint has the same offset in both eyes, as from one light; mirroring it would make them
    // look crossed.
    Circle(cr, ex + 2, ey - 1, 1.8);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    // Brows.
    cairo_move_to(cr, ex - 8, ey - 13 + (side > 0 ? 0 : 1));
    cairo_curve_to(cr, ex - 3, ey - 17, ex + 3, ey - 17, ex + 8, ey - 13);
    SetColor(cr, Darker(l.hair, 0.2));
    cairo_set_line_width(cr, 3.2);
    // The round cap stays set for later strokes, such as the nose, the closed smile and the bridge
    // of the glasses, until PaintAvatar restores the state.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  // Nose.
  cairo_move_to(cr, kHeadX - 2, kHeadY + 10);
  cairo_curve_to(cr, kHeadX - 4, kHeadY + 16, kHeadX + 2, kHeadY + 18, kHeadX + 4, kHeadY + 16);
  SetColor(cr, Darker(l.skin, 0.25));
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  // Mouth.
  if (l.smileOpen) {
    cairo_move_to(cr, kHeadX - 13, kHeadY + 24);
    cairo_curve_to(cr, kHeadX - 8, kHeadY + 38, kHeadX + 8, kHeadY + 38, kHeadX + 13, kHeadY + 24);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x7A2630));
    // The path is kept so that the same outline can become the clip for tongue and teeth.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    Ellipse(cr, kHeadX, kHeadY + 36, 8, 5);
    SetColor(cr, Hex(0xF07A7A));
    cairo_fill(cr);
    // The teeth start 2 units above the mouth's top edge; the clip cuts that part off, leaving a 2
    // unit strip that follows the lip exactly.
    cairo_rectangle(cr, kHeadX - 13, kHeadY + 22, 26, 4);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    cairo_restore(cr);
  } else {
    cairo_move_to(cr, kHeadX - 12, kHeadY + 26);
    cairo_curve_to(cr, kHeadX - 6, kHeadY + 33, kHeadX + 6, kHeadY + 33, kHeadX + 12, kHeadY + 26);
    SetColor(cr, Hex(0x7A2630));
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
  }
}

void Accessory(cairo_t* cr, const Look& l) {
  const Rgb frame = Hex(0x263238);
  switch (l.extra) {
    case Extra::Glasses:
    case Extra::Shades:
      for (int side = -1; side <= 1; side += 2) {
        RoundedRect(cr, kHeadX + side * 16 - 12, kHeadY - 8, 24, 19, 7);
        if (l.extra == Extra::Shades) {
          // The outline is kept for the rim stroke below.
          SetColor(cr, Hex(0x1A1F2B));
          cairo_fill_preserve(cr);
        }
        SetColor(cr, frame);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
      }
      // The lenses end at x 96 and begin again at 104, so this line just joins them. It takes its
      // colour and width from the last rim.
      cairo_move_to(cr, kHeadX - 4, kHeadY - 2);
      cairo_line_to(cr, kHeadX + 4, kHeadY - 2);
      cairo_stroke(cr);
      if (l.extra == Extra::Shades) {
        for (int side = -1; side <= 1; side += 2) {
          cairo_move_to(cr, kHeadX + side * 16 - 6, kHeadY - 3);
          cairo_line_to(cr, kHeadX + side * 16 - 1, kHeadY - 6);
        }
        SetColor(cr, kWhite, 0.6);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
      }
      break;
    case Extra::Beard:
      // The outer curve follows the jaw and the next two return beneath the nose as the upper
      // edge.
      cairo_move_to(cr, kHeadX - kHeadRx + 2, kHeadY + 6);
      cairo_curve_to(cr, kHeadX - kHeadRx + 4, kHeadY + 56, kHeadX + kHeadRx - 4, kHeadY + 56,
                     kHeadX + kHeadRx - 2, kHeadY + 6);
      cairo_curve_to(cr, kHeadX + 30, kHeadY + 24, kHeadX + 16, kHeadY + 22, kHeadX, kHeadY + 22);
      cairo_curve_to(cr, kHeadX - 16, kHeadY + 22, kHeadX - 30, kHeadY + 24, kHeadX - kHeadRx + 2,
                     kHeadY + 6);
      SetColor(cr, l.hair);
      cairo_fill(cr);
      // The beard has covered the mouth drawn by Face, so a plain one is painted on top, whether
      // or not the smile was open.
      Ellipse(cr, kHeadX, kHeadY + 31, 9, 4);
      SetColor(cr, Hex(0x7A2630));
      cairo_fill(cr);
      break;
    case Extra::Moustache:
      // Traced from the middle to the left tip, back along the lower edge to the right tip, and
      // home.
      cairo_move_to(cr, kHeadX, kHeadY + 20);
      cairo_curve_to(cr, kHeadX - 8, kHeadY + 16, kHeadX - 20, kHeadY + 18, kHeadX - 20,
                     kHeadY + 26);
      cairo_curve_to(cr, kHeadX - 12, kHeadY + 24, kHeadX - 6, kHeadY + 26, kHeadX, kHeadY + 24);
      cairo_curve_to(cr, kHeadX + 6, kHeadY + 26, kHeadX + 12, kHeadY + 24, kHeadX + 20,
                     kHeadY + 26);
      cairo_curve_to(cr, kHeadX + 20, kHeadY + 18, kHeadX + 8, kHeadY + 16, kHeadX, kHeadY + 20);
      SetColor(cr, Darker(l.hair, 0.1));
      cairo_fill(cr);
      break;
    case Extra::Headphones:
      // The arc stops about 0.16 radians short of level at both ends, near y 84, where the ear
      // cups begin. The cups are painted afterwards and hide the ends.
      cairo_arc(cr, kHeadX, kHeadY, kHeadRx + 8, 3.3, 6.12);
      SetColor(cr, frame);
      cairo_set_line_width(cr, 7);
      cairo_stroke(cr);
      for (int side = -1; side <= 1; side += 2) {
        RoundedRect(cr, kHeadX + side * (kHeadRx + 4) - 9, kHeadY - 8, 18, 30, 8);
        SetColor(cr, palette::kFailure);
        cairo_fill(cr);
      }
      break;
    case Extra::Earrings:
      // The ears end at kHeadY + 18, exactly where these circles of radius 4 begin, so the
      // earrings hang from the lobes.
      for (int side = -1; side <= 1; side += 2)
        Circle(cr, kHeadX + side * (kHeadRx - 1), kHeadY + 22, 4);
      SetColor(cr, palette::kGold);
      cairo_fill(cr);
      break;
    case Extra::Freckles:
      // Three to each cheek, 20, 25 and 30 units from the middle. The height alternates over all
      // six, so the cheeks do not mirror each other.
      for (int k = 0; k < 6; ++k) {
        const double side = k < 3 ? -1 : 1;
        Circle(cr, kHeadX + side * (20 + (k % 3) * 5), kHeadY + 13 + (k % 2) * 3, 1.5);
      }
      SetColor(cr, Darker(l.skin, 0.35), 0.8);
      cairo_fill(cr);
      break;
    case Extra::None:
      break;
  }
}

void PaintAvatar(cairo_t* cr, int n) {
  const Look l = LookOf(n);
  // The radius is 96, so the frame's 6 unit stroke reaches 99 and stays inside the 100 unit half
  // box.
  const double r = kC - 4;
  cairo_save(cr);
  Circle(cr, kC, kC, r);
  cairo_clip(cr);
  SetRadial(cr, kC, kC * 0.8, 10, r * 1.1,
            {{0, Lighter(l.backdrop, 0.35)}, {1, Darker(l.backdrop, 0.15)}});
  cairo_paint(cr);
  // Soft rings in the backdrop.
  for (int k = 1; k <= 3; ++k) {
    // Radii are about 64, 85 and 107 around a point above the centre, so the clip cuts off most of
    // the largest ring.
    Circle(cr, kC, kC * 0.9, r * (0.45 + k * 0.22));
    SetColor(cr, kWhite, 0.08);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  }
  BackHair(cr, l);
  // Shoulders and neck.
  Ellipse(cr, kC, kSide + 18, 74, 62);
  // The shoulder ellipse tops out at 218 - 62 = 156, which is where the gradient starts.
  SetVertical(cr, kSide - 44, kSide, Lighter(l.shirt, 0.12), Darker(l.shirt, 0.15));
  cairo_fill(cr);
  // The neck spans y 128 to 158: its lower end overlaps the shoulders by 2 units and Face later
  // covers its top.
  RoundedRect(cr, kC - 14, kHeadY + 36, 28, 30, 8);
  SetColor(cr, Darker(l.skin, 0.12));
  cairo_fill(cr);
  cairo_move_to(cr, kC - 18, kSide - 40);
  cairo_curve_to(cr, kC - 8, kSide - 26, kC + 8, kSide - 26, kC + 18, kSide - 40);
  SetColor(cr, Lighter(l.shirt, 0.4));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // The fringe must follow the face to lie on the forehead, and glasses or headphones must follow
  // the hair.
  Face(cr, l);
  FrontHair(cr, l);
  Accessory(cr, l);
  // The clip ends here, because it would cut away the outer half of the frame's stroke.
  cairo_restore(cr);
  // Frame.
  Circle(cr, kC, kC, r);
  SetColor(cr, kWhite);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
}
}  // namespace

void AddAvatarArt(Catalogue& catalogue) {
  for (int n = 1; n <= kAvatarCount; ++n) {
    // Numbers in the paths start at 1, as LookOf expects. The painter copies `n`, so it does not
    // depend on the loop variable.
    catalogue.Add("Images/Avatars/" + std::to_string(n), {kSide, kSide}, Fit::Stretch,
                  [n](cairo_t* cr, double w, double h) {
                    // Width and height scale separately, so a size that is not square stretches
                    // the portrait.
                    cairo_scale(cr, w / kSide, h / kSide);
                    PaintAvatar(cr, n);
                  });
  }
}

}  // namespace art

#pragma once

#include <cairo.h>

#include <string>

#include "desktop/art/canvas.h"

// The larger shared pieces of the look, built on the canvas kit: popup frames, round and
// pill buttons, icon tiles and medallions. Popups, boards and icons all come from these, so a
// change of the house style is made here once.
namespace art {

// Colours of a popup frame: a deep body under a coloured header band and a gold rim.
struct FrameLook {
  Rgb bodyTop;
  Rgb bodyBottom;
  Rgb headerTop;
  Rgb headerBottom;
  Rgb rim;
  double headerHeight = 150;
};
FrameLook NavyFrame();
// The popup body: rounded, shadowed, with the header band at the top of (x, y, w, h).
void PopupFrame(cairo_t* cr, double x, double y, double w, double h, const FrameLook& look);

// A glossy pill button filling the box, in a top/bottom colour pair.
void PillButton(cairo_t* cr, double w, double h, Rgb top, Rgb bottom);
// A glossy round button centred in an s x s box with a white rim.
void RoundButton(cairo_t* cr, double s, Rgb top, Rgb bottom);
// A rounded square tile filling s x s, for settings icons.
void IconTile(cairo_t* cr, double s, Rgb top, Rgb bottom);
// A gold-rimmed disc centred at (cx, cy), for header icons and badges.
void Medallion(cairo_t* cr, double cx, double cy, double r, Rgb top, Rgb bottom, Rgb rim);
// A ribbon banner across the box with folded tails.
void Ribbon(cairo_t* cr, double w, double h, Rgb top, Rgb bottom);
// Light rays around (cx, cy) fading out at radius r.
void Rays(cairo_t* cr, double cx, double cy, double r, int count, Rgb c, double alpha);
// A faint white shine in the upper part of a disc, for gems and medals.
void DiscShine(cairo_t* cr, double cx, double cy, double r);

}  // namespace art

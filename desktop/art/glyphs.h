#pragma once

#include <cairo.h>

#include "desktop/art/canvas.h"

// Simple flat symbols drawn inside icons, buttons and badges: each fills (or strokes) one
// shape centred on (cx, cy) within a square `s` units wide, in one colour. The painters put
// them on their tiles and medallions, so every icon of the game shares one drawing hand.
namespace art::glyph {

void Gear(cairo_t* cr, double cx, double cy, double s, Rgb c);
void Speaker(cairo_t* cr, double cx, double cy, double s, Rgb c, bool on);
void Phone(cairo_t* cr, double cx, double cy, double s, Rgb c, bool vibrating);
void Person(cairo_t* cr, double cx, double cy, double s, Rgb c);
void Pair(cairo_t* cr, double cx, double cy, double s, Rgb c);
// A circular arrow turning clockwise or the other way round.
void TurnArrow(cairo_t* cr, double cx, double cy, double s, Rgb c, bool clockwise);
void Check(cairo_t* cr, double cx, double cy, double s, Rgb c);
void Cross(cairo_t* cr, double cx, double cy, double s, Rgb c);
void Star(cairo_t* cr, double cx, double cy, double s, Rgb c);
void Trophy(cairo_t* cr, double cx, double cy, double s, Rgb c);
void Lock(cairo_t* cr, double cx, double cy, double s, Rgb c);
void Crown(cairo_t* cr, double cx, double cy, double s, Rgb c);
void Chart(cairo_t* cr, double cx, double cy, double s, Rgb c);
void Plus(cairo_t* cr, double cx, double cy, double s, Rgb c);
void Question(cairo_t* cr, double cx, double cy, double s, Rgb c);
void Bulb(cairo_t* cr, double cx, double cy, double s, Rgb c, bool lit);
void Target(cairo_t* cr, double cx, double cy, double s, Rgb c);
void Flame(cairo_t* cr, double cx, double cy, double s, Rgb c);
void Leaf(cairo_t* cr, double cx, double cy, double s, Rgb c);
void Flag(cairo_t* cr, double cx, double cy, double s, Rgb c);
void Pencil(cairo_t* cr, double cx, double cy, double s, Rgb c);
void Reset(cairo_t* cr, double cx, double cy, double s, Rgb c);
void Warning(cairo_t* cr, double cx, double cy, double s, Rgb c);
// A small fan of card outlines in one or two rows.
void CardRows(cairo_t* cr, double cx, double cy, double s, Rgb c, int rows);
// Stacked bars, tallest at the top (`highFirst`) or at the bottom.
void SortBars(cairo_t* cr, double cx, double cy, double s, Rgb c, bool highFirst);
// A pill switch with its knob on the right (on) or the left (off).
void Toggle(cairo_t* cr, double cx, double cy, double s, Rgb on, bool isOn);

}  // namespace art::glyph

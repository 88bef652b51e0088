/*
 * Paints many pictures into one cairo image and writes it out as a PNG. Both entry points follow
 * the same path: work out the sheet size from the grid, fill the background, paint each picture at
 * its final size and blit it, then destroy the drawing context and hand the bare surface to
 * Finish, whose save result becomes the return value.
 */
#include "desktop/art/contact_sheet.h"

#include <algorithm>

#include "desktop/art/canvas.h"
#include "desktop/art/catalogue.h"
#include "desktop/art/paint.h"
#include "desktop/art/palette.h"
#include "engine/log.h"

namespace art {

namespace {
// Card cells of the contact sheet, in pixels.
constexpr int kCardW = 150;
constexpr int kCardH = 210;
constexpr int kGap = 12;
constexpr int kRanks = 13;
// Room under each picture for its label.
constexpr int kLabelH = 18;
constexpr int kLabelPad = 4;
// More pictures than this in one sheet is a mistake, not a review.
constexpr int kMaxSheetSide = 16384;

void Background(cairo_t* cr, int w, int h) {
  SetRadial(cr, w / 2.0, h / 2.0, 0, std::max(w, h) * 0.7,
            {{0, palette::kFeltGreen}, {1, palette::kFeltDeep}});
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
}

void Blit(cairo_t* cr, const Surface& picture, double x, double y) {
  // A picture that could not be painted leaves its cell showing the background, and the rest of
  // the sheet is still drawn.
  if (!picture.Valid())
    return;
  cairo_set_source_surface(cr, picture.Raw(), x, y);
  cairo_paint(cr);
}

bool Finish(cairo_surface_t* sheet, const std::string& pngPath) {
  Surface owned(sheet);
  return SavePng(owned, pngPath);
}
}  // namespace

bool SaveContactSheet(const std::string& pngPath, Deck deck) {
  const char* folder = deck == Deck::FourColour ? "FourColour/" : "";
  const char* styles[] = {"New", "Classic"};
  const char suits[] = {'S', 'H', 'C', 'D'};
  // Two styles of four suits plus one row of backs give 9 rows, so the sheet measures 12 + 13 *
  // 162 = 2118 by 12 + 9 * 222 = 2010 pixels.
  const int rows = 2 * 4 + 1;
  const int w = kGap + kRanks * (kCardW + kGap);
  const int h = kGap + rows * (kCardH + kGap);
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(sheet);
  Background(cr, w, h);
  int row = 0;
  for (const char* style : styles) {
    for (char suit : suits) {
      for (int rank = 1; rank <= kRanks; ++rank) {
        // Ranks are padded to two digits: suit S in the New style runs from Images/Cards/New/S01
        // to S13 when folder is empty.
        std::string path = std::string("Images/Cards/") + folder + style + "/" + suit +
                           (rank < 10 ? "0" : "") + std::to_string(rank);
        Blit(cr, Paint(path, kCardW, kCardH), kGap + (rank - 1) * (kCardW + kGap),
             kGap + row * (kCardH + kGap));
      }
      ++row;
    }
  }
  const char* backs[] = {"BlueBack", "RedBack", "BlackBack"};
  for (int i = 0; i < 3; ++i) {
    Blit(cr, Paint(std::string("Images/Cards/BackofCards/") + backs[i], kCardW, kCardH),
         kGap + i * (kCardW + kGap), kGap + row * (kCardH + kGap));
  }
  // The context holds its own reference to the sheet, so dropping it leaves the surface alive for
  // Finish.
  cairo_destroy(cr);
  return Finish(sheet, pngPath);
}

bool SavePictureSheet(const std::vector<std::string>& paths, int cellW, int cellH, int columns,
                      const std::string& pngPath, bool labels) {
  if (paths.empty() || cellW < 8 || cellH < 8 || columns < 1) {
    Log::Write("art: nothing to put in the sheet " + pngPath);
    return false;
  }
  const int count = static_cast<int>(paths.size());
  // Fewer pictures than columns narrows the sheet. The row division rounds up: 7 pictures in 3
  // columns take (7 + 2) / 3 = 3 rows.
  const int cols = std::min(columns, count);
  const int rows = (count + cols - 1) / cols;
  const int labelH = labels ? kLabelH : 0;
  const int w = kGap + cols * (cellW + kGap);
  const int h = kGap + rows * (cellH + labelH + kGap);
  if (w > kMaxSheetSide || h > kMaxSheetSide) {
    Log::Write("art: sheet too large for " + pngPath);
    return false;
  }
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(sheet);
  Background(cr, w, h);
  for (int i = 0; i < count; ++i) {
    const int cx = kGap + (i % cols) * (cellW + kGap);
    const int cy = kGap + (i / cols) * (cellH + labelH + kGap);
    const Size natural = NaturalSize(paths[i]);
    // The tighter side sets the scale: a 1080 x 1920 picture in a 96 x 96 cell gets 0.05 and is
    // painted at 54 x 96. The floor of 1 below keeps very thin pictures from vanishing.
    const double scale = std::min(cellW / natural.width, cellH / natural.height);
    const int pw = std::max(1, static_cast<int>(natural.width * scale));
    const int ph = std::max(1, static_cast<int>(natural.height * scale));
    cairo_rectangle(cr, cx, cy, cellW, cellH);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.05);
    cairo_fill(cr);
    // Integer halving keeps the offset on whole pixels, so the picture is copied without
    // resampling.
    Blit(cr, Paint(paths[i], pw, ph), cx + (cellW - pw) / 2, cy + (cellH - ph) / 2);
    if (labels) {
      std::string label = paths[i].rfind("Images/", 0) == 0 ? paths[i].substr(7) : paths[i];
      cairo_save(cr);
      // The clip stops a long path from running into the next cell, and the restore lifts it
      // again.
      cairo_rectangle(cr, cx, cy + cellH, cellW, labelH);
      cairo_clip(cr);
      SelectFont(cr, 11, false);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
      cairo_move_to(cr, cx + 2, cy + cellH + labelH - kLabelPad);
      cairo_show_text(cr, label.c_str());
      cairo_restore(cr);
    }
  }
  cairo_destroy(cr);
  return Finish(sheet, pngPath);
}

}  // namespace art

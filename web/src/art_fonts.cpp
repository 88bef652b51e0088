/*
 * Loads a regular and a bold face through FreeType, wraps each for cairo and hands the pair to the
 * art. LoadArtFonts starts the library and calls LoadFace once per weight; a null from either call
 * means that neither face is handed over.
 */
#include "web/src/art_fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "desktop/app/fonts.h"
#include "desktop/art/canvas.h"
#include "engine/log.h"

namespace web {
namespace {

// The face of one file; FreeType and the face stay loaded for the page's life, as the art
// paints until the page closes.
cairo_font_face_t* LoadFace(FT_Library library, const std::string& file) {
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.c_str(), 0, &face) != 0) {
    Log::Write("web: cannot read the font \"" + file + "\" for the art");
    return nullptr;
  }
  cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
  // cairo reports a failed creation through the status of the object it returns, not through a
  // null pointer.
  if (cairo_font_face_status(cairoFace) != CAIRO_STATUS_SUCCESS) {
    Log::Write("web: cairo cannot use the font \"" + file + "\"");
    // The cairo face goes first, as it refers to the FreeType face released next.
    cairo_font_face_destroy(cairoFace);
    FT_Done_Face(face);
    return nullptr;
  }
  return cairoFace;
}

}  // namespace

void LoadArtFonts() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    Log::Write("web: FreeType did not start; the art draws its text in cairo's own font");
    return;
  }
  cairo_font_face_t* regular = LoadFace(library, desktop::FindFontFile(false));
  cairo_font_face_t* bold = LoadFace(library, desktop::FindFontFile(true));
  if (regular == nullptr || bold == nullptr) {
    if (regular != nullptr)
      cairo_font_face_destroy(regular);
    if (bold != nullptr)
      cairo_font_face_destroy(bold);
    return;
  }
  art::UseFontFaces(regular, bold);
}

}  // namespace web

#pragma once

namespace web {

// Hands the art the game's font from the page's data package: cairo has no font lookup in
// the browser and would otherwise draw its built-in stroke font. Logs and leaves the art's
// default when a file cannot be read.
void LoadArtFonts();

}  // namespace web

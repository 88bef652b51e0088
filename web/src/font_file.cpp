#include "desktop/app/fonts.h"

namespace desktop {

// The page carries the game's font in its data package; there is no fontconfig to ask.
std::string FindFontFile(bool bold) {
  return bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf";
}

}  // namespace desktop

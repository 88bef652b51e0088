#pragma once

#include <vector>

#include "presentation/how_to_play.h"

// The text of the "About" page: the game's own licence, then the notice of every library
// and font the game is built with (bundled in the web page, linked by the desktop program)
// and the licence it is used under. The Debian copyright file (packaging/copyright) says the
// same for the package.
std::vector<HowToPlaySection> CreditsSections();

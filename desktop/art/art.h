#pragma once

// Our pictures, painted in code: the one header the renderer and the tests include.
// - art::Paint(path, w, h) paints a resource path at a pixel size (surface.h for the result).
// - art::Has / AllPaths / NaturalSize answer what exists and how big it is meant to be.
// - art::SavePng and the review sheets write PNGs.
#include "desktop/art/catalogue.h"
#include "desktop/art/contact_sheet.h"
#include "desktop/art/paint.h"
#include "desktop/art/surface.h"

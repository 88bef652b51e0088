/*
 * Keeps the table of pictures by path and answers lookups of size, colour and painter. The single
 * instance is filled by the art modules in its constructor on first use and is read-only
 * afterwards; the free functions at the end are shortcuts to it.
 */
#include "desktop/art/catalogue.h"

#include "desktop/art/card_back_art.h"
#include "desktop/art/card_face_art.h"
#include "desktop/art/missing_picture.h"
#include "desktop/art/painters.h"
#include "engine/log.h"

namespace art {

Catalogue::Catalogue() {
  // The order of these calls sets the order of Paths and decides which picture survives when two
  // share a path. The modules must use the reference passed to them, since calling Instance here
  // would re-enter its unfinished initialisation.
  AddCardFaces(*this);
  AddCardBacks(*this);
  AddTableArt(*this);
  AddBiddingArt(*this);
  AddAvatarArt(*this);
  AddEmoteArt(*this);
  AddPopupArt(*this);
  AddSettingsArt(*this);
  AddProgressArt(*this);
  AddEffectsArt(*this);
}

const Catalogue& Catalogue::Instance() {
  static const Catalogue catalogue;
  return catalogue;
}

void Catalogue::Add(const std::string& path, Size natural, Fit fit, Painter painter) {
  if (entries_.count(path) > 0) {
    Log::Write("art: picture added twice, keeping the first: " + path);
    return;
  }
  paths_.push_back(path);
  entries_.emplace(path, Entry{natural, fit, std::move(painter), std::nullopt});
}

void Catalogue::AddFlat(const std::string& path, Size natural, Flat colour) {
  // Checked here as well as in Add, because the last line would otherwise put this colour on the
  // earlier picture.
  if (entries_.count(path) > 0) {
    Log::Write("art: picture added twice, keeping the first: " + path);
    return;
  }
  Add(path, natural, Fit::Stretch, [colour](cairo_t* cr, double, double) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
    cairo_paint(cr);
  });
  entries_[path].flat = colour;
}

const Catalogue::Entry* Catalogue::Find(const std::string& path) const {
  auto it = entries_.find(path);
  return it == entries_.end() ? nullptr : &it->second;
}

bool Has(const std::string& path) {
  return Catalogue::Instance().Has(path);
}

std::vector<std::string> AllPaths() {
  return Catalogue::Instance().Paths();
}

Size NaturalSize(const std::string& path) {
  if (const auto* entry = Catalogue::Instance().Find(path))
    return entry->natural;
  ReportMissingPicture(path);
  return kMissingPictureSize;
}

std::optional<Flat> FlatColour(const std::string& path) {
  if (const auto* entry = Catalogue::Instance().Find(path))
    return entry->flat;
  return std::nullopt;
}

}  // namespace art

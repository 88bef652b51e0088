#pragma once

#include <cairo.h>

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace art {

// A picture's design size in the table's design units (the table is 1080 x 1920).
struct Size {
  double width = 0;
  double height = 0;
};

// How the design box of a picture meets the pixels it is painted at.
enum class Fit {
  // Each axis scaled on its own, so the natural box fills the pixels exactly (cards, felt).
  Stretch,
  // One uniform scale, the smaller of the two; the box the painter gets keeps the natural
  // size along that axis and grows along the other, so corners and rims keep their size
  // when a scene stretches a panel.
  Adapt,
};

// Paints one picture into a context already scaled to design units; (w, h) is the box.
using Painter = std::function<void(cairo_t* cr, double w, double h)>;

// A picture that is one colour all over (straight alpha, 0..1): the renderer fills a
// rectangle with it instead of painting and uploading pixels.
struct Flat {
  double r = 0;
  double g = 0;
  double b = 0;
  double a = 0;
};

// The set of every picture the game knows, by resource path, with its design size and its
// painter. Built once on first use by the painter modules; `Paint` looks pictures up here and
// scenes read `NaturalSize` to size their objects.
class Catalogue {
 public:
  struct Entry {
    Size natural;
    Fit fit = Fit::Adapt;
    Painter painter;
    std::optional<Flat> flat;
  };

  static const Catalogue& Instance();

  // Used only while the catalogue is being built; a second entry for a path is logged and
  // dropped.
  void Add(const std::string& path, Size natural, Fit fit, Painter painter);
  // A picture of one colour; it is painted (for sheets and previews) as that colour too.
  void AddFlat(const std::string& path, Size natural, Flat colour);

  bool Has(const std::string& path) const { return entries_.count(path) > 0; }
  const Entry* Find(const std::string& path) const;
  // Every path, in the order the painter modules added them (families stay together).
  const std::vector<std::string>& Paths() const { return paths_; }

 private:
  Catalogue();

  std::vector<std::string> paths_;
  std::unordered_map<std::string, Entry> entries_;
};

bool Has(const std::string& path);
std::vector<std::string> AllPaths();
// The design size of a picture; an unknown path logs once and gives the placeholder's size.
Size NaturalSize(const std::string& path);
// The colour of a picture that is one colour all over; nothing for any other.
std::optional<Flat> FlatColour(const std::string& path);

}  // namespace art

// FindFontFile through fontconfig; kept apart from the font library so a build without
// fontconfig can supply its own.
#include "desktop/app/fonts.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>

#include "desktop/art/typeface.h"

namespace desktop {
namespace {

constexpr const char* kFontFamily = art::kTypeface;

}  // namespace

std::string FindFontFile(bool bold) {
  if (FcInit() != FcTrue)
    return {};
  std::string file;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFontFamily));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions have to come before FcFontMatch: the first applies the user's configuration
  // rules, the second fills in whatever properties the pattern still lacks.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* path = nullptr;
    // The path string belongs to the match, so it is copied into `file` before FcPatternDestroy
    // frees it.
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr)
      file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  std::error_code error;
  // The error_code overload reports a failed lookup as false instead of throwing, so a stale
  // fontconfig entry ends as an empty result.
  if (!file.empty() && !std::filesystem::is_regular_file(file, error))
    file.clear();
  return file;
}

}  // namespace desktop

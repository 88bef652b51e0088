/*
 * Settles on one data folder, the requested one or SDL's per-user one, creates it and reports
 * failure through the error field.
 */
#include "desktop/app/data_folder.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace desktop {

DataFolder ResolveDataFolder(const std::string& requested) {
  DataFolder folder;
  if (requested.empty()) {
    char* pref = SDL_GetPrefPath("SpadeTable", "Spade Table");
    if (pref == nullptr) {
      folder.error = std::string("no user data folder: ") + SDL_GetError();
      return folder;
    }
    folder.path = pref;
    SDL_free(pref);
  } else {
    folder.path = requested;
  }
  // SDL_GetPrefPath ends its path with a separator, and StorePath adds its own. The size check
  // keeps a lone "/" from becoming empty.
  while (folder.path.size() > 1 && (folder.path.back() == '/' || folder.path.back() == '\\'))
    folder.path.pop_back();
  std::error_code error;
  std::filesystem::create_directories(folder.path, error);
  if (error || !std::filesystem::is_directory(folder.path, error)) {
    folder.error = "cannot use the folder \"" + folder.path + "\"" +
                   (error ? ": " + error.message() : std::string(": not a folder"));
  }
  return folder;
}

}  // namespace desktop

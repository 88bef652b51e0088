#include "desktop/app/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace desktop {
namespace {

constexpr const char* kGameFolder = "/SpadeTable/Spade Table";

bool IsAbsolute(const char* path) {
  return path != nullptr && path[0] == '/';
}

// The account's home folder from the password database, empty when it has none.
std::string AccountHome() {
#ifdef __EMSCRIPTEN__
  // The page names its folder itself.
  return {};
#else
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
    return {};
  return found->pw_dir != nullptr ? found->pw_dir : "";
#endif
}

}  // namespace

std::string UserDataFolder(const char* xdgDataHome, const char* home, const char* accountHome) {
  if (IsAbsolute(xdgDataHome))
    return std::string(xdgDataHome) + kGameFolder;
  if (IsAbsolute(home))
    return std::string(home) + "/.local/share" + kGameFolder;
  if (IsAbsolute(accountHome))
    return std::string(accountHome) + "/.local/share" + kGameFolder;
  return {};
}

DataFolder ResolveDataFolder(const std::string& requested) {
  DataFolder folder;
  if (requested.empty()) {
    const std::string account = AccountHome();
    folder.path =
        UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), account.c_str());
    if (folder.path.empty()) {
      folder.error =
          "no user data folder: neither XDG_DATA_HOME nor HOME names a folder (give one with "
          "--data-dir)";
      return folder;
    }
  } else {
    folder.path = requested;
  }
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

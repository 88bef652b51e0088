#pragma once

#include <string>
#include <string_view>
#include <utility>

// A picture the game shows, named by its resource path ("Images/Avatars/7"). The game only
// builds, stores and compares paths; the desktop paints the picture for a path (and a
// visible placeholder for a path it does not know). An empty path shows nothing.
class Sprite {
 public:
  Sprite() = default;
  explicit Sprite(std::string path) : path_(std::move(path)) {}

  // The path of `name` inside `folder`, with exactly one "/" between them.
  static Sprite InFolder(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/')
      path += '/';
    while (!name.empty() && name.front() == '/')
      name.remove_prefix(1);
    path += name;
    return Sprite(std::move(path));
  }

  const std::string& Path() const { return path_; }
  bool IsEmpty() const { return path_.empty(); }
  // The last part of the path: "7" for "Images/Avatars/7".
  std::string_view Name() const {
    const auto slash = path_.rfind('/');
    return slash == std::string::npos ? std::string_view(path_)
                                      : std::string_view(path_).substr(slash + 1);
  }

  bool operator==(const Sprite&) const = default;

 private:
  std::string path_;
};

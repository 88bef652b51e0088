#pragma once

#include <filesystem>
#include <string>

// A folder of a test's own in the system's temporary folder ("PREFIX-XXXXXX", unique, so
// runs side by side never share one), removed with everything in it when the object goes,
// whether the test passed, failed or stopped at an assertion. Keep() leaves it for a look
// after a failure.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Empty when the folder could not be made (the test has then failed).
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  void Keep() { keep_ = true; }

 private:
  std::filesystem::path path_;
  bool keep_ = false;
};

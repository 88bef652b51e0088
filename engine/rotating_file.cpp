#include "engine/rotating_file.h"

#include <filesystem>
#include <system_error>

#include "engine/log.h"

RotatingFile::RotatingFile(std::string path, std::uint64_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {}

RotatingFile::~RotatingFile() = default;

std::string RotatingFile::RotatedPath() const {
  const std::filesystem::path p(path_);
  std::filesystem::path rotated = p.parent_path() / p.stem();
  rotated += ".1";
  rotated += p.extension();
  return rotated.string();
}

bool RotatingFile::Open(Start start) {
  file_.reset(std::fopen(path_.c_str(), start == Start::kFresh ? "wb" : "ab"));
  if (!file_) {
    Log::Write("hand history: cannot open \"" + path_ + "\" for " +
               (start == Start::kFresh ? "writing" : "appending") + "; not recording");
    return false;
  }
  std::error_code error;
  const auto size = std::filesystem::file_size(path_, error);
  size_ = error ? 0 : size;
  return true;
}

bool RotatingFile::Rotate() {
  file_.reset();
  std::error_code error;
  std::filesystem::rename(path_, RotatedPath(), error);
  if (error) {
    Log::Write("hand history: cannot rotate \"" + path_ + "\": " + error.message());
  }
  // Whether or not the rename worked, carry on appending to the current path.
  return Open();
}

bool RotatingFile::Append(const std::string& line) {
  if (!file_ && !Open())
    return false;
  const bool needsNewline = line.empty() || line.back() != '\n';
  const std::uint64_t adding = line.size() + (needsNewline ? 1 : 0);
  // Rotate before a line would take the file past the limit, never splitting a line.
  if (size_ > 0 && size_ + adding > maxBytes_ && !Rotate())
    return false;
  bool written = std::fwrite(line.data(), 1, line.size(), file_.get()) == line.size();
  if (written && needsNewline)
    written = std::fputc('\n', file_.get()) != EOF;
  written = std::fflush(file_.get()) == 0 && written;
  if (!written) {
    if (!failing_)
      Log::Write("hand history: writing to \"" + path_ + "\" failed; lines are being lost");
    failing_ = true;
    return false;
  }
  failing_ = false;
  size_ += adding;
  return true;
}

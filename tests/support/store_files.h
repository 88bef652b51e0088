#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Files under a store, touched from outside it: what the store tests set up on disk and
// read back, as a crash, another program or a hand edit would leave them.
namespace store_files {

// The file's bytes, or nothing when it cannot be opened.
std::optional<std::string> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
// Runs `sql` on its own connection to `path`, outside any store; a failure fails the test.
void RawExec(const std::filesystem::path& path, const std::string& sql);

}  // namespace store_files

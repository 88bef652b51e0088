#pragma once

// The game window's control file (--control-file) as scripts read it: whole lines only, and
// the idle reports with their tap targets. The game writes one fixed shape; paths are plain
// object names joined by "/".

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace playthrough {

namespace fs = std::filesystem;

struct Target {
  std::string path;
  std::string kind;
  int x = 0;
  int y = 0;
};

struct Report {
  int seq = 0;
  std::vector<Target> targets;
  std::string line;

  const Target* Find(const std::string& path) const {
    for (const Target& t : targets) {
      if (t.path == path)
        return &t;
    }
    return nullptr;
  }
  const Target* FirstCard() const {
    for (const Target& t : targets) {
      if (t.kind == "card")
        return &t;
    }
    return nullptr;
  }
};

inline std::vector<std::string> ReadLines(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '}')  // a line still being written is left for later
      lines.push_back(line);
  }
  return lines;
}

// The text after `key` up to the next `end`, starting the search at `from`; moves `from`
// past it. Nothing when the key is not there.
inline std::optional<std::string> Field(const std::string& line, const std::string& key, char end,
                                        std::size_t& from) {
  const std::size_t at = line.find(key, from);
  if (at == std::string::npos)
    return std::nullopt;
  const std::size_t begin = at + key.size();
  const std::size_t stop = line.find(end, begin);
  if (stop == std::string::npos)
    return std::nullopt;
  from = stop;
  return line.substr(begin, stop - begin);
}

// The idle reports of the control file, oldest first.
inline std::vector<Report> ReadReports(const fs::path& path) {
  std::vector<Report> reports;
  for (const std::string& line : ReadLines(path)) {
    std::size_t from = 0;
    const auto seq = Field(line, "\"event\":\"idle\",\"seq\":", ',', from);
    if (!seq)
      continue;
    Report report;
    report.seq = std::stoi(*seq);
    report.line = line;
    while (auto targetPath = Field(line, "{\"path\":\"", '"', from)) {
      const auto kind = Field(line, "\"kind\":\"", '"', from);
      const auto x = Field(line, "\"x\":", ',', from);
      const auto y = Field(line, "\"y\":", '}', from);
      if (!kind || !x || !y)
        break;
      report.targets.push_back(Target{*targetPath, *kind, std::stoi(*x), std::stoi(*y)});
    }
    reports.push_back(std::move(report));
  }
  return reports;
}

}  // namespace playthrough

// Helpers of the data tests: where the built Data folder is, case-blind file
// lookup (the program spells "Data/" and "data/"), whole-file reads.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace datatest {

namespace fs = std::filesystem;

inline fs::path dataDir() {
  const char* d = std::getenv("QUILLOMAR_DATA");
  return d ? fs::path(d) : fs::path("Data");
}

inline std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Resolves a path as the program names it from its own folder ("Data/...",
// "data/..."), ignoring case the way the game's file layer does; when names
// differ only in case, every candidate is tried.
inline std::optional<fs::path> findFrom(const fs::path& cur, const std::vector<std::string>& parts, size_t i) {
  if (i == parts.size()) return cur;
  if (!fs::is_directory(cur)) return std::nullopt;
  for (auto& e : fs::directory_iterator(cur))
    if (lower(e.path().filename().string()) == lower(parts[i]))
      if (auto r = findFrom(e.path(), parts, i + 1)) return r;
  return std::nullopt;
}

inline std::optional<fs::path> find(const std::string& rel) {
  std::vector<std::string> parts;
  std::stringstream ss(rel);
  std::string part;
  while (std::getline(ss, part, '/'))
    if (!part.empty()) parts.push_back(part);
  return findFrom(dataDir().parent_path(), parts, 0);
}

inline std::string readAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream bytes;
  bytes << f.rdbuf();
  return bytes.str();
}

}  // namespace datatest

/*
 * Records a directory tree through lstat as a map from relative path to entry, with LookAt
 * describing one path and SnapshotTree walking the tree, so that two walks can be compared with
 * ==.
 */
#include "tree_snapshot.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace tarvo::fuzz {

namespace fs = std::filesystem;

std::optional<TreeEntry> LookAt(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
  // The time becomes one nanosecond count: 2 s and 5 ns give 2'000'000'005.
  TreeEntry entry{info.st_mode,
                  info.st_ino,
                  info.st_size,
                  static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
                  {}};
  std::error_code error;
  if (S_ISREG(info.st_mode)) {
    std::ifstream in(path, std::ios::binary);
    entry.content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } else if (S_ISLNK(info.st_mode)) {
    entry.content = fs::read_symlink(path, error).string();
  }
  return entry;
}

std::map<std::string, TreeEntry> SnapshotTree(const fs::path& root) {
  std::map<std::string, TreeEntry> snapshot;
  if (auto entry = LookAt(root)) snapshot.emplace("", std::move(*entry));
  std::error_code error;
  // A failed step sets error and ends the walk, so the map then holds just what was reached before
  // it.
  for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    if (auto entry = LookAt(it->path()))
      snapshot.emplace(it->path().lexically_relative(root).string(), std::move(*entry));
  }
  return snapshot;
}

}  // namespace tarvo::fuzz

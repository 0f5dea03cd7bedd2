#pragma once
// What a host directory tree holds, entry by entry, as lstat tells it
// (links are not followed): type and permission bits, inode, size and
// modification time, a regular file's bytes and a link's target. Two
// snapshots are equal only when nothing in the tree was touched: no entry
// written, replaced, added, removed or re-permissioned.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace tarvo::fuzz {

struct TreeEntry {
  std::uint32_t mode = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::string content;  // a file's bytes or a link's target; FIFOs are not read
  bool operator==(const TreeEntry&) const = default;
};

// Nothing when the entry does not exist.
std::optional<TreeEntry> LookAt(const std::filesystem::path& path);
// The root itself under "", the rest by their paths relative to it.
std::map<std::string, TreeEntry> SnapshotTree(const std::filesystem::path& root);

}  // namespace tarvo::fuzz

#pragma once
/// @file
/// Tells which host directories have changed since the drive last looked:
/// any entry made, removed, renamed, written to or given other attributes,
/// by this program or any other. On Linux the kernel reports it (inotify);
/// where it cannot, every directory counts as changed at every look.
#include <filesystem>
#include <map>

namespace tarvo {

class DirectoryWatch {
 public:
  DirectoryWatch();
  ~DirectoryWatch();
  DirectoryWatch(const DirectoryWatch&) = delete;
  DirectoryWatch& operator=(const DirectoryWatch&) = delete;

  /// Starts watching dir; false when it cannot be watched (then it always
  /// counts as changed).
  bool Watch(const std::filesystem::path& dir);
  /// Takes what the kernel has reported since the last time: changed
  /// directories are no longer watched.
  void Collect();
  /// Whether dir is watched and was unchanged when last collected.
  bool Unchanged(const std::filesystem::path& dir) const;

 private:
  int fd_ = -1;
  std::map<std::filesystem::path, int> watched_;  ///< directory -> watch
};

}  // namespace tarvo

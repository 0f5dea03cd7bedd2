#pragma once
/// @file
/// Lets a caller keep what it read of a file for as long as the file is
/// what it was: a mark taken before the read stays unchanged until the
/// file's content or attributes change under any of its names, or an entry
/// is made, removed or renamed in a directory on its path (which may put
/// another file under the name), by this program or any other. On Linux
/// the kernel reports it (inotify); the page's drive, which only the
/// program itself writes, counts the program's own writes instead. Where
/// neither can be had, no mark is given and nothing may be kept.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace tarvo {

/// Who may change a drive's files while the program runs.
enum class DriveWriters {
  kAnyProcess,   ///< a host directory: the kernel reports the changes
  kThisProgram,  ///< the page's own memory: the program's own writes are all
};

struct FileMark {
  /// Each watched path with the watch's generation when the mark was made.
  std::vector<std::pair<std::filesystem::path, std::uint64_t>> watches;
  std::uint64_t ownWrites = 0;
};

class FileWatch {
 public:
  explicit FileWatch(DriveWriters writers);
  ~FileWatch();
  FileWatch(const FileWatch&) = delete;
  FileWatch& operator=(const FileWatch&) = delete;

  /// file is a plain file (no link) inside root, both canonical: watches it
  /// and every directory from its own up to root. None when that cannot be
  /// watched.
  std::optional<FileMark> Mark(const std::filesystem::path& root, const std::filesystem::path& file);
  bool Unchanged(const FileMark& mark);

 private:
  struct Watched {
    int wd = -1;
    std::uint64_t generation = 0;
  };
  bool Open();
  /// Takes what the kernel has reported: every watch it reported on gets a
  /// new generation.
  void Collect();
  bool Add(const std::filesystem::path& path, std::uint32_t mask, FileMark& mark);

  DriveWriters writers_;
  /// The kernel's side (inotify), where there is one.
  struct Kernel {
    int fd = -1;
    bool opened = false;  // opening was tried
    std::uint64_t nextGeneration = 1;
    std::map<std::filesystem::path, Watched> watched;
  } kernel_;
};

}  // namespace tarvo

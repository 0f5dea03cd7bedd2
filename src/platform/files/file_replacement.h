#pragma once
// How every file the project writes gets its new content: written whole to
// a temporary file beside the target, flushed, renamed over the target,
// and the directory flushed, so the target is always either the old file or
// the new one. The temporary name is short and hidden (a dot-file), so it
// fits beside any valid target name and never shows on the drive.
// Errors are errno values; the host faults of host_faults.h fire here.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace tarvo {

// Writes all bytes, retrying short writes; 0 or the errno of the failure,
// with done counting what was written.
int WriteAll(int fd, std::span<const std::uint8_t> bytes, std::size_t& done);
// Reads until bytes are full or the file ends, retrying interrupted reads;
// 0 or the errno of the failure, with done counting what was read.
int ReadAll(int fd, std::span<std::uint8_t> bytes, std::size_t& done);
// Hands the whole content of the open file fd to the host's file keeper
// (file_keeper.h) as target's: 0 at once when there is none, else the
// errno of the read or the keeper's answer.
int KeepFile(const std::filesystem::path& target, int fd);

class FileReplacement {
 public:
  // existing: the target as lstat saw it, when it is the regular file being
  // replaced; the new file takes over its permissions (and, where the
  // process may give files away, its owner). nullptr when target is a new
  // name: the file then gets 0666 less the umask. nullptr and error set
  // when the temporary file cannot be made.
  static std::unique_ptr<FileReplacement> Begin(const std::filesystem::path& target, const struct stat* existing,
                                                int& error);
  // Drops the temporary file unless it was committed.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // The temporary file, open for reading and writing.
  int fd() const { return fd_; }
  // Puts the file in place of the target, once the host's file keeper has
  // taken it; 0 or the errno of what failed, and then the target is as it
  // was. Refuses (EEXIST) when the target has
  // meanwhile become anything but what Begin was told: a link, a FIFO or a
  // device where the regular file was, or any entry under a new name.
  // Either way the temporary file is gone afterwards.
  int Commit();

 private:
  FileReplacement(int fd, std::filesystem::path target, std::filesystem::path temp, bool targetExisted);
  void Discard();

  int fd_;
  std::filesystem::path target_;
  std::filesystem::path temp_;
  bool targetExisted_;
};

}  // namespace tarvo

#pragma once
/// @file
/// How every file the project writes gets its new content: written whole to
/// a temporary file beside the target, flushed, renamed over the target,
/// and the directory flushed, so the target is always either the old file or
/// the new one. Every step is taken in the one directory opened at the
/// start (directory_fd.h), never by path, so a directory renamed or swapped
/// for a link meanwhile cannot take the file or its temporary anywhere else.
/// The temporary name is short and hidden (a dot-file), so it fits beside
/// any valid target name and never shows on the drive; it names the process
/// that made it, so a later start can remove what an ended one left.
/// Errors are errno values; the host faults of host_faults.h fire here.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "tarvo/platform/files/directory_fd.h"

namespace tarvo {

/// Writes all bytes, retrying short writes; 0 or the errno of the failure,
/// with done counting what was written.
int WriteAll(int fd, std::span<const std::uint8_t> bytes, std::size_t& done);
/// Reads until bytes are full or the file ends, retrying interrupted reads;
/// 0 or the errno of the failure, with done counting what was read.
int ReadAll(int fd, std::span<std::uint8_t> bytes, std::size_t& done);
// Hands the whole content of the open file fd to the host's file keeper
// (file_keeper.h) as target's: 0 at once when there is none, else the
// errno of the read or the keeper's answer.
int KeepFile(const std::filesystem::path& target, int fd);

class FileReplacement {
 public:
  /// The new content of name in dir. replacing: name is the regular file
  /// being replaced, and must still be one (a link or anything else there
  /// now is refused with EEXIST); the new file takes over its permissions
  /// (and, where the process may give files away, its owner). Otherwise
  /// name is new: the file gets 0666 less the umask. nullptr and error set
  /// when the temporary file cannot be made. keptAs: the target's host
  /// path, under which the host's file keeper takes the new content.
  static std::unique_ptr<FileReplacement> Begin(DirectoryFd dir, std::string name, bool replacing,
                                                std::filesystem::path keptAs, int& error);
  /// Drops the temporary file unless it was committed.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  /// The temporary file, open for reading and writing.
  int fd() const { return fd_; }
  /// Puts the file in place of the target, once the host's file keeper has
  /// taken it; 0 or the errno of what failed, and then the target is as it
  /// was. Refuses (EEXIST) when the target has meanwhile become anything
  /// but what Begin was told: a link, a FIFO or a device where the regular
  /// file was, or any entry under a new name.
  /// Either way the temporary file is gone afterwards.
  int Commit();

 private:
  FileReplacement(int fd, DirectoryFd dir, std::string target, std::string temp, bool replacing,
                  std::filesystem::path keptAs);
  void Discard();

  int fd_;
  DirectoryFd dir_;
  std::string target_;
  std::string temp_;
  bool replacing_;
  std::filesystem::path keptAs_;
};

// Whether a host name is the temporary file of a replacement whose process
// has ended (killed in the middle of a save): nothing will ever commit or
// remove it but whoever sees it next.
bool IsLeftoverTemporary(std::string_view name);

}  // namespace tarvo

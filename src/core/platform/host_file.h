#pragma once
// An open host file behind a DOS file handle. A replacing file writes to a
// hidden temporary file beside its target and, only when it is closed after
// every write succeeded, flushes it, renames it over the target and flushes
// the directory: the target is always either the old file or the new one.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

namespace tarvo {

// A test's way to make the host fail where a full disk or a bad sector
// would: the next operation of that kind fails as if the host had reported
// the given errno (ENOSPC, EIO, ...). Each fault fires once.
enum class HostFault {
  kWrite,   // a write to any open file
  kClose,   // the flush and close of a file
  kRename,  // putting a replacing file in place of its target
};
void InjectHostFault(HostFault where, int errnoValue);
void ClearHostFaults();

class HostFile {
 public:
  struct Opened {
    std::unique_ptr<HostFile> file;
    int error = 0;  // DOS code when file is empty
  };
  // path must not be a link: links were resolved when the name was found.
  static Opened Open(const std::filesystem::path& path, bool writable);
  // keepPerms: the permissions of the regular file being replaced, or none
  // when target is a new name; a new file gets the usual ones (umask
  // applied). Close refuses (access denied) to put the file in place when
  // target has meanwhile become anything else: a link, a FIFO, a device, or
  // a file under the new name.
  static Opened Replace(const std::filesystem::path& target,
                        std::optional<std::filesystem::perms> keepPerms);
  ~HostFile();
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;

  struct Result {
    std::int64_t value = 0;  // bytes
    int error = 0;           // DOS code
  };
  Result Size() const;
  Result Read(std::span<std::uint8_t> bytes);
  Result Write(std::span<const std::uint8_t> bytes);
  // Commits a replacing file; the DOS code of what failed, or 0.
  int Close();

 private:
  HostFile(int fd, bool writable, std::filesystem::path target, std::filesystem::path temp,
           bool targetExisted);
  bool Replacing() const { return !temp_.empty(); }
  void Discard();

  int fd_;
  bool writable_;
  std::filesystem::path target_;
  std::filesystem::path temp_;
  bool targetExisted_;
  int writeError_ = 0;  // the first failed write
};

}  // namespace tarvo

#include "tarvo/platform/files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>

#include "tarvo/platform/files/directory_fd.h"
#include "tarvo/platform/files/file_replacement.h"

namespace tarvo {

namespace fs = std::filesystem;

namespace {

std::string Failure(std::string_view verb, const fs::path& file, std::string_view why) {
  return "cannot " + std::string(verb) + " " + file.string() + ": " + std::string(why);
}

std::string Reason(int error) { return std::generic_category().message(error); }

// The regular file a write to target replaces, through any links, with
// what lstat says of it (st_mode 0 for a new name); nothing and the
// reason when target may not be written.
std::optional<fs::path> ResolveOutput(const fs::path& target, struct stat& existing, std::string& why) {
  existing = {};
  fs::path file = target;
  if (::lstat(target.c_str(), &existing) != 0) {
    if (errno == ENOENT) return file;
    why = Reason(errno);
    return std::nullopt;
  }
  if (S_ISLNK(existing.st_mode)) {
    std::error_code error;
    file = fs::canonical(target, error);
    if (error || ::lstat(file.c_str(), &existing) != 0) {
      why = "a symbolic link to nothing";
      return std::nullopt;
    }
  }
  if (!S_ISREG(existing.st_mode)) {
    why = "not a regular file";
    return std::nullopt;
  }
  if ((existing.st_mode & S_IWUSR) == 0) {
    why = "the file is read-only";
    return std::nullopt;
  }
  return file;
}

// Writes bytes as the new content of file, whose directory is dir; 0 or the
// errno of what failed.
int ReplaceIn(DirectoryFd dir, const fs::path& file, bool replacing, std::span<const std::uint8_t> bytes) {
  int failure = 0;
  std::unique_ptr<FileReplacement> replacement =
      FileReplacement::Begin(std::move(dir), file.filename().string(), replacing, file, failure);
  if (!replacement) return failure;
  std::size_t written = 0;
  failure = WriteAll(replacement->fd(), bytes, written);
  return failure != 0 ? failure : replacement->Commit();
}

}  // namespace

std::optional<std::uintmax_t> InputFileSize(const fs::path& file, std::string& error) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    error = Failure("read", file, errno == ENOENT ? "no such file" : Reason(errno));
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    error = Failure("read", file, "not a regular file");
    return std::nullopt;
  }
  return static_cast<std::uintmax_t>(info.st_size);
}

namespace {

// Reads a file that had `size` bytes when it was looked at, and at most
// maxBytes + 1 now: the byte past the limit tells a file beyond it.
bool ReadSizedFile(const fs::path& file, std::uintmax_t size, std::uintmax_t maxBytes, std::vector<std::uint8_t>& bytes,
                   std::string& error) {
  // Never waits in the open: a FIFO put there since it was looked at
  // opens at once and is refused as what it is.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = Failure("open", file, Reason(errno));
    return false;
  }
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    error = Failure("read", file, "not a regular file");
    return false;
  }
  // A byte more than the size tells a file that grew since it was sized;
  // then it is read on, up to a byte past the limit.
  std::vector<std::uint8_t> read(static_cast<std::size_t>(size) + 1);
  std::size_t done = 0;
  int failure = 0;
  for (;;) {
    std::size_t more = 0;
    failure = ReadAll(fd, std::span(read).subspan(done), more);
    done += more;
    if (failure != 0 || done < read.size() || read.size() > maxBytes) break;
    read.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(2 * read.size(), maxBytes + 1)));
  }
  ::close(fd);
  if (failure != 0) {
    error = Failure("read", file, Reason(failure));
    return false;
  }
  read.resize(done);
  bytes = std::move(read);
  return true;
}

}  // namespace

bool ReadWholeFile(const fs::path& file, std::uintmax_t maxBytes, std::vector<std::uint8_t>& bytes,
                   std::string& error) {
  const std::optional<std::uintmax_t> size = InputFileSize(file, error);
  if (!size) return false;
  if (*size > maxBytes) {
    error = file.string() + ": the file has " + std::to_string(*size) + " bytes, more than the " +
            std::to_string(maxBytes) + " it may have";
    return false;
  }
  std::vector<std::uint8_t> read;
  if (!ReadSizedFile(file, *size, maxBytes, read, error)) return false;
  if (read.size() > maxBytes) {
    error = file.string() + ": the file grew past the " + std::to_string(maxBytes) + " bytes it may have";
    return false;
  }
  bytes = std::move(read);
  return true;
}

bool ReadFileOfExactSize(const fs::path& file, std::uintmax_t size, std::string_view what,
                         std::vector<std::uint8_t>& bytes, std::string& error) {
  const std::optional<std::uintmax_t> found = InputFileSize(file, error);
  if (!found) return false;
  const auto wrongSize = [&](std::string_view has) {
    error = file.string() + ": the file has " + std::string(has) + " bytes, " + std::string(what) + " has " +
            std::to_string(size);
    return false;
  };
  if (*found > size) return wrongSize(std::to_string(*found));
  // A smaller one is read all the same: the kernel's files (/proc) say 0
  // and hold more.
  std::vector<std::uint8_t> read;
  if (!ReadSizedFile(file, *found, size, read, error)) return false;
  if (read.size() > size) return wrongSize("more than " + std::to_string(size));
  if (read.size() != size) return wrongSize(std::to_string(read.size()));
  bytes = std::move(read);
  return true;
}

bool WriteWholeFile(const fs::path& target, std::span<const std::uint8_t> bytes, std::string& error) {
  struct stat existing {};
  std::string why;
  const std::optional<fs::path> file = ResolveOutput(target, existing, why);
  if (!file) {
    error = Failure("write", target, why);
    return false;
  }
  // The directory is opened once: the file and its temporary go there
  // whatever becomes of its path meanwhile.
  int failure = 0;
  DirectoryFd dir = DirectoryFd::Open(file->parent_path(), failure);
  if (dir.valid()) failure = ReplaceIn(std::move(dir), *file, existing.st_mode != 0, bytes);
  if (failure != 0) error = Failure("write", target, Reason(failure));
  return failure == 0;
}

}  // namespace tarvo

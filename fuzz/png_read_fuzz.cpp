// PNG reading of any bytes: a picture it accepts has sides of 1 to 4096,
// one palette number 0..15 per pixel, the size the header-only read
// reports, and comes back unchanged when written and read again. Anything
// else is refused with a reason.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz_check.h"
#include "tarvo/platform/images/png_io.h"

namespace {

using namespace tarvo;

// The bytes as a file that the reader opens by name, kept in memory.
class MemoryFile {
 public:
  explicit MemoryFile(std::span<const std::uint8_t> bytes) : fd_(::memfd_create("png", MFD_CLOEXEC)) {
    FUZZ_CHECK(fd_ >= 0);
    FUZZ_CHECK(::write(fd_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
  }
  ~MemoryFile() { ::close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const MemoryFile file({data, size});
  IndexedImage image;
  std::string error;
  if (!ReadPng(file.path(), image, error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(image.width >= 1 && image.width <= 4096 && image.height >= 1 && image.height <= 4096);
  FUZZ_CHECK(image.indices.size() == static_cast<std::size_t>(image.width) * image.height);
  FUZZ_CHECK(std::all_of(image.indices.begin(), image.indices.end(), [](std::uint8_t i) { return i < 16; }));
  const auto announced = ReadPngSize(file.path(), error);
  FUZZ_CHECK(announced && announced->width == image.width && announced->height == image.height);

  std::vector<std::uint8_t> written;
  FUZZ_CHECK(EncodePng(image, written, error));
  const MemoryFile rewritten(written);
  IndexedImage reread;
  FUZZ_CHECK(ReadPng(rewritten.path(), reread, error));
  FUZZ_CHECK(reread.width == image.width && reread.height == image.height && reread.indices == image.indices);
  return 0;
}

#include "tarvo/platform/files/output_checks.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace tarvo {

bool CheckOutputIsNotInput(const std::filesystem::path& in, const std::filesystem::path& out, std::string& error) {
  struct stat input {};
  struct stat output {};
  if (::stat(in.c_str(), &input) != 0 || ::stat(out.c_str(), &output) != 0) return true;
  if (input.st_dev != output.st_dev || input.st_ino != output.st_ino) return true;
  error = "cannot write " + out.string() + ": it is the input file " + in.string();
  return false;
}

bool FlushOutput(std::ostream& out, std::string& error) {
  // A write that failed before (a large output) has set the stream's state
  // already, and its errno may be gone; one that fails in the flush tells.
  errno = 0;
  out.flush();
  if (!out.fail()) return true;
  const int reason = errno;
  error = "cannot write standard output";
  if (reason != 0) error += ": " + std::generic_category().message(reason);
  return false;
}

}  // namespace tarvo

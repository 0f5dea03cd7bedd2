/*
 * Creates a uniquely named temporary directory and deletes it on destruction.
 */
#include "scratch_dir.h"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace tarvo::bench {

ScratchDir::ScratchDir() {
  std::string name = (std::filesystem::temp_directory_path() / "tarvo-bench-XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) throw std::system_error(errno, std::generic_category(), name);
  path_ = name;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace tarvo::bench

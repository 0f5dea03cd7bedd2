#pragma once
// A directory of the benchmark's own under the temporary directory, made
// under a name no other run can have (mkdtemp) and removed with everything
// in it at the end, so that runs at the same time never share or delete
// each other's files.
#include <filesystem>

namespace tarvo::bench {

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace tarvo::bench

#pragma once
// Drive C:'s directory tree through DOS names: walks 8.3 names down from
// the host root and maps host paths back to DOS names.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/platform/dos_directory.h"

namespace tarvo {

struct HostDirectory {
  int error = 0;  // 3 when a component is missing or not a directory
  std::filesystem::path path;
  bool readOnly = false;
};

class HostTree {
 public:
  explicit HostTree(const std::filesystem::path& root);

  const std::filesystem::path& root() const { return root_; }

  // The directory the components (DOS names from the root) stand for.
  HostDirectory Locate(std::span<const std::string> components) const;
  HostListing List(const std::filesystem::path& dir, std::error_code& error) const;
  // The DOS names from the root down to hostPath, when it lies inside the
  // drive and every step is a visible entry.
  std::optional<std::vector<std::string>> DosNamesOf(const std::filesystem::path& hostPath) const;

 private:
  std::filesystem::path root_;
};

}  // namespace tarvo

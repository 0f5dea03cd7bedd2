#pragma once
/// @file
/// Reading DOS path text: an optional drive letter and colon, backslash (or
/// slash) separated 8.3 components, absolute from "\\" or relative to the
/// drive's current directory, with "." and ".." taken by name, before any
/// directory is looked at, as DOS does.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

struct ParsedDosPath {
  int error = 0;   ///< 3 malformed, 15 a drive that is no letter
  char drive = 0;  ///< upper-case letter, 0 when none was given
  bool absolute = false;
  bool trailingSeparator = false;
  /// Normal 8.3 forms, and "." and ".." as written.
  std::vector<std::string> components;
};

ParsedDosPath ParseDosPath(std::string_view text);

/// The components from the root, with base as the current directory;
/// nothing when ".." would climb above the root.
std::optional<std::vector<std::string>> AbsoluteComponents(const ParsedDosPath& path,
                                                           std::span<const std::string> base);

/// A DOS path split the DOS way: directory up to and including the last
/// backslash or colon, then the name up to its first dot, then the
/// extension from that dot on.
struct PathParts {
  std::string dir;
  std::string name;
  std::string ext;
};
PathParts SplitPath(std::string_view path);

/// `"DIR\*.BIN"` -> {"DIR\\", "*.BIN"}; "C:*.*" -> {"C:", "*.*"}.
struct DirAndLeaf {
  std::string_view dir;
  std::string_view leaf;
};
DirAndLeaf SplitLeaf(std::string_view path);

}  // namespace tarvo

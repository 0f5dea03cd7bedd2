#pragma once
/// @file
/// Directory-search matching as DOS does it: pattern and name are both laid
/// out as the 11 characters of a directory entry (8 for the name, 3 for the
/// extension, blank-padded). '*' fills the rest of its field with '?', and
/// '?' matches any character, the padding too. So "*.*" matches every name,
/// "*" and "*." only names without an extension, "A?" both "A" and "AB".
#include <array>
#include <string_view>

namespace tarvo {

class DosWildcard {
 public:
  explicit DosWildcard(std::string_view pattern);
  /// dosName is a name as listed: upper-case 8.3, or "." or "..".
  bool Matches(std::string_view dosName) const;

 private:
  using Fields = std::array<char, 11>;
  static Fields Layout(std::string_view text);

  Fields pattern_;
};

}  // namespace tarvo

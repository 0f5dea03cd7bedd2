#pragma once
/// @file
/// 8.3 names: which host names DOS can show as they are, the short aliases
/// of the others, and the form DOS gives a name typed into a path.
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarvo {

/// Only 'a' to 'z' change; DOS leaves every other byte as it is.
char UpperAscii(char c);
std::string UpperAscii(std::string_view text);

/// A host name DOS can show unchanged (case aside): 1 to 8 name characters,
/// optionally a dot and 1 to 3 extension characters.
bool IsShortName(std::string_view hostName);

/// The DOS names of one directory's host names for as long as the program
/// runs. Short names keep their spelling, upper-cased; the others, and a
/// short name that repeats a name already given but for case, get NAME~N.EXT
/// aliases: N counts up from 1 per name stem and skips every name already
/// taken. A name once given stays with its host name, even after that host
/// name has gone, so no change another program makes to the directory can
/// move a name DOS has shown to another file.
class DirectoryNames {
 public:
  /// The DOS names of one listing's host names, which come sorted. Names met
  /// before keep theirs; of the new ones, real short names are given first,
  /// so that no alias of the same listing can take one of them.
  std::vector<std::string> Assign(std::span<const std::string> hostNames);
  /// The host name a DOS name was given to, if any ever was.
  const std::string* HolderOf(std::string_view dosName) const;

 private:
  void Give(const std::string& hostName, std::string dosName);
  std::string MakeAlias(std::string_view hostName);

  std::unordered_map<std::string, std::string> dosNames_;    ///< by host name
  std::map<std::string, std::string, std::less<>> holders_;  ///< by DOS name
  std::unordered_map<std::string, int> nextNumbers_;         ///< by alias stem
};

/// One path component the way DOS reads it: upper-case, the name cut to 8
/// characters and the extension to 3, a trailing dot dropped. Nothing for
/// what is no file name: an empty name, wild cards, a second dot, a
/// forbidden character.
std::optional<std::string> NormalizeComponent(std::string_view component);

}  // namespace tarvo

#pragma once
// 8.3 names: which host names DOS can show as they are, the short aliases
// of the others, and the form DOS gives a name typed into a path.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// Only 'a' to 'z' change; DOS leaves every other byte as it is.
char UpperAscii(char c);
std::string UpperAscii(std::string_view text);

// A host name DOS can show unchanged (case aside): 1 to 8 name characters,
// optionally a dot and 1 to 3 extension characters.
bool IsShortName(std::string_view hostName);

// The DOS names of one directory's host names, which come sorted. Short
// names keep their spelling, upper-cased; the others, and a short name
// that repeats an earlier one but for case, get NAME~N.EXT aliases: N
// counts up from 1 per name stem and skips every name already taken, so
// the same listing always gives the same aliases.
std::vector<std::string> AssignDosNames(std::span<const std::string> hostNames);

// One path component the way DOS reads it: upper-case, the name cut to 8
// characters and the extension to 3, a trailing dot dropped. Nothing for
// what is no file name: an empty name, wild cards, a second dot, a
// forbidden character.
std::optional<std::string> NormalizeComponent(std::string_view component);

}  // namespace tarvo

/*
 * Decides which host names already fit the 8.3 form and makes aliases for the rest. AssignDosNames
 * works in two passes over one set of taken names: fitting names claim theirs, then AliasMaker
 * numbers the others around them. NormalizeComponent instead cuts a typed name to length and makes
 * no alias.
 */
#include "core/platform/dos_names.h"

#include <map>
#include <set>

namespace tarvo {

namespace {

constexpr std::size_t kNameLength = 8;
constexpr std::size_t kExtLength = 3;

// A character DOS allows in a file name, the dot not counted.
bool IsDosNameChar(char c) {
  // Unsigned, so bytes above 127 compare as large values and are refused instead of turning
  // negative.
  const auto code = static_cast<unsigned char>(c);
  if (code >= '0' && code <= '9') return true;
  if (code >= '@' && code <= 'Z') return true;
  if (code >= 'a' && code <= '{') return true;
  if (code >= '#' && code <= ')') return true;
  switch (code) {
    case '!':
    case '-':
    case '^':
    case '_':
    case '}':
    case '~':
      return true;
    default:
      return false;
  }
}

// An empty part passes, so callers test for emptiness themselves where it matters.
bool AllNameChars(std::string_view part) {
  for (char c : part) {
    if (!IsDosNameChar(c)) return false;
  }
  return true;
}

// Spaces and dots vanish from an alias, other foreign characters become '_'.
std::string AliasPart(std::string_view part, std::size_t limit) {
  std::string out;
  for (char c : part) {
    if (out.size() == limit) break;
    if (c == ' ' || c == '.') continue;
    out += IsDosNameChar(c) ? UpperAscii(c) : '_';
  }
  return out;
}

// Shares the caller's set of taken names, so every alias is checked against the real short names
// and earlier aliases.
class AliasMaker {
 public:
  explicit AliasMaker(std::set<std::string>& taken) : taken_(taken) {}

  std::string Make(std::string_view hostName) {
    const std::size_t dot = hostName.rfind('.');
    // A leading dot starts no extension: ".profile" has the base PROFILE and none after it.
    const bool hasExt = dot != std::string_view::npos && dot > 0;
    const std::string base = AliasPart(hasExt ? hostName.substr(0, dot) : hostName, kNameLength);
    const std::string ext = hasExt ? AliasPart(hostName.substr(dot + 1), kExtLength) : "";
    const std::string suffix = ext.empty() ? "" : "." + ext;
    const std::string stem = base.substr(0, 6) + suffix;
    // The counter is kept per stem, so a later name with the same stem resumes where the last one
    // stopped instead of trying from 1 again.
    int& number = next_.try_emplace(stem, 1).first->second;
    for (;; ++number) {
      const std::string tail = "~" + std::to_string(number);
      // The tail eats into the base to keep 8 characters: "archive.tar.gz" has base ARCHIVET and
      // gives ARCHIV~1.GZ, or ARCHI~10.GZ at number 10. Shorter cuts can make different stems
      // collide, which the insert below catches.
      std::string candidate = base.substr(0, kNameLength - tail.size()) + tail + suffix;
      if (taken_.insert(candidate).second) {
        ++number;
        return candidate;
      }
    }
  }

 private:
  std::set<std::string>& taken_;
  std::map<std::string, int> next_;
};

}  // namespace

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperAscii(c);
  return out;
}

bool IsShortName(std::string_view hostName) {
  const std::size_t dot = hostName.find('.');
  const std::string_view name = hostName.substr(0, dot);
  if (name.empty() || name.size() > kNameLength || !AllNameChars(name)) return false;
  if (dot == std::string_view::npos) return true;
  // A second dot would fall into the extension and fail AllNameChars there; a trailing dot leaves
  // an empty extension and fails too.
  const std::string_view ext = hostName.substr(dot + 1);
  return !ext.empty() && ext.size() <= kExtLength && AllNameChars(ext);
}

std::vector<std::string> AssignDosNames(std::span<const std::string> hostNames) {
  std::vector<std::string> names(hostNames.size());
  std::set<std::string> taken;
  // Real short names first, so that no alias can take one of them.
  for (std::size_t i = 0; i < hostNames.size(); ++i) {
    if (!IsShortName(hostNames[i])) continue;
    std::string upper = UpperAscii(hostNames[i]);
    // When "README" has come first, "readme" fails to insert and its slot stays empty, which marks
    // it for the alias pass, where it becomes README~1.
    if (taken.insert(upper).second) names[i] = std::move(upper);
  }
  AliasMaker aliases(taken);
  for (std::size_t i = 0; i < hostNames.size(); ++i) {
    if (names[i].empty()) names[i] = aliases.Make(hostNames[i]);
  }
  return names;
}

std::optional<std::string> NormalizeComponent(std::string_view component) {
  const std::size_t dot = component.find('.');
  const std::string_view name = component.substr(0, dot);
  const std::string_view ext = dot == std::string_view::npos ? "" : component.substr(dot + 1);
  // The whole parts are checked before the cut, so a forbidden character past the eighth still
  // refuses the name. "longfilename.text" passes and becomes LONGFILE.TEX.
  if (name.empty() || !AllNameChars(name) || !AllNameChars(ext)) return std::nullopt;
  std::string out = UpperAscii(name.substr(0, kNameLength));
  if (!ext.empty()) out += "." + UpperAscii(ext.substr(0, kExtLength));
  return out;
}

}  // namespace tarvo

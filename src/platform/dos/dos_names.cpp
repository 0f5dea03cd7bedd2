/*
 * Gives host names their 8.3 forms and brings typed names into the same upper-case form, so that
 * both can be compared as plain strings. DirectoryNames keeps two maps, from host name to DOS name
 * and back, which Give fills together and nothing erases from. Assign answers from them first and
 * calls MakeAlias for names that cannot stand as they are. NormalizeComponent uses no table: it
 * cuts a long name and gives no alias.
 */
#include "tarvo/platform/dos/dos_names.h"

namespace tarvo {

namespace {

constexpr std::size_t kNameLength = 8;
constexpr std::size_t kExtLength = 3;

// A character DOS allows in a file name, the dot not counted.
bool IsDosNameChar(char c) {
  // Bytes above 127 fit none of the ranges below, so a host name that contains one gets an alias.
  const auto code = static_cast<unsigned char>(c);
  if (code >= '0' && code <= '9') return true;
  if (code >= '@' && code <= 'Z') return true;
  if (code >= 'a' && code <= '{') return true;
  // This range takes in # $ % & ' ( and ).
  if (code >= '#' && code <= ')') return true;
  switch (code) {
    case '!':
    case '-':
    case '^':
    case '_':
    case '}':
    case '~': return true;
    default: return false;
  }
}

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
    // The limit counts kept characters, so skipped ones take no room: "my long name" gives
    // MYLONGNA.
    if (out.size() == limit) break;
    if (c == ' ' || c == '.') continue;
    out += IsDosNameChar(c) ? UpperAscii(c) : '_';
  }
  return out;
}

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
  const std::string_view ext = hostName.substr(dot + 1);
  // A second dot would be part of ext, where it is no name character, so "a.b.c" is not short.
  return !ext.empty() && ext.size() <= kExtLength && AllNameChars(ext);
}

std::vector<std::string> DirectoryNames::Assign(std::span<const std::string> hostNames) {
  std::vector<std::string> names(hostNames.size());
  std::vector<std::size_t> fresh;
  for (std::size_t i = 0; i < hostNames.size(); ++i) {
    const auto known = dosNames_.find(hostNames[i]);
    if (known != dosNames_.end()) {
      names[i] = known->second;
    } else if (std::string upper = UpperAscii(hostNames[i]); IsShortName(hostNames[i]) && !holders_.contains(upper)) {
      Give(hostNames[i], upper);
      names[i] = std::move(upper);
    } else {
      fresh.push_back(i);
    }
  }
  // With "LongFileName.txt" and "LONGFI~1.TXT" in one listing, the second has its own name by now,
  // so the first becomes LONGFI~2.TXT.
  for (std::size_t i : fresh) {
    names[i] = MakeAlias(hostNames[i]);
    Give(hostNames[i], names[i]);
  }
  return names;
}

const std::string* DirectoryNames::HolderOf(std::string_view dosName) const {
  const auto holder = holders_.find(dosName);
  // Later Assign calls leave this pointer valid, since a map does not move its elements when it
  // grows.
  return holder == holders_.end() ? nullptr : &holder->second;
}

void DirectoryNames::Give(const std::string& hostName, std::string dosName) {
  // This must copy dosName, because the next line moves it away.
  dosNames_.emplace(hostName, dosName);
  holders_.emplace(std::move(dosName), hostName);
}

std::string DirectoryNames::MakeAlias(std::string_view hostName) {
  // The last dot starts the extension and earlier ones vanish: "archive.tar.gz" becomes
  // ARCHIV~1.GZ. A leading dot starts none, so ".profile" becomes PROFIL~1.
  const std::size_t dot = hostName.rfind('.');
  const bool hasExt = dot != std::string_view::npos && dot > 0;
  const std::string base = AliasPart(hasExt ? hostName.substr(0, dot) : hostName, kNameLength);
  const std::string ext = hasExt ? AliasPart(hostName.substr(dot + 1), kExtLength) : "";
  const std::string suffix = ext.empty() ? "" : "." + ext;
  int& number = nextNumbers_.try_emplace(base.substr(0, 6) + suffix, 1).first->second;
  for (;; ++number) {
    const std::string tail = "~" + std::to_string(number);
    // The base gives way as the number grows: after ARCHIV~9.GZ comes ARCHI~10.GZ, still counted
    // under the stem ARCHIV.GZ.
    std::string candidate = base.substr(0, kNameLength - tail.size()) + tail + suffix;
    if (!holders_.contains(candidate)) {
      // The return skips the loop's own increment, so the next alias of this stem starts at the
      // following number.
      ++number;
      return candidate;
    }
  }
}

std::optional<std::string> NormalizeComponent(std::string_view component) {
  const std::size_t dot = component.find('.');
  const std::string_view name = component.substr(0, dot);
  const std::string_view ext = dot == std::string_view::npos ? "" : component.substr(dot + 1);
  if (name.empty() || !AllNameChars(name) || !AllNameChars(ext)) return std::nullopt;
  // Cutting comes after the check of the whole text, so a forbidden character past the eighth
  // still refuses the name. "longfilename.text" gives LONGFILE.TEX.
  std::string out = UpperAscii(name.substr(0, kNameLength));
  if (!ext.empty()) out += "." + UpperAscii(ext.substr(0, kExtLength));
  return out;
}

}  // namespace tarvo

/*
 * Works on path text alone and asks no directory whether anything exists. ParseDosPath takes off
 * the drive and the leading separator and checks each component; AbsoluteComponents then applies
 * the dots to a base directory, and does not look at the error, so callers must check it first.
 * SplitLeaf and SplitPath only cut the text and check no names, which lets search patterns with
 * wild cards through.
 */
#include "tarvo/platform/dos/dos_path.h"

#include "tarvo/platform/dos/dos_codes.h"
#include "tarvo/platform/dos/dos_names.h"

namespace tarvo {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool HasDrive(std::string_view text) { return text.size() >= 2 && text[1] == ':'; }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::size_t LastSeparatorOrColon(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/");
  if (separator != std::string_view::npos) return separator;
  // In "C:X" the colon is the cut, so the leaf is "X".
  return HasDrive(path) ? 1 : std::string_view::npos;
}

}  // namespace

ParsedDosPath ParseDosPath(std::string_view text) {
  ParsedDosPath parsed;
  if (HasDrive(text)) {
    if (!IsLetter(text[0])) {
      parsed.error = kDosInvalidDrive;
      return parsed;
    }
    parsed.drive = UpperAscii(text[0]);
    text.remove_prefix(2);
  }
  // A drive alone does not make a path absolute: "C:X" is relative, and "C:" has no components and
  // so means the current directory.
  parsed.absolute = !text.empty() && IsSeparator(text.front());
  if (parsed.absolute) text.remove_prefix(1);
  while (!text.empty()) {
    std::size_t end = 0;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    const std::string_view piece = text.substr(0, end);
    if (piece.empty()) {
      parsed.error = kDosPathNotFound;  // two separators in a row
      return parsed;
    }
    if (piece == "." || piece == "..") {
      parsed.components.emplace_back(piece);
    } else if (auto name = NormalizeComponent(piece)) {
      parsed.components.push_back(std::move(*name));
    } else {
      parsed.error = kDosPathNotFound;
      return parsed;
    }
    // The last piece has no separator behind it, and removing end + 1 characters would go past the
    // text.
    if (end == text.size()) break;
    text.remove_prefix(end + 1);
    // "A\B\" ends with true, while "\" alone leaves it false, as its only separator was removed
    // before the loop.
    parsed.trailingSeparator = text.empty();
  }
  return parsed;
}

std::optional<std::vector<std::string>> AbsoluteComponents(const ParsedDosPath& path,
                                                           std::span<const std::string> base) {
  std::vector<std::string> out;
  // With the base GAMES, DATA, the path "..\X.BIN" gives GAMES, X.BIN.
  if (!path.absolute) out.assign(base.begin(), base.end());
  for (const std::string& component : path.components) {
    if (component == ".") continue;
    if (component == "..") {
      if (out.empty()) return std::nullopt;
      out.pop_back();
      continue;
    }
    out.push_back(component);
  }
  return out;
}

DirAndLeaf SplitLeaf(std::string_view path) {
  const std::size_t cut = LastSeparatorOrColon(path);
  // The empty directory part tells Search to use the current directory.
  if (cut == std::string_view::npos) return {{}, path};
  // The separator stays with the directory, so "\X" gives "\", the root, and not an empty part.
  return {path.substr(0, cut + 1), path.substr(cut + 1)};
}

PathParts SplitPath(std::string_view path) {
  // A slash does not cut here, unlike in SplitLeaf: "A/B.C" has the name "A/B".
  const std::size_t cut = path.find_last_of("\\:");
  const std::size_t nameStart = cut == std::string_view::npos ? 0 : cut + 1;
  PathParts parts;
  parts.dir = std::string(path.substr(0, nameStart));
  const std::string_view rest = path.substr(nameStart);
  const std::size_t dot = rest.find('.');
  parts.name = std::string(rest.substr(0, dot));
  // The extension keeps its dot and any later ones: "X.TAR.GZ" gives "X" and ".TAR.GZ".
  if (dot != std::string_view::npos) parts.ext = std::string(rest.substr(dot));
  return parts;
}

}  // namespace tarvo

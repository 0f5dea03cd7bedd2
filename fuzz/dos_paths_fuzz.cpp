// DOS path text: the first line is a path, the second the current
// directory (backslash-separated names). A path the reader accepts holds
// only normal 8.3 components (or "." and ".."), written out again it reads
// the same, and made absolute it holds no "." or ".."; the two splitters
// always cut the text into pieces that add up to it.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "tarvo/platform/dos/dos_names.h"
#include "tarvo/platform/dos/dos_path.h"

namespace {

using namespace tarvo;

bool SameParse(const ParsedDosPath& a, const ParsedDosPath& b) {
  return a.error == b.error && a.drive == b.drive && a.absolute == b.absolute &&
         a.trailingSeparator == b.trailingSeparator && a.components == b.components;
}

// Writes one fixed spelling, with backslashes whatever the input used: drive C, absolute,
// components A and B and a trailing separator give C:\A\B\. Drive 0 means that none was named.
std::string Written(const ParsedDosPath& path) {
  std::string text;
  if (path.drive != 0) text += std::string(1, path.drive) + ":";
  if (path.absolute) text += '\\';
  for (std::size_t i = 0; i < path.components.size(); ++i) {
    if (i > 0) text += '\\';
    text += path.components[i];
  }
  if (path.trailingSeparator) text += '\\';
  return text;
}

// Names without an 8.3 form are skipped, so any text yields a usable current directory.
std::vector<std::string> Names(std::string_view text) {
  std::vector<std::string> names;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\\'), text.size());
    if (auto name = NormalizeComponent(text.substr(0, end))) names.push_back(*name);
    // Steps over the separator, but not past the end: AB\CD loses three characters, then the two
    // that are left.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return names;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

void CheckSplitters(std::string_view text) {
  const PathParts parts = SplitPath(text);
  FUZZ_CHECK(parts.dir + parts.name + parts.ext == text);
  FUZZ_CHECK(parts.dir.empty() || parts.dir.back() == '\\' || parts.dir.back() == ':');
  // Since the name may hold no dot, A.B.C can only be cut into A and .B.C. A slash is let through
  // here, though not in the leaf below.
  FUZZ_CHECK(parts.name.find_first_of("\\:.") == std::string::npos);
  FUZZ_CHECK(parts.ext.empty() || (parts.ext.front() == '.' && parts.ext.find_first_of("\\:") == std::string::npos));

  const DirAndLeaf leaf = SplitLeaf(text);
  FUZZ_CHECK(std::string(leaf.dir) + std::string(leaf.leaf) == text);
  FUZZ_CHECK(std::none_of(leaf.leaf.begin(), leaf.leaf.end(), IsSeparator));
  FUZZ_CHECK(leaf.dir.empty() || IsSeparator(leaf.dir.back()) || leaf.dir.back() == ':');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::string_view text = input.Line();
  const std::vector<std::string> base = Names(input.Line());
  CheckSplitters(text);

  const ParsedDosPath path = ParseDosPath(text);
  // A refused path is a valid outcome; its text has already been through the splitters, which must
  // cope with any input.
  if (path.error != 0) return 0;
  FUZZ_CHECK(path.drive == 0 || (path.drive >= 'A' && path.drive <= 'Z'));
  for (const std::string& component : path.components) {
    FUZZ_CHECK(component == "." || component == ".." ||
               (IsShortName(component) && NormalizeComponent(component) == component));
  }
  // The comparison is between parsed forms, not texts, because case and slashes may differ from
  // the input.
  FUZZ_CHECK(SameParse(ParseDosPath(Written(path)), path));

  const auto absolute = AbsoluteComponents(path, base);
  // Having no absolute form is allowed too; only a result that is given gets checked.
  if (!absolute) return 0;
  for (const std::string& component : *absolute) FUZZ_CHECK(component != "." && component != "..");
  // An absolute path must not depend on the current directory, so an empty one has to give the
  // same components.
  if (path.absolute) FUZZ_CHECK(AbsoluteComponents(path, {}) == absolute);
  return 0;
}

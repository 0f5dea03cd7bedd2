// DOS wild cards: the first line is a pattern, every further line a name
// (taken in its 8.3 form, names that are none skipped). "*.*" matches
// every name and "*" those without an extension; a pattern without wild
// cards matches exactly the name it is a form of; case never matters; and
// turning a character of a pattern into '?' never loses a match (the dot
// and '*' aside, which shape the fields rather than fill them).
#include <string>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "tarvo/platform/dos/dos_names.h"
#include "tarvo/platform/dos/dos_wildcard.h"

namespace {

using namespace tarvo;

bool HasWildCard(std::string_view pattern) { return pattern.find_first_of("*?") != std::string_view::npos; }

void CheckName(const std::string& pattern, const std::string& name) {
  const bool matches = DosWildcard(pattern).Matches(name);
  FUZZ_CHECK(DosWildcard("*.*").Matches(name));
  FUZZ_CHECK(DosWildcard("*").Matches(name) == (name.find('.') == std::string::npos));
  FUZZ_CHECK(DosWildcard(UpperAscii(pattern)).Matches(name) == matches);
  if (!HasWildCard(pattern)) {
    if (const auto normal = NormalizeComponent(pattern)) FUZZ_CHECK(matches == (*normal == name));
  }
  if (!matches) return;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '.' || pattern[i] == '*') continue;
    std::string wider = pattern;
    wider[i] = '?';
    FUZZ_CHECK(DosWildcard(wider).Matches(name));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::string pattern(input.Line());
  while (!input.Empty()) {
    if (const auto name = NormalizeComponent(input.Line())) CheckName(pattern, *name);
  }
  return 0;
}

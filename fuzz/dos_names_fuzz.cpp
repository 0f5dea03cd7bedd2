// 8.3 names and aliases: the input is host names, one a line, in listings
// of one directory separated by empty lines (the directory as it changes).
// In every listing each visible host name gets its own DOS name, a real 8.3
// name that a path can name; a name once given stays with its host name;
// a short host name keeps its own spelling unless another holds it; and
// the name checks agree with the path reader's normal form.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "tarvo/platform/dos/dos_names.h"

namespace {

using namespace tarvo;

bool IsUpperCase(const std::string& name) { return UpperAscii(name) == name; }

// A directory lists each host name once, sorted; dot-files are hidden.
std::vector<std::string> AsListed(const std::set<std::string>& names) {
  std::vector<std::string> listed;
  for (const std::string& name : names) {
    if (!name.empty() && name.front() != '.') listed.push_back(name);
  }
  return listed;
}

void CheckNameForms(const std::string& text) {
  const std::string upper = UpperAscii(text);
  FUZZ_CHECK(upper.size() == text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool small = text[i] >= 'a' && text[i] <= 'z';
    FUZZ_CHECK(upper[i] == (small ? text[i] - 32 : text[i]));
  }
  if (IsShortName(text)) FUZZ_CHECK(NormalizeComponent(text) == upper);
  if (const auto normal = NormalizeComponent(text)) {
    FUZZ_CHECK(IsShortName(*normal) && IsUpperCase(*normal));
    FUZZ_CHECK(NormalizeComponent(*normal) == *normal);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  DirectoryNames names;
  std::map<std::string, std::string> given;  // host name -> DOS name, over all listings
  while (!input.Empty()) {
    std::set<std::string> hostNames;
    for (std::string_view line = input.Line(); !line.empty(); line = input.Line()) {
      hostNames.emplace(line);
      CheckNameForms(std::string(line));
    }
    const std::vector<std::string> listed = AsListed(hostNames);
    const std::vector<std::string> dosNames = names.Assign(listed);
    FUZZ_CHECK(dosNames.size() == listed.size());
    std::set<std::string> distinct;
    for (std::size_t i = 0; i < listed.size(); ++i) {
      const std::string& dos = dosNames[i];
      FUZZ_CHECK(distinct.insert(dos).second);
      FUZZ_CHECK(IsShortName(dos) && IsUpperCase(dos) && NormalizeComponent(dos) == dos);
      const std::string* holder = names.HolderOf(dos);
      FUZZ_CHECK(holder != nullptr && *holder == listed[i]);
      const auto [earlier, fresh] = given.emplace(listed[i], dos);
      FUZZ_CHECK(fresh || earlier->second == dos);
      if (IsShortName(listed[i]) && dos != UpperAscii(listed[i])) {
        const std::string* own = names.HolderOf(UpperAscii(listed[i]));
        FUZZ_CHECK(own != nullptr && *own != listed[i]);
      }
    }
  }
  return 0;
}

// The developer guide against the code it shows. A block of code that
// follows a line "<!-- snippet: FILE NAME -->" in docs/guide/*.md or in the
// README is the part of examples/FILE between its two marker lines
// "// [NAME]" (or "# [NAME]"), so the guide's code is code that compiles
// and runs in the examples' tests. Every relative link and picture of the
// guide names a file that is there.
//
// After changing an example, TARVO_UPDATE_GUIDE=1 writes its snippets into
// the pages anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_data.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;

fs::path ProjectDir() { return SourceDir().parent_path(); }

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<fs::path> GuidePages() {
  std::vector<fs::path> pages = {ProjectDir() / "README.md"};
  for (const auto& entry : fs::directory_iterator(ProjectDir() / "docs/guide")) {
    if (entry.path().extension() == ".md") pages.push_back(entry.path());
  }
  return pages;
}

// The lines of file between its two marker lines of name; empty when there
// are not exactly two.
std::string MarkedRegion(const fs::path& file, const std::string& name) {
  const std::regex marker(R"(^\s*(//|#) \[)" + name + R"(\]\s*$)");
  std::istringstream lines(ReadText(file));
  std::string region;
  int markers = 0;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_match(line, marker)) {
      ++markers;
    } else if (markers == 1) {
      region += line + "\n";
    }
  }
  return markers == 2 ? region : std::string();
}

struct Snippet {
  std::string file;
  std::string name;
  std::size_t blockBegin;  // the block's text in the page
  std::size_t blockEnd;
};

std::vector<Snippet> SnippetsOf(const std::string& page) {
  const std::regex snippet(R"(<!-- snippet: (\S+) (\S+) -->\n```[a-z]*\n)");
  std::vector<Snippet> found;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), snippet); it != std::sregex_iterator(); ++it) {
    const auto begin = static_cast<std::size_t>(it->position() + it->length());
    const std::size_t end = page.find("```", begin);
    found.push_back({(*it)[1], (*it)[2], begin, end == std::string::npos ? page.size() : end});
  }
  return found;
}

TEST(Guide, EverySnippetIsTheExamplesCode) {
  const char* update = std::getenv("TARVO_UPDATE_GUIDE");
  const bool updating = update != nullptr && std::string(update) == "1";
  int snippets = 0;
  for (const fs::path& page : GuidePages()) {
    std::string text = ReadText(page);
    const std::vector<Snippet> found = SnippetsOf(text);
    // From the end, so that a rewrite leaves the earlier places as found.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
      ++snippets;
      const std::string region = MarkedRegion(ProjectDir() / "examples" / it->file, it->name);
      EXPECT_FALSE(region.empty()) << page.filename() << ": examples/" << it->file << " has no region " << it->name;
      const std::string block = text.substr(it->blockBegin, it->blockEnd - it->blockBegin);
      if (updating) {
        text.replace(it->blockBegin, it->blockEnd - it->blockBegin, region);
      } else {
        EXPECT_EQ(block, region) << page.filename() << " shows examples/" << it->file << " [" << it->name
                                 << "] otherwise (TARVO_UPDATE_GUIDE=1 writes it)";
      }
    }
    if (updating) std::ofstream(page) << text;
  }
  EXPECT_GE(snippets, 10) << "the guide and the README show the examples' code";
}

TEST(Guide, EveryRelativeLinkAndPictureIsThere) {
  const std::regex link(R"(\]\(([^)#:\s]+)(#[^)]*)?\))");
  int links = 0;
  for (const fs::path& page : GuidePages()) {
    const std::string text = ReadText(page);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), link); it != std::sregex_iterator(); ++it) {
      ++links;
      const fs::path target = page.parent_path() / (*it)[1].str();
      EXPECT_TRUE(fs::exists(target)) << page.filename() << " links to " << (*it)[1] << ", which is not there";
    }
  }
  EXPECT_GT(links, 0);
}

}  // namespace
}  // namespace tarvo::test

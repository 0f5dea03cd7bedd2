// The layers' arrows, read from the sources' own includes: every layer
// includes only itself and the layers below it, the platform nothing above
// it and none of its files two ways, the views and controls nothing of the
// platform at all, and only the backends the host's own headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/test_data.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;

struct Include {
  std::string from;  // relative to the folder read, such as "views/view.cpp"
  std::string to;    // as written, such as "tarvo/core/input.h" or "SDL.h"
  bool angled;       // <...>
};

// The quoted and angled includes of every source under dir.
std::vector<Include> AllIncludes(const fs::path& dir) {
  const std::regex line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> includes;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string from = fs::relative(entry.path(), dir).generic_string();
    std::ifstream in(entry.path());
    for (std::string text; std::getline(in, text);) {
      std::smatch match;
      if (std::regex_search(text, match, line)) includes.push_back({from, match[2], match[1] == "<"});
    }
  }
  return includes;
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The file's module: its path without the extension; a class's hidden
// part (name_impl) is a piece of the class's own module.
std::string Module(const std::string& path) {
  std::string module = path.substr(0, path.rfind('.'));
  if (module.ends_with("_impl")) module.resize(module.size() - 5);
  return module;
}

// The library's layers, each a folder of src included as "tarvo/<folder>/".
const std::vector<std::string> kLibraryLayers = {"platform", "core",  "views",  "controls",
                                                 "dialogs",  "entry", "testing"};

struct Layer {
  std::string folder;
  std::vector<std::string> mayInclude;          // folders and files of the project's headers
  std::vector<std::string> mayNotInclude = {};  // within those
};

// The headers of the layers below the views that views and controls may
// use: the machine only through the core.
const std::vector<std::string> kCoreForViews = {
    "tarvo/core/application.h", "tarvo/core/colour_pairs.h",  "tarvo/core/input.h",
    "tarvo/core/screen.h",      "tarvo/core/short_string.h",  "tarvo/core/theme.h",
    "tarvo/core/theme_codec.h", "tarvo/core/file_contents.h", "tarvo/core/text_utils.h"};

std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

const std::vector<std::string> kBackends = {"tarvo/platform/sdl/", "tarvo/platform/headless/", "tarvo/platform/web/"};
// What a shipped program never links: the test backend.
const std::vector<std::string> kTestBackend = {"tarvo/platform/headless/"};
// What tests never run on: a window or a page.
const std::vector<std::string> kShowingBackends = {"tarvo/platform/sdl/", "tarvo/platform/web/"};

// Most specific first: a file belongs to the first layer whose folder it
// lies in.
const std::vector<Layer> kLayers = {
    {"platform/sdl/", {"tarvo/platform/"}},
    {"platform/headless/", {"tarvo/platform/"}},
    {"platform/web/", {"tarvo/platform/"}},
    // The platform itself knows no backend.
    {"platform/", {"tarvo/platform/"}, kBackends},
    {"core/", {"tarvo/core/", "tarvo/platform/"}, kBackends},
    {"views/", Joined(kCoreForViews, {"tarvo/views/"})},
    {"controls/", Joined(kCoreForViews, {"tarvo/views/", "tarvo/controls/"})},
    {"dialogs/", {"tarvo/platform/", "tarvo/core/", "tarvo/views/", "tarvo/controls/", "tarvo/dialogs/"}, kBackends},
    // The entry starts a program on the window or the page, the harness
    // runs it on the test backend: each beside the layers, over the core.
    {"entry/", {"tarvo/platform/", "tarvo/core/", "tarvo/entry/"}, kTestBackend},
    {"testing/", {"tarvo/platform/", "tarvo/core/", "tarvo/testing/"}, kShowingBackends},
    // The programs pick their backend only through the entry.
    {"gallery/",
     {"tarvo/platform/", "tarvo/core/", "tarvo/views/", "tarvo/controls/", "tarvo/entry/", "gallery/"},
     kBackends},
    {"editor/",
     {"tarvo/platform/", "tarvo/core/", "tarvo/views/", "tarvo/controls/", "tarvo/dialogs/", "tarvo/entry/", "editor/"},
     kBackends},
};

const Layer& LayerOf(const std::string& file) {
  for (const Layer& layer : kLayers) {
    if (StartsWith(file, layer.folder)) return layer;
  }
  throw std::runtime_error("no layer holds " + file);
}

TEST(Layers, EachIncludesOnlyItselfAndTheLayersBelow) {
  for (const Include& include : AllIncludes(SourceDir())) {
    if (include.angled) continue;
    const Layer& layer = LayerOf(include.from);
    bool allowed = false;
    for (const std::string& folder : layer.mayInclude) allowed = allowed || StartsWith(include.to, folder);
    for (const std::string& folder : layer.mayNotInclude) allowed = allowed && !StartsWith(include.to, folder);
    EXPECT_TRUE(allowed) << include.from << " includes " << include.to;
  }
}

// A program's includes read the same in this tree as against the installed
// library: a layer's header by its "tarvo/" name, never by its folder here.
TEST(Layers, EveryFileIncludesTheLibraryByItsInstalledName) {
  const fs::path root = SourceDir().parent_path();
  for (const char* folder : {"src", "tests", "bench", "fuzz", "tools", "examples"}) {
    if (!fs::exists(root / folder)) continue;
    for (const Include& include : AllIncludes(root / folder)) {
      if (include.angled) continue;
      const std::string layer = include.to.substr(0, include.to.find('/'));
      const bool isLibraryFolder =
          std::find(kLibraryLayers.begin(), kLibraryLayers.end(), layer) != kLibraryLayers.end();
      EXPECT_FALSE(isLibraryFolder && fs::exists(SourceDir() / include.to))
          << folder << "/" << include.from << " includes " << include.to << " in place of tarvo/" << include.to;
    }
  }
}

TEST(Layers, NoTwoPlatformFilesIncludeEachOther) {
  std::map<std::string, std::set<std::string>> arrows;  // module -> modules it includes
  for (const Include& include : AllIncludes(SourceDir())) {
    if (include.angled || !StartsWith(include.from, "platform/")) continue;
    const std::string from = Module(include.from);
    const std::string to = Module(include.to.substr(std::string("tarvo/").size()));
    if (from != to) arrows[from].insert(to);
  }
  for (const auto& [from, targets] : arrows) {
    for (const std::string& to : targets) {
      EXPECT_FALSE(arrows[to].contains(from)) << from << " and " << to << " include each other";
    }
  }
}

TEST(Layers, OnlyTheBackendsAndTheDriveTouchTheHost) {
  const std::set<std::string> hostHeaders = {"SDL.h",      "unistd.h", "fcntl.h",     "sys/stat.h",
                                             "X11/Xlib.h", "png.h",    "emscripten.h"};
  for (const Include& include : AllIncludes(SourceDir())) {
    if (!include.angled || !hostHeaders.contains(include.to)) continue;
    EXPECT_TRUE(StartsWith(include.from, "platform/")) << include.from << " includes <" << include.to << ">";
    if (include.to == "SDL.h" || include.to == "X11/Xlib.h") {
      EXPECT_TRUE(StartsWith(include.from, "platform/sdl/")) << include.from << " includes <" << include.to << ">";
    }
    if (include.to == "emscripten.h") {
      EXPECT_TRUE(StartsWith(include.from, "platform/web/")) << include.from << " includes <" << include.to << ">";
    }
  }
}

}  // namespace
}  // namespace tarvo::test

// The layers' arrows, read from the sources' own includes: every layer
// includes only itself and the layers below it, the platform nothing above
// it and none of its files two ways, the views and controls nothing of the
// platform at all, and only the backends the host's own headers.
#include <gtest/gtest.h>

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
  std::string from;  // relative to src, such as "views/view.cpp"
  std::string to;    // as written, such as "core/input.h" or "SDL.h"
  bool angled;       // <...>
};

std::vector<Include> AllIncludes() {
  const std::regex line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> includes;
  for (const auto& entry : fs::recursive_directory_iterator(SourceDir())) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string from = fs::relative(entry.path(), SourceDir()).generic_string();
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

struct Layer {
  std::string folder;
  std::vector<std::string> mayInclude;          // folders and files of the project's headers
  std::vector<std::string> mayNotInclude = {};  // within those
};

// Most specific first: a file belongs to the first layer whose folder it
// lies in.
const std::vector<Layer> kLayers = {
    {"core/platform/sdl/", {"core/platform/"}},
    {"core/platform/headless/", {"core/platform/"}},
    {"core/platform/web/", {"core/platform/"}},
    // The platform itself knows no backend.
    {"core/platform/", {"core/platform/"}, {"core/platform/sdl/", "core/platform/headless/", "core/platform/web/"}},
    {"core/", {"core/"}},
    // Views and controls reach the machine only through the core.
    {"views/",
     {"core/application.h", "core/colour_pairs.h", "core/input.h", "core/screen.h", "core/short_string.h",
      "core/theme.h", "core/file_contents.h", "core/text_utils.h", "views/"}},
    {"controls/",
     {"core/application.h", "core/colour_pairs.h", "core/input.h", "core/screen.h", "core/short_string.h",
      "core/theme.h", "core/file_contents.h", "core/text_utils.h", "views/", "controls/"}},
    {"dialogs/", {"core/", "views/", "controls/", "dialogs/"}},
    {"gallery/", {"core/", "views/", "controls/", "gallery/"}},
    {"editor/", {"core/", "views/", "controls/", "dialogs/", "editor/"}},
};

const Layer& LayerOf(const std::string& file) {
  for (const Layer& layer : kLayers) {
    if (StartsWith(file, layer.folder)) return layer;
  }
  throw std::runtime_error("no layer holds " + file);
}

bool IsProgramEntry(const std::string& file) { return file.ends_with("/main.cpp"); }

TEST(Layers, EachIncludesOnlyItselfAndTheLayersBelow) {
  for (const Include& include : AllIncludes()) {
    if (include.angled) continue;
    // A program's entry picks its backend: the window or the page.
    if (IsProgramEntry(include.from) &&
        (StartsWith(include.to, "core/platform/sdl/") || StartsWith(include.to, "core/platform/web/"))) {
      continue;
    }
    const Layer& layer = LayerOf(include.from);
    bool allowed = false;
    for (const std::string& folder : layer.mayInclude) allowed = allowed || StartsWith(include.to, folder);
    for (const std::string& folder : layer.mayNotInclude) allowed = allowed && !StartsWith(include.to, folder);
    EXPECT_TRUE(allowed) << include.from << " includes " << include.to;
  }
}

TEST(Layers, NoTwoPlatformFilesIncludeEachOther) {
  std::map<std::string, std::set<std::string>> arrows;  // module -> modules it includes
  for (const Include& include : AllIncludes()) {
    if (include.angled || !StartsWith(include.from, "core/platform/")) continue;
    const std::string from = Module(include.from);
    const std::string to = Module(include.to);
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
  for (const Include& include : AllIncludes()) {
    if (!include.angled || !hostHeaders.contains(include.to)) continue;
    EXPECT_TRUE(StartsWith(include.from, "core/platform/")) << include.from << " includes <" << include.to << ">";
    if (include.to == "SDL.h" || include.to == "X11/Xlib.h") {
      EXPECT_TRUE(StartsWith(include.from, "core/platform/sdl/")) << include.from << " includes <" << include.to << ">";
    }
    if (include.to == "emscripten.h") {
      EXPECT_TRUE(StartsWith(include.from, "core/platform/web/")) << include.from << " includes <" << include.to << ">";
    }
  }
}

}  // namespace
}  // namespace tarvo::test

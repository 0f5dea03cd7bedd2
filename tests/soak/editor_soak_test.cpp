// The whole editor under a seeded random user (editor_monkey.h), with the
// rules of soak_watch.h checked after every event. A run ends when the user
// ends the program; the next one starts on the same drive, with the themes
// saved so far, in a theme chosen among them. The suite runs a short soak;
// a long one takes its seed and number of events from the environment:
//
//   TARVO_SOAK_SEED=7 TARVO_SOAK_EVENTS=1000000 build/tarvo-tests --gtest_filter='EditorSoak*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "editor/editor_fixture.h"
#include "editor/main_window.h"
#include "soak/editor_monkey.h"
#include "soak/soak_watch.h"
#include "support/host_files.h"
#include "tarvo/core/program.h"
#include "tarvo/platform/headless/headless_backend.h"

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kDefaultSeed = 20261220;
constexpr std::uint64_t kDefaultEvents = 1500;
// A long run says how far it has got this often.
constexpr std::uint64_t kProgressEvery = 100000;

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : fallback;
}

std::vector<std::string> ThemeNames(const fs::path& themes) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(themes)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.ends_with(".BIN") && !name.starts_with('.')) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Names one of the saved themes (or none, which means DEFAULT) in
// CONFIG\SYSTEM.BIN, and returns the colours the editor must then keep
// active: that file's, or the built-in ones when it is not there.
ThemeColors ChooseStartTheme(const EditorRun& drive, std::mt19937_64& random) {
  const std::vector<std::string> names = ThemeNames(drive.root() / "THEMES");
  std::string chosen;
  if (random() % 10 != 0 && !names.empty()) chosen = names[random() % names.size()];
  const std::string name = chosen.substr(0, chosen.size() >= 4 ? chosen.size() - 4 : 0);
  std::vector<std::uint8_t> record(10, 0);
  record[0] = static_cast<std::uint8_t>(random() % 2);
  record[1] = static_cast<std::uint8_t>(name.size());
  std::copy(name.begin(), name.end(), record.begin() + 2);
  drive.WriteFile(fs::path("CONFIG") / "SYSTEM.BIN", record);

  const std::vector<std::uint8_t> bytes =
      test::HostFileBytes(drive.root() / "THEMES" / (name.empty() ? "DEFAULT.BIN" : chosen));
  return bytes.size() == static_cast<std::size_t>(kThemeFileBytes) ? DecodeColours(bytes.data()) : kDefaultTheme;
}

TEST(EditorSoak, EveryRuleHoldsAfterEveryEvent) {
  const std::uint64_t seed = FromEnvironment("TARVO_SOAK_SEED", kDefaultSeed);
  const std::uint64_t budget = FromEnvironment("TARVO_SOAK_EVENTS", kDefaultEvents);
  const EditorRun drive;
  drive.WriteTheme("DEFAULT.BIN", {DistinctColours(), "Distinct", "the soak"});
  drive.WriteTheme("SUNNY.BIN", {kDefaultTheme, "Sunny Day", "A. Painter"});
  drive.WriteTheme("NIGHT.BIN", {{{0, 15, 1, 8, 0, 15, 15, 9, 14, 9, 0, 5, 14}}, "Night", ""});

  EditorMonkey monkey(seed);
  SoakWatch watch(drive.root());
  std::mt19937_64 starts(seed);
  while (monkey.events() < budget) {
    watch.StartRun(ChooseStartTheme(drive, starts));
    HeadlessBackend backend;
    std::function<void()> feed;
    feed = [&] {
      watch.AfterStep();
      if (monkey.events() >= budget) return;
      monkey.Feed(backend.script(), watch.OnlyMainWindowOpen());
      if (monkey.events() % kProgressEvery == 0) std::cout << monkey.events() << " events" << std::endl;
      backend.script().Check(feed, "the check after event " + std::to_string(monkey.events()));
    };
    backend.script().Check(feed, "the first check");
    try {
      const int code =
          RunProgram(backend, {drive.root(), drive.root(), drive.root() / "THEMEEDIT"}, editor::ThemeEditorMain);
      ASSERT_EQ(code, 0) << "seed " << seed << ", after event " << monkey.events();
    } catch (const ScriptExhausted&) {
      break;  // every event was given and checked
    } catch (const std::exception& failure) {
      FAIL() << failure.what() << "\nseed " << seed << ", after event " << monkey.events() << " of " << budget
             << "; the last events:\n"
             << monkey.History();
    }
  }
  std::cout << "seed " << seed << ", " << monkey.events() << " events: " << watch.Figures() << "\n";
}

}  // namespace
}  // namespace tarvo::test

#pragma once
// What must hold after every step of the editor soak, checked from outside
// the editor:
// - activeTheme is the theme the run started with (checks run between
//   events, never inside the preview's paint);
// - with only the main window open and its swatches painted, exactly one
//   swatch carries the marker: the current object's colour;
// - idle in the main window, the screen is what a full repaint of the
//   window paints (no stale pixel of a dialog or an old look);
// - every handler of the main window leaves the screen as it found it
//   outside the views it marked for repainting, so every dialog it opened
//   put back exactly what it covered;
// - every file in THEMES is a whole theme file of 68 bytes as the editor
//   writes them, and nothing else on the drive changed.
// A broken rule throws SoakFailure out of the running program.
#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tarvo/core/theme.h"

namespace tarvo {
class View;
}  // namespace tarvo

namespace tarvo::test {

class SoakFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SoakWatch {
 public:
  explicit SoakWatch(std::filesystem::path drive);

  // Before each run: the theme it must keep active.
  void StartRun(const ThemeColors& activeAtStart);
  // After every event, from the script; the first call of a run finds the
  // main window and watches its handlers.
  void AfterStep();
  // No handler of the main window is running, so no dialog is open.
  bool OnlyMainWindowOpen() const { return handlerDepth_ == 0; }

  // What the soak did, for its report.
  std::string Figures() const;

 private:
  struct Stamp {
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    bool directory = false;
    bool operator==(const Stamp&) const = default;
  };
  using Stamps = std::map<std::filesystem::path, Stamp>;

  void WatchHandlers(View& view);
  void HandlerStarted();
  void HandlerFinished(const std::string& name);
  void CheckMainWindow();
  void CheckRepaint();
  void CheckMarker();
  void CheckDrive();
  void CheckThemes();
  Stamps StampsOutsideThemes() const;
  [[noreturn]] void Fail(const std::string& what) const;
  // With both screens saved as pictures beside the test.
  [[noreturn]] void FailOnScreens(const std::string& what, const std::vector<std::uint8_t>& shown,
                                  const std::vector<std::uint8_t>& expected) const;

  std::filesystem::path drive_;
  ThemeColors activeAtStart_{};
  bool watching_ = false;
  int handlerDepth_ = 0;
  std::vector<std::uint8_t> screenAtHandlerStart_;
  Stamps outsideThemes_;
  Stamps themes_;
  std::uint64_t steps_ = 0;

  // Figures.
  std::uint64_t runs_ = 0;
  std::map<std::string, std::uint64_t> handlerCalls_;
  std::uint64_t restoreChecks_ = 0;
  std::uint64_t repaintChecks_ = 0;
  std::uint64_t markerChecks_ = 0;
  std::uint64_t themeFilesWritten_ = 0;
};

}  // namespace tarvo::test

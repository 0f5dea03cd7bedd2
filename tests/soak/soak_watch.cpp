/*
 * Checks a running editor against its own state, its screen and its drive, and throws SoakFailure
 * at the first rule that does not hold. StartRun takes the baselines and must come before the
 * run's first AfterStep, which wraps the main window's handlers and then, like later steps, runs
 * the checks. The wrappers compare the screen before and after a handler and keep handlerDepth_,
 * and the main window is checked only while that is zero. Files are compared by their lstat
 * stamps, so a theme's contents are read only when its stamp is new or changed. The counters go on
 * across runs.
 */
#include "soak/soak_watch.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <sstream>

#include "editor/colour_selection.h"
#include "editor/editor_fixture.h"
#include "editor/editor_state.h"
#include "editor/theme_preview.h"
#include "support/host_files.h"
#include "support/screen_copy.h"
#include "tarvo/controls/button.h"
#include "tarvo/controls/plain_box.h"
#include "tarvo/controls/text_box.h"
#include "tarvo/core/input.h"
#include "tarvo/core/screen.h"
#include "tarvo/platform/images/png_io.h"
#include "tarvo/views/container.h"
#include "tarvo/views/shortcut.h"
#include "tarvo/views/window.h"

namespace tarvo::test {

namespace {

namespace fs = std::filesystem;

// How often the checks that cost more run in full: a full repaint of the
// main window, and a look at every file rather than at the directories.
constexpr std::uint64_t kRepaintEvery = 8;
constexpr std::uint64_t kFullDriveLookEvery = 64;
// A text box paints its caption this far above itself.
constexpr int kCaptionRise = 15;

// Both edges count as inside: a view at x 10 with width 20 holds x 10 to 30.
struct Rect {
  int left;
  int top;
  int right;
  int bottom;
  bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Pixels lie row by row, so index 2 * kScreenWidth + 5 gives "(5, 2)".
std::string Where(int index) {
  return "(" + std::to_string(index % kScreenWidth) + ", " + std::to_string(index / kScreenWidth) + ")";
}

// Views are known by their address. The swatches share one name, so their handler calls add up
// under one key of handlerCalls_.
std::string NameOf(const View& view) {
  const editor::MainWindowViews& v = editor::views;
  const std::array<std::pair<const View*, const char*>, 11> named = {{{v.newButton, "New"},
                                                                      {v.openButton, "Open..."},
                                                                      {v.saveButton, "Save"},
                                                                      {v.saveAsButton, "Save as..."},
                                                                      {v.aboutButton, "About..."},
                                                                      {v.exitButton, "Exit"},
                                                                      {v.nameBox, "Theme name"},
                                                                      {v.authorBox, "Theme author"},
                                                                      {v.objectButton, "Object selected"},
                                                                      {v.nextColour, "Alt+C"},
                                                                      {v.preview, "preview"}}};
  for (const auto& [known, name] : named) {
    if (known == &view) return name;
  }
  const auto swatch = std::find(v.swatches.begin(), v.swatches.end(), &view);
  return swatch != v.swatches.end() ? "a swatch" : "another view";
}

// Where the views marked for repainting will paint.
void AddDirtyAreas(const View& view, std::vector<Rect>& areas) {
  if (view.HasFlag(kDirty)) {
    const ScreenPoint origin = view.GetOrigin();
    // A text box at y 40 gets an area from y 25 down, so a change to its caption counts as its
    // own.
    const int rise = dynamic_cast<const TextBox*>(&view) != nullptr ? kCaptionRise : 0;
    areas.push_back({origin.x, origin.y - rise, origin.x + view.width, origin.y + view.height});
  }
  // Children are visited even when the container is clean, since a child can be marked alone.
  if (!view.IsContainer()) return;
  const auto& container = static_cast<const Container&>(view);
  for (std::size_t i = 0; i < container.ChildCount(); ++i) AddDirtyAreas(container.Child(i), areas);
}

bool AnyDirty(const View& view) {
  std::vector<Rect> areas;
  AddDirtyAreas(view, areas);
  return !areas.empty();
}

// A theme file exactly as the editor writes one: 68 bytes, palette colours,
// names within their fields and zeros after them.
bool IsWholeThemeFile(const std::vector<std::uint8_t>& bytes) {
  // The size must be tested first: the span below has a fixed length and may not be made over
  // fewer bytes.
  if (bytes.size() != static_cast<std::size_t>(kThemeFileBytes)) return false;
  const ThemeFile theme =
      DecodeThemeFile(std::span<const std::uint8_t, kThemeFileBytes>(bytes.data(), kThemeFileBytes));
  // Whatever the decoder does not carry over shows up as a difference here. The colours need their
  // own test, as a word can survive the round trip and still be 16 or more.
  const auto again = EncodeThemeFile(theme);
  return std::equal(again.begin(), again.end(), bytes.begin()) &&
         std::all_of(theme.colours.words.begin(), theme.colours.words.end(), [](std::uint16_t w) { return w < 16; });
}

}  // namespace

SoakWatch::SoakWatch(fs::path drive) : drive_(std::move(drive)) {}

void SoakWatch::StartRun(const ThemeColors& activeAtStart) {
  activeAtStart_ = activeAtStart;
  watching_ = false;
  handlerDepth_ = 0;
  outsideThemes_ = StampsOutsideThemes();
  // With the map empty, CheckThemes reads each file already there but does not count it as
  // written.
  themes_.clear();
  CheckThemes();
  ++runs_;
}

void SoakWatch::AfterStep() {
  ++steps_;
  // Once per run only: a second pass would wrap the wrappers and count each call twice.
  if (!watching_) {
    WatchHandlers(*editor::views.window);
    watching_ = true;
  }
  if (!(activeTheme == activeAtStart_)) Fail("activeTheme is no longer the theme the editor started with");
  // A step can come while a handler is still running, with a dialog over the window. The drive is
  // checked even then.
  if (handlerDepth_ == 0) CheckMainWindow();
  CheckDrive();
  CheckThemes();
}

// Puts a wrapper around each handler in the tree, keeping a copy of the original inside. The
// wrappers hold this, so the watch must outlive their last call.
void SoakWatch::WatchHandlers(View& view) {
  const auto watch = [this, name = NameOf(view)](EventHandler& handler) {
    if (!handler) return;
    handler = [this, name, original = handler](View& sender) {
      HandlerStarted();
      ++handlerCalls_[name];
      // Lowers the depth however the wrapper is left, also by an exception. It runs after
      // HandlerFinished, which therefore still counts its own handler.
      struct Leave {
        int& depth;
        ~Leave() { --depth; }
      } leave{handlerDepth_};
      original(sender);
      HandlerFinished(name);
    };
  };
  watch(view.onClick);
  if (auto* box = dynamic_cast<TextBox*>(&view)) watch(box->onChange);
  if (!view.IsContainer()) return;
  auto& container = static_cast<Container&>(view);
  for (std::size_t i = 0; i < container.ChildCount(); ++i) WatchHandlers(container.Child(i));
}

void SoakWatch::HandlerStarted() {
  // Only the step from 0 to 1 saves the screen; a nested handler must not overwrite the outer
  // one's picture.
  if (handlerDepth_++ == 0) screenAtHandlerStart_ = test::ScreenCopy();
}

void SoakWatch::HandlerFinished(const std::string& name) {
  // Depth 1 is the outermost handler, the one the saved picture belongs to. Nested ones finish at
  // 2 or more and are not compared.
  if (handlerDepth_ != 1) return;
  ++restoreChecks_;
  std::vector<Rect> repainted;
  // Read after the handler, so an area still marked from before it is exempt as well as those it
  // marked itself.
  AddDirtyAreas(*editor::views.window, repainted);
  const auto now = Screen().Pixels();
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
    if (now[i] == screenAtHandlerStart_[i]) continue;
    const int x = i % kScreenWidth;
    const int y = i / kScreenWidth;
    if (std::none_of(repainted.begin(), repainted.end(), [&](const Rect& r) { return r.Holds(x, y); })) {
      FailOnScreens("after the handler of " + name + ", pixel " + Where(i) +
                        " outside every view marked for repainting is not what it was before the handler",
                    test::ScreenCopy(), screenAtHandlerStart_);
    }
  }
}

void SoakWatch::CheckMainWindow() {
  const editor::MainWindowViews& v = editor::views;
  // A swatch still waiting to be painted may show the old marker, so the marker check waits for
  // it. Other marked views do not hold it up.
  const bool swatchesPainted =
      !v.window->HasFlag(kDirty) &&
      std::none_of(v.swatches.begin(), v.swatches.end(), [](const PlainBox* s) { return s->HasFlag(kDirty); });
  if (swatchesPainted) CheckMarker();
  const bool editing = v.nameBox->HasFlag(kActive) || v.authorBox->HasFlag(kActive);
  // Steps 8, 16, 24 and so on are due. A due step that finds the window busy is skipped, not made
  // up on the next one.
  if (mouse.buttons == 0 && !editing && !AnyDirty(*v.window) && steps_ % kRepaintEvery == 0) CheckRepaint();
}

void SoakWatch::CheckMarker() {
  ++markerChecks_;
  const editor::EditorState& state = editor::state;
  // The state is first compared with itself, then the screen with the state, so the message tells
  // which of them disagrees.
  const int objectColour = editor::SignedColour(state.workingColours[editor::ObjectColourWord[state.objectIndex]]);
  if (state.colourIndex != objectColour) {
    Fail("the marked colour " + std::to_string(state.colourIndex) + " is not the current object's colour " +
         std::to_string(objectColour));
  }
  const std::vector<int> marked = MarkedSwatches();
  // For colour 4 only {4} passes: an empty list fails with "is on none", and {3, 4} with "is on 3
  // 4".
  if (marked != std::vector<int>{state.colourIndex}) {
    std::string shown;
    for (const int colour : marked) shown += " " + std::to_string(colour);
    Fail("the marker should be on swatch " + std::to_string(state.colourIndex) + " alone, but is on" +
         (shown.empty() ? " none" : shown));
  }
}

void SoakWatch::CheckRepaint() {
  ++repaintChecks_;
  // The copy must come before Draw, which paints over the same screen.
  const std::vector<std::uint8_t> shown = test::ScreenCopy();
  editor::views.window->Draw();
  const auto repainted = Screen().Pixels();
  const auto differs = std::mismatch(shown.begin(), shown.end(), repainted.begin());
  if (differs.first != shown.end()) {
    FailOnScreens("the idle main window differs from its full repaint at pixel " +
                      Where(static_cast<int>(differs.first - shown.begin())),
                  shown, test::ScreenCopy());
  }
}

SoakWatch::Stamps SoakWatch::StampsOutsideThemes() const {
  Stamps stamps;
  // lstat looks at a link itself, not at its target. A path that cannot be read gets no stamp, so
  // in a comparison it shows as a missing entry.
  const auto stamp = [&stamps](const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return;
    stamps[path] = {info.st_ino, info.st_size,
                    static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
                    S_ISDIR(info.st_mode)};
  };
  // The iterator does not yield the folder it starts in, and without this stamp a new file at the
  // top would go unnoticed between full looks.
  stamp(drive_);
  for (auto it = fs::recursive_directory_iterator(drive_); it != fs::recursive_directory_iterator(); ++it) {
    // THEMES gets no stamp either, since saving a theme may change its time; CheckThemes watches
    // it instead.
    if (it->path() == drive_ / "THEMES") {
      it.disable_recursion_pending();
      continue;
    }
    stamp(it->path());
  }
  return stamps;
}

void SoakWatch::CheckDrive() {
  // The full look also finds a file rewritten in place, which changes the file's stamp but not its
  // directory's.
  if (steps_ % kFullDriveLookEvery == 0) {
    if (StampsOutsideThemes() != outsideThemes_) Fail("something outside THEMES was written");
    return;
  }
  // Between full looks, the directories: nothing can be made, replaced or
  // removed in them without their own time changing.
  for (const auto& [path, stamp] : outsideThemes_) {
    if (!stamp.directory) continue;
    struct stat info {};
    const bool same =
        ::lstat(path.c_str(), &info) == 0 &&
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec == stamp.modifiedNs;
    if (!same) Fail("something was made or removed in " + path.string());
  }
}

// Unlike the rest of the drive, THEMES may change during a run: each look becomes the baseline of
// the next.
void SoakWatch::CheckThemes() {
  const fs::path dir = drive_ / "THEMES";
  struct stat info {};
  if (::lstat(dir.c_str(), &info) != 0) Fail("THEMES is gone");
  const std::int64_t dirTime = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
  const auto known = themes_.find(dir);
  // An unchanged directory time ends the look early. A theme rewritten in place can therefore go
  // unread until the next step that 64 divides.
  if (known != themes_.end() && known->second.modifiedNs == dirTime && steps_ % kFullDriveLookEvery != 0) return;

  Stamps now;
  // This entry keeps themes_ from being empty after the first look, so a theme saved into an empty
  // folder is still counted.
  now[dir] = {static_cast<std::uint64_t>(info.st_ino), info.st_size, dirTime, true};
  for (const auto& entry : fs::directory_iterator(dir)) {
    struct stat file {};
    ::lstat(entry.path().c_str(), &file);
    // Links and folders end here, and so does a failed lstat, which leaves the mode zero.
    if (!S_ISREG(file.st_mode)) Fail(entry.path().string() + " in THEMES is no plain file");
    const Stamp stamp{static_cast<std::uint64_t>(file.st_ino), file.st_size,
                      static_cast<std::int64_t>(file.st_mtim.tv_sec) * 1'000'000'000 + file.st_mtim.tv_nsec, false};
    const auto before = themes_.find(entry.path());
    if (before == themes_.end() || !(before->second == stamp)) {
      if (!IsWholeThemeFile(test::HostFileBytes(entry.path()))) {
        Fail(entry.path().string() + " is no whole theme file (" + std::to_string(file.st_size) + " bytes)");
      }
      // Counted per look: a file written twice between two looks adds one.
      if (!themes_.empty()) ++themeFilesWritten_;
    }
    now[entry.path()] = stamp;
  }
  // Taking the new map whole drops the entries of deleted files, so removing a theme is no
  // failure.
  themes_ = std::move(now);
}

void SoakWatch::Fail(const std::string& what) const { throw SoakFailure(what); }

void SoakWatch::FailOnScreens(const std::string& what, const std::vector<std::uint8_t>& shown,
                              const std::vector<std::uint8_t>& expected) const {
  const fs::path shownFile = fs::current_path() / "soak-shown.actual.png";
  const fs::path expectedFile = fs::current_path() / "soak-expected.actual.png";
  std::string error;
  // The second picture is tried only if the first was written, so error tells of the one that
  // failed. The broken rule is reported either way.
  const bool written = WritePng(shownFile, {kScreenWidth, kScreenHeight, shown}, error) &&
                       WritePng(expectedFile, {kScreenWidth, kScreenHeight, expected}, error);
  if (!written) Fail(what + "; the screens could not be written: " + error);
  Fail(what + "; the screen is in " + shownFile.string() + ", what it should be in " + expectedFile.string());
}

std::string SoakWatch::Figures() const {
  std::ostringstream out;
  out << runs_ << " runs of the editor, " << steps_ << " steps checked; " << markerChecks_ << " marker checks, "
      << repaintChecks_ << " full repaints compared, " << restoreChecks_ << " handlers' screens compared, "
      << themeFilesWritten_ << " theme files written\nhandlers run:";
  // An entry is made at a handler's first call, so handlers that never ran are missing here. The
  // map puts the names in order.
  for (const auto& [name, count] : handlerCalls_) out << " " << name << " " << count << ";";
  return out.str();
}

}  // namespace tarvo::test

#include "tarvo/core/application.h"

#include <optional>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "tarvo/core/file_contents.h"
#include "tarvo/core/input.h"
#include "tarvo/core/theme.h"
#include "tarvo/platform/images/image_buffer.h"
#include "tarvo/platform/platform.h"

namespace tarvo {

namespace {

constexpr std::size_t kProgramDirCapacity = 67;
constexpr int kIconSide = 32;
ShortString programDir;

// The window wears the application's icon; a missing or malformed icon
// file leaves the host's own.
void ShowIconOnWindow(Backend& backend, std::string_view icon) {
  if (icon.empty()) return;
  std::vector<std::uint8_t> file(ImageBufferBytes(kIconSide, kIconSide));
  if (!ReadFileOfSize(IconPath(icon), OpenMode::kReadOnly, static_cast<std::int32_t>(file.size()), file) ||
      !HoldsIconPicture(file)) {
    return;
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kIconSide) * kIconSide);
  DecodeImage(file, pixels);
  backend.SetIcon(kIconSide, kIconSide, pixels);
}

}  // namespace

Application::Application() {
  if (!PlatformRunning()) {
    throw std::logic_error(
        "tarvo::Application needs the machine a program runs on, and none is running: construct it inside the body "
        "that main gives tarvo::RunMain (tarvo/entry/run_main.h), or in a test inside tarvo::HeadlessRun::Run "
        "(tarvo/testing/headless_run.h)");
  }
  Platform& platform = CurrentPlatform();
  programDir = Clip(SplitPath(Clip(platform.dos().ProgramPath(), 79)).dir, kProgramDirCapacity);

  platform.Initialise(kEgaDriver, kEgaMode640x350, programDir);
  const int result = platform.ResultCode();
  if (result != 0) {
    platform.CloseSurface();
    ConsolePrint("Graphics error: ");
    ConsolePrint(platform.ResultText(result));
    throw ProgramExit{1};
  }

  DosDrive& dos = platform.dos();
  dos.MakeDirectory("CONFIG");
  dos.MakeDirectory("ICONS");
  dos.MakeDirectory("THEMES");
  dos.TakePendingError();

  LoadConfig(programDir);
  LoadTheme(programDir, config.themeName);
  mouse.Open();
}

Application::~Application() {
  // Registered windows first, newest first, then the mouse.
  for (auto& window : windows_) window.reset();
  mouse.Close();
}

void Application::AddWindow(std::unique_ptr<ModalWindow> window) {
  windows_.insert(windows_.begin(), std::move(window));
}

void Application::Run() {
  try {
    FlushInput();
    Backend& backend = CurrentPlatform().backend();
    backend.SetTitle(name);
    ShowIconOnWindow(backend, icon);
    mouse.Show();
    if (onStart) onStart(*this);
    while (!windows_.empty()) windows_.front()->Execute();
  } catch (const ScreenLost&) {
    // The window is gone: what ran (a dialog, a question) has unwound as
    // if cancelled, and the program ends as if it had quit.
  }
  Quit();
}

void Application::Quit() {
  if (onExit) onExit(*this);
  // The teardown itself happens as the exit unwinds: the frames of the
  // handler that called Quit go first, then this object's destructor
  // destroys the windows and the mouse, and the entry point closes the
  // screen. Nothing still running can touch a destroyed window.
  throw ProgramExit{exitCode};
}

ShortString ProgramDir() { return programDir; }

ShortString IconPath(std::string_view name) { return Clip(programDir + "ICONS\\" + ShortString(name) + ".BIN"); }

bool HoldsIconPicture(std::span<const std::uint8_t> file) {
  const std::optional<ImageHeader> header = ReadImageHeader(file);
  return header && header->width == kIconSide && header->height == kIconSide;
}

void ConsolePrint(std::string_view text) {
  if (text.empty()) return;
  ShortString copy = Clip(text);
  if (copy.back() != '$') copy += '$';
  CurrentPlatform().WriteString(copy);
}

}  // namespace tarvo

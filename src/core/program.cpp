#include "tarvo/core/program.h"

#include <exception>
#include <iostream>
#include <string>

#include "tarvo/core/application.h"
#include "tarvo/core/program_drive.h"

namespace tarvo {

namespace {

constexpr int kUnexpectedFailureCode = 1;

}  // namespace

int RunProgram(Backend& backend, const DriveLayout& layout, const std::function<void()>& main) {
  Platform platform(backend, layout);
  // Where the README is for an installed program, whatever its prefix; a
  // host may know better (a page names its own).
  if (const std::optional<std::filesystem::path> readme = InstalledReadme(layout.programFile)) {
    platform.host().SetReadmeAddress("file://" + readme->string());
  }
  int code = 0;
  std::string failure;
  try {
    main();
  } catch (const ProgramExit& exit) {
    code = exit.code;
  } catch (const ScreenLost&) {
    // Gone before the run loop, which ends the program through Quit.
    code = 0;
  } catch (const std::exception& error) {
    if (backend.IsOwnFailure(error)) throw;
    failure = error.what();
  } catch (...) {
    failure = "an exception of no known kind";
  }
  platform.CloseSurface();
  if (failure.empty()) return code;
  // After the window has gone, where the user can read it.
  std::cerr << "The program stopped on an unexpected failure: " << failure << '\n';
  return kUnexpectedFailureCode;
}

}  // namespace tarvo

#include "tarvo/core/program.h"

#include <exception>
#include <iostream>
#include <string>

#include "tarvo/core/application.h"

namespace tarvo {

namespace {

constexpr int kUnexpectedFailureCode = 1;

}  // namespace

int RunProgram(Backend& backend, const DriveLayout& layout, const std::function<void()>& main) {
  Platform platform(backend, layout);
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

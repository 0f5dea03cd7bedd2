#pragma once
/// @file
/// The entry point shared by the real program and the tests: makes the
/// platform current, runs a program body and returns its exit code.
#include <functional>

#include "tarvo/platform/backend.h"
#include "tarvo/platform/platform.h"

namespace tarvo {

/// Runs main on a new platform over backend and the drive layout. Returns
/// the exit code given to Quit (or of a failed start-up), 0 when main
/// returns by itself, and 1 after any other exception, which it reports on
/// standard error once the screen is closed.
int RunProgram(Backend& backend, const DriveLayout& layout, const std::function<void()>& main);

}  // namespace tarvo

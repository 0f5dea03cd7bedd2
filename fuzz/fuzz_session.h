#pragma once
// A user's session with a program on the headless backend, taken from a
// fuzzer's input one step at a time: the keys and clicks the toolkit's
// windows and dialogs answer, typed letters, the host's close request, and
// faults switched on for the next write, close or rename of a file.
#include "fuzz_input.h"
#include "tarvo/platform/headless/script.h"

namespace tarvo::fuzz {

// Adds the next step of the input to the script.
void AddSessionStep(FuzzInput& input, Script& script);

}  // namespace tarvo::fuzz

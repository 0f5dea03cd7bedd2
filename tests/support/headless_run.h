#pragma once
// The SDK's headless run, as the project's tests use it: the program file
// is the editor's, and the icons come from this build.
#include <string>

#include "tarvo/testing/headless_run.h"

namespace tarvo::test {

using tarvo::TempDir;

class HeadlessRun : public tarvo::HeadlessRun {
 public:
  explicit HeadlessRun(HeadlessBackend::Options options = {}) : tarvo::HeadlessRun(std::move(options), "THEMEEDIT") {}
};

// The built icon files, copied into a run's drive so views can show them.
void InstallIcons(const HeadlessRun& run);

}  // namespace tarvo::test

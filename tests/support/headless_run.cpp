/*
 * Fills a run's ICONS directory from the build's runtime directory.
 */
#include "support/headless_run.h"

#include "support/test_data.h"

namespace tarvo::test {

void InstallIcons(const HeadlessRun& run) { run.CopyFiles(RuntimeDir() / "ICONS", "ICONS"); }

}  // namespace tarvo::test

// The hello program, run headlessly: its first screen, the greeting after
// a click on the button, and Esc, which ends it with exit code 0.
// TARVO_UPDATE_GOLDEN=1 draws the pictures anew.
#include "hello.h"
#include "tarvo/platform/key_codes.h"
#include "tarvo/testing/headless_run.h"
#include "tarvo/testing/screen_checks.h"

// [test]
int main() {
  tarvo::HeadlessRun run;
  run.AddProgramData();
  run.script()
      .Check([] { tarvo::RequireScreen(PICTURES "/hello_start.png"); }, "the first screen")
      .Click(235, 206)  // "Say more"
      .Check([] { tarvo::RequireScreen(PICTURES "/hello_greeted.png"); }, "after the click")
      .Key(tarvo::kEscKey);
  return run.RunAsTest(HelloMain);
}
// [test]

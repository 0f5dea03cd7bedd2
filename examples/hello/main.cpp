/*
 * Hands HelloMain to RunMain with the command line and program details.
 */
#include "hello.h"
#include "tarvo/entry/run_main.h"

// [main]
int main(int argc, char** argv) {
  return tarvo::RunMain(argc, argv, {"hello", "Says hello in a window.", "1.0"}, HelloMain);
}
// [main]

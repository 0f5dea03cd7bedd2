/*
 * Hands DialogsMain to RunMain with the command line and program details.
 */
#include "dialogs.h"
#include "tarvo/entry/run_main.h"

int main(int argc, char** argv) {
  return tarvo::RunMain(argc, argv, {"dialogs", "Every standard dialog of the Tarvo UI Library.", "1.0"}, DialogsMain);
}

#include "tarvo/entry/run_main.h"
#include "todo.h"

int main(int argc, char** argv) {
  return tarvo::RunMain(argc, argv, {"todo", "A to-do list kept in TODO.TXT on drive C:.", "1.0"}, TodoMain);
}

#include "editor/main_window.h"
#include "tarvo/core/theme_codec.h"
#include "tarvo/entry/run_main.h"

int main(int argc, char** argv) {
  // In the browser, the page's file controls take and give theme files.
  const tarvo::EntryOptions options{tarvo::FileOffer{"THEMES", ".BIN", tarvo::kThemeFileBytes}};
  return tarvo::RunMain(argc, argv, {"themeedit", "The theme editor of the Tarvo UI Library, in a window."},
                        tarvo::editor::ThemeEditorMain, options);
}

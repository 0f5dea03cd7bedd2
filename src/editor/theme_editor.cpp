/*
 * Describes the program to a local Application, then hands control to its Run.
 */
#include "editor/theme_editor.h"

#include "core/application.h"

namespace tarvo::editor {

void ThemeEditorMain() {
  Application app;
  app.name = "Theme Editor";
  app.version = "2.0";
  app.author = "Tarvo UI Library team";
  app.icon = "THEMES";
  app.Run();
}

}  // namespace tarvo::editor

#pragma once
// The theme editor's program flow and its one full-screen window: the
// command bar, the theme's name and author, the object button, the 16
// colour swatches and the preview.
#include <memory>

namespace tarvo {

class View;
class Window;

namespace editor {

// The program: starts the application, builds and runs the main window.
// Ends only through Exit (Alt+X, Esc, the window's close button).
void ThemeEditorMain();

// Creates the main window with all its views and stores their references.
std::unique_ptr<Window> BuildMainWindow();

// The main window's open handler: the working theme starts as the active
// one, with Desktop as the current object.
void InitWorkingTheme(View& sender);
// Shared by Save and Save as, told apart by the sender.
void OnSaveClick(View& sender);
void OnAboutClick(View& sender);
// Asks about unsaved changes, then ends the program.
void ExitEditor(View& sender);

}  // namespace editor
}  // namespace tarvo

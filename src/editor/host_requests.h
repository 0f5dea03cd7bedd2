#pragma once
// What the editor answers its host (host_link.h): whether the theme has
// unsaved changes, and the theme the host asks it to show (one a shared
// link brought into THEMES), opened as Open would, at the main window's
// turn, never over a dialog.
namespace tarvo {

class View;
class Window;

namespace editor {

// Connects the editor's state to the running platform's host link and
// gives the main window the view that watches for the host's requests,
// which it returns.
View* AnswerTheHost(Window& mainWindow);

}  // namespace editor
}  // namespace tarvo

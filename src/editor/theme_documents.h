#pragma once
// The theme as a document: New, Open, Save and Save as on the files of the
// THEMES directory beside the program, and the question that guards
// unsaved changes before New, Open and Exit.
#include <string_view>

#include "tarvo/core/short_string.h"

namespace tarvo {

class View;

namespace editor {

// True when the caller may drop the current theme: nothing is unsaved, the
// user chose Discard, or chose Save and the save went through.
bool CheckUnsavedChanges();

// Handlers of the New and Open buttons.
void NewTheme(View& sender);
void OpenTheme(View& sender);
// Opens the theme file at a DOS path as Open does with the file chosen,
// after the question about unsaved changes.
void ShowTheme(std::string_view path);

// Saves the working theme under its file name, or under a name the user
// types (always when askForName, else only while it has none). False when
// cancelled or when it failed (after saying why); the theme then stays as
// it was, modified included.
bool SaveTheme(bool askForName);

// The text without its trailing spaces.
ShortString TrimRight(std::string_view text);

}  // namespace editor
}  // namespace tarvo

/*
 * Defines the editor's two shared globals, initially without file, changes or views.
 */
#include "editor/editor_state.h"

namespace tarvo::editor {

EditorState state;
MainWindowViews views;

}  // namespace tarvo::editor

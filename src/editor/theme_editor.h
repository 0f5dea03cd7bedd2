#pragma once

namespace tarvo::editor {

// The theme editor program: builds the application and runs it until the
// user quits.
void ThemeEditorMain();

}  // namespace tarvo::editor

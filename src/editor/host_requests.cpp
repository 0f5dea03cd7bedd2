#include "editor/host_requests.h"

#include "editor/editor_state.h"
#include "editor/theme_documents.h"
#include "tarvo/platform/platform.h"
#include "tarvo/views/window.h"

namespace tarvo::editor {

namespace {

// Invisible, like a shortcut: offered input on each turn of the main
// window's loop, it looks for a request instead of a key.
class ShowRequestWatch : public View {
 public:
  explicit ShowRequestWatch(Container* parent) { SetParent(parent); }

  void HandleInput() override {
    if (const std::optional<std::string> file = CurrentPlatform().host().TakeFileToShow()) ShowTheme(*file);
  }
};

}  // namespace

View* AnswerTheHost(Window& mainWindow) {
  CurrentPlatform().host().SetUnsavedChangesCheck([] { return state.modified; });
  return new ShowRequestWatch(&mainWindow);
}

}  // namespace tarvo::editor

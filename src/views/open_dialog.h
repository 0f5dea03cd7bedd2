#pragma once
/// @file
/// A modal dialog while it runs. Its handlers get only their sender, so a
/// dialog keeps its window and controls at module level; this guard marks
/// the dialog open and, however it is left (closed, or unwound by a Quit
/// from inside it), runs its reset, which empties that state and puts back
/// whatever the dialog changed on the way.
#include <functional>
#include <string_view>
#include <vector>

namespace tarvo {

class OpenDialog {
 public:
  OpenDialog(std::string_view name, std::function<void()> reset);
  ~OpenDialog();
  OpenDialog(const OpenDialog&) = delete;
  OpenDialog& operator=(const OpenDialog&) = delete;

 private:
  std::function<void()> reset_;
};

/// The names of the dialogs open now, the outermost first.
std::vector<std::string_view> OpenDialogs();

}  // namespace tarvo

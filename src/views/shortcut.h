#pragma once
/// @file
/// An invisible view that fires its onClick on a key, whether hidden or not.
/// Dialogs use it for keys no visible control holds (Tab, arrows, Esc).
#include "tarvo/views/view.h"

namespace tarvo {

class Shortcut : public View {
 public:
  /// Attached to parent (which owns it) with key as its first key; set
  /// onClick afterwards, and add more keys with AddKey.
  Shortcut(const KeyString& key, Container* parent);

  /// Only keys, only when Enabled; ignores the mouse and Hidden.
  void HandleInput() override;
};

}  // namespace tarvo

#include "tarvo/views/shortcut.h"

namespace tarvo {

Shortcut::Shortcut(const KeyString& key, Container* parent) {
  SetParent(parent);
  AddKey(key);
}

// KeyMatches already refuses when disabled; Hidden is not looked at.
void Shortcut::HandleInput() {
  if (KeyMatches()) Click();
}

}  // namespace tarvo

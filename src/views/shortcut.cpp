#include "views/shortcut.h"

namespace tarvo {

Shortcut::Shortcut(const KeyString& key, Container* parent) {
  SetParent(parent);
  AddKey(key);
}

void Shortcut::HandleInput() {
  if (HasFlag(kEnabled) && KeyMatches()) Click();
}

}  // namespace tarvo

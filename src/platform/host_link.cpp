/*
 * Hands over a pending show request once, and fetches edited text only when the host asks.
 */
#include "tarvo/platform/host_link.h"

#include <utility>

namespace tarvo {

std::optional<std::string> HostLink::TakeFileToShow() { return std::exchange(fileToShow_, std::nullopt); }

std::optional<std::string> HostLink::TextEntry() const {
  if (!textEntry_) return std::nullopt;
  return textEntry_();
}

}  // namespace tarvo

/*
 * Queues key bytes in order; a key enters whole but leaves one byte per Take.
 */
#include "tarvo/platform/keyboard_buffer.h"

namespace tarvo {

void KeyboardBuffer::Push(std::string_view keyString) {
  if (keyString.empty() || bytes_.size() + keyString.size() > kCapacityBytes) return;
  bytes_.insert(bytes_.end(), keyString.begin(), keyString.end());
}

std::uint8_t KeyboardBuffer::Take() {
  // Also an extended key's first byte; HasChar tells them apart.
  if (bytes_.empty()) return 0;
  const std::uint8_t byte = bytes_.front();
  bytes_.pop_front();
  return byte;
}

}  // namespace tarvo

/*
 * One shrinking span is the whole state: a read cuts its piece off the front, and the spans and
 * views handed out point into the fuzzer's own buffer, so they must not outlive it.
 */
#include "fuzz_input.h"

#include <algorithm>

namespace tarvo::fuzz {

FuzzInput::FuzzInput(const std::uint8_t* data, std::size_t size) : rest_(data, data == nullptr ? 0 : size) {}

std::uint8_t FuzzInput::Byte() {
  const auto bytes = Bytes(1);
  return bytes.empty() ? 0 : bytes[0];
}

std::int16_t FuzzInput::Int16() {
  // Read in a statement of its own, since the operands of | have no fixed order: bytes 34 12 give
  // 0x1234.
  const std::uint8_t low = Byte();
  return static_cast<std::int16_t>(low | Byte() << 8);
}

std::span<const std::uint8_t> FuzzInput::Bytes(std::size_t count) {
  const auto taken = rest_.first(std::min(count, rest_.size()));
  rest_ = rest_.subspan(taken.size());
  return taken;
}

std::string_view FuzzInput::Line() {
  const auto end = std::find(rest_.begin(), rest_.end(), '\n');
  const std::string_view line(reinterpret_cast<const char*>(rest_.data()),
                              static_cast<std::size_t>(end - rest_.begin()));
  // A last line may lack its break, so the cut stops at the end.
  rest_ = rest_.subspan(std::min(line.size() + 1, rest_.size()));
  return line;
}

std::string_view FuzzInput::RestAsText() {
  const auto all = Bytes(rest_.size());
  return {reinterpret_cast<const char*>(all.data()), all.size()};
}

}  // namespace tarvo::fuzz

#pragma once
/// @file
/// The type-ahead buffer between the host's key events and the DOS console
/// input the toolkit reads: bytes, with an extended key stored as 0 followed
/// by its scan code.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>

namespace tarvo {

class KeyboardBuffer {
 public:
  /// Like the PC's buffer it holds a bounded number of keys; a key that
  /// does not fit is dropped whole.
  static constexpr std::size_t kCapacityBytes = 64;

  void Push(std::string_view keyString);
  bool HasChar() const { return !bytes_.empty(); }
  std::uint8_t Take();
  void Clear() { bytes_.clear(); }

 private:
  std::deque<std::uint8_t> bytes_;
};

}  // namespace tarvo

#pragma once
// Typed values taken from the front of a fuzzer's input. Once the input is
// used up every value is zero or empty, so a target never has to check.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tarvo::fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size);

  bool Empty() const { return rest_.empty(); }
  std::uint8_t Byte();
  // Two bytes, low byte first.
  std::int16_t Int16();
  // Up to count bytes.
  std::span<const std::uint8_t> Bytes(std::size_t count);
  // Up to the next line break, which is dropped.
  std::string_view Line();
  std::string_view RestAsText();

 private:
  std::span<const std::uint8_t> rest_;
};

}  // namespace tarvo::fuzz

#pragma once
// The theme files the save helper writes, one per generation, so that a
// test can tell a whole file of some generation from anything else.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "tarvo/core/theme_codec.h"

namespace tarvo::test {

inline constexpr std::string_view kGenerationPrefix = "Save ";

inline ThemeFile SaveGeneration(std::uint32_t generation) {
  ThemeFile theme;
  for (int word = 0; word < kThemeWordCount; ++word) {
    theme.colours[word] = static_cast<std::uint16_t>((generation * 7 + static_cast<std::uint32_t>(word)) % 16);
  }
  theme.name = std::string(kGenerationPrefix) + std::to_string(generation);
  theme.author = "the kill test";
  return theme;
}

// The generation whose file these bytes are, whole; nothing for anything
// else (a torn, short or foreign file).
inline std::optional<std::uint32_t> GenerationOf(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kThemeFileBytes) return std::nullopt;
  const ThemeFile theme = DecodeThemeFile(bytes.first<kThemeFileBytes>());
  if (!theme.name.starts_with(kGenerationPrefix)) return std::nullopt;
  std::uint32_t generation = 0;
  const char* digits = theme.name.data() + kGenerationPrefix.size();
  const char* end = theme.name.data() + theme.name.size();
  if (std::from_chars(digits, end, generation).ptr != end) return std::nullopt;
  const auto whole = EncodeThemeFile(SaveGeneration(generation));
  if (!std::equal(whole.begin(), whole.end(), bytes.begin())) return std::nullopt;
  return generation;
}

}  // namespace tarvo::test

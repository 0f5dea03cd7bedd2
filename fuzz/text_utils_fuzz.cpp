// The text utilities on any text: the first two bytes are an error code,
// then three lines are a template, a marker and a value. Every result fits
// 255 characters; ReplaceFirst changes only the first marker; UpperCase
// changes small letters only; a valid file name is a short 8.3 name of
// allowed characters whatever its case; every error code has a text, and
// an unknown one names its number.
#include <algorithm>
#include <string>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "tarvo/core/text_utils.h"

namespace {

using namespace tarvo;

constexpr std::string_view kNeverInAName = " \"*+,/:;<=>?[\\]|`";

void CheckReplaceFirst(std::string_view text, std::string_view marker, std::string_view value) {
  const ShortString result = ReplaceFirst(text, marker, value);
  FUZZ_CHECK(result.size() <= kShortStringCapacity);
  const std::size_t at = marker.empty() ? std::string_view::npos : text.find(marker);
  const std::string whole = at == std::string_view::npos ? std::string(text)
                                                         : std::string(text.substr(0, at)) + std::string(value) +
                                                               std::string(text.substr(at + marker.size()));
  FUZZ_CHECK(result == whole.substr(0, kShortStringCapacity));
}

void CheckUpperCase(std::string_view text) {
  const ShortString upper = UpperCase(text);
  FUZZ_CHECK(upper.size() == std::min(text.size(), kShortStringCapacity));
  for (std::size_t i = 0; i < upper.size(); ++i) {
    const bool small = text[i] >= 'a' && text[i] <= 'z';
    FUZZ_CHECK(upper[i] == (small ? text[i] - 32 : text[i]));
  }
  FUZZ_CHECK(UpperCase(upper) == upper);
}

void CheckFileName(std::string_view name) {
  const bool valid = IsValidFileName(name);
  FUZZ_CHECK(IsValidFileName(UpperCase(name)) == valid);
  if (!valid) return;
  const std::size_t dot = name.find('.');
  FUZZ_CHECK(!name.empty() && name.size() <= 12);
  FUZZ_CHECK(dot == std::string_view::npos ? name.size() <= 8 : dot <= 8 && name.size() - dot - 1 <= 3);
  FUZZ_CHECK(std::none_of(name.begin(), name.end(), [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 32 || code >= 127 || kNeverInAName.find(c) != std::string_view::npos;
  }));
}

void CheckErrorText(std::int16_t code) {
  const ShortString text = DosErrorText(code);
  FUZZ_CHECK(!text.empty() && text.size() <= kShortStringCapacity);
  FUZZ_CHECK(text.find("%s") == std::string::npos);
  if (text.starts_with("Unknown error"))
    FUZZ_CHECK(text.find("code " + std::to_string(code) + ")") != std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  CheckErrorText(input.Int16());
  const std::string_view text = input.Line();
  const std::string_view marker = input.Line();
  const std::string_view value = input.RestAsText();
  CheckReplaceFirst(text, marker, value);
  for (const std::string_view piece : {text, marker, value}) {
    CheckUpperCase(piece);
    CheckFileName(piece);
  }
  return 0;
}

// The 68-byte theme file and its 26-byte colour block: any 68 bytes decode
// to names of at most 20 characters taken from their own fields, and what
// the editor writes back decodes to the same theme, colour bytes unchanged
// and every byte after a name zero.
#include <algorithm>
#include <array>
#include <cstdint>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "tarvo/core/theme_codec.h"

namespace {

using namespace tarvo;

constexpr std::size_t kNameField = kThemeColourBytes;
constexpr std::size_t kAuthorField = kNameField + 1 + kThemeTextCapacity;

// The field's text as far as its length byte reaches, never past it.
bool TextFieldHolds(std::span<const std::uint8_t> file, std::size_t field, const ShortString& text) {
  const std::size_t length = std::min<std::size_t>(file[field], kThemeTextCapacity);
  return text == std::string_view(reinterpret_cast<const char*>(file.data() + field + 1), length);
}

bool RestOfFieldIsZero(std::span<const std::uint8_t> file, std::size_t field) {
  const auto rest = file.subspan(field + 1 + file[field], kThemeTextCapacity - file[field]);
  return std::all_of(rest.begin(), rest.end(), [](std::uint8_t byte) { return byte == 0; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  std::array<std::uint8_t, kThemeFileBytes> file{};
  const auto bytes = input.Bytes(file.size());
  std::copy(bytes.begin(), bytes.end(), file.begin());

  const ThemeFile theme = DecodeThemeFile(file);
  FUZZ_CHECK(theme.colours == DecodeColours(file.data()));
  const auto colourBlock = EncodeColours(theme.colours);
  FUZZ_CHECK(std::equal(colourBlock.begin(), colourBlock.end(), file.begin()));
  FUZZ_CHECK(TextFieldHolds(file, kNameField, theme.name));
  FUZZ_CHECK(TextFieldHolds(file, kAuthorField, theme.author));

  const auto written = EncodeThemeFile(theme);
  FUZZ_CHECK(DecodeThemeFile(written) == theme);
  FUZZ_CHECK(std::equal(colourBlock.begin(), colourBlock.end(), written.begin()));
  FUZZ_CHECK(RestOfFieldIsZero(written, kNameField));
  FUZZ_CHECK(RestOfFieldIsZero(written, kAuthorField));

  // Names of any length are cut to their fields, never spilled into the next.
  const ThemeFile longNames{theme.colours, ShortString(input.Line()), ShortString(input.RestAsText())};
  const auto clipped = EncodeThemeFile(longNames);
  const ThemeFile reread = DecodeThemeFile(clipped);
  FUZZ_CHECK(reread.colours == theme.colours);
  FUZZ_CHECK(reread.name == Clip(longNames.name, kThemeTextCapacity));
  FUZZ_CHECK(reread.author == Clip(longNames.author, kThemeTextCapacity));
  return 0;
}

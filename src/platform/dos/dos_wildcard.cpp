#include "tarvo/platform/dos/dos_wildcard.h"

#include "tarvo/platform/dos/dos_names.h"

namespace tarvo {

namespace {

constexpr std::size_t kNameField = 8;
constexpr std::size_t kExtField = 3;

// Copies text into a field; what does not fit is ignored, as DOS does.
void FillField(std::string_view text, char* field, std::size_t width) {
  for (std::size_t i = 0; i < width && i < text.size(); ++i) {
    if (text[i] == '*') {
      for (std::size_t j = i; j < width; ++j) field[j] = '?';
      return;
    }
    field[i] = UpperAscii(text[i]);
  }
}

}  // namespace

DosWildcard::DosWildcard(std::string_view pattern) : pattern_(Layout(pattern)) {}

bool DosWildcard::Matches(std::string_view dosName) const {
  const Fields name = Layout(dosName);
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (pattern_[i] != '?' && pattern_[i] != name[i]) return false;
  }
  return true;
}

DosWildcard::Fields DosWildcard::Layout(std::string_view text) {
  Fields fields;
  fields.fill(' ');
  // The directory's own entries are stored with their dots in the name.
  if (text == "." || text == "..") {
    FillField(text, fields.data(), kNameField);
    return fields;
  }
  const std::size_t dot = text.find('.');
  FillField(text.substr(0, dot), fields.data(), kNameField);
  if (dot != std::string_view::npos) {
    FillField(text.substr(dot + 1), fields.data() + kNameField, kExtField);
  }
  return fields;
}

}  // namespace tarvo

#pragma once
/// @file
/// The modal message box: an icon by kind, a message of one or more lines
/// and one or two buttons; it beeps as it opens and blocks until a button
/// is chosen.
#include <cstdint>
#include <string_view>

#include "tarvo/core/short_string.h"

namespace tarvo {

enum MessageKind : std::uint8_t {
  kInfoMessage = 0,
  kWarningMessage = 1,
  kQuestionMessage = 2,
  kErrorMessage = 3,
};

/// Info, Warning or Error with one OK button (Enter or Alt+O); returns 1.
/// A Question shows nothing and returns 0 at once. A kind above Error shows
/// the icon's empty frame and one button without caption that only Enter
/// fires.
std::uint8_t ShowMessage(std::string_view text, MessageKind kind);

/// A two-way question: 1 when the first button was chosen (click, Enter or
/// key1), 0 for the second (click, Esc or key2).
std::uint8_t AskQuestion(std::string_view text, std::string_view caption1, const KeyString& key1,
                         std::string_view caption2, const KeyString& key2);

}  // namespace tarvo

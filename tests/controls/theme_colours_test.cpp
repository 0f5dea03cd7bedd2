// Every control copies its two colours from the theme words it is made of
// when it is built. The default theme gives several words the same colour
// (Window and Button are both cyan), so these tests use a theme in which
// every word has a colour of its own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "support/named_case.h"
#include "tarvo/controls/button.h"
#include "tarvo/controls/group_box.h"
#include "tarvo/controls/image_view.h"
#include "tarvo/controls/label.h"
#include "tarvo/controls/list_box.h"
#include "tarvo/controls/plain_box.h"
#include "tarvo/controls/text_box.h"
#include "tarvo/core/theme.h"

namespace tarvo::test {
namespace {

// Word n is colour n + 1, so no word is 0 (black) or 15 (white).
constexpr std::uint8_t Numbered(int word) { return static_cast<std::uint8_t>(word + 1); }

struct ColourCase {
  const char* name;
  std::function<std::unique_ptr<View>()> make;
  std::uint8_t textColor;
  std::uint8_t backColor;
};

// gtest prints a case by its name, not by its bytes (pointers, padding).
class ControlColoursTest : public CaseTest<ColourCase> {
 protected:
  void SetUp() override {
    for (int word = 0; word < kThemeWordCount; ++word) activeTheme[word] = Numbered(word);
  }
  void TearDown() override { activeTheme = kDefaultTheme; }
};

TEST_P(ControlColoursTest, TakesTheColoursOfItsThemeWords) {
  const ColourCase& c = GetParam();
  const std::unique_ptr<View> control = c.make();
  EXPECT_EQ(control->textColor, c.textColor);
  EXPECT_EQ(control->backColor, c.backColor);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ControlColoursTest,
    ::testing::Values(ColourCase{"Button", [] { return std::make_unique<Button>(0, 0, "OK", nullptr); },
                                 Numbered(kWindowTextColour), Numbered(kButtonColour)},
                      ColourCase{"Label", [] { return std::make_unique<Label>(0, 0, "Name:", nullptr); },
                                 Numbered(kWindowTextColour), Numbered(kWindowColour)},
                      ColourCase{"TextBox", [] { return std::make_unique<TextBox>(0, 0, "Name", nullptr); },
                                 Numbered(kTextboxTextColour), Numbered(kTextboxColour)},
                      ColourCase{"PlainBox", [] { return std::make_unique<PlainBox>(0, 0, nullptr); },
                                 Numbered(kTextboxTextColour), Numbered(kTextboxColour)},
                      ColourCase{"ListBox", [] { return std::make_unique<ListBox>(0, 0, nullptr); },
                                 Numbered(kTextboxTextColour), Numbered(kTextboxColour)},
                      ColourCase{"GroupBox", [] { return std::make_unique<GroupBox>(0, 0, nullptr); },
                                 Numbered(kWindowTextColour), Numbered(kWindowColour)},
                      // Not themed: black on white, whatever the theme says.
                      ColourCase{"ImageView", [] { return std::make_unique<ImageView>(0, 0, "LOGO", nullptr); }, 0,
                                 15}),
    CaseName());

}  // namespace
}  // namespace tarvo::test

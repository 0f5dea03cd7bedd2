/*
 * Runs a one-line entry field from click to finished text. HandleInput starts Edit, which reads
 * keys in its own loop and passes changes to Append and EraseLast. Those two touch up only the end
 * of the line while text and caret fit, and otherwise call Draw for the whole box. Caret and text
 * positions are computed afresh from the text field each time, so the order of changing text and
 * painting matters throughout.
 */
#include "tarvo/controls/text_box.h"

#include "tarvo/core/colour_pairs.h"
#include "tarvo/core/input.h"
#include "tarvo/core/screen.h"
#include "tarvo/core/theme_codec.h"
#include "tarvo/views/hidden_cursor.h"
#include "tarvo/views/painters.h"

namespace tarvo {

namespace {

constexpr std::uint16_t kDefaultWidth = 120;
constexpr std::uint16_t kDefaultHeight = 19;
constexpr int kTextInset = 5;
constexpr int kCaptionRise = 15;
constexpr int kCaretGap = 2;

constexpr std::string_view kBackspaceKey = "\b";
constexpr unsigned char kFirstPrintable = 32;
constexpr unsigned char kLastPrintable = 126;

void Fill(int colour, int x1, int y1, int x2, int y2) {
  Surface& screen = Screen();
  screen.SetFillStyle(kSolidPattern, colour);
  screen.Bar(x1, y1, x2, y2);
}

}  // namespace

TextBox::TextBox(std::int16_t x, std::int16_t y, std::string_view caption, Container* parent)
    : View(x, y, kDefaultWidth, kDefaultHeight, kFrameSunken), caption(Clip(caption)) {
  textColor = ForeColour(ColourRole::kTextbox);
  backColor = BackColour(ColourRole::kTextbox);
  SetParent(parent);
}

// At the default size the text starts 5 pixels in and (19 - 7) / 2 = 6 down, with 120 - 10 = 110
// pixels of room.
TextBox::Geometry TextBox::Measure() const {
  const ScreenPoint origin = GetOrigin();
  return {origin.x + kTextInset, origin.y + (height - 7) / 2, width - 2 * kTextInset};
}

// Stricter than the test in ShownText: whenever this holds, no leading character is dropped and
// the caret follows the whole text.
bool TextBox::FitsWithCaret(int textWidth) const { return textWidth + kCaretGap < Measure().room; }

ShortString TextBox::ShownText() const {
  const int room = Measure().room;
  std::string_view shown = text;
  while (!shown.empty() && TextWidth(shown) >= room) shown.remove_prefix(1);
  return ShortString(shown);
}

// The position comes from the current text, so a caret can be wiped with backColor only before
// text changes.
void TextBox::DrawCaret(std::uint8_t colour) const {
  const Geometry g = Measure();
  const int caretX = g.textX + TextWidth(ShownText()) + kCaretGap;
  Surface& screen = Screen();
  screen.SetColor(colour);
  screen.Line(caretX, g.textY - 1, caretX, g.textY + 8);
}

void TextBox::HandleInput() {
  if (!HasFlag(kEnabled) || HasFlag(kHidden)) return;
  bool clicked = false;
  if (mouse.buttons == kLeftButton && MouseOver()) {
    WaitForButtonsReleased();
    // Checked again after the release: dragging off the box cancels the click.
    clicked = MouseOver();
  }
  if (clicked || KeyMatches()) {
    Click();
    Edit();
  }
}

void TextBox::Edit() {
  const ShortString saved = text;
  {
    HiddenCursor hidden;
    SetFlag(kActive);
    Draw();
  }
  FlushInput();
  {
    // An on-screen keyboard shows for as long as the loop reads keys.
    const TextEntry typing(text);
    for (;;) {
      // The mouse is examined before the key, so a key that arrives with a press outside is
      // dropped.
      const KeyString key = ReadKey();
      // A press outside ends editing; the button stays down, so the view
      // under the cursor takes that click in the modal loop.
      if (mouse.buttons != 0 && !MouseOver()) break;
      if (key == kBackspaceKey) {
        EraseLast();
      } else if (key == kEnterKey) {
        break;
      } else if (key == kEscKey) {
        // Leaves without onChange; kActive is cleared before Draw so that no caret is painted.
        text = saved;
        HiddenCursor hidden;
        ClearFlag(kActive);
        Draw();
        // The length limit applies to this branch alone, so Backspace still works on a full box.
        return;
      } else if (key.size() == 1 && text.size() < maxLength) {
        const auto c = static_cast<unsigned char>(key[0]);
        if (c >= kFirstPrintable && c <= kLastPrintable) Append(key[0]);
      } else if (key.size() == 2) {
        currentKey = key;
        break;
      }
    }
  }
  ClearFlag(kActive);
  {
    HiddenCursor hidden;
    if (FitsWithCaret(TextWidth(text))) {
      DrawCaret(backColor);
    } else {
      Draw();
    }
  }
  // Compares the results, not the keystrokes: typing a character and erasing it again fires
  // nothing.
  if (text != saved) FireHandler(onChange, *this);
}

void TextBox::EraseLast() {
  if (text.empty()) return;
  HiddenCursor hidden;
  const int textWidth = TextWidth(text);
  if (FitsWithCaret(textWidth)) {
    // Wipe the last character and the caret, then put the caret back.
    const Geometry g = Measure();
    const int end = g.textX + textWidth;
    // Uses the width before the removal. For 24 pixels of text it clears from 16 to 26, which
    // takes in the last 8-pixel character and the caret at 24 + 2.
    Fill(backColor, end - 8, g.textY - 2, end + 2, g.textY + 11);
    text.pop_back();
    DrawCaret(textColor);
  } else {
    text.pop_back();
    Draw();
  }
}

void TextBox::Append(char c) {
  HiddenCursor hidden;
  if (FitsWithCaret(TextWidth(text + c))) {
    // Has to precede the append, since the old caret stands where the new character goes.
    DrawCaret(backColor);
    text += c;
    const Geometry g = Measure();
    DrawText(text, g.textX, g.textY, textColor);
    DrawCaret(textColor);
  } else {
    text += c;
    Draw();
  }
}

void TextBox::Draw() {
  if (HasFlag(kHidden)) return;
  const ScreenPoint origin = GetOrigin();
  if (!caption.empty()) {
    DrawText(caption, origin.x, origin.y - kCaptionRise, ForeColour(ColourRole::kWindow));
  }
  DrawFrame(*this);
  const ShortString shown = ShownText();
  if (!shown.empty()) {
    const Geometry g = Measure();
    DrawText(shown, g.textX, g.textY, textColor);
  }
  if (HasFlag(kActive)) DrawCaret(textColor);
  View::Draw();
}

void TextBox::SetText(std::string_view newText) {
  text = Clip(newText);
  // Only marks the box, so onChange runs with the new text stored but not yet painted here.
  SetFlag(kDirty);
  FireHandler(onChange, *this);
}

}  // namespace tarvo

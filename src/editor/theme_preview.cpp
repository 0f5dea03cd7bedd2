#include "editor/theme_preview.h"

#include "tarvo/controls/button.h"
#include "tarvo/controls/image_view.h"
#include "tarvo/controls/label.h"
#include "tarvo/controls/text_box.h"
#include "tarvo/core/colour_pairs.h"
#include "tarvo/views/painters.h"
#include "tarvo/views/window.h"

namespace tarvo::editor {

namespace {

constexpr std::uint16_t kDefaultWidth = 310;
constexpr std::uint16_t kDefaultHeight = 192;

// The small window stands 12 in and 10 down, 28 narrower than the preview.
constexpr std::int16_t kWindowLeft = 12;
constexpr std::int16_t kWindowTop = 10;
constexpr int kWindowMargins = 28;
constexpr std::uint16_t kWindowHeight = 121;

constexpr std::int16_t kLogoLeft = 6;
constexpr std::int16_t kLogoTop = 6;
constexpr std::int16_t kTextLeft = 50;  // right of the logo
constexpr std::int16_t kTextTop = 13;
constexpr std::int16_t kTextBoxLeft = 6;
constexpr std::int16_t kTextBoxTop = 51;
constexpr int kTextBoxMargins = 23;  // narrower than the small window
constexpr std::uint16_t kTextBoxHeight = 19;
constexpr std::int16_t kButtonLeft = 6;
constexpr int kButtonRise = 40;         // from the small window's bottom
constexpr int kSecondButtonBack = 110;  // from the small window's right

constexpr std::int16_t kIconLeft = 12;
constexpr int kIconRise = 48;  // from the preview's bottom
constexpr std::int16_t kIconCaptionLeft = 56;
constexpr int kIconCaptionRise = 41;

constexpr std::string_view kDesktopIconCaption = "Preview link\rpreview.exe";

// A position that many pixels short of a size.
std::int16_t ShortOf(std::uint16_t size, int amount) { return static_cast<std::int16_t>(size - amount); }

// Puts the preview's edited colours into activeTheme for as long as it
// lives, when the preview has any, so that frames painted meanwhile take
// them up; the saved words go back even if a paint throws.
class EditedThemeInForce {
 public:
  explicit EditedThemeInForce(const ThemePreview& preview) : preview_(preview) {
    if (preview_.hasColours) activeTheme = preview_.editedColours;
  }
  ~EditedThemeInForce() {
    if (preview_.hasColours) activeTheme = preview_.savedColours;
  }
  EditedThemeInForce(const EditedThemeInForce&) = delete;
  EditedThemeInForce& operator=(const EditedThemeInForce&) = delete;

 private:
  const ThemePreview& preview_;
};

}  // namespace

ThemePreview::ThemePreview(std::int16_t x, std::int16_t y, Container* parent) : GroupBox(x, y, parent) {
  width = kDefaultWidth;
  height = kDefaultHeight;
  savedColours = activeTheme;

  // Creation order is painting order. Every place that matters is set at
  // each paint, so these first ones are never seen.
  smallWindow = new Window(8, 0, this);
  logo = new ImageView(0, 0, "LOGO", smallWindow);
  text = new Label(0, 0, kPreviewDefaultText, smallWindow);
  textBox = new TextBox(0, 0, "", smallWindow);
  textBox->text = "Textbox";
  firstButton = new Button(0, 0, "Button", smallWindow);
  secondButton = new Button(0, 0, "Button", smallWindow);
  secondButton->SetFlag(kActive);
  desktopIcon = new ImageView(0, 0, "PAINT", this);
  desktopIconCaption = new Label(0, 0, kDesktopIconCaption, this);
}

void ThemePreview::SetTheme(const ThemeColors* colours, std::string_view newName, std::string_view newAuthor) {
  if (colours == nullptr) return;
  editedColours = *colours;
  hasColours = true;
  name = Clip(newName, kThemeTextCapacity);
  author = Clip(newAuthor, kThemeTextCapacity);
  if (name.empty() && author.empty()) {
    text->SetCaption(kPreviewDefaultText);
  } else {
    text->SetCaption(name + kLineBreakChar + author);
  }
  // The label paints no background: the whole scene goes under its new text.
  SetFlag(kDirty);
}

void ThemePreview::LayOut() {
  backColor = BackColour(ColourRole::kDesktop);

  smallWindow->SetBackColor(BackColour(ColourRole::kWindow));
  smallWindow->MoveTo(kWindowLeft, kWindowTop);
  smallWindow->Resize(static_cast<std::uint16_t>(width - kWindowMargins), kWindowHeight);
  const std::uint16_t w = smallWindow->width;
  const std::uint16_t h = smallWindow->height;

  logo->MoveTo(kLogoLeft, kLogoTop);

  text->SetTextColor(ForeColour(ColourRole::kWindow));
  text->MoveTo(kTextLeft, kTextTop);

  textBox->SetTextColor(ForeColour(ColourRole::kTextbox));
  textBox->SetBackColor(BackColour(ColourRole::kTextbox));
  textBox->MoveTo(kTextBoxLeft, kTextBoxTop);
  textBox->Resize(static_cast<std::uint16_t>(w - kTextBoxMargins), kTextBoxHeight);

  for (Button* button : {firstButton, secondButton}) {
    button->SetTextColor(ForeColour(ColourRole::kButton));
    button->SetBackColor(BackColour(ColourRole::kButton));
  }
  firstButton->MoveTo(kButtonLeft, ShortOf(h, kButtonRise));
  secondButton->MoveTo(ShortOf(w, kSecondButtonBack), ShortOf(h, kButtonRise));

  desktopIcon->MoveTo(kIconLeft, ShortOf(height, kIconRise));
  desktopIconCaption->SetTextColor(ForeColour(ColourRole::kDesktop));
  desktopIconCaption->MoveTo(kIconCaptionLeft, ShortOf(height, kIconCaptionRise));
}

void ThemePreview::Draw() {
  const EditedThemeInForce edited(*this);
  LayOut();
  // The markings LayOut made are cleared again by each view's own paint.
  GroupBox::Draw();
}

}  // namespace tarvo::editor

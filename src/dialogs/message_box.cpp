#include "tarvo/dialogs/message_box.h"

#include <algorithm>
#include <array>
#include <memory>

#include "tarvo/controls/button.h"
#include "tarvo/controls/image_view.h"
#include "tarvo/controls/label.h"
#include "tarvo/core/input.h"
#include "tarvo/views/open_dialog.h"
#include "tarvo/views/painters.h"
#include "tarvo/views/window.h"

namespace tarvo {

namespace {

// Room around the message: the icon column on the left, the buttons below.
constexpr int kWidthAroundText = 70;
constexpr int kHeightAroundText = 54;
constexpr int kMinWidth = 270;
constexpr int kMinHeight = 96;
constexpr int kCaptionPadding = 14;
constexpr int kMinButtonWidth = 92;
constexpr int kHalfButtonGap = 6;
// From the window's outer bottom edge to the buttons' top edge.
constexpr int kButtonsAboveBottom = 35;

constexpr std::int16_t kIconX = 7;
constexpr std::int16_t kIconY = 7;
constexpr std::int16_t kTextX = 52;
constexpr std::int16_t kTextY = 7;

std::string_view IconFor(MessageKind kind) {
  switch (kind) {
    case kInfoMessage: return "MSGINFO";
    case kWarningMessage: return "MSGWARN";
    case kQuestionMessage: return "MSGQUEST";
    case kErrorMessage: return "MSGERROR";
  }
  return {};
}

class MessageBox {
 public:
  MessageBox();

  void SetKind(MessageKind kind);
  void SetMessage(std::string_view text) { text_->SetCaption(text); }
  void SetButtonCaption(int index, std::string_view caption) { buttons_[index]->SetCaption(caption); }
  void AddButtonKey(int index, std::string_view key) { buttons_[index]->AddKey(key); }
  // Sizes the window to the message and the captions, then runs it.
  void ShowModal();

  void Choose(std::uint8_t answer) {
    result = answer;
    window_->Close();
  }
  void Beep() const { PlaySound(kind_ == kErrorMessage ? kErrorSound : kNoticeSound); }

  std::uint8_t result = 0;

 private:
  void PlaceButtons(int width, int height);

  std::unique_ptr<Window> window_;
  std::array<Button*, 2> buttons_{};
  ImageView* icon_ = nullptr;
  Label* text_ = nullptr;
  MessageKind kind_ = kInfoMessage;
};

// The box that is open; handlers receive only their sender. Boxes never
// nest, so one reference is enough.
std::unique_ptr<MessageBox> openBox;

MessageBox::MessageBox() : window_(std::make_unique<Window>(0, 0, nullptr)) {
  window_->SaveBackground();
  // The window paints itself once, over its empty frame: that is the beep.
  window_->onPaint = [](View&) { openBox->Beep(); };
  icon_ = new ImageView(kIconX, kIconY, "", window_.get());
  text_ = new Label(kTextX, kTextY, "", window_.get());
  buttons_[0] = new Button(0, 0, "", window_.get());
  buttons_[0]->AddKey(kEnterKey);
  buttons_[0]->onClick = [](View&) { openBox->Choose(1); };
  buttons_[1] = new Button(0, 0, "", window_.get());
  buttons_[1]->AddKey(kEscKey);
  buttons_[1]->onClick = [](View&) { openBox->Choose(0); };
}

void MessageBox::SetKind(MessageKind kind) {
  kind_ = kind;
  // Hidden and disabled, the second button takes no Esc in the plain form.
  Button& second = *buttons_[1];
  if (kind == kQuestionMessage) {
    second.ClearFlag(kHidden);
    second.SetFlag(kEnabled);
  } else {
    second.SetFlag(kHidden);
    second.ClearFlag(kEnabled);
  }
  icon_->iconName = Clip(IconFor(kind), kIconNameCapacity);
  if (kind == kInfoMessage || kind == kWarningMessage || kind == kErrorMessage) {
    SetButtonCaption(0, "\x7FOK");
    AddButtonKey(0, ExtendedKey(kScanAltO));
  }
}

void MessageBox::ShowModal() {
  const int width = std::max(TextWidth(text_->caption) + kWidthAroundText, kMinWidth);
  const int height = std::max(TextHeight(text_->caption) + kHeightAroundText, kMinHeight);
  window_->Resize(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
  window_->Center(kCentreBoth);
  PlaceButtons(width, height);
  window_->Execute();
}

void MessageBox::PlaceButtons(int width, int height) {
  const int captionWidth = std::max(TextWidth(buttons_[0]->caption), TextWidth(buttons_[1]->caption));
  const int buttonWidth = std::max(captionWidth + kCaptionPadding, kMinButtonWidth);
  for (Button* button : buttons_) button->Resize(static_cast<std::uint16_t>(buttonWidth), 0);

  const int border = BorderWidth(*window_);
  const auto top = static_cast<std::int16_t>(height - kButtonsAboveBottom - border);
  if (kind_ == kQuestionMessage) {
    const int middle = width / 2 - border;
    buttons_[0]->MoveTo(static_cast<std::int16_t>(middle - buttonWidth - kHalfButtonGap), top);
    buttons_[1]->MoveTo(static_cast<std::int16_t>(middle + kHalfButtonGap), top);
  } else {
    // Centred on the outer width from the inner origin: 6 pixels right of
    // the true centre, as every plain box of the toolkit has it.
    buttons_[0]->Center(kCentreAcross);
    buttons_[0]->MoveTo(buttons_[0]->x, top);
  }
}

// Opens a fresh box (dropping any left behind), lets configure set it up,
// runs it and destroys it, also when the modal loop is left by a throw.
template <typename Configure>
std::uint8_t RunBox(Configure configure) {
  openBox = std::make_unique<MessageBox>();
  const OpenDialog open("message box", [] { openBox.reset(); });
  configure(*openBox);
  openBox->ShowModal();
  return openBox->result;
}

}  // namespace

std::uint8_t ShowMessage(std::string_view text, MessageKind kind) {
  if (kind == kQuestionMessage) return 0;
  return RunBox([&](MessageBox& box) {
    box.SetKind(kind);
    box.SetMessage(text);
  });
}

std::uint8_t AskQuestion(std::string_view text, std::string_view caption1, const KeyString& key1,
                         std::string_view caption2, const KeyString& key2) {
  return RunBox([&](MessageBox& box) {
    box.SetKind(kQuestionMessage);
    box.SetButtonCaption(0, caption1);
    box.SetButtonCaption(1, caption2);
    box.AddButtonKey(0, key1);
    box.AddButtonKey(1, key2);
    box.SetMessage(text);
  });
}

}  // namespace tarvo

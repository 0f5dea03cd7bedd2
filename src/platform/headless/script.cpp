/*
 * Queues steps in the order the chained calls add them and hands them out one at a time from the
 * front. Compound calls are built from simple ones, so a click is three separate steps: a move, a
 * button word of 1 and a button word of 0. Each step is labelled when it is added, and taking it
 * turns that label into the name failures report.
 */
#include "tarvo/platform/headless/script.h"

#include <utility>

namespace tarvo {

namespace {

// A zero byte followed by 72 gives "key 0+72", a plain A "key 65". The casts keep bytes above 127
// from printing as negative numbers where char is signed.
std::string KeyLabel(std::string_view key) {
  if (key.size() == 2 && key[0] == '\0') return "key 0+" + std::to_string(static_cast<unsigned char>(key[1]));
  std::string label = "key";
  for (const char c : key) label += " " + std::to_string(static_cast<unsigned char>(c));
  return label;
}

// A step that carries nothing but what it is and its name.
Script::Step Marker(Script::Step::Kind kind, std::string label) {
  Script::Step step;
  step.kind = kind;
  step.label = std::move(label);
  return step;
}

}  // namespace

Script& Script::Add(Step step) {
  steps_.push_back(std::move(step));
  return *this;
}

Script& Script::Move(int x, int y) {
  Step step;
  step.kind = Step::Kind::kMove;
  step.x = x;
  step.y = y;
  step.label = "move to (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return Add(std::move(step));
}

Script& Script::Buttons(std::uint16_t buttons) {
  Step step;
  step.kind = Step::Kind::kButtons;
  step.buttons = buttons;
  step.label = "buttons " + std::to_string(buttons);
  return Add(std::move(step));
}

Script& Script::Press(int x, int y, std::uint16_t buttons) { return Move(x, y).Buttons(buttons); }

Script& Script::Release() { return Buttons(0); }

Script& Script::Click(int x, int y) { return Press(x, y).Release(); }

Script& Script::Key(std::string_view key) {
  Step step;
  step.kind = Step::Kind::kKey;
  step.key = KeyString(key);
  step.label = KeyLabel(key);
  return Add(std::move(step));
}

Script& Script::Extended(std::uint8_t scanCode) { return Key(ExtendedKey(scanCode)); }

Script& Script::Type(std::string_view text) {
  for (const char c : text) Key(std::string_view(&c, 1));
  return *this;
}

Script& Script::Advance(std::uint32_t milliseconds) {
  Step step;
  step.kind = Step::Kind::kAdvance;
  step.milliseconds = milliseconds;
  step.label = "advance " + std::to_string(milliseconds) + " ms";
  return Add(std::move(step));
}

// The function runs only when the pump reaches the step, so whatever it captures by reference must
// live until then.
Script& Script::Check(std::function<void()> check, std::string label) {
  Step step;
  step.kind = Step::Kind::kCheck;
  step.check = std::move(check);
  step.label = std::move(label);
  return Add(std::move(step));
}

Script& Script::Unreachable(std::string label) { return Add(Marker(Step::Kind::kUnreachable, std::move(label))); }

Script& Script::CloseRequest() { return Add(Marker(Step::Kind::kCloseRequest, "close request")); }

Script& Script::LoseScreen() { return Add(Marker(Step::Kind::kLoseScreen, "screen lost")); }

Script& Script::SaveScreen(std::filesystem::path file) {
  Step step;
  step.kind = Step::Kind::kSaveScreen;
  // Built before file is moved from below.
  step.label = "save screen to " + file.string();
  step.file = std::move(file);
  return Add(std::move(step));
}

// Must not be called on an empty script, since the front of an empty deque is undefined. Steps
// count from 1: a third step that types A becomes "step 3 (key 65)".
Script::Step Script::Next() {
  Step step = std::move(steps_.front());
  steps_.pop_front();
  ++taken_;
  lastLabel_ = "step " + std::to_string(taken_) + " (" + step.label + ")";
  return step;
}

}  // namespace tarvo

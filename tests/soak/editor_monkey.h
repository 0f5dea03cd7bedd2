#pragma once
// A seeded random user for the editor: clicks (often on the controls and
// where the dialogs stand), drags, moves, other mouse buttons, every kind
// of key including Alt combinations, Enter, Esc and Tab, bursts of typing
// and the passing of time, now and then in the order that saves a theme
// under a typed name. It hands the script one event at a time, so a check
// can run after each; while the main window alone is open it mostly avoids
// what ends the program (Esc, Alt+X, the Exit button), so a run gets deep
// before it ends.
#include <cstdint>
#include <deque>
#include <random>
#include <string>

#include "tarvo/platform/headless/script.h"

namespace tarvo::test {

class EditorMonkey {
 public:
  explicit EditorMonkey(std::uint64_t seed);

  // Appends the next event to the script.
  void Feed(Script& script, bool onlyMainWindowOpen);
  std::uint64_t events() const { return events_; }
  // The last events, oldest first, one a line, for a failure report.
  std::string History() const;

 private:
  struct Event {
    Script::Step::Kind kind = Script::Step::Kind::kMove;
    int x = 0;
    int y = 0;
    std::uint16_t buttons = 0;
    KeyString key;
    std::uint32_t advanceMs = 0;  // time that passes before the event
  };
  struct Point {
    int x;
    int y;
  };

  int Below(int bound);
  bool Chance(int percent) { return Below(100) < percent; }
  Point AnyPoint();
  Point AimedPoint();
  void Plan(bool onlyMainWindowOpen);
  void PlanClick(Point at);
  void PlanDrag();
  void PlanKey(bool onlyMainWindowOpen);
  void PlanTyping();
  void PlanSaving();
  void PlanMouse(Script::Step::Kind kind, Point at, std::uint16_t buttons);
  void PlanKeyString(KeyString key);
  static std::string Describe(const Event& event);

  std::mt19937_64 random_;
  std::deque<Event> planned_;
  std::deque<std::string> history_;
  std::uint64_t events_ = 0;
  Point mouse_{0, 0};
};

}  // namespace tarvo::test

#pragma once
/// @file
/// The base of every visible element: geometry, colours, state flags, the
/// keys that fire it, its two handlers and the link to its container.
///
/// Ownership. A container owns its children; a view is attached by its
/// constructor when a parent is given, and from then on the parent owns it:
///
///     auto window = std::make_unique<Window>(0, 0, nullptr);  // top level: yours
///     auto* ok = new Button(10, 10, "\x7FOK", window.get());  // the window's
///
/// A view built without a parent is the creator's to hold, normally in a
/// std::unique_ptr (or handed to Application::AddWindow). Never delete an
/// attached view yourself: destroying a view does not unlink it from its
/// parent, only the container destroys its children. Attaching a view a
/// second time throws std::logic_error, as two owners would free it twice.
#include <cstdint>
#include <forward_list>
#include <functional>
#include <string_view>

#include "tarvo/core/short_string.h"

namespace tarvo {

class View;
class Container;

/// A handler gets the view (or window) that fired it; empty means none.
using EventHandler = std::function<void(View&)>;

/// Calls handler with sender when set. A handler may reassign the very field
/// it was called from, so the call runs on a copy that stays alive.
void FireHandler(const EventHandler& handler, View& sender);

/// Flag numbers of View::flags (flag n is bit n).
enum ViewFlag : std::uint8_t {
  kEnabled = 0,
  kHidden = 1,
  kActive = 2,
  kDirty = 4,
};

/// How View::Center moves a view; other values only mark it.
enum CentreMode : std::uint8_t {
  kCentreAcross = 0,
  kCentreDown = 1,
  kCentreBoth = 2,
};

/// The width and height of a view that covers the screen: sizes count from
/// the first pixel to the last, so they are one less than the screen's.
inline constexpr std::uint16_t kScreenSpanX = 639;
inline constexpr std::uint16_t kScreenSpanY = 349;

struct ScreenPoint {
  std::int16_t x = 0;
  std::int16_t y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

struct ScreenRect {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  bool operator==(const ScreenRect&) const = default;
};

class View {
 public:
  /// Position and size 0, black on white, Enabled and Dirty, no frame, no
  /// keys, no handlers, no parent. Derived constructors set their own look
  /// and then call SetParent.
  View();
  /// Marks the parent Dirty when this view was visible, so the area it
  /// covered gets repainted. A view its container still holds (its own
  /// constructor failed after it was attached) leaves the container first,
  /// so nothing is destroyed twice.
  virtual ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  /// One step of the input walk: a left click released over the view, or
  /// one of its keys in currentKey, fires onClick.
  virtual void HandleInput();
  /// Derived views paint frame and content first and then call View::Draw,
  /// which clears Dirty and calls onPaint. Nothing when Hidden.
  virtual void Draw();
  virtual bool IsContainer() const { return false; }

  /// Keys of length 1 or 2 go to the front of the list; others are ignored.
  void AddKey(std::string_view key);
  /// Whether currentKey is one of the keys (only when Enabled); consumes it.
  bool KeyMatches();
  bool MouseOver() const;
  void Click();

  bool HasFlag(std::uint8_t n) const { return n < 8 && (flags >> n & 1) != 0; }
  void SetFlag(std::uint8_t n);
  void ClearFlag(std::uint8_t n);

  void MoveTo(std::int16_t newX, std::int16_t newY);
  /// A zero width or height keeps the old value.
  void Resize(std::uint16_t newWidth, std::uint16_t newHeight);
  /// Within the parent's outer size (or the 639 x 349 screen).
  void Center(CentreMode mode);
  /// Attaches to p, which takes ownership (see the top of this file); a null
  /// p only clears the link.
  void SetParent(Container* p);
  /// Colours above 15 are ignored.
  void SetTextColor(std::uint8_t c);
  void SetBackColor(std::uint8_t c);
  /// Absolute screen position of the top-left corner.
  ScreenPoint GetOrigin() const;

  std::int16_t x = 0;
  std::int16_t y = 0;
  std::uint16_t width = 0;   ///< right edge at x + width, included
  std::uint16_t height = 0;  ///< bottom edge at y + height, included
  std::uint8_t textColor = 0;
  std::uint8_t backColor = 15;
  std::forward_list<KeyString> keys;  ///< most recently added first
  std::uint8_t flags = 1 << kEnabled | 1 << kDirty;
  std::uint8_t frameStyle = 0;
  std::uint8_t transparent = 0;
  EventHandler onClick;
  EventHandler onPaint;
  Container* parent = nullptr;

 protected:
  /// Where the controls' constructors begin: the view's place, size and
  /// frame; each then sets its colours and attaches itself.
  View(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, std::uint8_t frameStyle);

 private:
  friend class Container;
  /// Dirty on self, and on a visible view's parent so its old place clears.
  void MarkMoved();

  bool owned_ = false;  ///< a container holds this view
};

}  // namespace tarvo

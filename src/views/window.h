#pragma once
/// @file
/// A container that runs modally: Execute paints it (saving the screen area
/// beneath it when asked), loops over keys, input and repaints until a
/// handler calls Close, then puts the saved area back.
#include <cstdint>
#include <vector>

#include "tarvo/core/application.h"
#include "tarvo/views/container.h"

namespace tarvo {

/// Registered with Application::AddWindow through ModalWindow.
class Window : public Container, public ModalWindow {
 public:
  /// 320 x 175 with the window frame, in the window colours. Windows of the
  /// program are built without a parent and owned by their creator.
  Window(std::int16_t x, std::int16_t y, Container* parent);
  /// Frees a saved background without putting it back.
  ~Window() override;

  /// The container's walk, stopping as soon as the window is closed.
  void HandleInput() override;
  /// Saves the background on the first paint after SaveBackground, then
  /// paints like a container.
  void Draw() override;

  /// Runs the window modally; returns once it is closed and restored.
  void Execute() override;
  /// Ends the modal loop after the current iteration.
  void Close() { closed = 1; }
  /// Asks the next first paint to save the screen beneath the window.
  void SaveBackground() { keepBackground = 1; }
  /// The window's bar, created as its newest child on the first call.
  Container& ToolBar();
  /// Puts the saved area back, if any, with the cursor hidden.
  void RestoreBackground();

  EventHandler onOpen;   ///< sender: the window, before the first paint
  EventHandler onClose;  ///< sender: the window, before the restore
  Container* bar = nullptr;
  std::uint8_t closed = 0;
  std::uint8_t keepBackground = 0;
  /// An image buffer of the covered on-screen area; empty when none.
  std::vector<std::uint8_t> savedImage;
  std::uint16_t savedSize = 0;

 private:
  void CaptureBackground();
  ScreenPoint savedCorner_;  ///< where savedImage was taken, clamped
};

}  // namespace tarvo

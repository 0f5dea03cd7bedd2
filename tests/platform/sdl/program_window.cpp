/*
 * Drives and checks a program's window from outside, through xdotool and captured pixels. The
 * constructor finds the window id on which the other methods rely. Position and size are not kept,
 * so each click asks for them afresh. WaitForPicture captures the window repeatedly and hands each
 * capture to PixelsDiffering, which places the expected picture with the same PictureRect that
 * ClickScreenPixel aims by.
 */
#include "program_window.h"

#include <chrono>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tarvo/platform/screen/palette.h"
#include "tarvo/platform/screen/surface.h"

namespace tarvo::test {
namespace {

constexpr milliseconds kPictureTimeout{5000};

// A channel as a screen with that many bits for it shows it, read back
// as 8 bits the way CaptureWindow reads it.
std::uint32_t Shown(std::uint8_t value, int bits) {
  // With 5 bits, 170 is cut to 21 and comes back as 21 * 255 / 31 = 172; with 8 bits it stays 170.
  const std::uint32_t levels = (1u << bits) - 1;
  return (static_cast<std::uint32_t>(value) >> (8 - bits)) * 255 / levels;
}

std::uint32_t Rgb(std::uint8_t colour, const std::array<int, 3>& bits) {
  const tarvo::Rgb c = kEgaPalette[colour & 0x0F];
  return Shown(c.r, bits[0]) << 16 | Shown(c.g, bits[1]) << 8 | Shown(c.b, bits[2]);
}

}  // namespace

ProgramWindow::ProgramWindow(const XvfbSession& x, const std::string& title) : x_(x) {
  // The search takes a pattern, so the anchors keep a longer title that merely contains this one
  // from matching.
  const std::string name = "^" + title + "$";
  std::istringstream found(x_.XdoTool({"search", "--sync", "--name", name}));
  if (!std::getline(found, id_) || id_.empty()) throw std::runtime_error("no window named " + name);
}

Rect ProgramWindow::Geometry() const {
  std::istringstream shell(x_.XdoTool({"getwindowgeometry", "--shell", id_}));
  Rect r;
  for (std::string line; std::getline(shell, line);) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string name = line.substr(0, equals);
    const int value = std::stoi(line.substr(equals + 1));
    if (name == "X") r.x = value;
    if (name == "Y") r.y = value;
    if (name == "WIDTH") r.w = value;
    if (name == "HEIGHT") r.h = value;
  }
  return r;
}

void ProgramWindow::Focus() const { x_.XdoTool({"windowfocus", "--sync", id_}); }

void ProgramWindow::PressKeys(const std::vector<std::string>& keys) const {
  std::vector<std::string> arguments{"key"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  x_.XdoTool(arguments);
}

void ProgramWindow::ClickAt(int windowX, int windowY) const {
  const Rect r = Geometry();
  x_.XdoTool({"mousemove", std::to_string(r.x + windowX), std::to_string(r.y + windowY), "click", "1"});
}

void ProgramWindow::ClickScreenPixel(int x, int y) const {
  const Rect window = Geometry();
  const Rect picture = PictureRect({window.w, window.h});
  // Doubling keeps the half pixel in whole numbers. In a 1280 x 960 picture at 0, 0 the screen
  // pixel 100, 146 gives 201 * 1280 / 1280 = 201 and 293 * 960 / 700 = 401.
  ClickAt(picture.x + (2 * x + 1) * picture.w / (2 * kScreenWidth),
          picture.y + (2 * y + 1) * picture.h / (2 * kScreenHeight));
}

long ProgramWindow::WaitForPicture(const std::vector<std::uint8_t>& framebuffer) const {
  const auto deadline = std::chrono::steady_clock::now() + kPictureTimeout;
  for (;;) {
    const long differing = PixelsDiffering(CaptureWindow(x_.display(), std::stoul(id_)), framebuffer);
    // The clock is read after the comparison, so at least one capture is judged and a match counts
    // even when it comes late.
    if (differing == 0 || std::chrono::steady_clock::now() >= deadline) return differing;
    std::this_thread::sleep_for(milliseconds(50));
  }
}

long PixelsDiffering(const WindowPixels& shown, const std::vector<std::uint8_t>& framebuffer) {
  const Rect picture = PictureRect({shown.width, shown.height});
  long differing = 0;
  for (int y = 0; y < shown.height; ++y) {
    const bool rowInside = y >= picture.y && y < picture.y + picture.h;
    const int sourceY = SourceIndex(y, picture.y, picture.h, kScreenHeight);
    for (int x = 0; x < shown.width; ++x) {
      const bool inside = rowInside && x >= picture.x && x < picture.x + picture.w;
      const int sourceX = SourceIndex(x, picture.x, picture.w, kScreenWidth);
      // The framebuffer holds one colour byte a pixel, row by row: x 3, y 2 is at 2 * 640 + 3 =
      // 1283. In the border the source indices go unused and black is expected.
      const std::uint32_t expected =
          inside ? Rgb(framebuffer[static_cast<std::size_t>(sourceY) * kScreenWidth + sourceX], shown.channelBits) : 0;
      differing += shown.At(x, y) != expected;
    }
  }
  return differing;
}

void SaveThemeAs(const XvfbSession& x, const ProgramWindow& editor, const std::string& name) {
  editor.PressKeys({"alt+v", "alt+n"});
  // The typing names no window and goes wherever the focus is, so the editor must have been
  // focused before this call.
  x.XdoTool({"type", name});
  editor.PressKeys({"Return", "Return"});
}

}  // namespace tarvo::test

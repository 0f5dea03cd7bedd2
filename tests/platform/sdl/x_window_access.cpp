/*
 * Reads pixels, the cursor, the class and the icon from an X server through Xlib, and posts a
 * close request to a window. Each public function opens its own connection by display name and
 * lets the handle close it on return or throw, so callers hold no X resources and may call in any
 * order. Results are copied into plain structs before Xlib's buffers are freed. The one thing that
 * outlives a call is the error handler CaptureWindow installs, which Xlib keeps for the whole
 * process.
 */
#include "x_window_access.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <bit>
#include <memory>
#include <stdexcept>

namespace tarvo::test {
namespace {

// Lets unique_ptr own the connection, so a throw halfway through a capture still closes it;
// unique_ptr skips the deleter for null, which Open relies on when the connection fails.
struct DisplayCloser {
  void operator()(Display* d) const { XCloseDisplay(d); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

DisplayHandle Open(const std::string& name) {
  DisplayHandle display(XOpenDisplay(name.c_str()));
  if (!display) throw std::runtime_error("cannot open display " + name);
  return display;
}

// A channel mask's value scaled to 8 bits.
std::uint32_t Channel(unsigned long pixel, unsigned long mask) {
  // Without a set bit the search for the lowest one below would never end.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  // The largest value the channel can hold, so full intensity comes out as 255 at any depth. With
  // mask 0xF800, shift is 11 and max 31: a channel value of 31 gives 255, and 16 gives 16 * 255 /
  // 31 = 131.
  const unsigned long max = mask >> shift;
  return static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255 / max);
}

}  // namespace

WindowPixels CaptureWindow(const std::string& displayName, unsigned long window) {
  DisplayHandle display = Open(displayName);
  // Xlib's default handler would end the test program on a bad request.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  XWindowAttributes attributes;
  // With the handler above swallowing the X error, a bad window id shows up here as a zero return.
  if (XGetWindowAttributes(display.get(), window, &attributes) == 0) throw std::runtime_error("no such window");
  // What the screen shows where the window is: the user's view of it.
  const Window root = DefaultRootWindow(display.get());
  int x = 0;
  int y = 0;
  Window child;
  // The position in attributes is relative to the parent, which may be a window manager's frame,
  // so the window's own corner is translated to root coordinates instead. Xlib demands a place for
  // child, though nothing here reads it.
  XTranslateCoordinates(display.get(), window, root, 0, 0, &x, &y, &child);
  // Reading the root beyond its edges is a BadMatch error, so a window partly off the screen is
  // turned away first. On a screen 1280 wide, a window 640 wide fits at x = 640 but not at 641.
  if (x < 0 || y < 0 || x + attributes.width > DisplayWidth(display.get(), 0) ||
      y + attributes.height > DisplayHeight(display.get(), 0)) {
    throw std::runtime_error("the window is not wholly on the screen");
  }
  XImage* image = XGetImage(display.get(), root, x, y, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) throw std::runtime_error("cannot read the window's pixels");
  WindowPixels pixels;
  pixels.width = attributes.width;
  pixels.height = attributes.height;
  // The masks' widths are recorded because the scaling below hides them: a 16-bit screen with 5, 6
  // and 5 bits still yields 8-bit channels in rgb.
  pixels.channelBits = {std::popcount(image->red_mask), std::popcount(image->green_mask),
                        std::popcount(image->blue_mask)};
  pixels.rgb.reserve(static_cast<std::size_t>(pixels.width) * pixels.height);
  // These x and y count inside the window and hide the outer pair, its place on the screen. Going
  // row by row gives the order WindowPixels::At indexes by.
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      pixels.rgb.push_back(Channel(p, image->red_mask) << 16 | Channel(p, image->green_mask) << 8 |
                           Channel(p, image->blue_mask));
    }
  }
  XDestroyImage(image);
  return pixels;
}

CursorPixels CaptureCursor(const std::string& displayName) {
  DisplayHandle display = Open(displayName);
  XFixesCursorImage* image = XFixesGetCursorImage(display.get());
  if (image == nullptr) throw std::runtime_error("cannot read the cursor");
  CursorPixels cursor;
  cursor.width = image->width;
  cursor.height = image->height;
  // Xlib hands the 32-bit pixels over in longs.
  for (int i = 0; i < image->width * image->height; ++i)
    cursor.argb.push_back(static_cast<std::uint32_t>(image->pixels[i]));
  // The structure and its pixels are one allocation, so this single call releases both; the pixels
  // must be copied before it.
  XFree(image);
  return cursor;
}

std::string WindowClass(const std::string& displayName, unsigned long window) {
  DisplayHandle display = Open(displayName);
  XClassHint hint{};
  // A zero return means the window has no WM_CLASS, and the caller gets an empty string instead of
  // an exception.
  if (XGetClassHint(display.get(), window, &hint) == 0) return "";
  std::string windowClass = hint.res_class != nullptr ? hint.res_class : "";
  XFree(hint.res_name);
  XFree(hint.res_class);
  return windowClass;
}

WindowIcon ReadWindowIcon(const std::string& displayName, unsigned long window) {
  DisplayHandle display = Open(displayName);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(display.get(), "_NET_WM_ICON", False);
  WindowIcon icon;
  // The length counts 32-bit units, so at most 1048576 items are read. A 1024 x 1024 icon needs
  // two more than that for its size and is therefore reported as 0 x 0.
  if (XGetWindowProperty(display.get(), window, property, 0, 1L << 20, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) != Success) {
    return icon;
  }
  // Width, height, then the pixels; 32-bit items arrive in longs.
  const auto* items = reinterpret_cast<const unsigned long*>(data);
  // The order of the tests matters: items may be read only once type, format and count show that
  // the two size fields are there, and count - 2 is unsigned and would wrap below 2. A 16 x 16
  // icon needs 258 items. A missing property fails the type test and leaves the icon empty.
  if (type == XA_CARDINAL && format == 32 && count >= 2 && count - 2 >= items[0] * items[1]) {
    icon.width = static_cast<int>(items[0]);
    icon.height = static_cast<int>(items[1]);
    for (unsigned long i = 0; i < items[0] * items[1]; ++i)
      icon.argb.push_back(static_cast<std::uint32_t>(items[2 + i]));
  }
  XFree(data);
  return icon;
}

void RequestClose(const std::string& displayName, unsigned long window) {
  DisplayHandle display = Open(displayName);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
  // Format 32 makes the receiver read the data as the l array, filled next with the protocol atom
  // and a timestamp.
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window.
  XSendEvent(display.get(), window, False, NoEventMask, &event);
  // Pushes the request out without waiting for the program to act on it, so a test must wait for
  // the close itself.
  XFlush(display.get());
}

}  // namespace tarvo::test

#include "tarvo/platform/sdl/sdl_x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

namespace tarvo {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

ErrorHandler previousHandler = nullptr;

int IgnoringWakeupsOfClosedWindows(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

void IgnoreWakeupsOfClosedWindows() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // Before SDL loads Xlib: SDL keeps the handler it finds and puts it back
  // when its video stops, which is when the late error usually arrives.
  // The library stays loaded, so SDL's copy is this one.
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY);
  if (xlib == nullptr) return;  // no X11 here, so no X errors either
  const auto setErrorHandler = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler"));
  if (setErrorHandler != nullptr) previousHandler = setErrorHandler(&IgnoringWakeupsOfClosedWindows);
}

}  // namespace tarvo

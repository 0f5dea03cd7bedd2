#include "tarvo/platform/sdl/sdl_x11_errors.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <dlfcn.h>

namespace tarvo {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

ErrorHandler previousHandler = nullptr;
// Set by the error handler, which runs inside an Xlib call, and by the
// pump's look at the events; read by the pump.
bool windowLost = false;

int HandleErrors(Display* display, XErrorEvent* error) {
  const bool aboutAWindow = error->error_code == BadWindow || error->error_code == BadDrawable;
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  if (aboutAWindow) {
    // The program has one window, and SDL makes no request for any other
    // that could be gone: the window was destroyed under it.
    windowLost = true;
    return 0;
  }
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

void InstallX11ErrorHandler() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // Before SDL loads Xlib: SDL keeps the handler it finds and puts it back
  // when its video stops, which is when the late error usually arrives.
  // The library stays loaded, so SDL's copy is this one.
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY);
  if (xlib == nullptr) return;  // no X11 here, so no X errors either
  const auto setErrorHandler = reinterpret_cast<SetErrorHandler>(dlsym(xlib, "XSetErrorHandler"));
  if (setErrorHandler != nullptr) previousHandler = setErrorHandler(&HandleErrors);
}

bool X11WindowLost() { return windowLost; }

void ForgetX11WindowLoss() { windowLost = false; }

void NoteIfX11WindowDestroyed(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr) return;
  const SDL_SysWMmsg& message = *event.syswm.msg;
  if (message.subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = message.msg.x11.event;
  // SDL asks for news of its own window only (StructureNotifyMask), which
  // the server sends of the destroyed window itself.
  if (x.type == DestroyNotify && x.xdestroywindow.event == x.xdestroywindow.window) windowLost = true;
}

}  // namespace tarvo

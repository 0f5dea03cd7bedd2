#pragma once
// SDL 2.26 wakes its own wait for events by sending an X event to the
// window over a second connection. When the window closes right after
// (the program ends on a key press), that event can reach the X server
// after the window is gone, and Xlib's default error handler would end
// the program with code 1 and an "X Error" message. This handler ignores
// exactly that error and leaves every other one to the handler before it.
namespace tarvo {

// Installs the handler once, before SDL's video starts, where Xlib exists.
void IgnoreWakeupsOfClosedWindows();

}  // namespace tarvo

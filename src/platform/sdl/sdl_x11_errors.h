#pragma once
// What Xlib reports about the program's window, which its default error
// handler would answer by ending the program at once with code 1 and an
// "X Error" message:
// - SDL 2.26 wakes its own wait for events by sending an X event to the
//   window over a second connection. When the window closes right after
//   (the program ends on a key press), that event can reach the X server
//   after the window is gone: that error is ignored.
// - The window destroyed under the program (by another client, as
//   `xdotool windowclose` does): the server says so (DestroyNotify), and
//   each request SDL makes for the window fails with BadWindow or
//   BadDrawable. Both are noted as the window's loss, for the event pump to
//   end the program the orderly way; those errors are ignored from then on.
// Every other error goes to the handler before these.
union SDL_Event;

namespace tarvo {

// Installs the handler once, before SDL's video starts, where Xlib exists.
void InstallX11ErrorHandler();

// Whether the window was lost since the last Forget; for the pump.
bool X11WindowLost();
// A new window is open: nothing of it is lost.
void ForgetX11WindowLoss();
// Notes the loss when the event is the server's news that the window was
// destroyed. SDL hands such news over as system events only once they are
// switched on (SDL_SYSWMEVENT).
void NoteIfX11WindowDestroyed(const SDL_Event& event);

}  // namespace tarvo

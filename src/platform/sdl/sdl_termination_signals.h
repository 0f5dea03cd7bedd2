#pragma once
/// @file
/// SIGTERM and SIGHUP (a logout, `kill`, a service manager stopping the
/// program) would end the program at once and lose its unsaved work. Taken
/// here, the first one asks the program to end the way its window's close
/// button does, with its question about unsaved changes; a second one ends
/// it at once, as the signal's own default does. SIGINT (Ctrl+C in the
/// terminal that started it) still ends it at once.
namespace tarvo {

/// Call first thing in main, before any other thread starts: the signals
/// are blocked in every thread and waited for by one of their own, which
/// only notes them and wakes the event pump.
void TakeTerminationSignalsAsCloseRequests();

/// Whether such a signal came since the last call; for the event pump.
bool TakeTerminationRequest();

}  // namespace tarvo

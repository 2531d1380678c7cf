// termsignals: SIGTERM, SIGHUP and SIGINT (shut-down, logout, Ctrl+C in a terminal) delivered to the window thread. The signal
// handler only writes the signal number to a socket pair; a notifier in the event loop reads it
// and calls the handler given, so that the handler may do anything the editor may do.
#pragma once
#include <functional>

namespace termsignals {

// Installs the handlers (replacing an earlier Install). onSignal runs inside event dispatch and
// must not call Remove. A signal that was ignored when the program started (nohup) stays ignored.
void Install(std::function<void(int signo)> onSignal);
// Restores the actions in force before Install and closes the socket pair.
void Remove();

}  // namespace termsignals

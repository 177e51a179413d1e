#pragma once
// The signal that asked the program to end: the terminal's handler notes it,
// the terminal's next wait for a key ends the program, and a print command
// under way is stopped with it at once instead of being waited for.
#include <csignal>

namespace quorvale {

inline volatile std::sig_atomic_t endSignalNoted = 0;

// Safe in a signal handler.
inline void noteEndSignal(int signal) { endSignalNoted = signal; }
// The signal, 0 while none has come.
inline int notedEndSignal() { return endSignalNoted; }
// For a new start: no signal has come.
inline void forgetEndSignal() { endSignalNoted = 0; }

}  // namespace quorvale

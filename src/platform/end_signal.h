#pragma once
// The signal that asked the program to end, for the waits that are not a
// wait for a key: a frontend's handler notes it, and a print command under
// way is then stopped with it at once instead of being waited for.
#include <csignal>

namespace quorvale {

inline volatile std::sig_atomic_t endSignalNoted = 0;

// Safe in a signal handler.
inline void noteEndSignal(int signal) { endSignalNoted = signal; }
// The signal, 0 while none has come.
inline int notedEndSignal() { return endSignalNoted; }

}  // namespace quorvale

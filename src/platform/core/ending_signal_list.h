// The signals whose default action ends the program, besides the real-time
// ones: the platforms that run as programs of their own (the terminal, the
// window) serve them all, so that each ends the game as it should.
#pragma once

#include <csignal>

namespace kez {

inline constexpr int endingSignals[] = {
    SIGINT,    SIGTERM, SIGHUP,  SIGQUIT,   SIGUSR1, SIGUSR2, SIGALRM,
    SIGPIPE,   SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

}  // namespace kez

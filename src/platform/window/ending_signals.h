// The signals that end the program in a window, served whatever its display
// does. SDL would make SIGINT and SIGTERM a close request, which a game
// under way answers with a question, and the display's teardown can wait
// without end on a server that is stopped or slow. So the program takes
// them itself: before any thread starts, every ending signal is held in
// every thread, and one thread of its own waits for them. Told of one, it
// wakes the game's event wait, and the game closes its window and ends by
// that signal. Should the display keep the game from getting that far, the
// watcher ends the program itself once endingDeadlineMilliseconds have
// passed since the signal, the display left as it is; a question of the
// program's on screen (a message box, which SDL shows from a process of its
// own) is taken down first. Either way the program ends by the signal
// itself: its status is 128 + n, as the terminal game's.
#pragma once

namespace kez {

constexpr int endingDeadlineMilliseconds = 100;

// Holds the ending signals and starts the watcher; once, before SDL starts.
void watchEndingSignals();

// Whether the watcher may wake the game through SDL's event queue: only
// while SDL's events are up, so told after SDL has started and before it
// stops.
void wakeThroughSdl(bool may);

// The ending signal taken, 0 while none has come.
int endingSignalTaken();

// A question is on screen from a process of the program's own (the leave
// question), or no longer: on a signal it is taken down.
void askingAside(bool asking);

// Ends the program by the signal, now, whatever is left open.
[[noreturn]] void endBySignal(int signal);

}  // namespace kez

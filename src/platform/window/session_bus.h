// SDL joins the session bus (D-Bus) as it starts; where none is running,
// libdbus starts one for the display (dbus-launch and a dbus-daemon), which
// outlives the game until the display closes. The game has no use for the
// bus (it lets the screen saver be and takes keys as they come), so where
// there is none it asks for none.
#pragma once

namespace kez {

// Before SDL starts: with no session bus to join, SDL is pointed at the
// user's bus where it would be, which is not there, and finds none instead
// of starting one.
void askForNoSessionBus();

}  // namespace kez

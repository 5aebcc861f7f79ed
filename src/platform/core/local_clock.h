// The time of day of the machine's own clock, for the platforms that have
// one (the web page asks the page's clock instead).
#pragma once

namespace kez {

// Seconds since local midnight, 0 to 86399.
int localSecondsSinceMidnight();

}  // namespace kez

#pragma once

// Asks the system to wake this process at its timers' times, not up to 50 us later: every
// exchange on a serial line waits on a timer of a few milliseconds, and the default slack
// would add to each of them.
void RequestPreciseWakeUps();

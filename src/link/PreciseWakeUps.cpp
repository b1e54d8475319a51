/*
 * Sets this process's timer slack to one microsecond through prctl.
 */
#include "PreciseWakeUps.h"

#include <sys/prctl.h>

void RequestPreciseWakeUps() {
    prctl(PR_SET_TIMERSLACK, 1000UL);  // nanoseconds
}

#pragma once

#include <QProcess>
#include <QString>
#include <vector>

#include "link/LinkEngine.h"
#include "link/RadioTransfer.h"

// What the transfer benchmarks share: the floor of a transfer at the real line rate, the
// paced simulator, and the timing of an attempt.

// Line bytes and demanded pauses of one transfer.
struct Floor {
    int bytes = 0;
    double pausesMs = 0;
    double Ms() const;
};

Floor ReadFloor(const LinkTiming& t);
Floor WriteFloor(const LinkTiming& t);

// Starts the application core, with the safe answer to every question, and xkm-radio-sim
// (the first argument, else from the PATH) paced at 9600 baud as the port of the settings.
// False when the simulator did not start, which is told on standard error.
bool StartBench(QProcess& simulator, int argc, char* argv[]);

// Shows the transfer on the port of the settings and lets the port open.
void ShowAndSettle(RadioTransfer& transfer);

// Presses OK on a shown transfer and waits for the attempt's end: its time in milliseconds,
// or -1 when it did not succeed.
double TimeOk(RadioTransfer& transfer);

// Shows the transfer on the port of the settings, times one attempt and closes it.
double TimeAttempt(RadioTransfer& transfer);

// The median and the best of several timed runs as ratios to the floor, and how many failed.
// The virtual machines we measure on stall a process now and then for 50 to 200 ms; the
// median shows the program, the best shows what the line allows.
QString RatioSummary(std::vector<double> ms, double floorMs);

// How long this machine kept a thread that sleeps 1 ms at a time from running, in about two
// seconds: the noise under every figure of the run.
QString MachineStalls();

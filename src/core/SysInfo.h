#pragma once

#include <QString>

// SysInfo.Ini beside the program: the port and the language across runs. Where the
// program's folder cannot be written (an installed program), the settings live in the
// user's settings folder instead, in one file that xkm-cps and xkm-cli share.

// The file the settings are read from. Finding it creates nothing.
QString SysInfoPath();
void ReadSysInfo();
// Returns false with a reason when the file cannot be written; it then keeps what it held.
bool WriteSysInfo(QString* error = nullptr);

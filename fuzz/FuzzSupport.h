#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares: a started application core in a temporary program folder,
// and a check that ends the run with a message when something that must hold does not.

// Starts Qt and the application core once (before the first input already); returns the
// program folder (with separator).
QString StartFuzzedApp();

QByteArray BytesOf(const uint8_t* data, size_t size);

// Prints what broke and aborts, so that libFuzzer keeps the input.
void Require(bool holds, const char* what);

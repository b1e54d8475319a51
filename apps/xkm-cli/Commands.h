#pragma once

#include <QStringList>

// The commands of xkm-cli. Each returns the exit status and writes its one-line errors to
// standard error.
int RunExport(const QStringList& arguments);
int RunImport(const QStringList& arguments);
int RunInfo(const QStringList& arguments);
int RunRead(const QStringList& arguments);
int RunWrite(const QStringList& arguments);
int RunDiff(const QStringList& arguments);
int RunVerify(const QStringList& arguments);
int RunProduce(const QStringList& arguments);
int RunPorts(const QStringList& arguments);
int RunCalibration(const QStringList& arguments);

// Exit statuses.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// diff and verify: the two differ (1), or one of them could not be had (2), as diff(1).
constexpr int kExitDiffer = 1;
constexpr int kExitTrouble = 2;

#pragma once
// STAND-IN: the base library's print front-ends (ConPrintf, LogPrintf) are not
// in the tree yet. The threads, class registry and crash handler print through
// this one function; it goes away when baselib/console.h arrives.

// toLog false: console only (ConPrintf); true: console and log (LogPrintf).
void BLStandInPrint(bool toLog, const char* format, ...);

// Writes one line to the log file only (LogFileWriter::Write).
void BLStandInLogFileWrite(const char* line);

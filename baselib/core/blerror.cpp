/*
 * Constructing an error from its parts copies both texts, logs them, calls the report hook and
 * last raises a trap if a debugger is attached. Copying or assigning an error duplicates the texts
 * but reports nothing, so a hook may keep a copy without setting off another report.
 */
#include "baselib/core/blerror.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "baselib/console/logfilewriter.h"
#include "platform/process.h"

namespace {

// Atomic, so the hook can be exchanged while another thread builds an error.
std::atomic<BLError::ReportHook> gReportHook{nullptr};

char* CopyText(const char* text) {
  if (text == nullptr) text = "UNKNOWN";
  // The result comes from malloc and may be null; it is released with std::free, and the getters
  // cover the null.
  return strdup(text);
}

// The exception line goes to the log file only.
void WriteExceptionLine(int code, const char* source, int line, const char* message) {
  // The code is printed in hexadecimal: 16 appears as 10.
  if (LogFileWriter* log = LogFileWriter::GetInstance())
    log->Write("*** EXCEPTION %x at %s (%i): %s", static_cast<unsigned>(code), source, line, message);
}

}  // namespace

BLError::BLError(const char* message, int code, const char* source, int line)
    : mMessage(CopyText(message)), mCode(code), mSource(CopyText(source)), mLine(line) {
  WriteExceptionLine(mCode, GetSource(), mLine, GetMessage());
  if (ReportHook hook = gReportHook.load()) hook(*this);
  if (platform::IsDebuggerAttached()) std::raise(SIGTRAP);
}

BLError::BLError(const BLError& other)
    : mMessage(CopyText(other.GetMessage())),
      mCode(other.mCode),
      mSource(CopyText(other.GetSource())),
      mLine(other.mLine) {}

BLError& BLError::operator=(const BLError& other) {
  if (this != &other) {
    // Both copies are made before the old texts are freed.
    char* message = CopyText(other.GetMessage());
    char* source = CopyText(other.GetSource());
    std::free(mMessage);
    std::free(mSource);
    mMessage = message;
    mSource = source;
    mCode = other.mCode;
    mLine = other.mLine;
  }
  return *this;
}

BLError::~BLError() {
  std::free(mMessage);
  std::free(mSource);
}

// A copy that failed for lack of memory reads as "UNKNOWN".
const char* BLError::GetMessage() const { return mMessage != nullptr ? mMessage : "UNKNOWN"; }
const char* BLError::GetSource() const { return mSource != nullptr ? mSource : "UNKNOWN"; }

// Returning the old hook lets a caller put it back afterwards.
BLError::ReportHook BLError::SetReportHook(ReportHook hook) { return gReportHook.exchange(hook); }

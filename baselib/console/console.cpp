#include "baselib/console/console.h"

#include <atomic>
#include <utility>

#include "baselib/strings/blformat.h"
#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"
#include "baselib/console/logfilewriter.h"
#include "baselib/console/nullconsole.h"

namespace {

// Front-ends format into a buffer of this size.
constexpr int kFrontEndBufferSize = 1024;

std::atomic<Console*> gCurrent{nullptr};

// The console in force before one is installed and after it is removed. It
// is never destroyed, so prints from other static destructors stay safe.
Console& StaticNullConsole() {
  static Console* console = new NullConsole;
  return *console;
}

// Moves entry `from` to the last of the first count places; the entries
// after it move one place toward the front.
void MoveToEnd(BLString* entries, int from, int count) {
  for (int k = from; k + 1 < count; ++k) entries[k].Swap(entries[k + 1]);
}

}  // namespace

Console::Console() { mLineBuffer[0] = 0; }

Console::~Console() {
  mLock.Enter();
  for (auto& line : mLines) line = BLString();
  for (auto& entry : mHistory) entry = BLString();
  mLock.Leave();
}

Console* Console::GetCurrent() {
  Console* console = gCurrent.load(std::memory_order_acquire);
  return console != nullptr ? console : &StaticNullConsole();
}

void Console::SetCurrent(Console* console) { gCurrent.store(console, std::memory_order_release); }

bool Console::IsDebugEnabled() {
  const ConfigVar* var = ConfigVarManager::GetInstance()->Find("s_debug");
  return var != nullptr && var->GetBool();
}

void Console::CallLineCallback(const BLString& line) {
  if (mLineCallback != nullptr) mLineCallback(line);
}

void Console::AddLine(const BLString& line) {
  MoveToEnd(mLines, 0, kLineCount);
  mLines[kLineCount - 1] = line;
  CallLineCallback(line);
}

void Console::TakeLine(const BLString& line) {
  mLock.Enter();
  AddLine(line);
  if (!mHold) Refresh();
  mLock.Leave();
}

void Console::AddHistory(const BLString& text) {
  for (int i = 0; i < mHistoryCount; ++i) {
    if (mHistory[i] != text) continue;
    // Move the older entry to the end, keeping its letters as first typed.
    MoveToEnd(mHistory, i, mHistoryCount);
    return;
  }
  if (mHistoryCount < kHistorySize) {
    mHistory[mHistoryCount++] = text;
    return;
  }
  MoveToEnd(mHistory, 0, kHistorySize);
  mHistory[kHistorySize - 1] = text;
}

void Console::CopyFrom(Console& other) {
  if (&other == this) return;
  mLock.Enter();
  other.mLock.Enter();
  mHistoryCount = other.mHistoryCount;
  mHistoryCursor = other.mHistoryCursor;
  for (int i = 0; i < kLineCount; ++i) mLines[i] = other.mLines[i];
  for (int i = 0; i < mHistoryCount && i < kHistorySize; ++i) mHistory[i] = other.mHistory[i];
  mLineCallback = other.mLineCallback;
  other.mLock.Leave();
  Refresh();
  mLock.Leave();
}

void Console::Clear() {
  mLock.Enter();
  for (auto& line : mLines) line = "";
  mLock.Leave();
}

void Console::SetHold(bool hold) {
  mHold = hold;
  if (!hold) Refresh();
}

void Console::PrintV(int targets, bool debugOnly, const char* format, va_list args) {
  if (debugOnly && !IsDebugEnabled()) return;
  mLock.Enter();
  BLVFormat(mLineBuffer, sizeof mLineBuffer, format, args);
  if ((targets & (kToConsole | kToLog)) == (kToConsole | kToLog)) {
    // Console and log: one trailing line feed is dropped.
    int length = 0;
    while (mLineBuffer[length] != 0) ++length;
    if (length > 0 && mLineBuffer[length - 1] == '\n') mLineBuffer[length - 1] = 0;
  }
  if (targets & kToLog) {
    if (LogFileWriter* log = LogFileWriter::GetInstance()) log->Write("%s", mLineBuffer);
  }
  if (targets & kToConsole) {
    AddLine(BLString(mLineBuffer));
    if (!mHold) Refresh();
  }
  mLock.Leave();
}

#define KV4_CONSOLE_PRINT(name, targets, debugOnly) \
  void Console::name(const char* format, ...) {     \
    va_list args;                                   \
    va_start(args, format);                         \
    PrintV(targets, debugOnly, format, args);       \
    va_end(args);                                   \
  }
KV4_CONSOLE_PRINT(Print, kToConsole, false)
KV4_CONSOLE_PRINT(PrintLog, kToConsole | kToLog, false)
KV4_CONSOLE_PRINT(LogOnly, kToLog, false)
KV4_CONSOLE_PRINT(DebugPrint, kToConsole, true)
KV4_CONSOLE_PRINT(DebugPrintLog, kToConsole | kToLog, true)
KV4_CONSOLE_PRINT(DebugLogOnly, kToLog, true)
#undef KV4_CONSOLE_PRINT

// Each front-end formats into its own buffer and passes the result as literal
// text, so a "%" in it is not formatted a second time.
#define KV4_FRONT_END(name, operation)                   \
  void name(const char* format, ...) {                   \
    char text[kFrontEndBufferSize];                      \
    va_list args;                                        \
    va_start(args, format);                              \
    BLVFormat(text, sizeof text, format, args);          \
    va_end(args);                                        \
    Console::GetCurrent()->operation("%s", text);        \
  }
KV4_FRONT_END(ConPrintf, Print)
KV4_FRONT_END(LogPrintf, PrintLog)
KV4_FRONT_END(DebugLogPrintf, DebugPrintLog)
KV4_FRONT_END(DebugLogOnlyPrintf, DebugLogOnly)
#undef KV4_FRONT_END

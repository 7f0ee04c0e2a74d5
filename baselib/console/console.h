#pragma once
// The console: every message of the program goes through the current console.
// It keeps the last 500 lines and the last 50 commands typed, and its print
// operations differ in where the text goes (console, log file or both) and in
// whether they print only while s_debug is set.
//
// A line that begins with "?" is an error, "!" a warning, "&" a notice, ">" the
// echo of a typed command and "|" a completion candidate; a console that shows
// lines in colour shows such a line without its first character, while the log
// file keeps the whole text.
//
// A current console always exists: a static NullConsole until another one is
// installed, and again after it is removed.
#include <cstdarg>

#include "baselib/threads/blcriticalsection.h"
#include "baselib/strings/blstring.h"

class Console {
 public:
  static constexpr int kLineCount = 500;
  static constexpr int kHistorySize = 50;
  // Longest text a print operation keeps.
  static constexpr int kLineBufferSize = 2048;

  using LineCallback = void (*)(const BLString& line);

  Console();
  virtual ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // The current console. SetCurrent(nullptr) installs the static NullConsole
  // again. The caller keeps ownership of the console it installs.
  static Console* GetCurrent();
  static void SetCurrent(Console* console);

  // The 500 lines: index 0 is the oldest, 499 the newest.
  BLString* GetLines() { return mLines; }
  const BLString* GetLines() const { return mLines; }
  // The history: the first GetHistoryCount entries are in use, oldest first.
  BLString* GetHistory() { return mHistory; }
  int GetHistoryCount() const { return mHistoryCount; }
  void SetHistoryCount(int count) { mHistoryCount = count; }
  // -1 while the user is not browsing the history.
  int GetHistoryCursor() const { return mHistoryCursor; }
  void SetHistoryCursor(int cursor) { mHistoryCursor = cursor; }
  // Index of the first line shown; stored without a check.
  int GetScrollPos() const { return mScrollPos; }
  void SetScrollPos(int pos) { mScrollPos = pos; }
  void SetInputEnabledFlag(bool enabled) { mInputEnabled = enabled; }
  bool IsInputEnabled() const { return mInputEnabled; }

  // Drops line 0, moves the others down and stores the text as line 499, then
  // calls the line callback.
  virtual void AddLine(const BLString& line);
  // A line another console passes on: added under this console's lock, then shown unless the
  // hold flag is set.
  void TakeLine(const BLString& line);
  // A text equal to an entry (ignoring case) moves that entry to the end;
  // otherwise it is appended, dropping the oldest entry when all 50 are in use.
  void AddHistory(const BLString& text);
  virtual int GetVisibleLineCount() { return 0; }
  // Copies history count and cursor, the lines, the history entries in use and
  // the line callback from the other console, then refreshes.
  void CopyFrom(Console& other);
  // Empties every line; the history stays.
  virtual void Clear();

  // Printf-style operations. The text is cut to 2048 characters.
  void Print(const char* format, ...);          // console only
  void PrintLog(const char* format, ...);       // console and log file
  void LogOnly(const char* format, ...);        // log file only
  void DebugPrint(const char* format, ...);     // Print while s_debug is set
  void DebugPrintLog(const char* format, ...);  // PrintLog while s_debug is set
  void DebugLogOnly(const char* format, ...);   // LogOnly while s_debug is set

  // Shows the lines anew (a display console); called after every print unless
  // the hold flag is set.
  virtual void Refresh() = 0;
  virtual void SetInputText(const BLString& text) = 0;
  virtual BLString GetInputText() = 0;
  virtual void ScrollUp(int lines) = 0;
  virtual void ScrollDown(int lines) = 0;
  virtual void EnableInput(bool enabled) = 0;
  virtual void BringToFront() = 0;
  // While held, prints do not refresh; releasing the hold refreshes once.
  void SetHold(bool hold);
  bool IsHeld() const { return mHold; }
  virtual void Show(bool) {}
  virtual bool IsForeground() { return false; }
  virtual bool HasWindow() { return false; }
  void SetLineCallback(LineCallback callback) { mLineCallback = callback; }
  LineCallback GetLineCallback() const { return mLineCallback; }

  // True while the configuration variable s_debug is set.
  static bool IsDebugEnabled();

 protected:
  enum PrintTarget { kToConsole = 1, kToLog = 2 };
  void PrintV(int targets, bool debugOnly, const char* format, va_list args);
  void CallLineCallback(const BLString& line);

  BLString mLines[kLineCount];
  BLString mHistory[kHistorySize];
  int mHistoryCount = 0;
  int mHistoryCursor = -1;
  int mScrollPos = 0;
  bool mInputEnabled = true;
  bool mHold = false;
  char mLineBuffer[kLineBufferSize + 1];
  BLCriticalSection mLock;
  LineCallback mLineCallback = nullptr;
};

// The print front-ends: each formats into a buffer of its own (a longer text
// is cut to 1023 characters) and hands the text, as it is, to the current
// console.
void ConPrintf(const char* format, ...);            // Console::Print
void LogPrintf(const char* format, ...);            // Console::PrintLog
void DebugLogPrintf(const char* format, ...);       // Console::DebugPrintLog
void DebugLogOnlyPrintf(const char* format, ...);   // Console::DebugLogOnly

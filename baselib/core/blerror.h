#pragma once
// The error object of a fatal condition: building one writes the exception
// line to the log and, when a debugger is attached, stops in it. Without a
// debugger the code that built it goes on with its failure value.

class BLError {
 public:
  // A null message or source name is recorded as "UNKNOWN".
  BLError(const char* message, int code, const char* source, int line);
  BLError(const BLError& other);
  BLError& operator=(const BLError& other);
  ~BLError();

  const char* GetMessage() const;
  int GetCode() const { return mCode; }
  const char* GetSource() const;
  int GetLine() const { return mLine; }

  // Called after the log line of every error built; for tests and tools.
  // Returns the previous hook. Null removes it.
  using ReportHook = void (*)(const BLError& error);
  static ReportHook SetReportHook(ReportHook hook);

 private:
  char* mMessage = nullptr;
  int mCode = 0;
  char* mSource = nullptr;
  int mLine = 0;
};

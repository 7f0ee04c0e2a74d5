#pragma once
// Engine messages. Every warning, error and system message goes to the registered callbacks
// (and to stderr while none is registered); errors never stop the program.

enum VisMessageType_e { VIS_MSG_SYSTEM = 0, VIS_MSG_WARNING = 1, VIS_MSG_ERROR = 2 };

typedef int (*VisErrorCallback_t)(const char* text, int type, void* userData);

class VisError_cl {
 public:
  void AddCallback(VisErrorCallback_t callback, void* userData);
  void RemoveCallback(VisErrorCallback_t callback, void* userData);
  void RemoveAllCallbacks();

  // Engine log file: each pair of flags says whether errors, warnings and system messages are
  // logged and reported; a file name of null closes the log.
  void SetOutput(int logErrors, int reportErrors, int logWarnings, int reportWarnings, int logMessages,
                 int reportMessages, const char* logFile);
  void SetReportStatus(int status) { m_iReportStatus = status; }
  int GetReportStatus() const { return m_iReportStatus; }

  void Warning(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Error(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void SystemMessage(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Message(int type, const char* text);

  int GetErrorCount() const { return m_iErrorCount; }
  int GetWarningCount() const { return m_iWarningCount; }

 private:
  int m_iReportStatus = 1;
  int m_iErrorCount = 0;
  int m_iWarningCount = 0;
};

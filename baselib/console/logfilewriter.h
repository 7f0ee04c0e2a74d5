#pragma once
// The log file: every line opens the file, appends the line and closes the
// file again, so the log is complete whatever happens to the process
// afterwards. The file is fs_execdir followed by fs_logfile; an empty
// fs_logfile (or none registered) means no log. The first writer of a process
// deletes the log of the previous run. A log grown past fs_logfilemax
// kilobytes (0 for no bound) becomes its one old copy, "<name>.old", and a new
// log starts.
#include "baselib/strings/blstring.h"
#include "baselib/core/singleton.h"

class ConfigVar;

class LogFileWriter : public Singleton<LogFileWriter> {
 public:
  LogFileWriter();

  // Appends one line; a line longer than 1023 characters is cut. Safe to call
  // from any thread.
  void Write(const char* format, ...);

  // The log file's path, or an empty text when there is no log.
  static BLString GetPath();
  // The old copy a full log moves to.
  static BLString GetOldPath();
  // Appends one line to the log without starting a log of this process: the
  // log of a run still going on stays whole.
  static void AppendLine(const char* line);

  // A log file name must stay inside the program's folder: not empty, not
  // absolute, no ".." part.
  static bool IsValidFileName(const char* name);
  // Change handler of fs_logfile: refuses a name that would leave the folder.
  static bool OnLogFileChange(ConfigVar& var, int phase, const BLString& text);
};

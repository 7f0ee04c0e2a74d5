/*
 * Counts errors and warnings, writes messages to an optional log and hands them to the registered
 * callbacks, or to stderr while there are none. The printf-style functions format their text and
 * end in Message, which does all the delivery. Callbacks, log and the re-entry flag sit in one
 * state shared by every VisError_cl object, while the counters belong to each object.
 */
#include "engine/core/viserror.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/viscore.h"
#include "engine/io/visfile.h"
#include "engine/core/visglobals.h"
#include "engine/internal/visstringutil.h"

namespace {
struct Callback {
  VisErrorCallback_t func;
  void* user;
};
struct ErrorState {
  std::vector<Callback> callbacks;
  IVFileOutStream* log = nullptr;
  // Indexed by message type: [0] system, [1] warning, [2] error.
  bool logType[3] = {false, false, false};
  bool inside = false;
};
// Built on the first call, so it is ready even for a message sent during static initialisation.
ErrorState& State() {
  static ErrorState s;
  return s;
}
}  // namespace

void VisError_cl::AddCallback(VisErrorCallback_t callback, void* userData) {
  if (!callback) return;
  // Function and user pointer together identify an entry: the same function with another user
  // pointer is registered separately.
  for (const Callback& c : State().callbacks)
    if (c.func == callback && c.user == userData) return;
  State().callbacks.push_back({callback, userData});
}

void VisError_cl::RemoveCallback(VisErrorCallback_t callback, void* userData) {
  auto& v = State().callbacks;
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].func == callback && v[i].user == userData) {
      v.erase(v.begin() + static_cast<long>(i));
      return;
    }
}

void VisError_cl::RemoveAllCallbacks() { State().callbacks.clear(); }

void VisError_cl::SetOutput(int logErrors, int reportErrors, int logWarnings, int reportWarnings, int logMessages,
                            int reportMessages, const char* logFile) {
  (void)reportErrors;
  (void)reportWarnings;
  (void)reportMessages;
  ErrorState& s = State();
  // The old log closes first in every case, so a null or empty file name leaves logging off.
  if (s.log) {
    s.log->Close();
    s.log = nullptr;
  }
  s.logType[VIS_MSG_ERROR] = logErrors != 0;
  s.logType[VIS_MSG_WARNING] = logWarnings != 0;
  s.logType[VIS_MSG_SYSTEM] = logMessages != 0;
  if (logFile && *logFile) s.log = Vision::File.Create(logFile);
}

void VisError_cl::Message(int type, const char* text) {
  ErrorState& s = State();
  // Counted before the re-entry test, so a message sent from inside a callback still counts
  // although it is neither logged nor delivered.
  if (type == VIS_MSG_ERROR) ++m_iErrorCount;
  if (type == VIS_MSG_WARNING) ++m_iWarningCount;
  if (s.inside) return;  // a callback reporting again must not recurse
  s.inside = true;
  // The range test keeps an unknown type from indexing outside logType.
  if (s.log && type >= 0 && type <= 2 && s.logType[type]) {
    std::string line = std::string(type == VIS_MSG_ERROR ? "Error: " : type == VIS_MSG_WARNING ? "Warning: " : "") +
                       text + "\n";
    s.log->Write(line.data(), static_cast<long>(line.size()));
  }
  if (s.callbacks.empty()) {
    if (type != VIS_MSG_SYSTEM) std::fprintf(stderr, "%s: %s\n", type == VIS_MSG_ERROR ? "error" : "warning", text);
  } else {
    // A callback may add or remove callbacks, which would invalidate a loop over the live vector.
    // One removed during this pass is still called in it.
    std::vector<Callback> copy = s.callbacks;
    for (const Callback& c : copy) c.func(text, type, c.user);
  }
  s.inside = false;
}

// Formats the text of a message of that type and sends it through 'errors'.
#define VISERROR_SEND(errors, type)              \
  va_list args;                                  \
  va_start(args, format);                        \
  std::string text = VisFormatV(format, args);   \
  va_end(args);                                  \
  (errors).Message(type, text.c_str());

void VisError_cl::Warning(const char* format, ...) { VISERROR_SEND(*this, VIS_MSG_WARNING) }
void VisError_cl::Error(const char* format, ...) { VISERROR_SEND(*this, VIS_MSG_ERROR) }
void VisError_cl::SystemMessage(const char* format, ...) { VISERROR_SEND(*this, VIS_MSG_SYSTEM) }
void VisReportError(const char* format, ...) { VISERROR_SEND(Vision::Error, VIS_MSG_ERROR) }
void VisReportWarning(const char* format, ...) { VISERROR_SEND(Vision::Error, VIS_MSG_WARNING) }
#undef VISERROR_SEND

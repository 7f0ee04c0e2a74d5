#pragma once
// Reports of data the collision layer had to drop (a full buffer, a refused triangle): one log
// line per kind and frame, so a flood of the same problem does not flood the log.

enum PHOverflowKind : int {
  kPHOverflowQueryResults = 0,   // a callback mesh delivered more faces than its result buffer holds
  kPHOverflowBoxCandidates,      // the box check's candidate buffer is full
  kPHOverflowCylinderTriangles,  // the cylinder check's triangle buffer is full
  kPHOverflowContacts,           // a contact array is full
  kPHOverflowMeshRoom,           // a triangle beyond a mesh's room
  kPHOverflowBadTriangle,        // a triangle with corners out of range
  kPHOverflowKinds
};

// Logs the line ("?" prefixed by the caller) unless a line of this kind went out this frame.
void PHReportOverflow(int kind, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A new frame: every kind may report again. The physics control calls it once per update.
void PHNextOverflowFrame();
// The number of reports suppressed since the start (for tests).
int PHSuppressedOverflowReports();

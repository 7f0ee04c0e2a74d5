#include "router/pathtest.h"

#include <new>

#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"

namespace {

bool ReadRaw(BLFile* file, void* value, int32_t size, const char* field) {
  if (file != nullptr && file->Read(value, size) == size) return true;
  LogPrintf("?PathTest: map block cut off in %s", field);
  return false;
}

bool WriteRaw(BLFile* file, const void* value, int32_t size) { return file != nullptr && file->Write(value, size) == size; }

int64_t BytesLeft(BLFile* file) { return int64_t(file->GetSize()) - int64_t(file->GetPosition()); }

}  // namespace

bool PathTest::ReadMap(BLFile* file) {
  if (file == nullptr) return false;
  if (!ReadString(file, mName)) {
    LogPrintf("?PathTest: map block cut off or damaged in the name");
    return false;
  }
  uint8_t hasStart = 0;
  if (!ReadRaw(file, &hasStart, 1, "the start flag")) return false;
  mHasStart = hasStart != 0;
  if (mHasStart && (!ReadRaw(file, mStart, sizeof mStart, "the start position") ||
                    !ReadRaw(file, mStartRotation, sizeof mStartRotation, "the start rotation")))
    return false;
  int32_t count = 0;
  if (!ReadRaw(file, &count, 4, "the target count")) return false;
  if (count < 0 || count > kMaxTargets || int64_t(count) * 16 > BytesLeft(file)) {
    LogPrintf("?PathTest: map block holds %d targets (at most %d)", count, kMaxTargets);
    return false;
  }
  mTargets.assign(static_cast<size_t>(count), Target{});
  for (Target& target : mTargets)
    if (!ReadRaw(file, target.point, sizeof target.point, "the targets")) return false;
  return ReadRaw(file, &mSelected, 4, "the selection");
}

bool PathTest::WriteMap(BLFile* file) const {
  if (!WriteString(file, mName)) return false;
  const uint8_t hasStart = mHasStart ? 1 : 0;
  bool ok = WriteRaw(file, &hasStart, 1);
  if (mHasStart) ok = ok && WriteRaw(file, mStart, sizeof mStart) && WriteRaw(file, mStartRotation, sizeof mStartRotation);
  const int32_t count = static_cast<int32_t>(mTargets.size());
  ok = ok && WriteRaw(file, &count, 4);
  for (const Target& target : mTargets) ok = ok && WriteRaw(file, target.point, sizeof target.point);
  return ok && WriteRaw(file, &mSelected, 4);
}

PathTest* PathTestList::Add() {
  PathTest* test = new (std::nothrow) PathTest();
  if (test != nullptr) mTests.Add(test);
  return test;
}

void PathTestList::Clear() {
  for (int i = 0; i < mTests.GetCount(); ++i) delete mTests[i];
  mTests = growarray<PathTest*>();
}

bool PathTestList::Write(BLFile* file) const {
  const int32_t count = mTests.GetCount();
  if (!WriteRaw(file, &count, 4)) return false;
  for (int i = 0; i < mTests.GetCount(); ++i)
    if (!mTests[i]->WriteMap(file)) return false;
  return true;
}

bool PathTestList::Read(BLFile* file) {
  Clear();
  int32_t count = 0;
  if (!ReadRaw(file, &count, 4, "the test count")) return false;
  // A record holds at least its name's length and terminator, the start
  // flag, the target count and the selection.
  if (count < 0 || count > kMaxTests || int64_t(count) * 14 > BytesLeft(file)) {
    LogPrintf("?PathTest: map block holds %d path tests (at most %d)", count, kMaxTests);
    return false;
  }
  for (int32_t i = 0; i < count; ++i) {
    PathTest* test = Add();
    if (test == nullptr || !test->ReadMap(file)) return false;
  }
  return true;
}

/*
 * Holds a route test edited by picking points: a start, a list of targets and one result path per
 * target at the same index. Editing changes the points and the selection, Recalculate runs a local
 * search from the start to each target in turn, and the show methods draw points and paths. The
 * vehicle the searches run for is shared through file-level variables. Saving covers the name,
 * start, targets and selection but not the paths, so a loaded test has none to show until
 * Recalculate has run.
 */
#include "router/pathtest.h"

#include <cmath>
#include <string>

#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "engine/core/vision.h"
#include "engine/math/vcolorref.h"
#include "engine/scene/visgame.h"
#include "router/eroutefinder.h"
#include "router/routerconstants.h"
#include "router/routerworld.h"

namespace {

constexpr const char* kTestVehicle = "mod:Prototypes/Vehicles/Fire Department/dlk.z4p";

// The test vehicle all running tests share, and how many run.
EGenericObject* gVehicle = nullptr;
int gUsers = 0;

bool WriteBytes(BLFile* file, const void* data, int count) { return file->Write(data, count) == count; }
bool ReadBytes(BLFile* file, void* data, int count) { return file->Read(data, count) == count; }

bool WriteInt(BLFile* file, int32_t value) { return WriteBytes(file, &value, 4); }
bool ReadInt(BLFile* file, int32_t& value) { return ReadBytes(file, &value, 4); }

// The fourth float is padding, which makes a point 16 bytes; SerializeFrom counts on that size
// when it checks the number of targets.
bool WritePoint(BLFile* file, const VisVector_cl& p) {
  const float four[4] = {p.x, p.y, p.z, 0.0f};
  return WriteBytes(file, four, 16);
}

bool ReadPoint(BLFile* file, VisVector_cl& p) {
  float four[4];
  if (!ReadBytes(file, four, 16)) return false;
  p = VisVector_cl(four[0], four[1], four[2]);
  return true;
}

int64_t BytesLeft(BLFile* file) { return static_cast<int64_t>(file->GetSize()) - file->GetPosition(); }

void DrawCube(const VisVector_cl& c, const VColorRef& colour) {
  const float h = 20.0f;
  VisVector_cl corner[8];
  // The three low bits of the index pick the sign on x, y and z: corner 5 lies at +h, -h, +h.
  for (int i = 0; i < 8; ++i) corner[i] = c + VisVector_cl((i & 1) ? h : -h, (i & 2) ? h : -h, (i & 4) ? h : -h);
  // Lines run only from a clear bit to the same bit set, so the twelve edges are drawn once each:
  // corner 3 joins only corner 7.
  for (int i = 0; i < 8; ++i)
    for (int bit = 1; bit < 8; bit <<= 1)
      if (!(i & bit)) Vision::Game.DrawSingleLine(corner[i], corner[i | bit], colour, 10.0f);
}

}  // namespace

PathTest::PathTest() : mName("") {}

PathTest::~PathTest() = default;

void PathTest::SetStart(const VisVector_cl& point) {
  mStartPosition = point;
  mStartRotation = VisMatrix3x3_cl();
  mHasStart = true;
  mSelected = kStart;
}

void PathTest::AddPointTarget(const VisVector_cl& point) {
  mTargets.push_back(std::make_unique<EPointTarget>(point));
  // Every target needs its path slot, since Recalculate and DeleteSelectedPoint use one index for
  // both lists.
  mResults.emplace_back();
  mSelected = GetNrTargets() - 1;
}

void PathTest::ClearTargets() {
  mTargets.clear();
  mResults.clear();
  mSelected = kNone;
}

void PathTest::ClearResults() {
  for (ERouterPath& path : mResults) path.Clear();
}

// The caller passes the search radius in maximum and gets back the distance of the point found; it
// stays unchanged when nothing is closer. The test is strict, so on a tie the start wins over a
// target and a lower index over a higher one.
int PathTest::FindNearest(const VisVector_cl& point, float& maximum) const {
  int answer = kNone;
  if (mHasStart) {
    const float d = (mStartPosition - point).GetLength();
    if (d < maximum) {
      maximum = d;
      answer = kStart;
    }
  }
  for (int i = 0; i < GetNrTargets(); ++i) {
    const float d = (mTargets[static_cast<size_t>(i)]->GetPoint(0) - point).GetLength();
    if (d < maximum) {
      maximum = d;
      answer = i;
    }
  }
  return answer;
}

bool PathTest::SetSelectedPoint(const VisVector_cl& point) {
  float maximum = 40.0f;
  // A miss clears the selection, as a point 40 units away or more does not count.
  mSelected = FindNearest(point, maximum);
  return mSelected >= kStart;
}

void PathTest::MoveSelectedPoint(const VisVector_cl& point) {
  if (!HasSelectedPoint()) return;
  // One moved point drops all paths, but their slots stay, so the lists keep equal length.
  ClearResults();
  if (mSelected == kStart)
    mStartPosition = point;
  else if (mSelected < GetNrTargets())
    mTargets[static_cast<size_t>(mSelected)]->SetPoint(0, point);
}

void PathTest::DeleteSelectedPoint() {
  if (!HasSelectedPoint()) return;
  if (mSelected == kStart) {
    // Targets go with the start, and ClearTargets resets the selection too.
    ClearTargets();
    mHasStart = false;
    return;
  }
  if (mSelected >= GetNrTargets()) {
    mSelected = kNone;
    return;
  }
  mTargets.erase(mTargets.begin() + mSelected);
  mResults.erase(mResults.begin() + mSelected);
  ClearResults();
  // The index named the target that went.
  mSelected = kNone;
}

void PathTest::Recalculate() {
  ERouteFinder* router = ERouteFinder::GetInstance();
  if (router == nullptr) return;
  RouterWorld& world = GetRouterWorld();
  if (gVehicle == nullptr) {
    gVehicle = world.CreateTestVehicle(kTestVehicle);
    if (gVehicle == nullptr) {
      LogPrintf("?PathTest::Recalculate: no prototype found");
      return;
    }
  }
  // Counted only once the vehicle exists, so the early returns above leave the count alone.
  ++gUsers;
  for (int i = 0; i < GetNrTargets(); ++i) {
    // Each search is driven to its end here before the next starts, because all use the same
    // vehicle; the call blocks meanwhile.
    router->StartLocalSearch(gVehicle, mStartPosition, mStartRotation, mTargets[static_cast<size_t>(i)].get(), 0);
    while (router->GetSearchResult(gVehicle, mResults[static_cast<size_t>(i)]) == SEARCH_COMPUTING) router->Update();
  }
  if (--gUsers == 0) {
    world.DeleteTestVehicle(gVehicle);
    gVehicle = nullptr;
  }
}

void PathTest::ShowTest() const {
  const VColorRef blue = mHighlighted ? VColorRef(0, 0, 255, 255) : VColorRef(0, 0, 127, 255);
  const VColorRef green = mHighlighted ? VColorRef(0, 255, 0, 255) : VColorRef(0, 127, 0, 255);
  if (mHasStart) {
    DrawCube(mStartPosition, mSelected == kStart ? green : blue);
    for (const auto& target : mTargets)
      Vision::Game.DrawSingleLine(mStartPosition, target->GetPoint(0), VColorRef(0, 0, 255, 255), 1.0f);
  }
  for (int i = 0; i < GetNrTargets(); ++i)
    DrawCube(mTargets[static_cast<size_t>(i)]->GetPoint(0), mSelected == i ? green : blue);
}

void PathTest::ShowResults() const {
  for (const ERouterPath& path : mResults) {
    if (mHighlighted)
      path.DebugDraw(0, 255, 0, false, 100.0f);
    else
      path.DebugDraw(0, 127, 0, false, 100.0f);
  }
}

// The order is name length, name, one closing byte, start flag, position and rotation only if the
// flag is set, target count, points, selection. SerializeFrom reads the same order, so both must
// change together.
bool PathTest::SerializeTo(BLFile* file) const {
  if (file == nullptr) return false;
  const int32_t n = mName.Length();
  const char* text = mName.c_str();
  if (!WriteInt(file, n) || !WriteBytes(file, text != nullptr ? text : "", n) || !WriteBytes(file, "", 1)) return false;
  const uint8_t hasStart = mHasStart ? 1 : 0;
  if (!WriteBytes(file, &hasStart, 1)) return false;
  if (mHasStart && (!WritePoint(file, mStartPosition) || !WriteBytes(file, mStartRotation.m, 36))) return false;
  if (!WriteInt(file, GetNrTargets())) return false;
  for (const auto& target : mTargets)
    if (!WritePoint(file, target->GetPoint(0))) return false;
  return WriteInt(file, mSelected);
}

bool PathTest::SerializeFrom(BLFile* file) {
  if (file == nullptr) return false;
  mHighlighted = false;
  mSelected = kNone;
  int32_t n = 0;
  // The upper limit is tested before n + 1 is formed, so the sum cannot overflow, and the size is
  // checked before the string is allocated.
  if (!ReadInt(file, n) || n < 0 || n > kMaxName || n + 1 > BytesLeft(file)) {
    LogPrintf("?PathTest::SerializeFrom: name length %d out of range", n);
    return false;
  }
  std::string name(static_cast<size_t>(n) + 1, '\0');
  if (!ReadBytes(file, name.data(), n + 1)) {
    LogPrintf("?PathTest::SerializeFrom: the record ends early");
    return false;
  }
  name.resize(static_cast<size_t>(n));
  uint8_t hasStart = 0;
  if (!ReadBytes(file, &hasStart, 1)) {
    LogPrintf("?PathTest::SerializeFrom: the record ends early");
    return false;
  }
  VisVector_cl start;
  VisMatrix3x3_cl rotation;
  if (hasStart != 0 && (!ReadPoint(file, start) || !ReadBytes(file, rotation.m, 36))) {
    LogPrintf("?PathTest::SerializeFrom: the record ends early");
    return false;
  }
  int32_t count = 0;
  // The product is taken in 64 bits and compared with what is left: 3 targets need 48 bytes.
  if (!ReadInt(file, count) || count < 0 || count > kMaxTargets || static_cast<int64_t>(count) * 16 > BytesLeft(file)) {
    LogPrintf("?PathTest::SerializeFrom: %d targets out of range", count);
    return false;
  }
  // Name, start and targets are replaced only from here on; a failure further up leaves them as
  // they were, though highlight and selection are already reset.
  mName = BLString(name.c_str());
  mHasStart = hasStart != 0;
  mStartPosition = start;
  mStartRotation = rotation;
  ClearTargets();
  for (int i = 0; i < count; ++i) {
    VisVector_cl p;
    if (!ReadPoint(file, p)) {
      LogPrintf("?PathTest::SerializeFrom: the record ends early");
      return false;
    }
    AddPointTarget(p);
  }
  int32_t selected = kNone;
  if (!ReadInt(file, selected)) {
    LogPrintf("?PathTest::SerializeFrom: the record ends early");
    return false;
  }
  // With 3 targets, 2 is kept and 3 becomes kNone. The selection is set last because
  // AddPointTarget selects each target it adds.
  if (selected < kNone || selected >= count) selected = kNone;
  mSelected = selected;
  return true;
}

/*
 * Lays out a stop as three areas along its Y axis, trigger, halt and wait, and stores it in map
 * blocks and save states. The position and the two axes determine the areas, the trigger polygon
 * being kept as a member and stored with the stop. Loading a map in a running game also makes the
 * waiting point that belongs to the stop, while a save state only finds it again by id. The
 * readers fill locals first and change the stop after the last field has been read.
 */
#include "world/estoppingpoint.h"

#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "baselib/strings/textutil.h"
#include "engine/core/visglobals.h"
#include "engine/scene/visgame.h"
#include "world/blockreader.h"
#include "world/elementblock.h"
#include "world/epath.h"
#include "world/escene.h"
#include "world/scenelink.h"
#include "world/waitingpoint.h"

EStoppingPoint::EStoppingPoint() : EActor(ACTOR_STOPPINGPOINT) {
  mRotation.SetZero();
  // The area follows the stop; rebuilding it is no edit of its own.
  mTriggerArea.mUndoable = false;
}

EStoppingPoint::~EStoppingPoint() = default;

// The id is looked up at each call; -1 stands for none.
WaitingPoint* EStoppingPoint::GetWaitingPoint() const {
  return gScene != nullptr && mWaitingPointId != -1 ? gScene->GetWaitingPoint(mWaitingPointId) : nullptr;
}

EPath* EStoppingPoint::GetPath() const {
  return gScene != nullptr && mPathId != -1 ? gScene->GetPath(mPathId) : nullptr;
}

// The centre lies 250 behind the stop, with half sizes 500 and 125. For a stop at the origin with
// unrotated axes the corners are (-500, -375), (-500, -125), (500, -125) and (500, -375). Has to
// be called again when the stop is moved or turned.
void EStoppingPoint::RebuildTriggerArea() {
  const VisVector_cl a = GetAxisX() * 500.0f, b = GetAxisY() * 125.0f;
  const VisVector_cl c = mPointPosition - b * 2.0f;
  mTriggerCentre = c;
  mTriggerArea.RemoveAllPoints();
  mTriggerArea.AddPoint(c - a - b, false);
  mTriggerArea.AddPoint(c - a + b, false);
  mTriggerArea.AddPoint(c + a + b, false);
  mTriggerArea.AddPoint(c + a - b, false);
}

void EStoppingPoint::CreateWaitingPoint() {
  // Car halts have no waiting point, and outside a game none is made; the id then stays as it was.
  if (!GetSceneLink().HasGame() || mKind == kCarHalt || gScene == nullptr) return;
  WaitingPoint* point = gScene->CreateWaitingPoint();
  if (point == nullptr) return;
  mWaitingPointId = point->mID;
  // The waiting point lies 250 along +Y, in the middle of the wait area, and faces back to the
  // stop.
  point->SetDirection(GetAxisY() * -1.0f);
  point->SetPosition(mPointPosition + GetAxisY() * 250.0f);
  point->SetActive(true);
  point->SetRadius(125.0f);
  // A kind other than the bus stop becomes a taxi station here, as car halts have already
  // returned.
  point->mKind = mKind == kBusStop ? WaitingPoint::kBusStop : WaitingPoint::kTaxiStation;
}

void EStoppingPoint::DrawEditor(bool selected) const {
  const SceneLink& link = GetSceneLink();
  const int red = selected ? 10 : 130, green = selected ? 10 : 130, blue = 255;
  const VisVector_cl x = GetAxisX(), y = GetAxisY();
  struct Area {
    VisVector_cl centre;
    float halfX, halfY;
    const char* label;
  };
  // Repeats the sizes of RebuildTriggerArea and CreateWaitingPoint as plain numbers, so a change
  // there has to be made here too. In Y the areas cover -375 to -125, -125 to 125 and 125 to 375
  // and so join without a gap.
  const Area areas[3] = {{mPointPosition - y * 250.0f, 500.0f, 125.0f, "Trigger area"},
                         {mPointPosition, 300.0f, 125.0f, "Halt area"},
                         {mPointPosition + y * 250.0f, 300.0f, 125.0f, "Wait area"}};
  for (const Area& area : areas) {
    const VisVector_cl corners[4] = {
        area.centre - x * area.halfX - y * area.halfY, area.centre + x * area.halfX - y * area.halfY,
        area.centre + x * area.halfX + y * area.halfY, area.centre - x * area.halfX + y * area.halfY};
    // The mask takes index 4 back to 0, which closes the outline.
    if (link.drawLine3D != nullptr)
      for (int i = 0; i < 4; ++i) link.drawLine3D(corners[i], corners[(i + 1) & 3], red, green, blue, 2.0f);
    if (Vision::IsInitialized()) Vision::Game.DrawMessage3D(area.label, area.centre);
  }
}

// ---------------------------------------------------------------- blocks

bool EStoppingPoint::WriteToMap(BLFile* file) {
  if (!EActor::WriteToMap(file)) return false;
  FileBlockWriter out(file);
  out.UInt(kMapVersion);
  out.Vector(mPointPosition);
  out.Vector(mTriggerCentre);
  out.Floats(mRotation.m, 9);
  // The polygon writes to the file itself and not through the block writer, so the writer's state
  // is checked before it.
  if (!out.Ok() || !mTriggerArea.WriteMap(file)) return false;
  EPath* path = GetPath();
  // No path is stored as the word "none", which the reader compares without regard to case.
  out.Wide(path != nullptr ? path->GetWideName() : BLWString(u"none"));
  out.Int(mKind);
  out.Byte(mRandomHalt ? 1 : 0);
  return out.Ok();
}

bool EStoppingPoint::ReadFromMap(BLFile* file) {
  if (!EActor::ReadFromMap(file)) return false;
  const ElementBlockName name("Stopping point", mID);
  FileBlockReader in(file, name.Text());
  uint32_t version = 0;
  if (!in.UInt(version, "the version")) return false;
  if (version > kMapVersion) {
    LogPrintf("?Invalid stopping point version %u of stopping point %d (at most %u)", version, mID, kMapVersion);
    return false;
  }
  VisVector_cl position, centre;
  float rotation[9];
  if (!in.Vector(position, "the position") || !in.Vector(centre, "the trigger-area centre") ||
      !in.Floats(rotation, 9, "the rotation"))
    return false;
  Polygon area;
  if (!area.ReadMap(file)) return in.Fail("the trigger area could not be read");
  BLWString pathName;
  // Path names are wide from version 257 on; older narrow ones are converted.
  if (version >= 257) {
    if (!in.Wide(pathName, "the path name")) return false;
  } else {
    BLString narrow;
    if (!in.Narrow(narrow, "the path name")) return false;
    pathName = narrow.ToWide();
  }
  int32_t kind = kBusStop;
  uint8_t randomHalt = 1;
  if (!in.Int(kind, "the kind")) return false;
  // Blocks before version 258 do not hold the flag and get a random halt.
  if (version >= 258 && !in.Byte(randomHalt, "the random halt flag")) return false;
  mPointPosition = position;
  mTriggerCentre = centre;
  for (int i = 0; i < 9; ++i) mRotation.m[i] = rotation[i];
  // The stored polygon is taken as it is and not rebuilt from the position.
  mTriggerArea.Copy(area);
  mKind = kind;
  mRandomHalt = randomHalt != 0;
  EPath* path = nullptr;
  if (gScene != nullptr && BLWStrICmp(pathName.Text(), u"none") != 0) path = gScene->GetPathByName(pathName);
  mPathId = path != nullptr ? path->mID : -1;
  const SceneLink& link = GetSceneLink();
  if (link.InEditor() && link.editorToolListAdd != nullptr) link.editorToolListAdd(this);
  // Comes after the assignments, because it needs the position, the axes and the kind.
  CreateWaitingPoint();
  return true;
}

bool EStoppingPoint::SerializeTo(Archive& a) {
  if (!EActor::SerializeTo(a)) return false;
  a.Write(mPointPosition);
  a.Write(mTriggerCentre);
  a.Write(mRotation);
  WaitingPoint* point = GetWaitingPoint();
  // The id goes through the lookup, so a waiting point that is not found is stored as -1. The same
  // holds for the path.
  a.Write(static_cast<int>(point != nullptr ? point->mID : -1));
  if (!mTriggerArea.SerializeTo(a)) return false;
  // Whether the stop is free is kept in save states only; map blocks do not hold it.
  a.Write(mFree);
  EPath* path = GetPath();
  a.Write(static_cast<int>(path != nullptr ? path->mID : -1));
  a.Write(static_cast<int>(mKind));
  a.Write(mRandomHalt);
  return true;
}

bool EStoppingPoint::SerializeFrom(Archive& a) {
  if (!EActor::SerializeFrom(a)) return false;
  const ElementBlockName name("Stopping point", mID);
  ArchiveBlockReader in(a, name.Text());
  VisVector_cl position, centre;
  VisMatrix3x3_cl rotation;
  int32_t point = -1, path = -1, kind = 0;
  bool free = true, randomHalt = true;
  if (!in.Vector(position, "the position") || !in.Vector(centre, "the trigger-area centre")) return false;
  // The rotation and the polygon are read from the archive directly, so their failures are passed
  // to the block reader by hand.
  if (a.Read(rotation) == 0) return in.Fail("cut off in the rotation");
  if (!in.Int(point, "the waiting point")) return false;
  Polygon area;
  if (!area.SerializeFrom(a)) return in.Fail("the trigger area could not be read");
  if (!in.Bool(free, "the free flag") || !in.Int(path, "the path") || !in.Int(kind, "the kind") ||
      !in.Bool(randomHalt, "the random halt flag"))
    return false;
  // From here nothing is read, so a cut state leaves these fields unchanged. No waiting point is
  // made, only linked below.
  mPointPosition = position;
  mTriggerCentre = centre;
  mRotation = rotation;
  mTriggerArea.Copy(area);
  mFree = free;
  mKind = kind;
  mRandomHalt = randomHalt;
  // Ids that name nothing (yet) give none; the scene's loading order files
  // every actor before the states are read.
  mWaitingPointId = gScene != nullptr && gScene->GetWaitingPoint(point) != nullptr ? point : -1;
  mPathId = gScene != nullptr && gScene->GetPath(path) != nullptr ? path : -1;
  return true;
}

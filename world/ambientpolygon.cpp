/*
 * Stores a closed polygon with the name of a sound and moves both through map files and save
 * states. Each reader fills local values first and takes them over only when the whole block was
 * good, so damaged data leaves the old polygon and name in place.
 */
#include "world/ambientpolygon.h"

#include "world/elementblock.h"
#include "world/scenelink.h"

#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/streams/archive.h"

namespace {

bool ReadRaw(BLFile* file, void* value, int32_t size) { return file->Read(value, size) == size; }
bool WriteRaw(BLFile* file, const void* value, int32_t size) { return file->Write(value, size) == size; }

}  // namespace

// The polygon is owned and exists for the object's whole life, so the methods use it without a
// null check.
AmbientPolygon::AmbientPolygon() : EActor(ACTOR_AMBIENTPOLYGON), mPolygon(new Polygon) { mPolygon->mClosed = true; }

AmbientPolygon::~AmbientPolygon() { delete mPolygon; }

bool AmbientPolygon::WriteToMap(BLFile* file) {
  if (!EActor::WriteToMap(file)) return false;
  const uint32_t version = kMapVersion;
  return WriteRaw(file, &version, 4) && mPolygon->WriteMap(file) && WriteWString(file, mSoundName);
}

bool AmbientPolygon::ReadFromMap(BLFile* file) {
  if (!EActor::ReadFromMap(file)) return false;
  uint32_t version = 0;
  if (!ReadRaw(file, &version, 4)) {
    LogPrintf("?AmbientPolygon %d: map block cut off before its version", mID);
    return false;
  }
  // Checked before more is read, because the version decides how the sound name is stored.
  if (!AcceptBlockVersion("AmbientPolygon", mID, version, kMapVersion)) return false;
  Polygon polygon;
  if (!polygon.ReadMap(file)) {
    LogPrintf("?AmbientPolygon %d: map block damaged in its polygon", mID);
    return false;
  }
  BLWString sound;
  bool ok = true;
  // From version 257 on the name is a wide string; a block of version 256 holds a narrow one,
  // which is widened here.
  if (version >= 257) {
    ok = ReadWString(file, sound);
  } else {
    BLString narrow;
    ok = ReadString(file, narrow);
    sound = narrow.ToWide();
  }
  if (!ok) {
    LogPrintf("?AmbientPolygon %d: map block cut off in its sound name", mID);
    return false;
  }
  mPolygon->RemoveAllPoints();
  mPolygon->Copy(polygon);
  mSoundName = sound;
  const SceneLink& link = GetSceneLink();
  // The editor lists the polygon only after a complete read, so a failed one never shows up there.
  if (link.InEditor() && link.editorToolListAdd != nullptr) link.editorToolListAdd(this);
  return true;
}

bool AmbientPolygon::SerializeTo(Archive& archive) {
  return EActor::SerializeTo(archive) && mPolygon->SerializeTo(archive) && archive.Write(mSoundName) != 0;
}

bool AmbientPolygon::SerializeFrom(Archive& archive) {
  if (!EActor::SerializeFrom(archive)) return false;
  Polygon polygon;
  BLWString sound;
  if (!polygon.SerializeFrom(archive) || archive.Read(sound) == 0) {
    LogPrintf("?AmbientPolygon %d: save state damaged", mID);
    return false;
  }
  mPolygon->RemoveAllPoints();
  mPolygon->Copy(polygon);
  // The closed flag is taken from the save state as well, replacing the constructor's setting.
  mPolygon->mClosed = polygon.mClosed;
  mSoundName = sound;
  return true;
}

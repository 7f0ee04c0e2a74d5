#include "world/mapfile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/registrations/renderregistrations.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "world/blockreader.h"
#include "world/conditions.h"
#include "world/escene.h"
#include "world/scenebackup.h"
#include "world/sceneparking.h"

namespace {

constexpr char kMagic[4] = {'V', 'I', '3', 'M'};

int ShadowValue(const char* text) { return text != nullptr ? std::atoi(text) : 0; }

void SetShadowValue(ConfigVar& var, int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  var.SetString(text);
}

// After the scene block: the conditions and the shadow values.
bool ReadTail(BLFile* file, uint32_t version) {
  if (version >= 258) {
    Conditions* conditions = Conditions::GetInstance();
    if (conditions == nullptr || !conditions->ReadMap(file)) {
      LoadFailure::Note(LoadFailure::What().Text());  // the reason, before the line that follows it
      LogPrintf("?Load conditions failed");
      return false;
    }
  }
  if (version >= 259) {
    FileBlockReader in(file, "Map");
    int32_t object = 0, terrain = 0;
    if (!in.Int(object, "the object shadow") || !in.Int(terrain, "the terrain shadow")) return false;
    SetShadowValue(cvar::z4_shadow_object(), object);
    SetShadowValue(cvar::z4_shadow_terrain(), terrain);
  }
  return true;
}

}  // namespace

bool MapFile::Load(const BLWString& fileName) { return Load(fileName, nullptr); }

bool MapFile::Load(const BLWString& fileName, std::vector<EActor*>* parked) {
  BLFileSystem* fs = BLFileSystem::GetInstance();
  if (fs == nullptr || gScene == nullptr) return false;
  LoadFailureWatch watch;
  const BLString described = DescribeLoadFile(fileName);
  // One line says what was refused, why, and what became of the running world.
  auto refuse = [&described](const char* what, bool kept) {
    LogPrintf("?Map %s is refused: %s; %s", described.Text(), what,
              kept ? "the running world goes on" : "the world is left empty");
    return false;
  };
  BLFile* file = fs->Exists(fileName) ? fs->Open(fileName, BLFM_READ, true) : nullptr;
  if (file == nullptr) return refuse("there is no such file", true);
  if (file->GetSize() < 0 || file->GetSize() > kMaxFileBytes) {
    BLFileSystem::Close(file);
    return refuse(BLString::Printf("it holds %d bytes (at most %d)", file->GetSize(), kMaxFileBytes).Text(), true);
  }
  file->ReadAll();
  FileBlockReader in(file, "Map");
  char magic[4];
  uint32_t version = 0;
  if (!in.Raw(magic, 4, "the magic") || !in.UInt(version, "the version")) {
    BLFileSystem::Close(file);
    return refuse("it is too short for a map header", true);
  }
  if (std::memcmp(magic, kMagic, 4) != 0) {
    BLFileSystem::Close(file);
    return refuse("its first four bytes are not \"VI3M\"", true);
  }
  if (version > kVersion) {
    LogPrintf("?Invalid map version");
    BLFileSystem::Close(file);
    return refuse(BLString::Printf("map file version %u is newer than %u", version, kVersion).Text(), true);
  }
  // Never half a world: the running one is kept and comes back when any part fails.
  SceneBackup backup(*gScene);
  const uint32_t clears = gScene->GetClearCount();
  gScene->ParkNextClear(parked);
  bool ok = gScene->ReadMap(file);
  gScene->ParkNextClear(nullptr);
  if (!ok) {
    LoadFailure::Note(LoadFailure::What().Text());  // the reason, before the line that follows it
    LogPrintf("?Load scene failed");
  } else {
    if (Conditions* conditions = Conditions::GetInstance()) conditions->Clear();
    ok = ReadTail(file, version);
  }
  BLFileSystem::Close(file);
  if (ok) return true;
  const BLString what = LoadFailure::What();
  // A scene block refused before the world was cleared left it as it was: it stays, and with it
  // every object others hold.
  if (gScene->GetClearCount() == clears) return refuse(what.Text(), true);
  if (parked != nullptr && !parked->empty()) {
    // The very actors the editor holds come back when the world is then the same as before.
    // The copy brings back the map-wide state; then its elements give way to the very ones kept.
    const bool restored = backup.Restore();
    if (restored && SceneParking::PutBack(*gScene, *parked)) {
      parked->clear();
      return refuse(what.Text(), true);
    }
    LogPrintf("!MapFile: the running world's own elements could not be put back (%s); it is restored from its copy",
              restored ? "an element was refused" : "no copy was kept");
    SceneParking::TakeOut(*gScene, *parked);
  }
  return refuse(what.Text(), backup.Restore());
}

bool MapFile::Save(const BLWString& fileName) {
  BLFileSystem* fs = BLFileSystem::GetInstance();
  if (fs == nullptr || gScene == nullptr) return false;
  BLFile* file = fs->Open(fileName, BLFM_WRITE, true);
  if (file == nullptr) return false;
  FileBlockWriter out(file);
  out.Raw(kMagic, 4);
  out.UInt(kVersion);
  bool ok = out.Ok() && gScene->WriteMap(file);
  Conditions* conditions = Conditions::GetInstance();
  ok = ok && conditions != nullptr && conditions->WriteMap(file);
  if (ok) {
    out.Int(ShadowValue(cvar::z4_shadow_object().GetString()));
    out.Int(ShadowValue(cvar::z4_shadow_terrain().GetString()));
    ok = out.Ok();
  }
  // A failed block abandons the temporary file; the old map stays.
  if (!ok) file->SetError(true);
  file->Close();
  ok = ok && !file->HasError();
  BLFileSystem::Close(file);
  if (!ok) LogPrintf("?MapFile: %S could not be written; the old file is kept", fileName.Text());
  return ok;
}

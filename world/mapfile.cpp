#include "world/mapfile.h"

#include <cstdio>
#include <cstdlib>

#include "app/registrations/renderregistrations.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "world/blockreader.h"
#include "world/conditions.h"
#include "world/escene.h"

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

bool MapFile::Load(const BLWString& fileName) {
  BLFileSystem* fs = BLFileSystem::GetInstance();
  if (fs == nullptr || gScene == nullptr) return false;
  BLFile* file = fs->Open(fileName, BLFM_READ, true);
  if (file == nullptr) return false;
  if (file->GetSize() < 0 || file->GetSize() > kMaxFileBytes) {
    LogPrintf("?MapFile: %S holds %d bytes (at most %d)", fileName.Text(), file->GetSize(), kMaxFileBytes);
    BLFileSystem::Close(file);
    return false;
  }
  file->ReadAll();
  FileBlockReader in(file, "Map");
  char magic[4];
  uint32_t version = 0;
  bool ok = in.Raw(magic, 4, "the magic") && in.UInt(version, "the version");
  if (ok && version > kVersion) {
    LogPrintf("?Invalid map version");
    ok = false;
  }
  if (ok && !gScene->ReadMap(file)) {
    LogPrintf("?Load scene failed");
    ok = false;
  } else if (ok) {
    if (Conditions* conditions = Conditions::GetInstance()) conditions->Clear();
    if (!ReadTail(file, version)) {
      // Never half a world: the scene read is given up with the conditions.
      gScene->Clear();
      if (Conditions* conditions = Conditions::GetInstance()) conditions->Clear();
      LogPrintf("?MapFile: %S is damaged behind its scene block; the world is left empty", fileName.Text());
      ok = false;
    }
  }
  BLFileSystem::Close(file);
  return ok;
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

/*
 * Builds a table of surface properties by surface id from the loaded world. Rebuild asks the
 * engine for the surface names and ids, finds an XML file for each surface and stores one record
 * per id. The lookups then read that table, so they reflect the world as it was at the last
 * Rebuild.
 */
#include "app/vsurfacemanager.h"

#include <vector>

#include "baselib/filesystem/blfilesystem.h"
#include "baselib/console/console.h"
#include "engine/core/vision.h"

namespace {

constexpr int kNameBufferSize = 1024;

bool FileExists(const BLString& name) {
  BLFileSystem* fs = BLFileSystem::GetExisting();
  return fs != nullptr && fs->Exists(name.ToWide(), true);
}


}  // namespace

void VSurfaceManager::Add(const VSurfaceData& surface) {
  // The first record for an id wins; later ones with the same id are dropped.
  if (mSurfaces.Find(surface.surfaceId) == nullptr) mSurfaces.Insert(surface.surfaceId, surface);
}

bool VSurfaceManager::Rebuild() {
  Clear();
  // Called without buffers to learn the count, then again below to fill them.
  const int count = Vision::Game.GetWorldSurfaceNameList(nullptr, -1, nullptr);
  if (count <= 0) return true;
  std::vector<std::vector<char>> buffers(static_cast<size_t>(count), std::vector<char>(kNameBufferSize, '\0'));
  std::vector<char*> names(static_cast<size_t>(count));
  std::vector<int> ids(static_cast<size_t>(count), -1);
  // These pointers refer to the buffers' memory, so buffers must not be resized while names is in
  // use.
  for (int i = 0; i < count; ++i) names[static_cast<size_t>(i)] = buffers[static_cast<size_t>(i)].data();
  // A different count means the lists cannot be relied on, so the table is left without new
  // records.
  if (Vision::Game.GetWorldSurfaceNameList(names.data(), kNameBufferSize, ids.data()) != count) return false;

  for (int i = 0; i < count; ++i) {
    VSurfaceData record;
    record.surfaceId = ids[static_cast<size_t>(i)];
    record.surfaceName = names[static_cast<size_t>(i)];
    bool parsed = false;
    VisSurfaceHandle_cl* handle = Vision::World.GetSurfaceHandle(names[static_cast<size_t>(i)]);
    const char* userData = handle != nullptr ? handle->GetEditorUserDataString() : nullptr;
    if (userData != nullptr && *userData != '\0') {
      // User data "mud" is tried as "mud.xml" first, then as "base:Surfaces\mud.xml".
      BLString file = BLString::Printf("%s.xml", userData);
      if (!FileExists(file)) file = BLString::Printf("base:Surfaces\\%s.xml", userData);
      if (FileExists(file)) {
        record.Parse(file.ToWide());
        parsed = true;
      } else {
        LogPrintf("!VSurfaceManager::Rebuild(): surface '%s'(%d) has missing surface xml '%s'",
                  record.surfaceName.Text(), record.surfaceId, file.Text());
      }
    }
    if (!parsed) {
      // Next comes a file named after the surface, then the common template.
      const BLString byName = BLString::Printf("base:Surfaces\\%s.xml", record.surfaceName.Text());
      if (FileExists(byName))
        record.Parse(byName.ToWide());
      else if (FileExists("base:Templates\\Surface.xml"))
        record.Parse(BLWString(u"base:Templates\\Surface.xml"));
    }
    // Added even when no file was found, so the surface can still be looked up and has the default
    // values.
    Add(record);
  }
  return true;
}

const VSurfaceData* VSurfaceManager::GetById(int surfaceId) const {
  auto* node = mSurfaces.Find(surfaceId);
  // Points at the stored record itself, so callers must not hold it across a Rebuild.
  return node != nullptr ? &node->value : nullptr;
}

const VSurfaceData* VSurfaceManager::GetByPrimitive(int primitiveId) const {
  return GetById(Vision::World.GetSurfaceIDFromPrimitiveID(primitiveId));
}

#pragma once
// VSurfaceManager: the game properties of the loaded world's surfaces by
// surface id, rebuilt after every world load. A surface's file is named by
// its user data ("<user data>.xml", else "base:Surfaces\<user data>.xml"),
// else by its name ("base:Surfaces\<name>.xml"), else the template
// "base:Templates\Surface.xml" gives its values.
#include "app/vsurfacedata.h"
#include "baselib/containers/maptree.h"

class VSurfaceManager {
 public:
  bool Rebuild();
  // The record of the render primitive's surface, or null.
  const VSurfaceData* GetByPrimitive(int primitiveId) const;
  const VSurfaceData* GetById(int surfaceId) const;
  void Clear() { mSurfaces.Clear(); }
  int GetCount() const { return mSurfaces.GetCount(); }

  // Adds a copy unless the id is present (the first surface of an id wins).
  void Add(const VSurfaceData& surface);

 private:
  maptree<int, VSurfaceData> mSurfaces;
};

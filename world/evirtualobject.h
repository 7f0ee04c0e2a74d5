#pragma once
// EVirtualObject: an invisible prism over a ground polygon that gives an area
// of the map a terrain type: which unit classes may pass and how fast, a
// virtual floor, footprints and dust. The route finder builds its area data
// from it, the scene grid flags the ground inside it, and a water area (no
// cars, but boats, ships or divers) becomes a static physics body, the water
// surface. In the editor it shows as a translucent blue prism.
#include <cstdint>

#include "baselib/containers/array.h"
#include "baselib/strings/blstring.h"
#include "world/eactor.h"
#include "world/polygon.h"
#include "world/renderholders.h"
#include "world/terraintype.h"

class PHCollisionObject;
class VisMeshBufferObject_cl;
class VisMeshBuffer_cl;

class EVirtualObject : public EActor {
 public:
  static constexpr uint32_t kMapVersion = 260;

  // Height 512, the terrain "Freely accessible".
  EVirtualObject();
  ~EVirtualObject() override;

  bool SerializeTo(Archive& archive) override;
  // A cut or damaged state leaves the object as it was (logged).
  bool SerializeFrom(Archive& archive) override;
  bool WriteToMap(BLFile* file) override;
  // Every version up to 260; newer ones are refused (logged).
  bool ReadFromMap(BLFile* file) override;
  // TARGET_RANDOM: a random point inside the polygon (the first point after
  // eleven misses) at the box's lowest z; else the actor's point.
  VisVector_cl GetTargetPoint(EActor* initiator, int kind, VisVector_cl* extra) override;
  // The terrain name against the state twin's (mode 0: 2 when they differ).
  int WriteNetUpdate(MemoryArchive* stream, int mode) override;
  void ReadNetUpdate(MemoryArchive* stream) override;

  // Copies the polygon; an object the route finder knows is filed again
  // with the new outline.
  void SetPolygon(const Polygon& polygon);
  const Polygon& GetPolygon() const { return mPolygon; }
  Polygon& GetPolygon() { return mPolygon; }
  // A copy of the named terrain type; an unknown name keeps the old one.
  void SetTerrain(const BLString& name);
  const TerrainType& GetTerrain() const { return mTerrainType; }
  void SetHeight(float height);
  // The mesh, the route finder's shapes and the water body again.
  void Refresh();
  void SetVisible(bool visible);
  bool IsVisible() const { return mVisible; }
  // Refills mCollected with the shown actors of the mask in the prism.
  void CollectActors(int typeMask);
  void RebuildMesh();
  void UpdateWaterBody();
  void DrawEditor() const;

  float GetTerrainValue(int terrainClass) const { return mTerrainType.mValues[terrainClass]; }
  // A water area: cars cannot go, boats, ships or divers can.
  bool IsWaterArea() const;
  PHCollisionObject* GetWaterBody() const { return mWaterBody; }
  VisMeshBufferObject_cl* GetMeshObject() const { return mMeshObject; }
  VisMeshBuffer_cl* GetMeshBuffer() const { return mMeshBuffer; }

  // The polygon and its prism height; the terrain copied from the terrain
  // table.
  Polygon mPolygon;
  float mHeight = 512.0f;
  TerrainType mTerrainType;
  bool mFootprints = false;
  bool mSnowEffects = false;
  bool mDustEffects = false;
  BLString mDustEffectFile;
  growarray<EActor*> mCollected;

 private:
  bool IsKnownToRouter() const;
  void UpdateRouter();
  void ReleaseWaterBody();
  void ReleaseMesh();

  int32_t mKnownChangeCount = 0;
  bool mVisible = false;
  RefPtr<VisMeshBuffer_cl> mMeshBuffer;
  RefPtr<VisMeshBufferObject_cl> mMeshObject;
  PHCollisionObject* mWaterBody = nullptr;  // in the physics world
};

#pragma once
// ETrigger: an invisible prism over a ground polygon with which missions
// watch an area. CollectActors lists the actors of given types inside it;
// while the mission runs, every active trigger is checked once per fixed
// step and the actors its flags admit are handed to the mission's OnTrigger
// (CheckMissionTriggers). In the editor it shows as a translucent green
// prism.
#include <cstdint>

#include "baselib/containers/array.h"
#include "baselib/strings/blwstring.h"
#include "world/eactor.h"
#include "world/polygon.h"
#include "world/renderholders.h"

class EScene;
class VisMeshBufferObject_cl;
class VisMeshBuffer_cl;

class ETrigger : public EActor {
 public:
  static constexpr uint32_t kMapVersion = 258;
  // The flag bits (the editor's check boxes).
  enum Flag : int32_t {
    kObjects = 1,
    kVehicles = 2,
    kPersons = 4,
    kByName = 8,
    kSquadVehicles = 16,
    kSquadPersons = 32,
  };
  enum CollectionMode : int32_t { kCollectOnce = 0, kCollectAlways = 1, kCollectUpToMaximum = 2 };
  // The most area lights one call makes.
  static constexpr int kMaxAreaLights = 1000;

  ETrigger();
  ~ETrigger() override;

  bool SerializeTo(Archive& archive) override;
  // A cut or damaged state leaves the trigger as it was (logged).
  bool SerializeFrom(Archive& archive) override;
  bool WriteToMap(BLFile* file) override;
  // Every version up to 258; newer ones are refused (logged).
  bool ReadFromMap(BLFile* file) override;

  void SetPolygon(const Polygon& polygon);
  const Polygon& GetPolygon() const { return mPolygon; }
  Polygon& GetPolygon() { return mPolygon; }
  void SetHeight(float height);
  float GetHeight() const { return mHeight; }
  // In the editor and while visible, the mesh is built again.
  void Refresh();
  void SetVisible(bool visible);
  bool IsVisible() const { return mVisible; }
  void SetActive(bool active) { mActive = active; }
  bool IsActive() const { return mActive; }

  // Refills mCollected with the actors of the mask in the prism (none once
  // the collection mode's limit is reached); a collection that found any
  // counts one.
  void CollectActors(int typeMask);
  // The collection mask of the flags (objects, vehicles, persons; all three
  // for the by-name flag).
  static int TypeMaskOfFlags(int flags);
  // Whether the mission's check admits the collected actor by the flags and
  // names.
  bool AdmitsForMission(EActor* actor);
  // The editor's highlight: the type bits alone, without the squad bits.
  bool AdmitsForHighlight(EActor* actor);
  // Lines the outline with dummy objects of the area-light prototype, every
  // spacing units along each edge (none on the corners), named with the
  // name; at most kMaxAreaLights per call (the cut is logged). The count
  // made.
  int CreateAreaLights(const BLWString& name, float spacing);

  void RebuildMesh();
  void DrawEditor() const;

  VisMeshBufferObject_cl* GetMeshObject() const { return mMeshObject; }
  VisMeshBuffer_cl* GetMeshBuffer() const { return mMeshBuffer; }

  int32_t mFlags = 0;
  BLWString mNameFilter;
  bool mReserved = false;
  int32_t mCollectionMode = kCollectAlways;
  int32_t mMaximum = 0;
  int32_t mFireCount = 0;
  // The actors found at the last collection (the scene's).
  growarray<EActor*> mCollected;

 private:
  bool NameIs(EActor* actor, const BLWString& name);

  Polygon mPolygon;
  float mHeight = 512.0f;
  bool mActive = true;
  bool mVisible = true;
  RefPtr<VisMeshBuffer_cl> mMeshBuffer;
  RefPtr<VisMeshBufferObject_cl> mMeshObject;
};

// The mission's per-step trigger check: every active trigger of the scene,
// in id order, collects by its flags' mask, and every collected actor the
// flags admit goes to the link's mission trigger hook. Nothing without the
// hook.
void CheckMissionTriggers(EScene& scene);

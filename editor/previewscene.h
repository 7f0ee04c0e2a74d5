#pragma once
// PreviewScene: one prototype shown as hidden engine entities for a preview: its own model (or
// particle effect) and one entity per part (children; a vehicle's wheels, doors and
// superstructures; an open house's ceiling, walls and doors). Parts are kept by their place in
// the prototype's lists, so a rebuild after an edit reuses every entity still listed. Callers
// place the scene, render and hide it again within one frame.
#include <cstdint>
#include <map>
#include <memory>

#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"

class PreviewEntity;
class PreviewMainEntity;
class PreviewPartEntity;
class Prototype;
class PrototypeChild;

struct PreviewBox {
  VisVector_cl min{0.0f, 0.0f, 0.0f};
  VisVector_cl max{0.0f, 0.0f, 0.0f};
};

class PreviewScene {
 public:
  // The lists a part comes from; a part's key is its list times kListStride plus its index.
  enum PartList : uint32_t {
    kChildren = 0,
    kWheels = 1,
    kVehicleDoors = 2,
    kSuperstructures = 3,
    kCeiling = 4,
    kWalls = 5,
    kHouseDoors = 6,
  };
  static constexpr uint32_t kListStride = 0x1000000u;
  using PartMap = std::map<uint32_t, std::unique_ptr<PreviewPartEntity>>;

  PreviewScene();
  ~PreviewScene();
  PreviewScene(const PreviewScene&) = delete;
  PreviewScene& operator=(const PreviewScene&) = delete;

  void Clear();
  // (Re)builds for the prototype; children only with the flag (the editors set it).
  void Build(Prototype* prototype, bool withChildren);
  // The entity of the part at that key, made or reloaded.
  void AddPart(uint32_t key, PrototypeChild* part);
  PreviewPartEntity* GetPartEntity(const PrototypeChild* part) const;
  void SetPartHighlight(const PrototypeChild* part, bool highlighted);
  // Takes effect at the next placing (hidden from the next hide on).
  void SetPartVisible(const PrototypeChild* part, bool shown);
  void SetBurnState(int state);
  PreviewBox GetBoundingBox() const;
  void Place(const VisVector_cl& origin);
  // Placing while the engine camera looks along the rotation (a still from a fixed direction).
  void PlaceForView(const VisVector_cl& origin, const VisMatrix3x3_cl& cameraRotation);
  void UpdateEmitters();
  void Hide();

  bool IsBuilt() const { return mMain != nullptr; }
  Prototype* GetPrototype() const { return mPrototype; }
  PreviewMainEntity* GetMainEntity() const { return mMain.get(); }
  const PartMap& GetParts() const { return mParts; }
  int GetBurnState() const { return mBurnState; }
  bool IsShown() const { return mShown; }

 private:
  // Whether the ceiling part is left out while ceilings are hidden.
  bool SkipsPart(uint32_t key) const;

  Prototype* mPrototype = nullptr;
  std::unique_ptr<PreviewMainEntity> mMain;
  PartMap mParts;
  int mBurnState = 1;
  bool mShown = false;
};

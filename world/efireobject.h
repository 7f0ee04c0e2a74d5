#pragma once
// EFireObject: the unit of fire in the world, a sphere that burns: position,
// inner and outer radius, a fire material, temperature, heat input and the
// energy left to burn, two groups of particle emitters (small and large fire)
// and a soot mesh that darkens what it burned. It stands alone on the map,
// is a fire child of an object (whose burning follows its fire children) or
// the body fire of a person or vehicle (its host takes the heat).
// The heat model is in efireobject_simulation.cpp, the emitters and the soot
// in efireobject_effects.cpp, the blocks in efireobject_blocks.cpp and the
// editing operations in efireobject_editing.cpp.
#include <cstdint>
#include <vector>

#include "baselib/strings/blstring.h"
#include "engine/math/vismatrix3x3.h"
#include "world/eactor.h"
#include "world/fireemitter.h"
#include "world/firelight.h"

class EGenericObject;
class Material;
class RingMarker;
class VisMeshBufferObject_cl;
class VisMeshBuffer_cl;
class VTextureObject;

class EFireObject : public EActor {
 public:
  // The "FireObject" map block's version.
  static constexpr uint32_t kMapVersion = 260;
  // The most emitters of one group a map block, save state or fire may hold.
  static constexpr int32_t kMaxEmitters = 256;
  // The largest soot grid a fire takes (columns x rows).
  static constexpr int64_t kMaxSmutCells = 1 << 20;
  // The bytes of one soot cell: position at 0, normal at 16, u and v at 32.
  static constexpr int kSmutCellBytes = 40;
  // The bytes of one soot mesh vertex: position, normal, u, v, colour.
  static constexpr int kSmutVertexBytes = 36;
  static constexpr int kRingSegments = 10;
  // Heat a put-out fire is left with, and the cooling handed to a host.
  static constexpr float kPutOutTemperature = -3000.0f;
  static constexpr float kHostCooling = -5000.0f;
  // Temperature regained per second below 0.
  static constexpr float kRecoveryRate = 10.0f;

  // The states of an emitter group.
  enum GroupState : int32_t { kStopped = 0, kFading = 1, kRunning = 2 };

  // The defaults; in the editor with its ring.
  EFireObject();
  // Leaves the scene grid (a state twin never filed itself), lets the owner
  // forget it and destroys ring, soot mesh and effects.
  ~EFireObject() override;

  // ---- the actor's slots (efireobject_blocks.cpp)
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  bool WriteToMap(BLFile* file) override;
  // False (logged, fields as they were) for a newer or damaged block.
  bool ReadFromMap(BLFile* file) override;
  // Mode 0: 0 nothing, 1 a minor change, 2 a major one; other modes write.
  int WriteNetUpdate(MemoryArchive* stream, int mode) override;
  void ReadNetUpdate(MemoryArchive* stream) override;
  void FollowObjectPath() override {}
  // Filed in the scene: an active fire takes its place in the grid.
  void PostLoad() override;

  // ---- material
  // Editor undo record; the material of the name, else "Standard".
  void SetMaterial(const BLString& name);
  // The material again by the stored name (after the scene read its
  // materials anew); the editor records nothing.
  void RefreshMaterial();
  const Material* GetMaterial() const { return mMaterial; }
  const BLString& GetMaterialName() const { return mMaterialName; }

  // ---- placement and editing (efireobject_editing.cpp); each setter records
  // its undo command while the editor's fire dialog is shown.
  // Nothing while a game runs and the fire is inactive; the running and
  // fading effects move along.
  void SetPosition(const VisVector_cl& position, const VisMatrix3x3_cl& rotation);
  void SetInnerRadius(float radius);
  void SetOuterRadius(float radius);
  void Move(const VisVector_cl& offset);
  void MoveToFloor();
  void MoveCenterToFloor();
  void SetDefaultSize();
  // An undo step: the position (rotation kept; the effects follow), both
  // radii as given and the material by name; records nothing.
  void TakeEditState(const VisVector_cl& position, float inner, float outer, const BLString& material);
  // Box = position plus/minus the inner radius; refiled in the grid.
  void UpdateBounds();
  void UpdateRing();
  void SetRingVisible(bool visible);
  // The tool's drawing of the selected fire.
  void DrawSelected();
  const VisVector_cl& GetFirePosition() const { return mFirePosition; }
  const VisMatrix3x3_cl& GetFireRotation() const { return mFireRotation; }

  // ---- heat (efireobject_simulation.cpp)
  // One run of the fire: the replica's effects on a client, else Update.
  void Think(float dt);
  // One run over z4_firesteps / z4_tickspersecond seconds.
  void Think();
  static float RunSeconds();
  // The simulation step; in the editor the heat links are drawn.
  void Update(float dt);
  // A client's effects from the replicated state.
  void UpdateVisuals();
  // Heat in: amount x factor (negative: water or cooling); registers the
  // fire; a positive amount is ignored while it burns; a person host takes
  // the heat at once.
  void AddEnergy(float amount, float factor, EFireObject* source);
  // Ignites the fire if the mission lets it.
  void Burn();
  // Put out at -3000, whatever the mission says.
  void Extinguish();
  // Full energy again, not burning, effects stopped.
  void Restart();
  void Activate();
  bool IsBurnedOut() const { return mEnergy <= 0.0f; }
  // Active and burning.
  bool IsFireBurning() const { return mActive && mBurning; }
  // The point a unit aims its water at (mode 25: the nearest running flame);
  // the direction from the fire towards the unit when asked.
  VisVector_cl GetExtinguishPoint(EActor* unit, int mode, VisVector_cl* direction);
  // Whether this burning fire may heat the other by the houses, owners and
  // hosts both stand in.
  bool MayHeat(const EFireObject& other) const;

  // ---- emitters (efireobject_effects.cpp)
  // The new record's index in its group; -1 when the group is full (logged).
  int AddSmallEmitter(const BLString& effect, const VisVector_cl& offset, const VisVector_cl& angles);
  int AddLargeEmitter(const BLString& effect, const VisVector_cl& offset, const VisVector_cl& angles);
  // The record at the index goes with its effect; false for an index
  // outside the group.
  bool RemoveSmallEmitter(int index);
  bool RemoveLargeEmitter(int index);
  // The record of a group (0 small, 1 large) at the index, or null; its
  // offset, angles and effect name are the editor's to change.
  FireEmitter* GetEmitter(int group, int index);
  // The live effects of both groups where the records place them now.
  void PlaceEmitters();
  void StartSmall();
  void StartLarge();
  void FadeSmall();
  void FadeLarge();
  // The small group's instances go at once (state stopped).
  void StopEffects();
  void StopLarge();
  int GetParticleCount() const;
  void SetVisible(bool visible);
  // The groups by the temperature (every run of a burning fire).
  void UpdateEffects();
  // An inactive fire waits for its particles to die, then leaves the list.
  bool FinishEffects();
  const std::vector<FireEmitter>& GetSmallEmitters() const { return mSmallEmitters; }
  const std::vector<FireEmitter>& GetLargeEmitters() const { return mLargeEmitters; }
  int32_t GetSmallState() const { return mSmallState; }
  int32_t GetLargeState() const { return mLargeState; }

  // The fire's light for the frame (efireobject_effects.cpp): shown while the fire burns, by
  // its size and heat, flickering; night is 0 by day and 1 at night.
  void UpdateLight(float night, float seconds);
  const FireLight& GetFireLight() const { return mFireLight; }

  // ---- soot (efireobject_effects.cpp)
  // A copy of columns x rows cells of 40 bytes (null: none).
  void SetSmutGrid(const uint8_t* cells, int columns, int rows);
  void SetSmutTexture(const BLString& name);
  // The level clamped to 0..1 becomes the target; the mesh follows in steps
  // of at least 0.02.
  void SetSmutIntensity(float level);
  void BuildSmutMesh();
  void UpdateSmutAlpha();
  void SetSmutPosition(const VisVector_cl& position);
  void SetSmutRotation(const VisMatrix3x3_cl& rotation);
  bool HasSmutGrid() const { return mSmutColumns > 0 && mSmutRows > 0 && !mSmutGrid.empty(); }
  // The strip's cells (column + row x columns) in drawing order.
  static std::vector<int> SmutStripOrder(int columns, int rows);
  VisMeshBufferObject_cl* GetSmutObject() const { return mSmutObject; }
  VisMeshBuffer_cl* GetSmutBuffer() const { return mSmutBuffer; }

  // ---- data, in the order of the fire's record
  VisVector_cl mFirePosition;
  VisMatrix3x3_cl mFireRotation;
  float mInnerRadius = 50.0f;
  float mOuterRadius = 100.0f;
  BLString mMaterialName;
  bool mRingWanted = false;
  bool mRingShown = false;
  float mTemperature = 0.0f;
  float mHeatInput = 0.0f;
  float mEnergy = 1.0f;
  float mSmutIntensity = 0.0f;
  float mSmutTarget = 0.0f;
  VisVector_cl mSmutPosition;
  VisMatrix3x3_cl mSmutRotation{0, 0, 0, 0, 0, 0, 0, 0, 0};
  bool mInside = false;
  EGenericObject* mOwner = nullptr;  // not owned
  std::vector<FireEmitter> mSmallEmitters;
  std::vector<FireEmitter> mLargeEmitters;
  int32_t mSmallState = kStopped;
  int32_t mLargeState = kStopped;
  EGenericObject* mHost = nullptr;  // not owned; a person's or vehicle's body fire
  std::vector<uint8_t> mSmutGrid;
  int32_t mSmutColumns = 0;
  int32_t mSmutRows = 0;
  BLString mSmutTexture;
  bool mExploded = false;
  int32_t mFireChildId = -1;
  bool mActive = true;
  bool mRegistered = false;
  bool mFollowsOwner = false;
  bool mEffectsFinished = false;
  int32_t mStarter = -1;
  // The heat handed in by energy calls since the fire was made (water
  // negative).
  float mReceivedEnergy = 0.0f;

 private:
  friend class FireObjectEditCommand;

  void Register();
  void Unregister();
  // The mission's consent, as the Parts decide it: true without a game or
  // mission.
  bool MissionAllowsStart() const;
  bool MissionAllowsStop() const;
  void OwnerUpdateBurning();
  // Step 8.6 of a run: the fire's energy is spent.
  void OnEnergySpent();
  // Step 8.5: the neighbours within the outer radius.
  void Spread(float dt);
  void DrawHeatLinks();
  // The effects' placement: the owner's or the fire's position, plus the
  // rotation applied to the offset; rotation times the angles' matrix.
  VisVector_cl EmitterPosition(const FireEmitter& emitter) const;
  VisMatrix3x3_cl EmitterOrientation(const FireEmitter& emitter) const;
  int AddEmitter(std::vector<FireEmitter>& group, int32_t& state, const BLString& effect, const VisVector_cl& offset,
                 const VisVector_cl& angles);
  bool RemoveEmitter(std::vector<FireEmitter>& group, int32_t& state, int index);
  void StartGroup(std::vector<FireEmitter>& group, int32_t& state);
  void FadeGroup(std::vector<FireEmitter>& group, int32_t& state);
  void StopGroup(std::vector<FireEmitter>& group, int32_t& state);
  void MoveGroup(std::vector<FireEmitter>& group, int32_t state);
  static int GroupParticles(const std::vector<FireEmitter>& group);
  static void DestroyInstances(std::vector<FireEmitter>& group);
  // The soot vertices with the current alpha into the buffer; the visibility
  // box follows.
  void WriteSmutVertices();
  void UpdateSmutBox();
  void ReleaseSmutMesh();
  void ReleaseRing();
  void MakeRing();
  // The editor's undo record of the fire's position, radii and material.
  void RecordEdit(const char* label, bool always);

  const Material* mMaterial = nullptr;  // the scene's
  bool mMaterialMissingLogged = false;
  bool mSmutHidden = false;  // the owner is hidden
  RingMarker* mRing = nullptr;          // owned; editor only
  VisMeshBuffer_cl* mSmutBuffer = nullptr;      // one reference held
  VisMeshBufferObject_cl* mSmutObject = nullptr;  // one reference held
  VTextureObject* mSmutTextureObject = nullptr;   // one reference held
  FireLight mFireLight;
};

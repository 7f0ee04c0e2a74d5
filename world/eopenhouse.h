#pragma once
// EOpenHouse: the building that units and persons enter. Its model is split
// into walls, doors and a ceiling, so that the game hides the ceiling and the
// upper parts while the player's squad members are inside, opens, closes,
// locks and breaks doors (revolving doors turn with EDoorMotion, sliding
// doors play model animations), gives the points where the house is entered,
// and keeps count of the persons inside. The doors, services, blocks and the
// network update live in eopenhouse_*.cpp.
#include <cstdint>

#include "baselib/containers/array.h"
#include "baselib/containers/maptree.h"
#include "baselib/strings/blstring.h"
#include "world/childmodel.h"
#include "world/childmodelmap.h"
#include "world/edoormotion.h"
#include "world/egenericobject.h"

class EPerson;
class EPrototypeDoor;
class Object;
class PrototypeOpenHouse;
class VisAnimSequence_cl;

class EOpenHouse : public EGenericObject {
 public:
  static constexpr uint32_t kMapVersion = 257;
  // Door states.
  enum DoorState : int32_t { kDoorClosed = 1, kDoorOpen = 2, kDoorOpenForGood = 3, kDoorLocked = 4 };
  // Bounds of the tables a save state or a network update may hold.
  static constexpr uint32_t kMaxParts = 4096;
  static constexpr uint32_t kMaxPersons = 16384;

  // One door's state: its id (the prototype child's), the state, the door's
  // centre in its own frame and its motion.
  struct DoorRecord {
    int32_t id = 0;
    int32_t state = kDoorClosed;
    VisVector_cl centre;
    EDoorMotion motion;
    // The state the route finder's boxes of the house were built with (0:
    // not registered since); opening or closing a door moves no box.
    int32_t registeredState = 0;
  };

  EOpenHouse();
  explicit EOpenHouse(Prototype* prototype);
  ~EOpenHouse() override;

  // ---- the object's slots (eopenhouse_persistence.cpp, eopenhouse_services.cpp)
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  bool WriteToMap(BLFile* file) override;
  // The base block, then the version (up to 257; newer ones are refused with
  // "?Invalid open house version"); the house enters the scene and its
  // entrance doors follow OF_LOCKED.
  bool ReadFromMap(BLFile* file) override;
  void Hide() override;
  void Show() override;
  VisVector_cl GetTargetPoint(EActor* initiator, int kind, VisVector_cl* outDirection) override;
  int WriteNetUpdate(MemoryArchive* stream, int mode) override;
  void ReadNetUpdate(MemoryArchive* stream) override;
  void UpdateChildTransforms() override;
  void InitChildren() override;
  void RemoveEntity() override;
  void GetChildPosition(VisVector_cl& out, int childId) override;
  void ApplyLightingVariant(int variant, int32_t key) override;
  void SetEffect(const char* name, const char* parameters) override;
  bool Update() override;
  bool UpdateReplica() override;
  void EnablePhysics(bool noEvent) override;
  void DisablePhysics(bool noEvent) override;
  int GetChildByEntity(VisBaseEntity_cl* entity) override;
  bool Deactivate() override;
  virtual void SetCeilingCollision(bool on);
  virtual void SetDoorCollision(int doorId, bool on);

  // ---- doors (eopenhouse_doors.cpp)
  void OpenDoor(int doorId);
  void CloseDoor(int doorId);
  void PlayDoorAnim(int doorId, bool open, float duration);
  void BreakDoor(int doorId);
  bool IsDoor(int childId) const { return mDoorParts.Find(childId) != nullptr; }
  bool IsWall(int childId) const { return mWallParts.Find(childId) != nullptr; }
  bool IsEntranceDoor(int childId) const;
  bool IsDoorLocked(int doorId) const;
  bool IsDoorOpen(int doorId) const;
  bool IsDoorIdle(int doorId) const;
  bool IsLocked() const;
  int GetEntranceDoorID() const;
  bool HasGroundEntrance() const;
  int GetChildID(int groupId) const;
  VisVector_cl GetDoorPosition(int doorId, const VisVector_cl& offset) const;
  VisVector_cl GetDoorPosition(int doorId, bool front) const {
    return GetDoorPosition(doorId, VisVector_cl(front ? 60.0f : -60.0f, 0.0f, 0.0f));
  }
  void GetEntrancePosition(VisVector_cl& out, bool front) const;
  // The entrance door's rotation turned with the house (the house's own
  // rotation without an entrance door).
  VisMatrix3x3_cl GetEntranceRotation() const;
  // Every door's motion steps, in door id order.
  void UpdateDoors();
  // After a save load or a new model variant: the opened display again and
  // every open door in its open pose at the next update.
  void RestoreDoorStates();
  const DoorRecord* GetDoorRecord(int doorId) const;
  DoorRecord* GetDoorRecord(int doorId);
  // Sets a door's state without moving it (the network reader, tests).
  void SetDoorState(int doorId, int state);
  const maptree<int32_t, DoorRecord>& GetDoorRecords() const { return mDoorStates; }
  // The state a registration with the route finder builds the door's boxes
  // from: while a loaded house registers, the saved registration's, else the
  // current one.
  int GetRouterDoorState(const DoorRecord& record) const;
  // The house is registered: each door keeps the state its boxes came from.
  void NoteRouterRegistered();
  // The loaded house's registration is over, made or not.
  void EndLoadedRegistration() { mRegisterSavedDoors = false; }

  // ---- the open and closed display
  bool ShouldBeOpen(int player) const;
  bool IsOpen() const;
  void Open(bool openEntrance);
  void Close(bool closeEntrance);
  void UpdateOpenCloseState();
  void ShowCeiling(bool forcedOpen, bool entrance, bool closeNow);
  void SetUpperPartsVisible(bool visible);
  bool IsOpened() const { return mOpened; }

  // ---- persons inside
  int AddSquadPerson(EPerson* person);
  int AddNonSquadPerson(EPerson* person);
  void RemoveSquadPerson(EPerson* person);
  void RemoveNonSquadPerson(EPerson* person);
  bool HasSquadPersonsInside() const { return mSquadPersons.GetCount() > 0; }
  bool HasNonSquadPersonsInside() const { return mNonSquadPersons.GetCount() > 0; }
  const growarray<EPerson*>& GetSquadPersons() const { return mSquadPersons; }
  const growarray<EPerson*>& GetNonSquadPersons() const { return mNonSquadPersons; }
  void RemoveAllPersons();
  // Every non-squad person inside leaves by the jump pad towards the target.
  void EvacuateByJumppad(EGenericObject* target);

  // ---- parts, jump pad, lights, debug drawing (eopenhouse_services.cpp)
  void ReleaseParts();
  bool HasJumppadTarget() const;
  VisVector_cl GetJumppadTarget() const;
  VisMatrix3x3_cl GetJumppadTargetRotation() const;
  void SetHouseLight(int mode);
  int GetHouseLightMode() const { return mHouseLightMode; }
  void DrawDoorAxes() const;
  // The parts' entities and the shown house light's, for the mouse picking.
  void CollectPartEntities(growarray<VisBaseEntity_cl*>& out) const;
  const ChildModelMap& GetWallParts() const { return mWallParts; }
  const ChildModelMap& GetDoorParts() const { return mDoorParts; }
  const ChildModel& GetCeiling() const { return mCeiling; }

  bool mCeilingForcedOpen = false;
  bool mLadderInstalled = false;
  bool mLadderBasketAtHouse = false;
  int32_t mJumppadState = 0;
  int32_t mJumppadId = 0;
  bool mDoorStatesChanged = false;

 private:
  struct DoorAnimation {
    BLString name;
    VisAnimSequence_cl* sequence = nullptr;
  };
  const PrototypeOpenHouse* HousePrototype() const;
  const EPrototypeDoor* FindPrototypeDoor(int doorId) const;
  const EPrototypeDoor* EntranceDoor() const;
  // The door and its group's members (nonzero "GroupId"), in list order.
  void AffectedDoors(const EPrototypeDoor* door, growarray<const EPrototypeDoor*>& out) const;
  void BuildDoorStates();
  void PlacePart(ChildModel& record, const PrototypeChild* entry);
  void EnsurePartCollision(ChildModel& record);
  void ReleasePart(ChildModel& record);
  void ShowParts(bool visible);
  void SetPartsCollision(bool on);
  // The lighting treatment of the parts after the base's.
  void TreatParts(int kind, int32_t key);
  VisVector_cl DoorFramePoint(const EPrototypeDoor& door, const VisVector_cl& local) const;

  ChildModelMap mWallParts;
  ChildModelMap mDoorParts;
  ChildModel mCeiling{-1, false};
  bool mOpened = false;
  bool mLastUpperPartsVisible = false;
  bool mRegisterSavedDoors = false;
  maptree<int32_t, DoorRecord> mDoorStates;
  maptree<int32_t, DoorAnimation> mOpenAnimations;
  maptree<int32_t, DoorAnimation> mCloseAnimations;
  maptree<int32_t, DoorAnimation> mClosedAnimations;
  growarray<EPerson*> mSquadPersons;
  growarray<EPerson*> mNonSquadPersons;
  int32_t mHouseLightMode = 0;
  Object* mHouseLights[2] = {nullptr, nullptr};  // owned
};

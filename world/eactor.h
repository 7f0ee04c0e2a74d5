#pragma once
// The base of every placeable thing of the world: name, one actor-type bit,
// id, bounding box, flags and user data, with the actor part of every map
// block, save state and network update, and the per-actor state the scene
// and the multiplayer game keep (grid cells, state twin, update class,
// staleness, player proximity).
#include <cstdint>

#include "baselib/streams/serializable.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/visboundingbox.h"

class Archive;
class BLFile;
class MemoryArchive;
class SceneGrid;

// The actor-type bits, as the scripts see them; decals use a bit of their own.
enum ActorType : int32_t {
  ACTOR_FLOOR = 1,
  ACTOR_OBJECT = 2,
  ACTOR_HOUSE = 4,
  ACTOR_VEHICLE = 8,
  ACTOR_PERSON = 16,
  ACTOR_LIQUID = 32,
  ACTOR_VIRTUAL = 64,
  ACTOR_FIREOBJECT = 128,
  ACTOR_PATH = 256,
  ACTOR_FORCEFIELD = 512,
  ACTOR_FORCEVOLUME = 1024,
  ACTOR_TRIGGER = 2048,
  ACTOR_STREET = 4096,
  ACTOR_OPEN_HOUSE = 8192,
  ACTOR_SPAWNPOINT = 16384,
  ACTOR_DETAILPOLYGON = 32768,
  ACTOR_WAITINGPOINT = 65536,
  ACTOR_AMBIENTPOLYGON = 131072,
  ACTOR_BRIDGEINSTALLPOINT = 262144,
  ACTOR_STOPPINGPOINT = 524288,
  ACTOR_DECAL = 1048576,
};

// True for the types that carry a model: objects, houses, vehicles, persons
// and open houses.
bool IsModelActorType(int type);

class EActor : public Serializable {
 public:
  static constexpr uint32_t kMapVersion = 259;

  explicit EActor(int type);
  ~EActor() override;
  EActor(const EActor&) = delete;
  EActor& operator=(const EActor&) = delete;

  // Save state: type, id, name, grid cells, query stamp, box, flags; user
  // data and staleness from stream version 260 on. A state naming a kind the
  // actor cannot take fails with nothing changed.
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  // After creation or a map load; nothing here.
  virtual void PostLoad() {}
  virtual float GetBoundingRadius();
  virtual float GetBoundingRadiusXY();
  // The box centre.
  virtual VisVector_cl GetPosition();
  // The actor part of the map block (raw little-endian, no tags). False for
  // a null file or a failed write.
  virtual bool WriteToMap(BLFile* file);
  // False for a null file, a newer version, a block cut short or damaged or
  // naming a kind the actor cannot take (logged); the fields then keep their
  // values.
  virtual bool ReadFromMap(BLFile* file);
  virtual void Hide() {
    mHidden = true;
    NoteDisplayChange();
  }
  virtual void Show() {
    mHidden = false;
    NoteDisplayChange();
  }
  // A count of the changes the editor's display follows (an actor filed or unfiled, shown or
  // hidden, renamed; an object's physics frozen or woken, its animation halted or continued; a
  // prototype's lights): the editor's frame redoes its walks over the scene only after one.
  static void NoteDisplayChange() { ++sDisplayChanges; }
  static uint32_t GetDisplayChanges() { return sDisplayChanges; }
  // The point an initiator goes to: the position moved towards the initiator
  // by both XY radii; the extra output is left alone here.
  virtual VisVector_cl GetTargetPoint(EActor* initiator, int kind, VisVector_cl* extra);
  virtual void DrawBoundingBox(int r, int g, int b);
  virtual void SetBurning(bool burning) { mBurning = burning; }
  virtual void UpdateBurning() {}
  virtual void ClearNetChanges() { mNameChanged = false; }
  // Mode 0 answers the change state (0 none, 1 may wait, 2 urgent) without
  // writing; mode 1 writes the record and answers 1 when it held a change.
  virtual int WriteNetUpdate(MemoryArchive* stream, int mode);
  virtual void ReadNetUpdate(MemoryArchive* stream);
  virtual void FollowObjectPath() {}

  // Whether a block or state read into the actor may set its kind to the one it names: its own
  // kind, or another its class holds too (ActorClassHoldsKind) while the scene has not filed the
  // actor by its kind yet. A refused kind fails the read and leaves the actor as it was.
  bool TakesKind(int32_t kind) const;

  void SetName(const BLWString& name);
  // The name as 8-bit text (refreshed on every call).
  const BLString& GetName();
  const BLWString& GetWideName() const { return mName; }

  void ResetBox();
  void ExtendBox(float x, float y, float z);
  void ExtendBox(const VisVector_cl& point) { ExtendBox(point.x, point.y, point.z); }
  void ExtendBox(const VisBoundingBox_cl& box);
  float GetBoundingRadiusDistXYToObject(EActor* other);
  float GetDistanceXYToPoint(float x, float y);
  float GetDistanceXYToPoint(const VisVector_cl& point) { return GetDistanceXYToPoint(point.x, point.y); }

  // The network update class by the actor's type and, for plain objects,
  // by what the object carries.
  void ClassifyForUpdate();
  // Classes 0, 1 and 3: the actor is not in the scene's list of active actors.
  bool IsNetDormant() const;
  void RequestNetUpdates();
  void RequestNetUpdate();
  void EndNetUpdates();
  void OnNetUpdateSent();
  // Sets bit player when the box lies inside the area in x and y.
  void UpdatePlayerProximity(int player, const VisBoundingBox_cl& area);

  BLWString mName;
  BLString mNarrowName;
  bool mNameChanged = false;
  int32_t mType;
  int32_t mID = -1;
  int32_t mGridCells[4] = {-1, -1, -1, -1};
  int32_t mQueryStamp = -1;  // no grid query has used -1
  // Set for the actors the grid counts per block of cells (civilians), so
  // that a search for them alone passes over the blocks holding none. The
  // grid notes where it counted the actor (not saved).
  bool mGridCounted = false;
  const SceneGrid* mCountingGrid = nullptr;
  int32_t mCountedGeneration = 0;
  int16_t mCountedBlocks[4] = {-1, -1, -1, -1};
  VisBoundingBox_cl mBox;
  bool mBoxEmpty = true;
  bool mHidden = false;
  bool mEntityRemoved = false;
  bool mBurning = false;
  int32_t mUserData = 0;
  EActor* mStateTwin = nullptr;  // owned by the scene
  bool mIsTwin = false;
  int32_t mNetUpdateClass = 6;
  int32_t mNetStaleness = 0;
  uint32_t mPlayerProximity = 0;

 private:
  static inline uint32_t sDisplayChanges = 0;
};

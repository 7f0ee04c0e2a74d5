#pragma once
// WaitingPoint: a place where persons gather and wait (passers-by, gazers,
// passengers at a bus stop or taxi station, persons on a seat, gangsters,
// landing stages), a sphere of a radius with a larger catchment radius, a
// facing direction, a kind, the waiting's parameters and the persons that
// wait there in the order they came. Its box is the cube of half size
// max(radius, catchment radius) around the position, by which the scene grid
// files it.
#include <cstdint>

#include "baselib/containers/array.h"
#include "world/eactor.h"
#include "world/renderholders.h"
#include "world/undocommand.h"

class EGenericObject;
class VisMeshBufferObject_cl;
class VisMeshBuffer_cl;

class WaitingPoint : public EActor {
 public:
  static constexpr uint32_t kMapVersion = 260;
  // The most waiting persons a save state may list.
  static constexpr uint32_t kMaxPersons = 4096;
  enum Kind : int32_t {
    kCivilWait = 0,
    kGazerLocation = 1,
    kTaxiStation = 2,
    kBusStop = 3,
    kGazerTarget = 4,
    kGangsterStop = 5,
    kTfmbLandingStage = 6,
    kFmbLandingStage = 7,
    kSeating = 8,
    kObjectGazers = 9,
  };

  WaitingPoint();
  // The position, radius and catchment radius both the radius; rebuilt.
  WaitingPoint(const VisVector_cl& position, float radius);
  // Releases the civilians of kinds 1 to 4, the list and the meshes; the
  // editor's history drops the commands of the point.
  ~WaitingPoint() override;

  bool SerializeTo(Archive& archive) override;
  // A cut or damaged state leaves the point as it was (logged).
  bool SerializeFrom(Archive& archive) override;
  bool WriteToMap(BLFile* file) override;
  // Every version up to 260; newer ones are refused with "?Invalid waiting
  // point version" (and the version numbers).
  bool ReadFromMap(BLFile* file) override;

  // Undoable setters (each records its command first while the editor runs).
  void SetPosition(const VisVector_cl& position);
  void SetRadius(float radius);
  // The box waits for the next rebuild.
  void SetCatchmentRadius(float radius);
  void SetDirection(const VisVector_cl& direction);
  void Move(const VisVector_cl& offset);
  void MoveToFloor();
  void MoveCenterToFloor();
  // Values outside 0 .. 1 are ignored.
  void SetProbability(float probability);
  void SetActive(bool active);
  bool IsActive() const { return mActive; }
  void SetVisible(bool visible);
  bool IsVisible() const { return mVisible; }

  // The persons waiting here.
  void AddPerson(EGenericObject* person);
  bool RemovePerson(EGenericObject* person);
  // The first listed person still in the scene, taken off the list; null for
  // none.
  EGenericObject* PopFirst();
  int GetPersonCount() const { return mPersons.GetCount(); }
  int32_t GetPersonId(int index) const { return mPersons[index]; }

  // The sphere mesh in the editor; the box and the grid filing.
  void Rebuild();
  // Kind 8 on a map load: the first plain object within the box whose
  // prototype file name ends in "_seat" and a four-character extension.
  void BindSeat();
  void ShowCatchmentRing(bool show, bool onWater);
  bool IsRingShown() const { return mRingShown; }
  // Copies the fields the editor edits and the persons (not the variation,
  // the visibility, the owner or the ring); rebuilds when asked.
  void CopyFrom(const WaitingPoint& other, bool rebuild);
  void DrawEditor(bool ctrlHeld) const;

  // The seat of a kind-8 point or the object of a kind-9 one (by id, null
  // when it went).
  EGenericObject* GetOwner() const;
  void SetOwner(EGenericObject* owner);

  const VisVector_cl& GetPointPosition() const { return mPosition; }
  float GetRadius() const { return mRadius; }
  float GetCatchmentRadius() const { return mCatchmentRadius; }
  const VisVector_cl& GetDirection() const { return mDirection; }
  float GetProbability() const { return mProbability; }
  VisMeshBufferObject_cl* GetSphereObject() const { return mSphereObject; }
  VisMeshBufferObject_cl* GetRingObject() const { return mRingObject; }
  int GetRingQuadCount() const { return mRingQuads; }

  int32_t mKind = kCivilWait;
  float mDuration = 5.0f;
  float mDurationVariation = 3.0f;

 private:
  friend class WaitingPointEditCommand;
  void Record(const char* change);
  // Clears the list, unbinding the civilians of the kinds that send their
  // persons away.
  void ReleasePersons(bool civiliansToo);

  VisVector_cl mDirection{1.0f, 0.0f, 0.0f};
  VisVector_cl mPosition;
  float mRadius = 100.0f;
  float mCatchmentRadius = 100.0f;
  bool mVisible = true;
  bool mActive = true;
  growarray<int32_t> mPersons;
  float mProbability = 1.0f;
  int32_t mOwnerId = -1;
  RefPtr<VisMeshBuffer_cl> mSphereBuffer;
  RefPtr<VisMeshBufferObject_cl> mSphereObject;
  RefPtr<VisMeshBuffer_cl> mRingBuffer;
  RefPtr<VisMeshBufferObject_cl> mRingObject;
  int mRingQuads = 0;
  bool mRingShown = false;
  bool mRingOnWater = false;
  // A state copy held by an undo command: not filed, releases no one.
  bool mCommandCopy = false;
};

// The undo record of an edit of a waiting point: a full copy of its state
// before the edit, swapped with the live point on undo and redo.
class WaitingPointEditCommand : public UndoCommand {
 public:
  WaitingPointEditCommand(WaitingPoint* point, const char* change);
  ~WaitingPointEditCommand() override;
  bool Undo() override;
  bool Redo() override { return Undo(); }
  int GetSize() const override { return 252; }

 private:
  WaitingPoint* mPoint;  // not owned
  WaitingPoint* mCopy;   // owned
};

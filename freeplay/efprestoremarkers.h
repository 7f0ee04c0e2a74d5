#pragma once
// The destruction markers that rebuild what was lost: a chopped tree planted
// again (kind 0), a moved, stolen or destroyed object or parked vehicle put
// back (kind 5), and a crashed car with its trapped person returned to the
// accident pool (kind 6). Each keeps what it needs to make the object anew:
// its prototype, its rotation and the collision boxes it stood in.
#include <memory>
#include <vector>

#include "baselib/strings/blwstring.h"
#include "engine/math/vismatrix3x3.h"
#include "freeplay/efpdestructionmarker.h"

class ECollisionBox;

// The collision boxes of an object at the marker's making; saved with it.
class MarkerShapes {
 public:
  // The largest number of boxes one marker keeps or reads.
  static constexpr int32_t kMaxBoxes = 64;

  MarkerShapes();
  ~MarkerShapes();
  MarkerShapes(const MarkerShapes&) = delete;
  MarkerShapes& operator=(const MarkerShapes&) = delete;

  void Take(EGenericObject& object);
  bool Write(Archive& archive) const;
  // False (the boxes as they were) on a damaged or cut block.
  bool Read(ArchiveBlockReader& in, Archive& archive);
  // One of the boxes meets an obstacle of the route finder.
  bool Collides() const;
  int GetCount() const { return static_cast<int>(mBoxes.size()); }

 private:
  std::vector<std::unique_ptr<ECollisionBox>> mBoxes;
};

// Kind 0: a chopped tree, planted again from its prototype.
class EFPTreeMarker : public EFPDestructionMarker {
 public:
  explicit EFPTreeMarker(EGenericObject* tree = nullptr);
  int TryRestore() override;
  void Execute() override;
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in, int version) override;
  const BLWString& GetPrototypeName() const { return mPrototype; }
  int GetBoxCount() const { return mShapes.GetCount(); }

 private:
  BLWString mPrototype;
  VisMatrix3x3_cl mRotation;
  float mRadius = 0.0f;
  MarkerShapes mShapes;
};

// Kind 5: an object or parked vehicle moved away, put back where it stood (made anew when gone).
class EFPRestorePositionMarker : public EFPDestructionMarker {
 public:
  explicit EFPRestorePositionMarker(EGenericObject* object = nullptr);
  int CheckBlocked() override;
  int TryRestore() override;
  void Execute() override;
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in, int version) override;
  // A stolen vehicle's marker names no object, so that no later hook finds it.
  void ForgetObject() { mObjectId = -1; }

 private:
  BLWString mPrototype;
  VisMatrix3x3_cl mRotation;
  int32_t mActorType = 0;
  float mRadius = 0.0f;
  int32_t mBurnStatus = 0;
  MarkerShapes mShapes;
};

// Kind 6: a crashed car with its trapped person (only read back from save games).
class EFPAccidentCarMarker : public EFPDestructionMarker {
 public:
  EFPAccidentCarMarker();
  int CheckBlocked() override;
  int TryRestore() override;
  void Execute() override;
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in, int version) override;

 private:
  BLWString mCarPrototype;
  BLWString mCarName;
  BLWString mPersonPrototype;
  BLWString mPersonName;
  int32_t mCarPlacement = 0;
  int32_t mPersonPlacement = 0;
  float mCarHeight = 0.0f;
  float mPersonHeight = 0.0f;
  VisVector_cl mPersonPosition;
  VisMatrix3x3_cl mCarRotation;
  VisMatrix3x3_cl mPersonRotation;
  int32_t mCarFlags = 0;
  MarkerShapes mShapes;
  float mCarRadius = 0.0f;
  int32_t mPostponements = 0;
  bool mNoWaterPool = false;
};

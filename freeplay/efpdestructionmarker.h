#pragma once
// EFPDestructionMarker: one change an incident or a unit made to the town (a
// body, a wreck, a burnt object, a thing to clear away) that free play undoes
// once enough game time has passed and the place is out of view and free.
// The kind (0 to 7) is its type id in the save game.
#include <cstdint>

#include "baselib/streams/serializable.h"
#include "baselib/strings/blstring.h"
#include "engine/math/visvector.h"

class Archive;
class ArchiveBlockReader;
class EGenericObject;
struct FreeplayCleanupParameters;

// What the square of a restore attempt holds.
struct MarkerArea {
  bool playerUnit = false;
  bool personOrVehicle = false;
  bool injuredPerson = false;
  bool trappedVehicle = false;
  bool burning = false;
};

// The square of the radius around the point at its height.
MarkerArea ScanMarkerArea(const VisVector_cl& at, float radius);
bool IsCarriedOrHidden(const EGenericObject& object);
// The free play's cleanup parameters (their defaults without free play).
const FreeplayCleanupParameters& MarkerCleanup();

enum FreeplayMarkerKind : int32_t {
  MARKER_TREE = 0,
  MARKER_KILLED_PERSON = 1,
  MARKER_DELETE_OBJECT = 2,
  MARKER_WRECK = 3,
  MARKER_UNBURN = 4,
  MARKER_RESTORE_POSITION = 5,
  MARKER_ACCIDENT_CAR = 6,
  MARKER_HIDE_OBJECT = 7,
  MARKER_KIND_COUNT = 8
};

class EFPDestructionMarker : public Serializable {
 public:
  // Results of CheckBlocked, TryRestore and Update.
  static constexpr int kGoOn = 0;
  static constexpr int kWait = 1;
  static constexpr int kPostpone = 2;

  // The object's id and position; the times are the free play's game time now.
  EFPDestructionMarker(int kind, EGenericObject* object);
  ~EFPDestructionMarker() override = default;

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  // The same through a reader of the block's name (BlockName) that a list of markers shares.
  bool ReadBlock(ArchiveBlockReader& in);
  static const BLString& BlockName();
  virtual bool WriteKindBlock(Archive&) { return true; }
  virtual bool ReadKindBlock(ArchiveBlockReader&, int /*version*/) { return true; }

  // The view rule, then the kind's own checks.
  virtual int CheckBlocked();
  virtual int TryRestore() { return kGoOn; }
  virtual void Execute() {}
  virtual bool IsPending() { return false; }

  // The cleanup "wait" "min" time has passed since the creation.
  bool IsDue() const;
  int Update();
  void Restart();
  // In a player's view: on the local screen (enlarged by a fifth on each side).
  bool IsInView() const;

  int GetKind() const { return mKind; }
  int GetObjectId() const { return mObjectId; }
  float GetCreated() const { return mCreated; }
  const VisVector_cl& GetPosition() const { return mPosition; }

  // An empty marker of the kind for the save-game loader; null for a kind this game cannot make.
  static EFPDestructionMarker* Create(int kind);

 protected:
  // The game time of the free play, in seconds.
  static float Now();
  EGenericObject* GetObject() const;

  float mCreated = 0.0f;
  VisVector_cl mPosition;
  int mObjectId = -1;
  float mLastUnseen = 0.0f;
  float mLastAttempt = 0.0f;
  int mKind;
};

// A killed person: removed after three postponements (an animal at once).
class EFPKilledPersonMarker : public EFPDestructionMarker {
 public:
  explicit EFPKilledPersonMarker(EGenericObject* person = nullptr);
  int CheckBlocked() override;
  int TryRestore() override;
  void Execute() override;
  bool IsPending() override { return true; }
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in, int version) override;
  int GetPostponementsLeft() const { return mPostponements; }

 private:
  int mPostponements = 3;
};

// A tree log, a stretcher or the pieces of an accident: cleared away.
class EFPDeleteObjectMarker : public EFPDestructionMarker {
 public:
  explicit EFPDeleteObjectMarker(EGenericObject* object = nullptr) : EFPDestructionMarker(MARKER_DELETE_OBJECT, object) {}
  int CheckBlocked() override;
  int TryRestore() override;
  void Execute() override;
  bool IsPending() override { return true; }
};

// A wreck: removed with its passengers and trapped person.
class EFPWreckMarker : public EFPDestructionMarker {
 public:
  explicit EFPWreckMarker(EGenericObject* vehicle = nullptr, bool ignoreTrapped = false)
      : EFPDestructionMarker(MARKER_WRECK, vehicle), mIgnoreTrapped(ignoreTrapped) {}
  int CheckBlocked() override;
  int TryRestore() override;
  void Execute() override;
  bool IsPending() override { return true; }
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in, int version) override;

 private:
  bool mIgnoreTrapped = false;
};

// A fully burnt object: its unburnt state comes back.
class EFPUnburnMarker : public EFPDestructionMarker {
 public:
  explicit EFPUnburnMarker(EGenericObject* object = nullptr) : EFPDestructionMarker(MARKER_UNBURN, object) {}
  int CheckBlocked() override;
  int TryRestore() override;
  void Execute() override;
};

// An object to hide again (only read back from save games).
class EFPHideObjectMarker : public EFPDestructionMarker {
 public:
  explicit EFPHideObjectMarker(EGenericObject* object = nullptr) : EFPDestructionMarker(MARKER_HIDE_OBJECT, object) {}
  int CheckBlocked() override;
  int TryRestore() override;
  void Execute() override;
};

#pragma once
// EFPObserver: the base of the free-play observers, which follow one thing of
// a running incident each step and hear the mission hooks that concern it.
// The kind (0 to 27) is its type id in the save game.
#include <cstdint>

#include "baselib/streams/serializable.h"

class Archive;
class ArchiveBlockReader;
class EActor;
class EGenericObject;
class EPath;
class VisVector_cl;
struct MissionActionInfo;

enum FreeplayObserverKind : int32_t {
  OBSERVER_PICKPOCKET = 0,
  OBSERVER_SUICIDE_DROWNING = 1,
  OBSERVER_CONTAMINATION = 2,
  OBSERVER_TRAFFIC_LIGHT = 3,
  OBSERVER_TRAIN = 4,
  OBSERVER_BOMB = 5,
  OBSERVER_ROWDY = 6,
  OBSERVER_HOSTAGE_TAKING = 7,
  OBSERVER_EARTHQUAKE = 8,
  OBSERVER_ARSONIST = 9,
  OBSERVER_RABID_DOG = 10,
  OBSERVER_DEMONSTRATION = 11,
  OBSERVER_RIOT_MOB = 12,
  OBSERVER_PUNCH_FEST = 13,
  OBSERVER_BANK_ROBBERY = 14,
  OBSERVER_SUICIDE_TRACK = 15,
  OBSERVER_SUICIDE_WINDOW = 16,
  OBSERVER_MURDERER = 17,
  OBSERVER_BOMBER = 18,
  OBSERVER_RUNNING_AMOK = 19,
  OBSERVER_HAIL = 20,
  OBSERVER_HYDRANT = 21,
  OBSERVER_SABOTEUR = 22,
  OBSERVER_ELECTRIC_SHOCK = 23,
  OBSERVER_SNIPER = 24,
  OBSERVER_MISSING_PERSON = 25,
  OBSERVER_HOMICIDE = 26,
  OBSERVER_RADIOACTIVE_CLOUD = 27,
  OBSERVER_KIND_COUNT = 28
};

class EFPObserver : public Serializable {
 public:
  EFPObserver(int kind, int observedId) : mKind(kind), mObservedId(observedId) {}
  ~EFPObserver() override = default;

  // Kind and observed id, then the kind's own block.
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  virtual bool WriteKindBlock(Archive&) { return true; }
  virtual bool ReadKindBlock(ArchiveBlockReader&) { return true; }

  // 0 keep me, 1 I am done.
  virtual int Update() { return 0; }
  virtual int OnPostAction(const char* /*action*/, const MissionActionInfo& /*info*/) { return 0; }
  virtual int OnPreAction(const char* /*action*/, const MissionActionInfo& /*info*/) { return 0; }
  virtual int OnAbortAction(const char* /*action*/, const MissionActionInfo& /*info*/) { return 0; }
  virtual int OnPathFinished(EPath* /*path*/, EGenericObject* /*object*/) { return 0; }
  virtual int OnCheckMoveCollision(EGenericObject* /*object*/, EActor* /*other*/) { return 0; }
  virtual void OnCollision(EGenericObject* /*object*/, EGenericObject* /*other*/) {}
  // False vetoes the hit's default effect.
  virtual bool OnHit(EGenericObject* /*shooter*/, EGenericObject* /*hit*/, const VisVector_cl* /*position*/) {
    return true;
  }
  virtual void OnTrigger(const char* /*trigger*/, EActor* /*actor*/) {}

  int GetKind() const { return mKind; }
  int GetObservedId() const { return mObservedId; }
  // The observed world object, or null.
  EGenericObject* GetObserved() const;
  // The house id of a hostage taking, for the negotiation relay; -1 for others.
  virtual int GetHouseId() const { return -1; }

  // An empty observer of the kind for the save-game loader; null for a kind this game cannot make.
  static EFPObserver* Create(int kind);
  // A maker in place of the kind's own (null: the kind's own, when it has one).
  using Maker = EFPObserver* (*)();
  static void SetMaker(int kind, Maker maker);

 protected:
  int mKind;
  int mObservedId;
};

#pragma once
// The procedures the incident events and their observers share: the walking
// random choice, free persons, fleeing along the nearest escape path, turning
// a person gangster or civilian, the grace timer and removing a body, and the
// list of persons a run made or hurt.
#include <cstdint>
#include <vector>

#include "baselib/strings/blwstring.h"

class Archive;
class ArchiveBlockReader;
class EFPEvent;
class EPath;
class EPerson;
class VisVector_cl;

// One pass over candidates: the n-th acceptable one replaces the kept one
// with probability 1/n (a draw of the game generator per candidate).
class FPWalkingChoice {
 public:
  // True when this candidate is to be kept.
  bool Offer();
  int GetSeen() const { return mSeen; }

 private:
  int mSeen = 0;
};

// Exists, in no vehicle, carried by nobody, not arrested, in state normal and not hidden.
bool FPIsFreePerson(const EPerson* person);
// Free and with a non-empty action list.
bool FPIsFreeAndBusy(const EPerson* person);
// A passer-by an event may turn into an offender or a victim: state normal, civilian, a
// civilian prototype, in no house or vehicle, carried by nobody, not arrested, inside the
// event's area (no zones).
bool FPIsFreePasserBy(const EFPEvent& event, EPerson& person);

// Names against texts, ignoring the case of ASCII letters, without copying the name.
bool FPNameIs(const BLWString& name, const char* text);
bool FPNameBegins(const BLWString& name, const char* prefix);

// The scene's path whose name begins with the prefix nearest to the point; null without one
// (quietly).
EPath* FPFindNearestPathQuiet(const char* prefix, const VisVector_cl& point);
// The person follows the nearest path of the prefix (forward) and flees; false without a path.
bool FPFleeAlongNearestPath(EPerson& person, const char* prefix);
// Role gangster with the behaviour; role civilian with behaviour 0.
void FPMakeGangster(EPerson& person, int behaviour);
void FPMakeCivilian(EPerson& person);
// Unless it holds a pistol or a rifle, the person draws a pistol (NEWLIST).
void FPArmPerson(EPerson& person);

// The grace timer of a run: set to 0.9 x the cleanup wait when negative; true only while it
// reads exactly 0.
bool FPRunGraceTimer(EFPEvent& event);
// In no vehicle, carried by nobody, not hidden, not under treatment.
bool FPIsBodyLyingFree(const EPerson& person);
// The person deletes itself (NEWLIST).
void FPRemoveBody(EPerson& person);

// The persons of one run, by id in the order they joined: saved with the event's block.
class FPRunRoster {
 public:
  static constexpr uint32_t kMaxSaved = 4096;

  void Add(int personId);
  bool Contains(int personId) const;
  void Clear() { mIds.clear(); }
  const std::vector<int32_t>& Ids() const { return mIds; }
  void AppendTo(std::vector<int>& out) const;
  bool Write(Archive& archive) const;
  bool Read(ArchiveBlockReader& in);

 private:
  std::vector<int32_t> mIds;
};

#pragma once
// The crimes with a passer-by as the offender: a pickpocket, a bomber who
// plants one of the map's "bomb" objects, a hostage taker who storms a
// "hostages" building and a bank robber in a "bank". The places are kept by
// id and looked up each time; one that vanished is skipped.
#include <vector>

#include "freeplay/efpincidentevent.h"

class EGenericObject;
class EOpenHouse;
class EPerson;

class EFPPickpocketing : public EFPIncidentEvent {
 public:
  EFPPickpocketing();
  void Reset() override;
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  void Finish(bool success) override;
  EPerson* FindVictim(EPerson& thief);
  int GetThief() const { return mThief; }

  float mMaxDistance = 50.0f;
  float mArmed = 0.1f;  // a share of 1

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;

 private:
  int mThief = -1;
};

class EFPBomber : public EFPIncidentEvent {
 public:
  EFPBomber();
  // The bombs anew from the scene; one no observer watches is hidden.
  void Reset() override;
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  void Finish(bool success) override;
  EPerson* FindBomber(EGenericObject& bomb);
  int GetBomber() const { return mBomber; }
  const std::vector<int>& GetBombs() const { return mBombs; }
  // The time drawn for the bomb: MinBombTime up to MaxBombTime.
  float DrawBombTime() const;

  float mMaxDistance = 50.0f;
  float mMinBombTime = 300.0f;
  float mMaxBombTime = 900.0f;
  float mArmed = 0.1f;

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;

 private:
  std::vector<int> mBombs;
  int mBomber = -1;
};

// The two events that send an offender into a prepared building.
class EFPHouseCrimeEvent : public EFPIncidentEvent {
 public:
  EFPHouseCrimeEvent(const char16_t* className, const char16_t* textId, const char* scoreKey, int timeZoneFactor,
                     const char16_t* houseName);
  // The buildings of the name anew; their "house_person" stand-ins hidden.
  void Reset() override;
  const std::vector<int>& GetBuildings() const { return mBuildings; }
  int GetOffender() const { return mOffender; }

  float mMaxDistance = 50.0f;

 protected:
  // A building of the list near the offender for which the test holds, chosen at random.
  EOpenHouse* FindNear(EPerson& offender, bool needsHostages);

  std::vector<int> mBuildings;
  int mOffender = -1;

 private:
  const char16_t* mHouseName;
};

class EFPHostageTaking : public EFPHouseCrimeEvent {
 public:
  EFPHostageTaking();
  void Reset() override;
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  void Finish(bool success) override;
  EOpenHouse* FindBuilding(EPerson& offender) { return FindNear(offender, true); }

  float mTimeFlightCar = 300.0f;

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;
};

class EFPBankRobbery : public EFPHouseCrimeEvent {
 public:
  EFPBankRobbery();
  void Reset() override;
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  EOpenHouse* FindBank(EPerson& offender) { return FindNear(offender, false); }

  float mTimeInBank = 15.0f;

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;
};

// The four classes by name; null for another.
EFPEvent* CreateCrimeEvent(const char16_t* className);
// The persons inside the building, squad and others, in their lists' order.
std::vector<EPerson*> FPPersonsInside(const EOpenHouse& house);

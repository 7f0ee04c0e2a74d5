#pragma once
// The events that turn a person of the map into an attacker: a passer-by
// runs amok, turns murderer, beats others up or sets houses alight, or a dog
// turns rabid. Each start makes the observer that drives the offender.
#include "freeplay/efpincidentevent.h"

class EGenericObject;
class EPerson;

class EFPRunningAmok : public EFPIncidentEvent {
 public:
  EFPRunningAmok();
  void Reset() override;
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  int GetPerson() const { return mPerson; }

  float mReactionRange = 20.0f;
  float mShootRange = 18.0f;
  float mSpread = 30.0f;
  float mShootPower = 190.0f;
  float mShotDuration = 1.0f;
  float mSightAngle = 120.0f;
  float mResistanceShot = 0.5f;

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;

 private:
  int mPerson = -1;
};

class EFPBecomingMurderer : public EFPIncidentEvent {
 public:
  EFPBecomingMurderer();
  void Reset() override;
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  void Finish(bool success) override;
  int GetMurderer() const { return mMurderer; }

  float mMaxDistanceToVictim = 50.0f;  // metres

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;

 private:
  int mMurderer = -1;
};

class EFPRowdy : public EFPIncidentEvent {
 public:
  EFPRowdy();
  void Reset() override;
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  void Finish(bool success) override;
  // A civilian victim within reach of the rowdy, chosen at random; null for none.
  EPerson* FindVictim(EPerson& rowdy);
  // The rowdy goes for the victim; a previous victim still standing runs away.
  void BeginFight(EPerson& rowdy, EPerson& victim);
  int GetRowdy() const { return mRowdy; }
  int GetVictim() const { return mVictim; }
  void SetVictim(int id) { mVictim = id; }

  float mMaxDistance = 50.0f;
  float mResistance = 3.0f;

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;

 private:
  int mRowdy = -1;
  int mVictim = -1;
};

class EFPRabidDog : public EFPIncidentEvent {
 public:
  EFPRabidDog();
  void Reset() override;
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  void Finish(bool success) override;
  EPerson* FindVictim(EPerson& dog);
  void BeginAttack(EPerson& dog, EPerson& victim);
  int GetDog() const { return mDog; }
  int GetVictim() const { return mVictim; }

  float mMaxDistance = 50.0f;
  float mResistance = 100.0f;

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;

 private:
  int mDog = -1;
  int mVictim = -1;
};

class EFPArsonist : public EFPIncidentEvent {
 public:
  EFPArsonist();
  void Reset() override;
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  // A house or open house near the arsonist that does not burn yet and has fire children; null for none.
  EGenericObject* FindTarget(EPerson& arsonist);
  int GetArsonist() const { return mArsonist; }

  float mMaxDistance = 50.0f;
  float mTimeToNextArson = 45.0f;

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;

 private:
  int mArsonist = -1;
};

// The five classes by name; null for another.
EFPEvent* CreateViolentEvent(const char16_t* className);

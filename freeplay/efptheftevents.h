#pragma once
// The thefts: a shoplifter who robs a customer and runs off along an escape
// path, a car thief who steals a parked car and drives off along a getaway
// path, and an amok driver who takes over a car of the traffic.
#include "freeplay/efpincidentevent.h"

class EOpenHouse;
class EVehicle;

class EFPEventShopLifting : public EFPIncidentEvent {
 public:
  EFPEventShopLifting();
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  int GetThief() const { return mThief; }
  // The thief draws a weapon for the draw r in [0, 1): the armed chance is in percent.
  bool IsArmedDraw(float r) const { return mArmedChance * 0.01f > r; }

  float mArmedChance = 0.5f;
  float mVictimWaitTime = 5.0f;
  float mVictimMoveDistance = 4.0f;  // metres
  float mVictimWaveTime = 120.0f;

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;

 private:
  void SendCustomer(EPerson& customer, EOpenHouse& shop);
  int32_t mThief = -1;
};

class EFPEventCarTheft : public EFPIncidentEvent {
 public:
  EFPEventCarTheft();
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  // The first car near the person that may be stolen, or null.
  EVehicle* FindCarNear(EPerson& person) const;
  int GetThief() const { return mThief; }
  bool IsCaught() const { return mCaught; }

  float mSearchRadius = 50.0f;

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;

 private:
  int32_t mThief = -1;
  bool mCaught = false;
  // A map without any person of a gangster prototype is told once, until one turns up.
  bool mToldNoThieves = false;
};

class EFPAmokDrive : public EFPIncidentEvent {
 public:
  static constexpr const char16_t* kDriverPrototype = u"mod:Prototypes/Persons/Civil/streetracer03.z4p";

  EFPAmokDrive();
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  int GetVehicle() const { return mVehicle; }
  int GetDriver() const { return mDriver; }
  bool IsCaught() const { return mCaught; }

  float mPathDistanceLimit = 1000.0f;

 protected:
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;

 private:
  void EndRun(bool success);
  int32_t mVehicle = -1;
  int32_t mDriver = -1;
  bool mCaught = false;
};

// The three classes by name; null for another.
EFPEvent* CreateTheftEvent(const char16_t* className);

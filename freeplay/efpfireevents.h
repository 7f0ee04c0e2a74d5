#pragma once
// The fire events: a building or object catches fire somewhere in the event
// area (random fire), near a careless passer-by (cigarette), a prepared
// object explodes, or the forest burns. A run remembers the fire objects it
// set on fire; its fire watch ends it once none of them burns: with success
// when one survived damaged, with failure when all burned out or none was touched.
#include <vector>

#include "freeplay/fpeventcatalogue.h"

class EFireObject;
class EGenericObject;

class EFPFireEvent : public EFPListedEvent {
 public:
  using EFPListedEvent::EFPListedEvent;
  void Reset() override;
  void Update() override;
  bool WriteClassBlock(Archive& archive) override;
  bool ReadClassBlock(ArchiveBlockReader& in, int version) override;
  void Finish(bool success) override;

  // The fire objects of the run that still burn, and whether its outcome is good.
  int CountBurningFires() const;
  bool IsFireOutcomeGood() const;
  const std::vector<int>& GetIgnitedFires() const { return mIgnited; }
  const std::vector<int>* GetOwnFires() const override { return &mIgnited; }

  // A fire target: with fire children, not burning, not burnt out, in the event area.
  bool IsFreeObject(EGenericObject& object, bool zoneTest) const;

 protected:
  // Burns the child and counts it to the run (the run id is taken when missing).
  void Ignite(EFireObject& fire);
  // The child made new (intact, cold) and set on fire.
  void Revive(EFireObject& fire);
  // A drawn cause: the variant's texts become the event's; false when the
  // class name with it is in the start history.
  bool ChooseCause(const char16_t* const* textIds, const char16_t* const* supervisorTexts, int count);
  // A fire child drawn at random that is active and outside, or null.
  static EFireObject* DrawOutsideChild(EGenericObject& object);

 private:
  std::vector<int> mIgnited;
};

class EFPRandomFire : public EFPFireEvent {
 public:
  EFPRandomFire(const char16_t* className, const char* scoreKey, bool houses);
  int Start(VisVector_cl& position, bool overLimit) override;

 private:
  bool mHouses;
};

class EFPEventCigarette : public EFPFireEvent {
 public:
  EFPEventCigarette(const char16_t* className, const char* scoreKey, bool houses);
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  float GetMaxDropDistance() const { return mMaxDropDistance; }

 private:
  bool mHouses;
  float mMaxDropDistance = 2500.0f;
};

class EFPBombExplosion : public EFPFireEvent {
 public:
  EFPBombExplosion();
  void Reset() override;
  bool MayBeFirst() override { return false; }
  int Start(VisVector_cl& position, bool overLimit) override;
  const std::vector<int>& GetCandidates() const { return mCandidates; }

 private:
  std::vector<int> mCandidates;
};

class EFPForestFire : public EFPFireEvent {
 public:
  EFPForestFire();
  void Reset() override;
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;

 private:
  std::vector<int> mCandidates;
  std::vector<const void*> mMaterials;
  float mBurnRange = 10.0f;
};

// A lightning strike somewhere in the event area: it sets what it hits on fire, or injures a
// person and then follows that person instead of the fires.
class EFPEventFlashStrike : public EFPFireEvent {
 public:
  EFPEventFlashStrike();
  void Reset() override;
  float GetFrequency() override;
  bool MayRunOverRatingLimit() override { return true; }
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;
  bool WriteClassBlock(Archive& archive) override;
  bool ReadClassBlock(ArchiveBlockReader& in, int version) override;
  void CollectOwnActors(std::vector<int>& persons, std::vector<int>& vehicles) const override;
  int GetHitPerson() const { return mHitPerson; }
  float GetDamageRadius() const { return mDamageRadius; }

 private:
  // One strike at the point: true when it set fire to something or injured a person.
  bool StrikeAt(float x, float y);
  void ShowLightning(float x, float y, bool hit);

  float mDamageRadius = 5.0f;
  int mSearchRounds = 10;
  int mHitPerson = -1;
};

// The fire classes of the catalogue; null for another class name.
EFPEvent* CreateFireEvent(const char16_t* className);

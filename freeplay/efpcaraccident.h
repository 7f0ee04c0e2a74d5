#pragma once
// EFPEventCarAccident: a crashed civil car with its trapped driver, made from
// one of the map's hidden accident sets ("ccar<tag>" with its "ccard<tag>" and
// "ccars<tag>" attachments). The hidden pieces stay as templates; the run puts
// copies into the world. EFPCarAccidentNoWater pools only the templates that
// stand on dry ground; the mass pile-up variant is never created by free play.
#include <vector>

#include "freeplay/efpincidentevent.h"

class EGenericObject;
class EVehicle;

class EFPEventCarAccident : public EFPIncidentEvent {
 public:
  static constexpr uint32_t kMaxTemplates = 1 << 16;

  EFPEventCarAccident();
  void Reset() override;
  bool MayRunOverRatingLimit() override { return false; }
  bool LoadParameters(const XmlElement& element, bool defaults) override;
  int Start(VisVector_cl& position, bool overLimit) override;
  void Update() override;

  // Rebuilds the pool from the scene and hides every template and attachment.
  void CollectTemplates(bool waterTest);
  // Picks a free template out of view and puts the accident into the world.
  EVehicle* ChooseTemplate(int runId);
  // A shown copy of the piece (vehicle, person or plain object), or null.
  EGenericObject* CloneTemplate(EGenericObject* piece);
  // Something movable stands where the template would stand.
  bool IsPlaceBlocked(EGenericObject* piece);
  // A template car rebuilt by the accident-car marker goes back to the end of the pool.
  void AddTemplate(int vehicleId);

  // "ccar..." but neither "ccard..." nor "ccars...", with a trapped person.
  static bool IsTemplateCar(EGenericObject* actor);
  // "ccard..." or "ccars..."; tag is the text after those five letters.
  static bool IsAttachment(const EGenericObject* actor, BLWString* tag);

  const std::vector<int>& GetPool() const { return mPool; }
  int GetAccidentCar() const { return mAccidentCar; }
  int GetTemplate() const { return mTemplate; }
  bool HasWaterTest() const { return mWaterTest; }

  float mSafetyRadius = 600.0f;
  float mLifeDrain = 2.0f;

 protected:
  EFPEventCarAccident(const char16_t* className, const char16_t* textId, const char* scoreKey);
  int IncidentBlockVersion() const override;
  bool WriteIncidentBlock(Archive& archive) override;
  bool ReadIncidentBlock(ArchiveBlockReader& in, int version) override;
  void ClearRun();

  int32_t mAccidentCar = -1;
  int32_t mTemplate = -1;
  bool mWaterTest = false;
  std::vector<int> mPool;  // template car ids, in the order they were added
  // The accident car rode on a carrier (the rescue's tow) at the last step; not saved: the
  // step after a load sees the car again.
  bool mCarCarried = false;

 private:
  // A person or vehicle (not hidden, not the piece) in the square of the radius around the point.
  bool IsSquareTaken(const EGenericObject* piece, const VisVector_cl& at) const;
  bool IsPlaceClear(EGenericObject* piece);
  void TagTrappedPerson(EGenericObject* copy);
  void CopyAttachments(const BLWString& tag);
  void Conclude(bool success);
};

class EFPCarAccidentNoWater : public EFPEventCarAccident {
 public:
  EFPCarAccidentNoWater();
  void Reset() override;
};

// The pile-up of the same behaviour; only tests make it.
class EFPEventMassCarambolage : public EFPEventCarAccident {
 public:
  EFPEventMassCarambolage();
};

EFPEvent* CreateCarAccidentEvent(const char16_t* className);

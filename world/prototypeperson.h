#pragma once
// PrototypePerson: the prototype of persons: voice, gender, role, squad and
// animal behaviour, resistances and fire material.
#include "baselib/strings/blwstring.h"
#include "world/prototype.h"

class PrototypePerson : public Prototype {
 public:
  enum Gender : int32_t { GENDER_MALE = 0, GENDER_FEMALE = 1, GENDER_CHILD = 2, GENDER_ANIMAL = 3 };

  PrototypePerson(const BLWString& folder, const BLWString& fileName);
  PrototypePerson(const BLWString& folder, const BLWString& name, const BLWString& fileName);
  PrototypePerson(const PrototypePerson& other);
  ~PrototypePerson() override;

  // The base's copy, then the person's fields.
  using Prototype::CopyFrom;
  void CopyFrom(const PrototypePerson& other);
  void WriteXML(XmlElement* root) override;
  void ReadXML(XmlElement* root) override;
  void WriteBinaryXML(BinaryXMLNode* root) override;
  void ReadBinaryXML(BinaryXMLNode* root) override;

  int32_t mVoice = -1;
  int32_t mGender = GENDER_MALE;
  int32_t mRole = 0;
  int32_t mSquadType = 0;
  float mResistance[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  BLString mMaterial;
  int32_t mAnimalRole = 0;

 private:
  void CopyPersonFields(const PrototypePerson& other);
  void ReadPerson(const PrototypeNode& root);
  void WritePerson(const PrototypeNode& root) const;
};

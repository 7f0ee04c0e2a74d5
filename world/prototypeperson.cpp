/*
 * Reads, writes and copies the person's part of a prototype, after the base class has handled its
 * own. Text and binary files share one reader and one writer, because PrototypeNode wraps either
 * kind of element. Reading does more than fill fields: the gender decides which physics file the
 * person refers to, and the body template is built from that file if none exists yet.
 */
#include "world/prototypeperson.h"

#include <memory>

#include "baselib/strings/blwstring.h"
#include "baselib/xml/xmlelement.h"
#include "physics/phprototypeobject.h"
#include "physics/physicsobject.h"
#include "world/escene.h"

namespace {

// The person's body (its ragdoll) from the physics file the reference names.
PHPrototypeObject* PersonBodyFromFile(const BLString& file) {
  XmlElement root("Prototype");
  auto* reference = new XmlElement("PhysicsObject");
  reference->SetAttribute("FileRef", file.Text());
  root.LinkEndChild(reference);
  // The unique_ptr frees the half-read body when ReadXml fails and null is returned; on success
  // release hands the object to the caller.
  auto body = std::make_unique<PHPrototypeObject>();
  return body->ReadXml(&root) ? body.release() : nullptr;
}

}  // namespace

PrototypePerson::PrototypePerson(const BLWString& folder, const BLWString& fileName)
    : Prototype(kPersons, folder, fileName, false), mMaterial("Person") {
  // Called here and not left to the base constructor, where virtual calls would not yet reach this
  // class's overrides.
  Load(fileName);
}

PrototypePerson::PrototypePerson(const BLWString& folder, const BLWString& name, const BLWString& fileName)
    : Prototype(kPersons, folder, name, fileName), mMaterial("Person") {}

PrototypePerson::PrototypePerson(const PrototypePerson& other) : Prototype(other), mMaterial("Person") {
  CopyPersonFields(other);
}

PrototypePerson::~PrototypePerson() = default;

void PrototypePerson::CopyFrom(const PrototypePerson& other) {
  Prototype::CopyFrom(other);
  CopyPersonFields(other);
}

void PrototypePerson::CopyPersonFields(const PrototypePerson& other) {
  mVoice = other.mVoice;
  mGender = other.mGender;
  mRole = other.mRole;
  mSquadType = other.mSquadType;
  for (int i = 0; i < 8; ++i) mResistance[i] = other.mResistance[i];
  mMaterial = other.mMaterial;
  mAnimalRole = other.mAnimalRole;
}

void PrototypePerson::WriteXML(XmlElement* root) {
  Prototype::WriteXML(root);
  WritePerson(PrototypeNode(root));
}

void PrototypePerson::ReadXML(XmlElement* root) {
  Prototype::ReadXML(root);
  ReadPerson(PrototypeNode(root));
}

void PrototypePerson::WriteBinaryXML(BinaryXMLNode* root) {
  Prototype::WriteBinaryXML(root);
  WritePerson(PrototypeNode(root));
}

void PrototypePerson::ReadBinaryXML(BinaryXMLNode* root) {
  Prototype::ReadBinaryXML(root);
  ReadPerson(PrototypeNode(root));
}

void PrototypePerson::ReadPerson(const PrototypeNode& root) {
  if (!root.IsValid()) return;
  int value = 0;
  mVoice = root.GetInt("Voice", &value) ? value : -1;
  // A missing gender counts as 0, male, and so gets the adult physics file. An animal, 3, matches
  // neither branch below and keeps the reference mPhysics already holds.
  mGender = root.GetInt("Gender", &value) ? value : 0;
  if (mPhysics == nullptr) mPhysics = new PhysicsObject();
  if (mGender == GENDER_MALE || mGender == GENDER_FEMALE)
    mPhysics->mFileRef = "mod:Prototypes/Persons/PersonPhysics.z4p";
  else if (mGender == GENDER_CHILD)
    mPhysics->mFileRef = "mod:Prototypes/Persons/PersonChildPhysics.z4p";
  if (mPhysicsTemplate == nullptr && !mPhysics->mFileRef.IsEmpty())
    mPhysicsTemplate = PersonBodyFromFile(mPhysics->mFileRef);
  mRole = root.GetInt("Role", &value) ? value : 0;
  mSquadType = root.GetInt("SquadType", &value) ? value : 0;
  const PrototypeNode resistance = root.FirstChild("Resistance");
  for (PrototypeNode e = resistance.FirstChild("Type"); e.IsValid(); e = e.NextSibling("Type")) {
    int index = -1;
    // Only 0 to 7 fit mResistance, so an entry with index 8 or with none is skipped. A type the
    // file leaves out keeps its value, 0 in a new person.
    if (!e.GetInt("index", &index) || index < 0 || index > 7) continue;
    e.GetFloat("value", &mResistance[index]);
  }
  mMaterial = "";
  root.GetNarrow("Material", &mMaterial);
  // A name the scene does not know becomes Person; with no scene the name stays unchecked.
  if (gScene != nullptr && gScene->GetMaterial(mMaterial) == nullptr) mMaterial = "Person";
  mAnimalRole = root.GetInt("AnimalRole", &value) ? value : 0;
}

void PrototypePerson::WritePerson(const PrototypeNode& root) const {
  if (!root.IsValid()) return;
  root.SetInt("Voice", mVoice);
  root.SetInt("Gender", mGender);
  root.SetInt("Role", mRole);
  root.SetInt("SquadType", mSquadType);
  const PrototypeNode resistance = root.AddChild("Resistance");
  for (int i = 0; i < 8; ++i) {
    const PrototypeNode e = resistance.AddChild("Type");
    e.SetInt("index", i);
    // The text form holds whole numbers: the cast drops the fraction, so 12.75 is written as 12,
    // while the binary form keeps the float.
    if (e.IsBinary())
      e.SetFloat("value", mResistance[i], "");
    else
      e.SetInt("value", static_cast<int>(mResistance[i]));
  }
  root.SetText("Material", mMaterial.Text());
  root.SetInt("AnimalRole", mAnimalRole);
}

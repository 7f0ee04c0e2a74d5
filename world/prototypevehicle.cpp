/*
 * Keeps what a vehicle adds to a prototype: three owned lists of child entries, and plain fields.
 * Small helpers do the list work once for wheels, doors and superstructures, handling the entries
 * through PrototypeChild and its virtual calls. Reading, writing and copying let the base go first
 * and then handle the vehicle's part, with one reader and one writer for text and binary. The
 * lists hold raw pointers, so taking an entry out here goes together with deleting it.
 */
#include "world/prototypevehicle.h"

#include "baselib/strings/blwstring.h"
#include "gfx/particlemanager.h"
#include "world/eprototypedoor.h"
#include "world/escene.h"
#include "world/prototypevehiclewheel.h"
#include "world/vehiclesuperstructure.h"

// Survivors are gathered in a second array, so no index shifts while entries are deleted; the
// assignment then drops the pointers to the deleted ones.
void RemoveUnresolvedEntries(growarray<PrototypeChild*>& entries) {
  growarray<PrototypeChild*> kept;
  for (int i = 0; i < entries.GetCount(); ++i) {
    if (entries[i]->Resolve())
      kept.Add(entries[i]);
    else
      delete entries[i];
  }
  entries = kept;
}

void DeleteEntries(growarray<PrototypeChild*>& entries) {
  for (int i = 0; i < entries.GetCount(); ++i) delete entries[i];
  entries = growarray<PrototypeChild*>();
}

namespace {

PrototypeChild* FindIn(const growarray<PrototypeChild*>& entries, int id) {
  for (int i = 0; i < entries.GetCount(); ++i)
    if (entries[i]->mId == id) return entries[i];
  return nullptr;
}

// Compares addresses, not ids, and deletes the entry itself, so the caller's pointer is dead
// afterwards. For a pointer that is not in the list nothing is deleted.
void RemoveFrom(growarray<PrototypeChild*>& entries, PrototypeChild* entry) {
  for (int i = 0; i < entries.GetCount(); ++i) {
    if (entries[i] != entry) continue;
    delete entry;
    entries.RemoveAt(i);
    return;
  }
}

// Appends, so the target must be emptied first to become an equal list. Clone keeps the derived
// type, such as a wheel with its steering flag, and gives each vehicle entries of its own.
void CopyEntries(growarray<PrototypeChild*>& to, const growarray<PrototypeChild*>& from) {
  for (int i = 0; i < from.GetCount(); ++i) to.Add(from[i]->Clone());
}

// Appends to what the list already holds; a node from which no entry can be made is passed over.
void ReadEntries(const PrototypeNode& root, const char* listName, growarray<PrototypeChild*>& entries) {
  const PrototypeNode list = root.FirstChild(listName);
  for (PrototypeNode e = list.FirstChild("Child"); e.IsValid(); e = e.NextSibling("Child"))
    if (PrototypeChild* child = CreateChildFromNode(e)) entries.Add(child);
}

void WriteEntries(const PrototypeNode& root, const char* listName, const growarray<PrototypeChild*>& entries) {
  if (entries.GetCount() == 0) return;
  const PrototypeNode list = root.AddChild(listName);
  for (int i = 0; i < entries.GetCount(); ++i) entries[i]->Write(list);
}

}  // namespace

PrototypeVehicle::PrototypeVehicle(const BLWString& folder, const BLWString& fileName)
    : Prototype(kVehicles, folder, fileName, false), mWreck(u""), mMaterial("Car"), mDriver(u"") {
  // Set before Load, so a value that Load assigns would win.
  mReflection = true;
  Load(fileName);
}

PrototypeVehicle::PrototypeVehicle(const BLWString& folder, const BLWString& name, const BLWString& fileName)
    : Prototype(kVehicles, folder, name, fileName), mWreck(u""), mMaterial("Car"), mDriver(u"") {
  mReflection = true;
}

PrototypeVehicle::PrototypeVehicle(const PrototypeVehicle& other)
    : Prototype(other), mWreck(u""), mMaterial("Car"), mDriver(u"") {
  // The lists are still empty here, so the DeleteParts inside has nothing to free.
  CopyVehicleFields(other);
}

PrototypeVehicle::~PrototypeVehicle() { DeleteParts(); }

void PrototypeVehicle::DeleteParts() {
  DeleteEntries(mWheels);
  DeleteEntries(mDoors);
  DeleteEntries(mSuperstructures);
}

void PrototypeVehicle::CopyFrom(const PrototypeVehicle& other) {
  // CopyVehicleFields deletes this vehicle's entries before it clones the other's; copying onto
  // itself would leave nothing to clone.
  if (&other == this) return;
  Prototype::CopyFrom(other);
  CopyVehicleFields(other);
}

void PrototypeVehicle::CopyVehicleFields(const PrototypeVehicle& other) {
  DeleteParts();
  CopyEntries(mWheels, other.mWheels);
  CopyEntries(mDoors, other.mDoors);
  CopyEntries(mSuperstructures, other.mSuperstructures);
  mTaskType = other.mTaskType;
  mSound = other.mSound;
  mGender = other.mGender;
  mWreck = other.mWreck;
  mResistanceShot = other.mResistanceShot;
  mMaterial = other.mMaterial;
  mDriver = other.mDriver;
  // A copy that is saved keeps the places and the smoke duration too.
  mNumPassengers = other.mNumPassengers;
  mNumTransports = other.mNumTransports;
  mSmokeLevelDuration = other.mSmokeLevelDuration;
}

PrototypeChild* PrototypeVehicle::FindChild(int id) const {
  if (PrototypeChild* child = Prototype::FindChild(id)) return child;
  if (PrototypeChild* child = FindIn(mDoors, id)) return child;
  if (PrototypeChild* child = FindIn(mWheels, id)) return child;
  return FindIn(mSuperstructures, id);
}

void PrototypeVehicle::RemoveUnresolvedChildren() {
  RemoveUnresolvedEntries(mWheels);
  RemoveUnresolvedEntries(mDoors);
  RemoveUnresolvedEntries(mSuperstructures);
  Prototype::RemoveUnresolvedChildren();
}

bool PrototypeVehicle::CollectChildPrototypes(growarray<BLWString>& names) {
  for (const growarray<PrototypeChild*>* entries : {&mWheels, &mDoors}) {
    for (int i = 0; i < entries->GetCount(); ++i)
      if (Prototype* p = (*entries)[i]->mPrototype) names.Add(p->mFileName);
  }
  // Superstructures pass on their own children's names as well, wheels and doors just their file
  // name. The test against this keeps a vehicle that lists itself as a superstructure from calling
  // itself without end.
  for (int i = 0; i < mSuperstructures.GetCount(); ++i) {
    if (Prototype* p = mSuperstructures[i]->mPrototype) {
      names.Add(p->mFileName);
      if (p != this) p->CollectChildPrototypes(names);
    }
  }
  return Prototype::CollectChildPrototypes(names);
}

void PrototypeVehicle::WriteXML(XmlElement* root) {
  Prototype::WriteXML(root);
  WriteVehicle(PrototypeNode(root));
}

void PrototypeVehicle::ReadXML(XmlElement* root) {
  Prototype::ReadXML(root);
  ReadVehicle(PrototypeNode(root));
}

void PrototypeVehicle::WriteBinaryXML(BinaryXMLNode* root) {
  Prototype::WriteBinaryXML(root);
  WriteVehicle(PrototypeNode(root));
}

void PrototypeVehicle::ReadBinaryXML(BinaryXMLNode* root) {
  Prototype::ReadBinaryXML(root);
  ReadVehicle(PrototypeNode(root));
}

void PrototypeVehicle::ReadVehicle(const PrototypeNode& root) {
  if (!root.IsValid()) return;
  int value = 0;
  mSound = root.GetInt("Sound", &value) ? value : -1;
  mGender = root.GetInt("Gender", &value) ? value : 0;
  mTaskType = root.GetInt("TaskType", &value) ? value : 0;
  ReadEntries(root, "Wheels", mWheels);
  ReadEntries(root, "Doors", mDoors);
  ReadEntries(root, "Superstructures", mSuperstructures);
  const PrototypeNode explosion = root.FirstChild("Explosion");
  if (explosion.IsValid()) explosion.GetText("Wreck", &mWreck);
  // The explosion effect is loaded while the prototype is read; an empty name means
  // carexplosion01.
  const BLWString effect = GetExplosionName();
  if (ParticleManager* particles = ParticleManager::GetInstance())
    particles->LoadParticleEffect(effect.IsEmpty() ? "carexplosion01" : effect.ToNarrow().Text());
  mMaterial = "";
  root.GetNarrow("Material", &mMaterial);
  // A name unknown to the scene falls back to Car; without a scene it is kept as read, which may
  // be empty.
  if (gScene != nullptr && gScene->GetMaterial(mMaterial) == nullptr) mMaterial = "Car";
  root.GetText("Driver", &mDriver);
  mResistanceShot = 0.0f;
  root.GetFloat("ResistanceShot", &mResistanceShot);
  mNumPassengers = root.GetInt("NumPassengers", &value) ? value : 0;
  mNumTransports = root.GetInt("NumTransports", &value) ? value : 0;
  mSmokeLevelDuration = 1.0f;
  root.GetFloat("SmokeLevelDuration", &mSmokeLevelDuration);
  // A value of 1 counts as not set: a missing duration, or a stored 1.00, becomes 1.5, while 2.00
  // stays 2.00.
  if (mSmokeLevelDuration == 1.0f) mSmokeLevelDuration = 1.5f;
}

void PrototypeVehicle::WriteVehicle(const PrototypeNode& root) const {
  if (!root.IsValid()) return;
  root.SetInt("Sound", mSound);
  root.SetInt("Gender", mGender);
  root.SetInt("TaskType", mTaskType);
  WriteEntries(root, "Wheels", mWheels);
  WriteEntries(root, "Doors", mDoors);
  WriteEntries(root, "Superstructures", mSuperstructures);
  // Without a wreck nothing is written for it, and the reader then leaves mWreck as it is, empty
  // in a new vehicle.
  if (!mWreck.IsEmpty()) ExplosionElement(root).SetText("Wreck", mWreck);
  root.SetText("Material", mMaterial.Text());
  root.SetText("Driver", mDriver);
  root.SetFloat("ResistanceShot", mResistanceShot, "%.2f");
  root.SetInt("NumPassengers", mNumPassengers);
  root.SetInt("NumTransports", mNumTransports);
  root.SetFloat("SmokeLevelDuration", mSmokeLevelDuration, "%.2f");
}

// The vehicle owns the returned wheel; the pointer holds until the entry is removed or the lists
// are copied over or deleted.
PrototypeVehicleWheel* PrototypeVehicle::AddWheel(Prototype* prototype) {
  PrototypeVehicleWheel* wheel = new PrototypeVehicleWheel(prototype);
  mWheels.Add(wheel);
  return wheel;
}

void PrototypeVehicle::RemoveWheel(PrototypeChild* entry) { RemoveFrom(mWheels, entry); }

EPrototypeDoor* PrototypeVehicle::AddDoor(Prototype* prototype) {
  EPrototypeDoor* door = new EPrototypeDoor(prototype);
  mDoors.Add(door);
  return door;
}

void PrototypeVehicle::RemoveDoor(PrototypeChild* entry) { RemoveFrom(mDoors, entry); }

VehicleSuperstructure* PrototypeVehicle::AddSuperstructure(Prototype* prototype) {
  VehicleSuperstructure* part = new VehicleSuperstructure(prototype);
  mSuperstructures.Add(part);
  return part;
}

void PrototypeVehicle::RemoveSuperstructure(PrototypeChild* entry) { RemoveFrom(mSuperstructures, entry); }

// Stores the file name and no pointer, so the vehicle does not depend on how long the person
// prototype lives; null clears the driver.
void PrototypeVehicle::SetDriver(Prototype* person) { mDriver = person != nullptr ? person->mFileName : BLWString(u""); }

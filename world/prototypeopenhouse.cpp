/*
 * Extends Prototype with a ceiling, walls, doors and a jump pad target, and keeps them through
 * copying, lookup, reading and writing. The house owns these entries and deletes them, but not the
 * prototypes they point to. The overrides combine Prototype's own step with the house's; when
 * reading and writing, Prototype goes first, and both file forms then meet in ReadHouse and
 * WriteHouse.
 */
#include "world/prototypeopenhouse.h"

#include "baselib/strings/blwstring.h"
#include "world/eprototypedoor.h"
#include "world/prototypechild.h"
#include "world/prototypevehicle.h"

PrototypeOpenHouse::PrototypeOpenHouse(const BLWString& folder, const BLWString& fileName)
    : Prototype(kOpenHouses, folder, fileName, false) {
  // Loading waits for the body because Prototype is complete by then: virtual calls made from here
  // reach this class, which they would not from Prototype's constructor.
  Load(fileName);
}

PrototypeOpenHouse::PrototypeOpenHouse(const BLWString& folder, const BLWString& name, const BLWString& fileName)
    : Prototype(kOpenHouses, folder, name, fileName) {}

// CopyHouseFields deletes the current parts first, so mCeiling must already be null when this body
// runs.
PrototypeOpenHouse::PrototypeOpenHouse(const PrototypeOpenHouse& other) : Prototype(other) { CopyHouseFields(other); }

PrototypeOpenHouse::~PrototypeOpenHouse() { DeleteParts(); }

void PrototypeOpenHouse::DeleteParts() {
  delete mCeiling;
  mCeiling = nullptr;
  DeleteEntries(mWalls);
  DeleteEntries(mDoors);
}

void PrototypeOpenHouse::CopyFrom(const PrototypeOpenHouse& other) {
  // Without this test a self-copy would delete the parts before copying them.
  if (&other == this) return;
  Prototype::CopyFrom(other);
  CopyHouseFields(other);
}

// Copied entries keep their ids and point to the same prototypes as the originals. The ceiling and
// walls always become plain PrototypeChild objects, whatever class the source entry has.
void PrototypeOpenHouse::CopyHouseFields(const PrototypeOpenHouse& other) {
  DeleteParts();
  if (other.mCeiling != nullptr) mCeiling = new PrototypeChild(static_cast<const PrototypeChild&>(*other.mCeiling));
  for (int i = 0; i < other.mWalls.GetCount(); ++i)
    mWalls.Add(new PrototypeChild(static_cast<const PrototypeChild&>(*other.mWalls[i])));
  // Clone keeps the door's class, which the dynamic_cast in FindDoor and GetEntranceDoor depends
  // on.
  for (int i = 0; i < other.mDoors.GetCount(); ++i) mDoors.Add(other.mDoors[i]->Clone());
  mJumppadUsed = other.mJumppadUsed;
  mJumppadPosition = other.mJumppadPosition;
  mJumppadRotation = other.mJumppadRotation;
}

// The first match wins, in the order Prototype's children, ceiling, doors, walls.
PrototypeChild* PrototypeOpenHouse::FindChild(int id) const {
  if (PrototypeChild* child = Prototype::FindChild(id)) return child;
  if (mCeiling != nullptr && mCeiling->mId == id) return mCeiling;
  for (const growarray<PrototypeChild*>* entries : {&mDoors, &mWalls})
    for (int i = 0; i < entries->GetCount(); ++i)
      if ((*entries)[i]->mId == id) return (*entries)[i];
  return nullptr;
}

void PrototypeOpenHouse::RemoveUnresolvedChildren() {
  if (mCeiling != nullptr && !mCeiling->Resolve()) {
    delete mCeiling;
    mCeiling = nullptr;
  }
  RemoveUnresolvedEntries(mWalls);
  RemoveUnresolvedEntries(mDoors);
  Prototype::RemoveUnresolvedChildren();
}

// A name is added for each entry, so two walls of one prototype add it twice. The result is
// Prototype's alone and says nothing about the house's entries.
bool PrototypeOpenHouse::CollectChildPrototypes(growarray<BLWString>& names) {
  if (mCeiling != nullptr && mCeiling->mPrototype != nullptr) names.Add(mCeiling->mPrototype->mFileName);
  for (const growarray<PrototypeChild*>* entries : {&mWalls, &mDoors})
    for (int i = 0; i < entries->GetCount(); ++i)
      if (Prototype* p = (*entries)[i]->mPrototype) names.Add(p->mFileName);
  return Prototype::CollectChildPrototypes(names);
}

void PrototypeOpenHouse::WriteXML(XmlElement* root) {
  Prototype::WriteXML(root);
  WriteHouse(PrototypeNode(root));
}

void PrototypeOpenHouse::ReadXML(XmlElement* root) {
  Prototype::ReadXML(root);
  ReadHouse(PrototypeNode(root));
}

void PrototypeOpenHouse::WriteBinaryXML(BinaryXMLNode* root) {
  Prototype::WriteBinaryXML(root);
  WriteHouse(PrototypeNode(root));
}

void PrototypeOpenHouse::ReadBinaryXML(BinaryXMLNode* root) {
  Prototype::ReadBinaryXML(root);
  ReadHouse(PrototypeNode(root));
}

void PrototypeOpenHouse::ReadHouse(const PrototypeNode& root) {
  if (!root.IsValid()) return;
  const PrototypeNode ceiling = root.FirstChild("Ceiling");
  // The old ceiling is deleted only once a new entry exists; otherwise it stays.
  if (PrototypeChild* child = CreateChildFromNode(ceiling.FirstChild("Child"))) {
    delete mCeiling;
    mCeiling = child;
  }
  for (const char* listName : {"Walls", "Doors"}) {
    // The list is chosen by the first letter of its name, so another name in the loop needs a
    // change here too.
    growarray<PrototypeChild*>& entries = listName[0] == 'W' ? mWalls : mDoors;
    const PrototypeNode list = root.FirstChild(listName);
    for (PrototypeNode e = list.FirstChild("Child"); e.IsValid(); e = e.NextSibling("Child"))
      if (PrototypeChild* child = CreateChildFromNode(e)) entries.Add(child);
  }
  const PrototypeNode target = root.FirstChild("JumppadTarget");
  if (!target.IsValid()) return;
  bool flag = false;
  mJumppadUsed = target.GetFlag("IsUsed", &flag) && flag;
  float p[3] = {0.0f, 0.0f, 0.0f};
  target.GetFloat("PosX", &p[0]);
  target.GetFloat("PosY", &p[1]);
  target.GetFloat("PosZ", &p[2]);
  mJumppadPosition.Set(p[0], p[1], p[2]);
  // The names run from "m00" to "m08". In the text form a missing one keeps the current matrix
  // value, whereas a missing position component becomes 0.
  for (int i = 0; i < 9; ++i) target.GetFloat(BLString::Printf("m0%d", i).Text(), &mJumppadRotation.m[i]);
}

void PrototypeOpenHouse::WriteHouse(const PrototypeNode& root) {
  if (!root.IsValid()) return;
  const bool binary = root.IsBinary();
  // The parts' own prototypes are saved with the house.
  auto saveOwn = [binary, this](PrototypeChild* entry) {
    // Resolve comes first because it may fill in mPrototype. The comparison with this keeps a
    // house that is listed as its own part from saving itself again without end.
    if (!entry->Resolve() || entry->mPrototype == this) return;
    if (binary)
      entry->mPrototype->Save();
    else
      entry->mPrototype->SaveXML();
  };
  if (mCeiling != nullptr) {
    mCeiling->Write(root.AddChild("Ceiling"));
    saveOwn(mCeiling);
  }
  if (mWalls.GetCount() > 0) {
    const PrototypeNode walls = root.AddChild("Walls");
    for (int i = 0; i < mWalls.GetCount(); ++i) {
      mWalls[i]->Write(walls);
      saveOwn(mWalls[i]);
    }
  }
  if (mDoors.GetCount() > 0) {
    const PrototypeNode doors = root.AddChild("Doors");
    // Doors are only written as entries; saveOwn is not called for their prototypes.
    for (int i = 0; i < mDoors.GetCount(); ++i) mDoors[i]->Write(doors);
  }
  // Written even when the target is unused, so that its position and rotation survive a save.
  const PrototypeNode target = root.AddChild("JumppadTarget");
  target.SetFlag("IsUsed", mJumppadUsed);
  target.SetFloat("PosX", mJumppadPosition.x, "%.4f");
  target.SetFloat("PosY", mJumppadPosition.y, "%.4f");
  target.SetFloat("PosZ", mJumppadPosition.z, "%.4f");
  for (int i = 0; i < 9; ++i) target.SetFloat(BLString::Printf("m0%d", i).Text(), mJumppadRotation.m[i], "%.4f");
}

// An existing ceiling entry is reused, so its position, its rotation and pointers to it are not
// lost with a new object.
void PrototypeOpenHouse::SetCeiling(Prototype* prototype) {
  if (mCeiling != nullptr)
    mCeiling->SetPrototype(prototype);
  else
    mCeiling = new PrototypeChild(PrototypeChild::kPlain, prototype);
}

PrototypeChild* PrototypeOpenHouse::AddWall(Prototype* prototype) {
  PrototypeChild* wall = new PrototypeChild(PrototypeChild::kPlain, prototype);
  mWalls.Add(wall);
  return wall;
}

// Matches by pointer: an entry that is not among the walls is neither removed nor deleted. After a
// match the caller's pointer is dangling.
void PrototypeOpenHouse::RemoveWall(PrototypeChild* entry) {
  for (int i = 0; i < mWalls.GetCount(); ++i) {
    if (mWalls[i] != entry) continue;
    delete entry;
    mWalls.RemoveAt(i);
    return;
  }
}

EPrototypeDoor* PrototypeOpenHouse::AddDoor(Prototype* prototype) {
  EPrototypeDoor* door = new EPrototypeDoor(prototype);
  mDoors.Add(door);
  return door;
}

void PrototypeOpenHouse::RemoveDoor(PrototypeChild* entry) {
  for (int i = 0; i < mDoors.GetCount(); ++i) {
    if (mDoors[i] != entry) continue;
    delete entry;
    mDoors.RemoveAt(i);
    return;
  }
}

// The first entry with the id decides: if it is not an EPrototypeDoor, the answer is null, just as
// for an unknown id.
EPrototypeDoor* PrototypeOpenHouse::FindDoor(int id) const {
  for (int i = 0; i < mDoors.GetCount(); ++i)
    if (mDoors[i]->mId == id) return dynamic_cast<EPrototypeDoor*>(mDoors[i]);
  return nullptr;
}

EPrototypeDoor* PrototypeOpenHouse::GetEntranceDoor() const {
  for (int i = 0; i < mDoors.GetCount(); ++i) {
    PrototypeChild* entry = mDoors[i];
    EPrototypeDoor* door = dynamic_cast<EPrototypeDoor*>(entry);
    if (door != nullptr && door->mEntrance) return door;
  }
  return nullptr;
}

// Setting a target also switches it on.
void PrototypeOpenHouse::SetJumppadTarget(const VisVector_cl& position, const VisMatrix3x3_cl& rotation) {
  mJumppadPosition = position;
  mJumppadRotation = rotation;
  mJumppadUsed = true;
}

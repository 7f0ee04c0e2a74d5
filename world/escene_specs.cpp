// EScene: the "Specs" files of the modification: the standard
// animations of the adult animation set, the fire materials and the mission
// information.
#include "baselib/console/console.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/xml/xmldeclaration.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "engine/core/vision.h"
#include "world/animationinfo.h"
#include "world/escene.h"
#include "world/material.h"
#include "world/specxml.h"

namespace {

constexpr const char16_t* kAnimationFile = u"mod:/Specs/animationinfo.xml";
constexpr const char16_t* kMaterialsFile = u"mod:/Specs/materials.xml";
constexpr const char16_t* kMaterialsSaveFile = u"mod:Specs/materials.xml";
constexpr const char16_t* kMissionFile = u"mod:Specs/missioninfos.xml";

// Loads the document; a file that exists but cannot be parsed is logged.
bool LoadSpec(XmlDocument& document, const char16_t* name) {
  // A missing file fails silently, as it may be absent by choice of the mod; the log is for one
  // that is there. The name must be the one the document was built with, since LoadFile uses the
  // document's own.
  if (document.LoadFile()) return true;
  BLFileSystem* files = BLFileSystem::GetExisting();
  if (files != nullptr && files->Exists(name))
    LogPrintf("?Specs file %S cannot be read (%S)", name, document.ErrorDesc());
  return false;
}

}  // namespace

// ---------------------------------------------------------------- animation information

void EScene::SetupAdultAnimationSet() {
  // Fills the two animation tables from the sequences of a reference model, for which a temporary
  // entity is created. Every exit after its creation has to remove that entity again.
  // ReadAnimationInfo depends on these tables, so this must run before it.
  if (!Vision::IsInitialized()) return;
  VisBaseEntity_cl* entity =
      Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), Vision::Game.GetContainerEntity(),
                                "mod:Models/Persons/Fire Department/firefighternorm.V3O");
  if (entity == nullptr) return;
  VisModelInterface_cl* model = entity->GetModel();
  if (model == nullptr) {
    Vision::Game.RemoveEntityAndFreeModel(entity, 0);
    return;
  }
  // The order matters: null first, then loading, and the compatibility check only on a loaded set.
  if (mAdultAnimationSet == nullptr || !mAdultAnimationSet->EnsureLoaded() ||
      !mAdultAnimationSet->IsCompatibleWith(model)) {
    LogPrintf("?AdultAnimationSet incompatible with reference model in EScene::SetupAdultAnimationSet()");
    Vision::Game.RemoveEntityAndFreeModel(entity, 0);
    return;
  }
  // Must be read before the set is added, since afterwards the count would not tell whether the
  // model had a set of its own.
  const bool alreadyAdded = model->GetSkeletalAnimationSetCount() > 0;
  if (!model->AddSkeletalAnimationSet(mAdultAnimationSet)) {
    LogPrintf("?AddSkeletalAnimationSet() failed in EScene::SetupAdultAnimationSet()");
    Vision::Game.RemoveEntityAndFreeModel(entity, 0);
    return;
  }
  // One count runs through both kinds, so with 40 skeletal and 5 muscle sequences the muscle ones
  // get 40 to 44.
  int number = 0;
  for (int kind : {VIS_MODELANIM_SKELETAL, VIS_MODELANIM_MUSCLE}) {
    for (int i = 0; i < model->GetSequenceCount(kind); ++i) {
      AnimationInfo* info = new AnimationInfo();
      info->mName = model->GetSequenceName(kind, i);
      info->mNumber = number++;
      info->mSequenceType = kind;
      info->mMuscle = kind == VIS_MODELANIM_MUSCLE;
      // On a repeated call the existing entry stays, with its mode and speed, and the new one is
      // dropped. The number has already moved on, so the later sequences keep their places.
      if (mAnimationsByNumber.Find(info->mNumber) != nullptr) {
        delete info;
        continue;
      }
      mAnimationsByNumber.Insert(info->mNumber, info);
      // Both tables point at the same AnimationInfo, so it may be deleted through one of them
      // only. When a name occurs twice, the first sequence owns it and the later one can be
      // reached by number alone.
      if (mAnimationsByName.Find(info->mName) == nullptr) mAnimationsByName.Insert(info->mName, info);
    }
  }
  // Leaves the model as it was found: a set is removed only if the model had none before this
  // call.
  if (!alreadyAdded) model->RemoveSkeletalAnimationSet(mAdultAnimationSet);
  Vision::Game.RemoveEntityAndFreeModel(entity, 0);
}

// Lays mode and speed from the file over entries that already exist. It creates none: with an
// empty table it does nothing, and names the table does not know are skipped.
void EScene::ReadAnimationInfo() {
  if (mAnimationsByNumber.GetCount() == 0) return;
  XmlDocument document(kAnimationFile);
  if (!LoadSpec(document, kAnimationFile)) return;
  const XmlElement* root = document.FirstChildElement();
  const XmlElement* set = root != nullptr ? root->FirstChildElement("adultset") : nullptr;
  if (set == nullptr) return;
  for (const XmlElement* e = set->FirstChildElement("animation"); e != nullptr;
       e = e->NextSiblingElement("animation")) {
    AnimationInfo* info = FindAnimationInfo(SpecText(*e, "name"));
    if (info == nullptr) continue;
    // Starts at 0 for each element, so where SpecInt writes nothing the mode becomes 0. The speed
    // is read straight into the entry, which then keeps its former value.
    int mode = 0;
    SpecInt(*e, "mode", &mode);
    info->mMode = mode;
    SpecFloat(*e, "speed", &info->mSpeed);
  }
}

// Builds the document afresh from the number table and does not load the old file, so entries
// there that match no known animation are gone after saving. An empty table yields a bare root
// element.
bool EScene::WriteAnimationInfo() {
  XmlDocument document(kAnimationFile);
  document.LinkEndChild(new XmlDeclaration("1.0", "", ""));
  // The element passed in is a temporary, so all further work goes through the returned pointer.
  // The other writers do the same.
  XmlElement* root = static_cast<XmlElement*>(document.InsertEndChild(XmlElement("animationinfo")));
  if (root == nullptr) return false;
  if (mAnimationsByNumber.GetCount() > 0) {
    XmlElement* set = static_cast<XmlElement*>(root->InsertEndChild(XmlElement("adultset")));
    for (auto* n = mAnimationsByNumber.First(); n != nullptr; n = mAnimationsByNumber.Next(n)) {
      XmlElement animation("animation");
      animation.SetAttribute("name", n->value->mName.Text());
      animation.SetAttribute("mode", n->value->mMode);
      // Speeds are saved with one decimal: 0.96 is written as 1.0 and comes back as that.
      animation.SetAttribute("speed", SpecFormat("%.1f", n->value->mSpeed).Text());
      set->InsertEndChild(animation);
    }
  }
  if (document.SaveFile()) return true;
  LogPrintf("?EScene::WriteAnimationInfo: %S cannot be written", kAnimationFile);
  return false;
}

AnimationInfo* EScene::GetAnimationInfo(int number) const {
  auto* node = mAnimationsByNumber.Find(number);
  return node != nullptr ? node->value : nullptr;
}

// The name leads to a number and the number to the entry, so the number table has the last word.
// An empty or unknown name gives null, which callers must expect.
AnimationInfo* EScene::FindAnimationInfo(const BLString& name) const {
  if (name.IsEmpty()) return nullptr;
  auto* node = mAnimationsByName.Find(name);
  return node != nullptr ? GetAnimationInfo(node->value->mNumber) : nullptr;
}

// ---------------------------------------------------------------- materials

void EScene::ReadMaterials() {
  // After a failed load the table is left empty, without even the "Standard" material that
  // TakeMaterials provides. Lookups must therefore cope with finding nothing.
  XmlDocument document(kMaterialsFile);
  if (!LoadSpec(document, kMaterialsFile)) {
    LogPrintf("!Failed to open material definitions.");
    DeleteMaterials();
    // The fires let go of the deleted materials.
    RefreshFireMaterials();
    return;
  }
  TakeMaterials(document);
}

// Replaces the whole table. Pointers to earlier materials are invalid from the first line on,
// until RefreshFireMaterials has renewed those of the fires.
void EScene::TakeMaterials(const XmlDocument& document) {
  DeleteMaterials();
  if (const XmlElement* root = document.FirstChildElement()) {
    for (const XmlElement* e = root->FirstChildElement("material"); e != nullptr;
         e = e->NextSiblingElement("material")) {
      Material* material = new Material();
      // Must come before the lookup below, because it supplies the name that serves as the key.
      material->ReadXML(*e);
      // The table takes over the material only if it goes in. A second one of the same name, or a
      // failed insert, is deleted here, so the first definition in the file wins.
      if (mMaterials.Find(material->mName) != nullptr || mMaterials.Insert(material->mName, material) == nullptr)
        delete material;
    }
  }
  // Guarantees a "Standard" entry even for a file without materials. One defined in the file takes
  // precedence, and these values then play no part.
  if (GetMaterial(BLString("Standard")) == nullptr) {
    Material* standard = new Material();
    standard->mName = "Standard";
    standard->mCombustion = 10000.0f;
    standard->mMaxTemperature = 200.0f;
    standard->mBurnTime = 120.0f;
    standard->mChargeTime = 50.0f;
    standard->mCooling = 10.0f;
    standard->mHeatResistance = 0.0f;
    mMaterials.Insert(standard->mName, standard);
  }
  // The fires held the deleted materials: each looks its own up again.
  RefreshFireMaterials();
}

// Saves the whole table, including a "Standard" that TakeMaterials added itself. TakeMaterials
// does not check the root's name, but it does look for "material" elements, so that name must stay
// the same on both sides.
bool EScene::WriteMaterials() {
  XmlDocument document(kMaterialsSaveFile);
  document.LinkEndChild(new XmlDeclaration("1.0", "", ""));
  XmlElement* root = static_cast<XmlElement*>(document.InsertEndChild(XmlElement("Materials")));
  if (root == nullptr) return false;
  for (auto* n = mMaterials.First(); n != nullptr; n = mMaterials.Next(n)) {
    XmlElement element("material");
    n->value->WriteXML(element);
    root->InsertEndChild(element);
  }
  if (document.SaveFile()) return true;
  LogPrintf("?EScene::WriteMaterials: %S cannot be written", kMaterialsSaveFile);
  return false;
}

// ---------------------------------------------------------------- mission information

void EScene::ReadMissionInfos() {
  // Cleared before loading, so a missing or unreadable file leaves no entries from an earlier
  // read.
  mMissionInfos.Clear();
  XmlDocument document(kMissionFile);
  if (!LoadSpec(document, kMissionFile)) return;
  const XmlElement* root = document.FirstChildElement();
  const XmlElement* missions = root != nullptr ? root->FirstChildElement("missions") : nullptr;
  if (missions == nullptr) return;
  for (const XmlElement* e = missions->FirstChildElement("mission"); e != nullptr;
       e = e->NextSiblingElement("mission")) {
    // A fresh record for each element, so no value carries over from the mission before it.
    MissionInfo info;
    SpecInt(*e, "index", &info.mIndex);
    SpecInt(*e, "posx", &info.mPosX);
    SpecInt(*e, "posy", &info.mPosY);
    SpecInt(*e, "sizex", &info.mSizeX);
    SpecInt(*e, "sizey", &info.mSizeY);
    SpecInt(*e, "pointx", &info.mPointX);
    SpecInt(*e, "pointy", &info.mPointY);
    // The first mission with a given index wins; later ones are ignored.
    if (mMissionInfos.Find(info.mIndex) == nullptr) mMissionInfos.Insert(info.mIndex, info);
  }
}

// The counterpart of ReadMissionInfos: the element and attribute names below must match the ones
// read there, or the values are lost on the next load. Only the root's name is free, as the reader
// takes whichever element comes first.
bool EScene::WriteMissionInfos() {
  XmlDocument document(kMissionFile);
  document.LinkEndChild(new XmlDeclaration("1.0", "", ""));
  XmlElement* root = static_cast<XmlElement*>(document.InsertEndChild(XmlElement("infos")));
  if (root == nullptr) return false;
  XmlElement* missions = static_cast<XmlElement*>(root->InsertEndChild(XmlElement("missions")));
  for (auto* n = mMissionInfos.First(); n != nullptr; n = mMissionInfos.Next(n)) {
    const MissionInfo& info = n->value;
    XmlElement mission("mission");
    mission.SetAttribute("index", info.mIndex);
    mission.SetAttribute("posx", info.mPosX);
    mission.SetAttribute("posy", info.mPosY);
    mission.SetAttribute("sizex", info.mSizeX);
    mission.SetAttribute("sizey", info.mSizeY);
    mission.SetAttribute("pointx", info.mPointX);
    mission.SetAttribute("pointy", info.mPointY);
    missions->InsertEndChild(mission);
  }
  if (document.SaveFile()) return true;
  LogPrintf("?EScene::WriteMissionInfos: %S cannot be written", kMissionFile);
  return false;
}

// Returns a pointer into the table itself, or null for an unknown index. Do not keep it across
// ReadMissionInfos, which clears the table.
const MissionInfo* EScene::GetMissionInfo(int index) const {
  auto* node = mMissionInfos.Find(index);
  return node != nullptr ? &node->value : nullptr;
}

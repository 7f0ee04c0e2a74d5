/*
 * Applies one chosen trait to the selected map objects, or selects the map's objects by that
 * trait. A trait is a plain number: the row in mTraits and the item data in the drop list.
 * GetChosen reads it back, and ResetTrait, IsTraitSet and IsTraitDifferent switch on it, so the
 * table and these methods must keep one order. OnEvent turns clicks and keys into these calls. The
 * selection itself lives in gScene; the list box is a copy that holds object pointers and is
 * rebuilt by RefreshSelectionList.
 */
#include "editor/resettoprototypedialog.h"

#include <vector>

#include "Game/gamecommand.h"
#include "editor/editorkeys.h"
#include "gfx/prototypelight.h"
#include "physics/physicsobject.h"
#include "tools/xdialog.h"
#include "tools/xdroplist.h"
#include "tools/xlistbox.h"
#include "tools/xmenupopup.h"
#include "tools/xwindow.h"
#include "units/eperson.h"
#include "world/assignedcommand.h"
#include "world/eactor.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/prototype.h"
#include "world/prototypeanimation.h"
#include "world/prototypeperson.h"

namespace {

constexpr int kEquipmentBits = 0x0FFF0000;  // bits 16 to 27

// The flag of each flag entry.
int TraitFlag(int trait) {
  // Zero means the trait is no flag: callers test for it first and then go on to their own switch.
  // The case numbers are rows of mTraits, so 4 is "Flag: Usable".
  switch (trait) {
    case 4: return OF_USABLE;
    case 5: return OF_BULLDOZABLE;
    case 6: return OF_TRANSPORTABLE;
    case 7: return OF_PULLABLE;
    case 8: return OF_COOLABLE;
    case 9: return OF_SHOOTABLE;
    case 10: return OF_CUTABLE;
    case 11: return OF_USABLE_WITH_MEGAPHONE;
    case 12: return OF_RECOVERABLE;
    case 13: return OF_FLOTSAM;
    case 14: return OF_LOCKED;
    case 15: return OF_ACCESSIBLE;
    case 25: return OF_CARRYABLE_BY_BULLDOZER;
    default: return 0;
  }
}

// Compares without regard to ASCII case; other bytes must match exactly. Neither pointer may be
// null.
bool ResetSameText(const char* a, const char* b) {
  for (;; ++a, ++b) {
    int x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
    if (x >= 'A' && x <= 'Z') x += 'a' - 'A';
    if (y >= 'A' && y <= 'Z') y += 'a' - 'A';
    if (x != y) return false;
    // Reached only when x equals y, so a zero ends both texts at once. "Idle" against "Idle2" has
    // already failed, 0 against '2'.
    if (x == 0) return true;
  }
}

// The name begins with the two letters, without regard to case.
bool HasPrefix(const BLWString& name, const char* prefix) {
  // Only the name is folded, so the prefix must be in lower case. A name shorter than two letters
  // fails at its terminator, before anything behind it is read.
  const char16_t* text = name.c_str();
  for (int i = 0; i < 2; ++i) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
    if (c != char16_t(prefix[i])) return false;
  }
  return true;
}

// Meant for traits 28 to 30: whatever is neither 28 nor 29 yields "s3".
const char* PrefixOf(int trait) { return trait == 28 ? "s1" : trait == 29 ? "s2" : "s3"; }

// The type tag is checked before the static_cast. Null covers both a missing object and one that
// is no person, so callers need a single test.
EPerson* AsPerson(EGenericObject* object) {
  return object != nullptr && object->mType == ACTOR_PERSON ? static_cast<EPerson*>(object) : nullptr;
}
const EPerson* AsPerson(const EGenericObject& object) {
  return object.mType == ACTOR_PERSON ? static_cast<const EPerson*>(&object) : nullptr;
}
const PrototypePerson* PersonPrototype(const EGenericObject& object) {
  return dynamic_cast<const PrototypePerson*>(object.mPrototype);
}

// Flattens the command groups into one list of names. Entries without a command are skipped and
// repeated names stay, because IsTraitDifferent compares the count.
std::vector<BLString> AssignedNames(const EGenericObject& object) {
  std::vector<BLString> names;
  for (auto* group = object.mCommandGroups.First(); group != nullptr; group = object.mCommandGroups.Next(group))
    for (auto* n = group->value.GetHead(); n != nullptr; n = n->next)
      if (n->value.mCommand != nullptr) names.push_back(n->value.mCommand->GetName());
  return names;
}

// A missing animation reads as "none", so an object without one matches a prototype whose default
// animation is "none".
BLString CurrentAnimation(const EGenericObject& object) {
  return object.mAnimation != nullptr ? object.mAnimation->GetEffectiveName() : BLString("none");
}

}  // namespace

ResetToPrototypeDialog::ResetToPrototypeDialog(XMenuPopup* editMenu)
    : EditorTool("ResetToPrototype.xml", "Reset Traits", 0, 11) {
  if (editMenu != nullptr) {
    mMenuEntry = editMenu->AddItem(kMenuEntry);
    if (mMenuEntry != nullptr) mMenuEntry->SetListener(this);
  }
  // The row position is the trait number, so a new row in the middle would shift the cases of the
  // switches. The first value adds up KindBit values: 13 is 1 + 4 + 8, objects, vehicles and
  // houses.
  mTraits = {
      {15, BLString("Placement"), true},
      {15, BLString("Physics enabled"), true},
      {15, BLString("Object: disable physics"), false},
      {15, BLString("Assigned Commands"), true},
      {15, BLString("Flag: Usable"), true},
      {3, BLString("Flag: Bulldozable"), true},
      {5, BLString("Flag: Transportable"), true},
      {1, BLString("Flag: Pullable"), true},
      {13, BLString("Flag: Coolable"), true},
      {5, BLString("Flag: Shootable"), true},
      {1, BLString("Flag: Cutable"), true},
      {9, BLString("Flag: Usable with Megaphone"), true},
      {5, BLString("Flag: Recoverable"), true},
      {1, BLString("Flag: Flotsam"), true},
      {8, BLString("Flag: Locked"), true},
      {8, BLString("Flag: Accessible"), true},
      {1, BLString("Contained Equipment"), true},
      {2, BLString("Person Role"), true},
      {2, BLString("Resistance"), true},
      {15, BLString("Terrain Class"), true},
      {15, BLString("Current Animation"), true},
      {2, BLString("Civil: Normal to Gazer"), false},
      {2, BLString("Civil: Gazer to Normal"), false},
      {2, BLString("Injured Life Drain"), true},
      {2, BLString("Contamination Life Drain"), true},
      {1, BLString("Flag: Carryable by bulldozer"), true},
      {15, BLString("Object: To Placement None"), false},
      {15, BLString("Object: Disable all lights"), false},
      {15, BLString("Object: Name prefix s1"), false},
      {15, BLString("Object: Name prefix s2"), false},
      {15, BLString("Object: Name prefix s3"), false},
      {15, BLString("Flag: Physics enabled and phys. placement"), true},
  };
  // The table is filled before this return, so GetTraits works and ResetTrait can be called even
  // when there is no dialog.
  if (mDialog == nullptr) return;
  if (mDialog->GetWindow() != nullptr) mDialog->GetWindow()->Show(false);
  // The cast leaves null when the layout lacks the control or has another type there; later uses
  // test for that.
  mTraitsList = dynamic_cast<XDropList*>(mDialog->GetControl("TraitsList"));
  mSelectDifferent = mDialog->GetControl("SelectDifferent");
  mResetButton = mDialog->GetControl("ResetToPrototype");
  mSelectActivated = mDialog->GetControl("SelectActivated");
  mSelectionList = dynamic_cast<XListBox*>(mDialog->GetControl("SelectionList"));
  mRemoveFromSelection = mDialog->GetControl("RemoveFromSelection");
  if (mSelectionList != nullptr) mSelectionList->SetFlags(mSelectionList->GetFlags() | 0x14);
  if (mTraitsList != nullptr) mTraitsList->Clear();
  // The trait number goes in as item data, and GetChosen reads that instead of relying on the list
  // position.
  if (mTraitsList != nullptr)
    for (int i = 0; i < kTraitCount; ++i) mTraitsList->AddItem(mTraits[size_t(i)].name.Text(), i);
}

XControl* ResetToPrototypeDialog::GetControl(const char* name) const {
  return mDialog != nullptr ? mDialog->GetControl(name) : nullptr;
}

int ResetToPrototypeDialog::GetChosen() const {
  if (mTraitsList == nullptr || mTraitsList->GetSelected() < 0) return -1;
  // The range check matters to SelectWhere, which indexes mTraits with the result unchecked.
  const intptr_t trait = mTraitsList->GetItemData(mTraitsList->GetSelected());
  return trait >= 0 && trait < kTraitCount ? int(trait) : -1;
}

void ResetToPrototypeDialog::Show() {
  EditorTool::Show(true);
  RefreshSelectionList();
}

// Showing goes through this class's Show, which refills the selection list; hiding needs no
// refill.
void ResetToPrototypeDialog::Toggle() {
  if (IsShown())
    EditorTool::Show(false);
  else
    Show();
}

void ResetToPrototypeDialog::RefreshSelectionList() {
  if (mSelectionList == nullptr) return;
  mSelectionList->Clear();
  // The list is cleared before this test, so without a scene it ends up empty and keeps no old
  // object pointers.
  if (gScene == nullptr) return;
  for (auto* n = gScene->GetSelection().GetHead(); n != nullptr; n = n->next) {
    EGenericObject* object = n->value;
    if (object == nullptr) continue;
    // An object without a prototype is still listed, with nothing before the brackets.
    const BLString prototype = object->mPrototype != nullptr ? object->mPrototype->mName.ToNarrow() : BLString("");
    const BLString text = BLString::Printf("%s (%s)", prototype.Text(), object->GetWideName().ToNarrow().Text());
    // The item carries the bare object pointer and does not own it; OnEvent casts it back to
    // deselect the object.
    mSelectionList->AddItem(text.Text(), reinterpret_cast<intptr_t>(object));
  }
  mSelectionList->Sort(true);
}

// Writes one trait to one object. Flag traits are settled first through TraitFlag, the rest in the
// switch. Bad numbers, null objects and traits that do not fit the object are passed over
// silently.
void ResetToPrototypeDialog::ResetTrait(EGenericObject* object, int trait) const {
  if (object == nullptr || trait < 0 || trait >= kTraitCount) return;
  Prototype* proto = object->mPrototype;
  // Without a prototype nothing happens, not even for fixed operations such as the name prefixes.
  if (proto == nullptr) return;
  EPerson* person = AsPerson(object);
  const PrototypePerson* personProto = dynamic_cast<const PrototypePerson*>(proto);
  if (const int flag = TraitFlag(trait)) {
    if (proto->mFlags & flag)
      object->SetFlag(flag);
    else
      object->ClearFlag(flag);
    return;
  }
  switch (trait) {
    case 0: object->SetPlacement(proto->mPlacement); break;
    case 1:
      // A prototype without physics data has no value to give, so the object's setting stays.
      if (proto->mPhysics != nullptr) object->mPhysicsEnabled = proto->mPhysics->mEnabled;
      break;
    case 2:
      if (proto->mPhysics != nullptr) object->mPhysicsEnabled = false;
      break;
    case 3:
      // The old commands go first; in the other order the removal would also take the prototype's
      // commands just assigned.
      object->RemoveAllCommands();
      for (auto* n = proto->mCommands.GetHead(); n != nullptr; n = n->next) object->AssignCommand(n->value, true);
      break;
    // Swaps the equipment bits as one block and keeps the object's other flags. Object 0x00030004
    // with prototype 0x00500001 gives 0x00500004.
    case 16: object->SetFlags((object->GetFlags() & ~kEquipmentBits) | (proto->mFlags & kEquipmentBits)); break;
    case 17:
      if (person != nullptr && personProto != nullptr) person->SetRole(personProto->mRole, false);
      break;
    case 18:
      if (person != nullptr && personProto != nullptr)
        for (int i = 0; i < 8; ++i) person->mResistance[i] = personProto->mResistance[i];
      break;
    case 19:
      if (object->mType == ACTOR_VEHICLE) object->mTerrain = proto->mTerrainClass;
      break;
    case 20: object->SetAnimation(proto->mDefaultAnimation, true, false, false); break;
    case 21:
      // The operation turns behaviour 0 into 1 for civilians, and trait 22 goes the other way.
      // Persons in other roles are left alone.
      if (person != nullptr && person->GetRole() == ROLE_CIVILIAN) person->SetBehaviour(1);
      break;
    case 22:
      if (person != nullptr && person->GetRole() == ROLE_CIVILIAN) person->SetBehaviour(0);
      break;
    case 23:
      // The value is a fixed 2.0, not read from the prototype. IsTraitSet and IsTraitDifferent
      // test for the same number, so all three must change together, as for trait 24.
      if (person != nullptr) person->mInjuredLifeDrain = 2.0f;
      break;
    case 24:
      if (person != nullptr) person->mContaminationDamage = 2.0f;
      break;
    case 26: object->SetPlacement(0); break;
    case 27:
      // The prototype supplies the light ids, and the lights are switched off on the object alone.
      for (int i = 0; i < proto->mLights.GetCount(); ++i)
        if (proto->mLights[i] != nullptr) object->SetLightEnabled(proto->mLights[i]->mId, false);
      break;
    case 28:
    case 29:
    case 30: {
      const char* prefix = PrefixOf(trait);
      const BLWString& name = object->GetWideName();
      // A name that has the prefix stays as it is, so a second run does not give "s1_s1_Tree".
      // Another prefix is kept behind the new one: "s1_Tree" under trait 29 becomes "s2_s1_Tree".
      if (HasPrefix(name, prefix)) break;
      // The placeholder name is replaced by the bare prefix, "s1", where "Tree" would become
      // "s1_Tree".
      if (name == BLWString(u"Unnamed"))
        object->SetName(BLString(prefix).ToWide());
      else
        object->SetName(BLString::Printf("%s_%s", prefix, name.ToNarrow().Text()).ToWide());
      break;
    }
    case 31:
      if (proto->mPhysics != nullptr) object->SetPlacement(proto->mPlacement);
      break;
    default: break;
  }
}

// The test behind SelectActivated. It looks at the object's own state, and for the two civilian
// operations it finds those that can still be converted.
bool ResetToPrototypeDialog::IsTraitSet(const EGenericObject& object, int trait) const {
  const Prototype* proto = object.mPrototype;
  const EPerson* person = AsPerson(object);
  if (const int flag = TraitFlag(trait)) return object.IsFlagSet(flag);
  switch (trait) {
    case 0: return object.mPlacement != 0;
    case 1: return object.mPhysicsEnabled;
    // For this operation "set" means that physics is already off, the reverse of trait 1.
    case 2: return !object.mPhysicsEnabled;
    case 3: return object.CountAssignedCommands() > 0;
    case 16: return (object.GetFlags() & kEquipmentBits) != 0;
    case 17: return person != nullptr && person->GetRole() == ROLE_SQUAD;
    case 18:
      if (person != nullptr)
        for (float r : person->mResistance)
          if (r > 0.0f) return true;
      return false;
    case 20: return object.mAnimation != nullptr;
    // Looks for the behaviour before the change, so a converted civilian drops out of the next
    // search.
    case 21: return person != nullptr && person->GetRole() == ROLE_CIVILIAN && person->GetBehaviour() == 0;
    case 22: return person != nullptr && person->GetRole() == ROLE_CIVILIAN && person->GetBehaviour() == 1;
    case 23: return person != nullptr && person->mInjuredLifeDrain == 2.0f;
    case 24: return person != nullptr && person->mContaminationDamage == 2.0f;
    case 26: return object.mPlacement == 0;
    case 28:
    case 29:
    case 30: return HasPrefix(object.GetWideName(), PrefixOf(trait));
    // This method has no early return for a missing prototype, so the one case that reads it
    // checks here.
    case 31: return proto != nullptr && proto->mPhysics != nullptr && object.mPhysicsEnabled && object.mPlacement == 5;
    default: return false;  // 19 and 27: never
  }
}

// The test behind SelectDifferent. Traits with a prototype value are compared with it; operations
// are mostly judged by whether the object still lacks their result. An object without a prototype
// is not selected.
bool ResetToPrototypeDialog::IsTraitDifferent(const EGenericObject& object, int trait) const {
  const Prototype* proto = object.mPrototype;
  if (proto == nullptr) return false;
  const EPerson* person = AsPerson(object);
  const PrototypePerson* personProto = PersonPrototype(object);
  // The masked prototype value is turned into a bool first; a raw bit such as 64 would not equal
  // true, which counts as 1.
  if (const int flag = TraitFlag(trait)) return object.IsFlagSet(flag) != ((proto->mFlags & flag) != 0);
  switch (trait) {
    case 0: return object.mPlacement != proto->mPlacement;
    case 1: return proto->mPhysics != nullptr && object.mPhysicsEnabled != proto->mPhysics->mEnabled;
    // Negating both sides gives the same answer as trait 1: object off and prototype on compares
    // true with false, so they differ.
    case 2: return proto->mPhysics != nullptr && !object.mPhysicsEnabled != !proto->mPhysics->mEnabled;
    case 3: {
      // Counts are compared first, then each assigned name is looked up in the prototype. Order
      // and case do not matter: "b", "A" matches "A", "B".
      const std::vector<BLString> names = AssignedNames(object);
      int commands = 0;
      for (auto* n = proto->mCommands.GetHead(); n != nullptr; n = n->next) ++commands;
      if (int(names.size()) != commands) return true;
      for (const BLString& name : names) {
        bool found = false;
        for (auto* n = proto->mCommands.GetHead(); n != nullptr && !found; n = n->next)
          found = ResetSameText(n->value.Text(), name.Text());
        if (!found) return true;
      }
      return false;
    }
    case 16: return (object.GetFlags() & kEquipmentBits) != (proto->mFlags & kEquipmentBits);
    case 17: return person != nullptr && personProto != nullptr && person->GetRole() != personProto->mRole;
    case 18:
      if (person != nullptr && personProto != nullptr)
        for (int i = 0; i < 8; ++i)
          if (person->mResistance[i] != personProto->mResistance[i]) return true;
      return false;
    case 19: return proto->mTerrainClass != object.GetTerrain();
    case 20: return !ResetSameText(CurrentAnimation(object).Text(), proto->mDefaultAnimation.Text());
    case 21: return person != nullptr && person->GetRole() == ROLE_CIVILIAN && person->GetBehaviour() == 0;
    case 22: return person != nullptr && person->GetRole() == ROLE_CIVILIAN && person->GetBehaviour() == 1;
    case 23: return person != nullptr && person->mInjuredLifeDrain != 2.0f;
    case 24: return person != nullptr && person->mContaminationDamage != 2.0f;
    case 26: return object.mPlacement != 0;
    case 28:
    case 29:
    case 30: return !HasPrefix(object.GetWideName(), PrefixOf(trait));
    case 31: return proto->mPhysics != nullptr && object.mPhysicsEnabled && object.mPlacement != 5;
    default: return false;
  }
}

// The whole selection is treated, whatever its kinds; the kinds of the entry limit SelectWhere
// alone.
void ResetToPrototypeDialog::ResetSelection() {
  const int trait = GetChosen();
  if (trait < 0 || gScene == nullptr) return;
  for (auto* n = gScene->GetSelection().GetHead(); n != nullptr; n = n->next) ResetTrait(n->value, trait);
}

void ResetToPrototypeDialog::SelectWhere(bool different) {
  const int trait = GetChosen();
  if (trait < 0 || gScene == nullptr) return;
  const int kinds = mTraits[size_t(trait)].kinds;
  // The result replaces the former selection instead of adding to it. With no trait chosen the
  // method has returned already, and the selection survives.
  gScene->ClearSelection(true);
  for (auto* n = gScene->mActors.First(); n != nullptr; n = gScene->mActors.Next(n)) {
    EActor* actor = n->value;
    if (actor == nullptr) continue;
    const int type = actor->mType;
    const bool kind = ((kinds & kObjects) && type == ACTOR_OBJECT) || ((kinds & kPersons) && type == ACTOR_PERSON) ||
                      ((kinds & kVehicles) && type == ACTOR_VEHICLE) ||
                      ((kinds & kHouses) && (type == ACTOR_HOUSE || type == ACTOR_OPEN_HOUSE));
    // This filter must stay ahead of the static_cast, since the actor list is typed as EActor and
    // only the kinds above are treated as EGenericObject.
    if (!kind) continue;
    auto* object = static_cast<EGenericObject*>(actor);
    if (different ? IsTraitDifferent(*object, trait) : IsTraitSet(*object, trait)) gScene->Select(object);
  }
  // The scene's selection has changed, so the list box must be rebuilt to match it.
  RefreshSelectionList();
}

void ResetToPrototypeDialog::SelectActivated() { SelectWhere(false); }

void ResetToPrototypeDialog::SelectDifferent() { SelectWhere(true); }

// Takes a list position, not a trait number, and passes itself a select event so that the button
// caption follows the new choice.
void ResetToPrototypeDialog::Choose(int index) {
  if (mTraitsList == nullptr || mTraitsList->GetCount() == 0) return;
  mTraitsList->SelectByIndex(index);
  OnEvent(XEvent::Ints(XEV_SELECT, mTraitsList, mTraitsList->GetSelected(), 0));
}

bool ResetToPrototypeDialog::OnEvent(const XEvent& event) {
  const XControl* sender = event.sender;
  // The sender is checked for null because a control that was not found is null too, and the two
  // would compare equal. Closing the window takes the same path and hides it.
  if ((event.type == XEV_CLICK && sender != nullptr && sender == mMenuEntry) || event.type == XEV_CLOSE) {
    Toggle();
    return true;
  }
  if (event.type == XEV_CLICK && sender != nullptr) {
    if (sender == mSelectDifferent) {
      SelectDifferent();
    } else if (sender == mResetButton) {
      ResetSelection();
    } else if (sender == mSelectActivated) {
      SelectActivated();
    } else if (sender == mRemoveFromSelection) {
      if (mSelectionList == nullptr) return true;
      // The ids are collected before anything is deleted, so removing items cannot disturb the
      // walk over the selected ones.
      std::vector<int> ids;
      for (int id = mSelectionList->GetFirstSelected(); id >= 0; id = mSelectionList->GetNextSelected()) ids.push_back(id);
      for (int id : ids) {
        // The pointer has to be read before DeleteItem drops the entry. Scene and list lose the
        // object together, so no rebuild is needed.
        auto* object = reinterpret_cast<EGenericObject*>(mSelectionList->GetItemData(id));
        if (object != nullptr && gScene != nullptr) gScene->Deselect(object);
        mSelectionList->DeleteItem(id);
      }
    } else {
      return false;
    }
    return true;
  }
  if (event.type == XEV_SELECT && sender != nullptr && sender == mTraitsList) {
    if (mTraitsList->GetSelected() < 0) return false;
    const intptr_t trait = mTraitsList->GetItemData(mTraitsList->GetSelected());
    // The range tests come first and short-circuit, so mTraits is not indexed with a bad number;
    // such an item gets the reset caption.
    const bool reset = trait < 0 || trait >= kTraitCount || mTraits[size_t(trait)].reset;
    if (mResetButton != nullptr) mResetButton->SetCaption(reset ? "Reset to Prototype State" : "Execute");
    return true;
  }
  if (event.type == XEV_KEY_DOWN && editorkeys::ControlDown()) {
    const int count = mTraitsList != nullptr ? mTraitsList->GetCount() : 0;
    // Turns the selected id into its list position, which the steps below count with; -1 means
    // nothing is selected.
    const int index = mTraitsList != nullptr && mTraitsList->GetSelected() >= 0 ? [this] {
      for (int i = 0; i < mTraitsList->GetCount(); ++i)
        if (mTraitsList->GetIdByIndex(i) == mTraitsList->GetSelected()) return i;
      return -1;
    }() : -1;
    switch (event.GetInt()) {
      // Steps back and wraps: with 32 entries, position 5 goes to 4, and both 0 and no choice go
      // to 31. An empty list gives -1, which Choose ignores.
      case 89: Choose(index <= 0 ? count - 1 : index - 1); return true;
      // Steps forward and wraps: position 31 of 32, or no choice, goes to 0.
      case 88: Choose(index < 0 || index >= count - 1 ? 0 : index + 1); return true;
      case 32:
        if (GetChosen() >= 0) SelectDifferent();
        return true;
      case 82: ResetSelection(); return true;
      default: return false;
    }
  }
  return false;
}

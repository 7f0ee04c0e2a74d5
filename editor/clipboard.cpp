#include "editor/clipboard.h"

#include "app/picking.h"
#include "editor/editor.h"
#include "editor/objectcommand.h"
#include "editor/undogroup.h"
#include "tools/xgui.h"
#include "world/childmodel.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/objectlight.h"
#include "world/prototypeanimation.h"

ClipboardEntry Clipboard::Describe(EGenericObject& object) {
  ClipboardEntry entry;
  entry.position = object.mPosition;
  entry.height = object.mHeight;
  entry.rotation = object.mRotation;
  entry.prototype = object.mPrototype;
  entry.placement = object.mPlacement;
  for (int i = 0; i < object.mLights.GetCount(); ++i) entry.lights.emplace_back(object.mLights[i].mId, object.mLights[i].mOn);
  for (auto* n = object.mChildren.First(); n != nullptr; n = object.mChildren.Next(n))
    entry.children.emplace_back(n->key, n->value.mEnabled);
  entry.animation = object.mAnimation != nullptr ? object.mAnimation->GetEffectiveName() : BLString("none");
  entry.flags = object.mFlags;
  entry.modelVariant = object.mLightingVariant;
  entry.actorType = object.mType;
  entry.name = object.mName;
  return entry;
}

void Clipboard::Copy() {
  mEntries.clear();
  if (gScene == nullptr) return;
  for (auto* n = gScene->GetSelection().GetHead(); n != nullptr; n = n->next)
    if (n->value != nullptr) mEntries.push_back(Describe(*n->value));
}

int Clipboard::Paste() {
  if (gScene == nullptr) return 0;
  gScene->ClearSelection(true);
  VisVector_cl centre(0.0f, 0.0f, 0.0f);
  for (const ClipboardEntry& entry : mEntries) centre += entry.position;
  if (!mEntries.empty()) centre = centre * (1.0f / float(mEntries.size()));
  VisVector_cl floor(0.0f, 0.0f, 0.0f);
  PickFloorPoint(float(XGUI::GetScreenWidth()) / 2.0f, float(XGUI::GetScreenHeight()) / 2.0f, floor);
  auto* group = new UndoGroup("Paste Objects");
  int made = 0;
  for (const ClipboardEntry& entry : mEntries) {
    EGenericObject* object = gScene->CreateObject(entry.prototype, -1);
    if (object == nullptr) continue;
    for (const auto& [id, on] : entry.lights) object->SetLightEnabled(id, on);
    for (const auto& [id, enabled] : entry.children) {
      if (auto* node = object->mChildren.Find(id))
        node->value.mEnabled = enabled;
      else
        object->mChildren.Insert(id, ChildModel(id, enabled));
    }
    object->SetFlags(entry.flags);
    object->SetName(entry.name);
    VisVector_cl position = entry.position - centre + floor;
    if (entry.placement == 0) position.z = entry.position.z;
    object->SetPosition(position);
    object->SetHeight(entry.height);
    object->SetRotation(entry.rotation);
    if (entry.animation != "none") object->SetAnimation(entry.animation, true, false, false);
    object->UpdateLighting();
    object->SetPlacement(entry.placement);
    object->SetModelVariant(entry.modelVariant, false);
    group->AddPart(new ObjectCommand(object, ObjectCommand::kPlace));
    gScene->Select(object);
    ++made;
  }
  if (gEditor != nullptr)
    gEditor->RecordUndo(group);
  else
    delete group;
  return made;
}

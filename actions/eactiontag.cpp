/*
 * Passes a text tag to the mission when the action's turn comes. Init checks and stores the text,
 * Update hands it to the mission's hook and is done in one step.
 */
#include "actions/eactiontag.h"

#include "actions/eactioncreator.h"
#include "baselib/console/console.h"
#include "world/egenericobject.h"
#include "world/scenelink.h"

unsigned char EActionTag::GetClassId() const {
  static const unsigned char id = EActionRegisterClass(kClassName);
  return id;
}

bool EActionTag::Init(EGenericObject* owner, const char* tag) {
  if (!SetOwner(owner)) return false;
  // A null tag becomes an empty text.
  const BLString text(tag != nullptr ? tag : "");
  // A tag of exactly kMaxTagLength bytes passes; a longer one is refused, not cut.
  if (text.Length() > static_cast<int>(kMaxTagLength)) {
    LogPrintf("?EActionTag: a tag of %d bytes exceeds the bound of %u", text.Length(), kMaxTagLength);
    return false;
  }
  mTag = text;
  return true;
}

int EActionTag::Update() {
  const SceneLink& link = GetSceneLink();
  // Without a hook the tag is dropped and the action still finishes.
  if (link.missionActionTag != nullptr) link.missionActionTag(mTag.Text());
  return UPDATE_DONE;
}

EActionTag* EGenericObject::PushActionTag(int mode, const char* tag) { return PushAction<EActionTag>(mode, tag); }

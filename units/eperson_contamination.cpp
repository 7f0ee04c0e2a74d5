// EPerson: atomic, chemical and biological contamination: catching it against
// the resistance, its icon, the slow damage and the coughing, and spreading
// it to persons nearby, from the living and from the dead.
#include "actions/eactionfindpath.h"
#include "actions/eactionmove.h"
#include "baselib/console/console.h"
#include "baselib/core/gamerandom.h"
#include "engine/core/visglobals.h"
#include "gfx/screenoverlays.h"
#include "units/eperson.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace {

// Indexed directly by contamination kind, so the order has to match the CONTAMINATION_ constants.
const char16_t* const kContaminationIcons[3] = {u"mod:Textures/contam_atomic.dds", u"mod:Textures/contam_chemical.dds",
                                                u"mod:Textures/contam_biologic.dds"};

bool ContaminationKindKnown(int kind) { return kind >= CONTAMINATION_ATOMIC && kind <= CONTAMINATION_BIOLOGICAL; }

}  // namespace

// A person can carry several kinds at once but owns one icon, so the old icon is deleted first and
// the newest kind is shown. A twin, or a run without Vision, gets the flag but no icon.
void EPerson::Contaminate(int kind) {
  if (!ContaminationKindKnown(kind)) {
    LogPrintf("?Person %d: contamination kind %d is unknown (0 to 2); nothing happens", mID, kind);
    return;
  }
  mContamination[kind] = true;
  delete mContaminationIcon;
  mContaminationIcon = nullptr;
  if (!mIsTwin && Vision::IsInitialized())
    mContaminationIcon = new ScreenIconQuad(BLWString(kContaminationIcons[kind]), 2097152, -2);
}

void EPerson::Decontaminate(int kind) {
  if (!ContaminationKindKnown(kind)) {
    LogPrintf("?Person %d: contamination kind %d is unknown (0 to 2); nothing happens", mID, kind);
    return;
  }
  mContamination[kind] = false;
  // The kinds share the one icon, so it stays until IsContaminated reports that none is left.
  if (IsContaminated()) return;
  delete mContaminationIcon;
  mContaminationIcon = nullptr;
}

void EPerson::ExposeContamination(int kind) {
  if (!ContaminationKindKnown(kind)) {
    LogPrintf("?Person %d: contamination kind %d is unknown (0 to 2); nothing happens", mID, kind);
    return;
  }
  if (GetRole() == ROLE_ANIMAL || IsRescueDog()) return;
  if (mContamination[kind]) return;
  // Relies on the three contamination injury reasons following one another in the same order as
  // the kinds.
  const float resistance = mResistance[INJUREREASON_CONTAM_ATOM + kind];
  // A roll of 16384 gives about 0.5, which beats a resistance of 0.25 but not one of 0.6. A
  // resistance of 1 or more makes the person immune and draws no random number.
  if (resistance < 1.0f && static_cast<float>(GameRand()) / 32767.0f > resistance) Contaminate(kind);
}

void EPerson::UpdateContamination(int voice) {
  int kind = -1;
  // The lowest set kind alone decides damage and spreading: someone with both chemical and
  // biological contamination counts as chemical and infects nobody.
  for (int k = 0; k < 3 && kind < 0; ++k)
    if (mContamination[k]) kind = k;
  if (kind < 0) return;
  EScene* scene = gScene;
  if (scene != nullptr && kind != CONTAMINATION_CHEMICAL &&
      scene->GetSceneGrid().GetActorsNearActor(this, kContaminationDistance, ACTOR_PERSON)) {
    // Exposure may query the grid again: walk a copy.
    const growarray<EActor*> near = scene->GetSceneGrid().GetResults();
    for (int i = 0; i < near.GetCount(); ++i) {
      EPerson* other = static_cast<EPerson*>(near[i]);
      if (other == this || other->mContamination[kind] || other->mEnteredHouseID != mEnteredHouseID) continue;
      if ((other->mPosition - mPosition).GetLength() < kContaminationDistance) other->ExposeContamination(kind);
    }
  }
  const SceneLink& link = GetSceneLink();
  // Splits the damage over the steps: a step length of 0.05 gives 20 ticks, so each call deals a
  // twentieth. Without a usable step length, 20 is assumed.
  const float ticks = link.StepLength() > 0.0f ? 1.0f / link.StepLength() : 20.0f;
  Hurt(INJUREREASON_CONTAM_ATOM + kind, mContaminationDamage / ticks, -1);
  // These tests come after Hurt, so they see the state and health it left. With a maximum health
  // of 80, coughing starts at 60 or below.
  if (!(mVoiceTimer > mVoiceInterval) || mEnteredCarID != -1 || mState != PERSONSTATE_NORMAL ||
      mHealth > 0.75f * mMaxHealth || GetRole() >= ROLE_DROWNING || GetRole() < ROLE_CIVILIAN || mInsideWater)
    return;
  PlayReasonSample("contamination", voice);
  mVoiceTimer = 0.0f;
  // Draws the next pause, from 10 up to 30, so that coughing does not become regular.
  mVoiceInterval = 10.0f + 20.0f * static_cast<float>(GameRand()) / 32767.0f;
  // A moving person coughs after the current action and an idle or waiting one at once; during any
  // other action only the sample plays.
  if (IsIdle() || IsWaiting())
    PushActionInterruptAnim(ACTION_INSERT, BLString("cough"));
  else if (IsCurrentAction(EActionMove::kClassName) || IsCurrentAction(EActionFindPath::kClassName))
    PushActionInterruptAnim(ACTION_INSERTAFTERFIRST, BLString("cough"), true);
}

// A dead carrier only spreads: no damage and no cough, and unlike the living one it does not
// compare house IDs.
void EPerson::UpdateDeadContamination() {
  int kind = -1;
  for (int k = 0; k < 3 && kind < 0; ++k)
    if (mContamination[k]) kind = k;
  if (kind < 0 || kind == CONTAMINATION_CHEMICAL || gScene == nullptr) return;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsNearActor(this, kContaminationDistance, ACTOR_PERSON)) return;
  const growarray<EActor*> near = grid.GetResults();
  for (int i = 0; i < near.GetCount(); ++i) {
    EPerson* other = static_cast<EPerson*>(near[i]);
    if (other == this || other->mContamination[kind]) continue;
    if ((other->mPosition - mPosition).GetLength() < kContaminationDistance) other->ExposeContamination(kind);
  }
}

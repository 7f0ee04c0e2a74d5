// EGenericObject: the players' selection bits, the marker above a selected
// object in the editor, and the oriented bounding box.
#include "app/registrations/appregistrations.h"
#include "baselib/console/console.h"
#include "engine/core/visglobals.h"
#include "engine/math/vcolorref.h"
#include "engine/model/visanimation.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visgame.h"
#include "world/egenericobject.h"
#include "world/prototype.h"
#include "world/prototypeanimation.h"
#include "world/scenelink.h"

// Keeps one selection bit per player in mSelectionBits, shows a marker model over the object, and
// computes and draws its turned bounding box. Select, Deselect and IsSelected work on the current
// player of the scene link. Player numbers are masked to 0 to 31, which keeps the shift defined,
// so player 33 shares bit 1. A marker lasts from SetMarkerModel to RemoveMarker, and
// UpdateMarkerPosition has to run again after the object moves.
void EGenericObject::SelectForPlayer(int player) { mSelectionBits |= 1u << (unsigned(player) & 31u); }

void EGenericObject::DeselectForPlayer(int player) { mSelectionBits &= ~(1u << (unsigned(player) & 31u)); }

void EGenericObject::Select() { SelectForPlayer(GetSceneLink().CurrentPlayer()); }

void EGenericObject::Deselect() { DeselectForPlayer(GetSceneLink().CurrentPlayer()); }

// Clears the bits of all players, not just the current one's.
void EGenericObject::DeselectAll() { mSelectionBits = 0; }

bool EGenericObject::IsSelected() const {
  return (mSelectionBits & (1u << (unsigned(GetSceneLink().CurrentPlayer()) & 31u))) != 0;
}

void EGenericObject::SetMarkerModel(Prototype* marker) {
  // An existing marker is kept, so another model needs RemoveMarker first.
  if (mMarkerEntity != nullptr || marker == nullptr || !Vision::IsInitialized()) return;
  mMarkerEntity = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), mEntity,
                                            ModelFileName(marker->mModelName).Text());
  if (mMarkerEntity == nullptr) return;
  mMarkerEntity->SetAlwaysInForeGround(true);
  mMarkerEntity->SetVisibleBitmask(mMarkerEntity->GetVisibleBitmask() & ~2u);
  mMarkerEntity->SetTraceAccuracy(0);
  mMarkerEntity->SetUpdateOnAnimation(false);
  mMarkerEntity->SetUserData(this);
  mMarkerEntity->SetCacheability(true);
  mMarkerEntity->SetAmbientColor(VColorRef(255, 255, 255, 255));
  mMarkerLook = 44;
  ApplyEffectToEntity(mMarkerEntity, 44, 0, 0);
  marker->PrototypeAnimations(mMarkerEntity, false);
  if (PrototypeAnimation* entry = marker->FindAnimation(marker->mDefaultAnimation)) {
    // Mode 1 loops, mode 2 loops back and forth, and any other mode plays without looping.
    const int flags = entry->mMode == 1 ? VANIM_LOOP : (entry->mMode == 2 ? VANIM_LOOP | VANIM_PINGPONG : 0);
    VisAnimation_cl* component = mMarkerEntity->GetAnimComponent(entry->mKind);
    if (component == nullptr) component = mMarkerEntity->CreateAnimComponent(entry->mKind);
    const bool started = component != nullptr && component->Start(entry->mSequenceId, flags,
                                                                   entry->mSpeed * cvar::z4_animspeed().GetFloat(),
                                                                   -1.0f, -1.0f);
    // A missing component or a failed start is only logged; the marker stays, without that
    // animation.
    if (!started) {
      const char* prototype = mPrototype != nullptr ? mPrototype->GetNarrowName().Text() : "";
      LogPrintf(entry->mKind == 1 ? "?Muscle animation %s failed for %s" : "?Skeletal animation %s failed for %s",
                entry->GetEffectiveName().Text(), prototype);
    }
  }
  // The entity was created at a default position and is moved to its place only here.
  UpdateMarkerPosition();
}

void EGenericObject::RemoveMarker() {
  if (mMarkerEntity != nullptr && Vision::IsInitialized()) Vision::Game.RemoveEntityAndFreeModel(mMarkerEntity, 0);
  // Cleared even when the engine is down, so that no stale pointer is left and SetMarkerModel can
  // create a marker again.
  mMarkerEntity = nullptr;
  mMarkerLook = 0;
}

void EGenericObject::UpdateMarkerPosition() {
  if (mMarkerEntity == nullptr) return;
  const VisVector_cl centre = GetPosition();
  // The box's top is used directly as a world height, so mBox is in world coordinates, unlike the
  // box PlaceByMode works with.
  mMarkerEntity->SetPosition(VisVector_cl(centre.x, centre.y, mBox.m_vMax.z));
}

void EGenericObject::GetOrientedBBoxPoint(VisVector_cl& out, int corner) const {
  const VisVector_cl& lo = mBox.m_vMin;
  const VisVector_cl& hi = mBox.m_vMax;
  VisVector_cl point;
  // 0 to 3 go round the lower side and 4 to 7 lie directly above them; this is not the order of
  // WorldCorners.
  switch (corner) {
    case 0: point.Set(lo.x, lo.y, lo.z); break;
    case 1: point.Set(hi.x, lo.y, lo.z); break;
    case 2: point.Set(hi.x, hi.y, lo.z); break;
    case 3: point.Set(lo.x, hi.y, lo.z); break;
    case 4: point.Set(lo.x, lo.y, hi.z); break;
    case 5: point.Set(hi.x, lo.y, hi.z); break;
    case 6: point.Set(hi.x, hi.y, hi.z); break;
    case 7: point.Set(lo.x, hi.y, hi.z); break;
    default: point.Set(0.0f, 0.0f, 0.0f); break;
  }
  // The corner is turned about the object's position: with the object at (100, 0, 0) and a quarter
  // turn to the left, (110, 0, 0) becomes (100, 10, 0).
  out = mPosition + mRotation * (point - mPosition);
}

void EGenericObject::DrawOrientedBBox(uint8_t red, uint8_t green, uint8_t blue) const {
  if (!Vision::IsInitialized()) return;
  VisVector_cl corners[8];
  for (int i = 0; i < 8; ++i) {
    GetOrientedBBoxPoint(corners[i], i);
    const char text[2] = {char('0' + i), '\0'};
    Vision::Game.DrawMessage3D(text, corners[i], 1);
  }
  const VColorRef colour(red, green, blue, 255);
  // Each pass draws a lower edge, the upper edge above it and the upright between them, 12 lines
  // in all. The remainder joins corner 3 back to 0.
  for (int i = 0; i < 4; ++i) {
    Vision::Game.DrawSingleLine(corners[i], corners[(i + 1) % 4], colour, 1.0f);
    Vision::Game.DrawSingleLine(corners[4 + i], corners[4 + (i + 1) % 4], colour, 1.0f);
    Vision::Game.DrawSingleLine(corners[i], corners[4 + i], colour, 1.0f);
  }
}

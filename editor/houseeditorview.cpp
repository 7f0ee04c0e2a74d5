/*
 * Shows one open house and lets the mouse edit its parts. SetPrototype and Rebuild fill mScene;
 * SelectPart picks the part that OnInput, through mDrag and Move, then changes. Move writes to the
 * selected part itself, while the snap waits apart in mPendingSnap. FrameUpdate places the models
 * at Origin, applies that snap, renders and hides the models again. Stored positions are relative
 * to Origin, which is added for world positions.
 */
#include "editor/houseeditorview.h"

#include "editor/editorkeys.h"
#include "editor/previewentity.h"
#include "editor/previewentitylist.h"
#include "engine/core/vision.h"
#include "engine/math/visboundingbox.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visgame.h"
#include "tools/xevent.h"
#include "world/eprototypemanager.h"
#include "world/prototype.h"
#include "world/prototypechild.h"
#include "world/prototypeopenhouse.h"

HouseEditorView::HouseEditorView(const XRect& rect) : PreviewView(rect, "", kTextureFile) { MakeJumppad(); }

HouseEditorView::~HouseEditorView() {
  // The entity was built on a raw pointer to the part, so it goes first. Left to implicit
  // destruction the part would die first, as it is declared after the entity.
  mJumppadEntity.reset();
  mJumppadPart.reset();
}

void HouseEditorView::MakeJumppad() {
  EPrototypeManager* manager = EPrototypeManager::GetInstance();
  Prototype* pad = manager != nullptr ? manager->GetPrototype(BLWString(kJumppadFile)) : nullptr;
  // Without the prototype both pointers stay null and the view works without a pad, hence the null
  // tests elsewhere.
  if (pad == nullptr) return;
  mJumppadPart = std::make_unique<PrototypeChild>(PrototypeChild::kPlain, pad);
  mJumppadEntity = std::make_unique<PreviewPartEntity>(mJumppadPart.get(), nullptr);
  mJumppadEntity->SetShown(false);
  ParkJumppad();
}

void HouseEditorView::ParkJumppad() {
  // Made at the world's origin, the hidden model would still catch the map's traces.
  if (mJumppadEntity == nullptr) return;
  mJumppadEntity->Place(Origin());
  mJumppadEntity->Hide();
}

void HouseEditorView::DropJumppad() {
  // The pad's part may be the selected one; the selection is cleared before the part is freed, or
  // mSelected would dangle.
  if (mSelected != nullptr && mSelected == mJumppadPart.get()) mSelected = nullptr;
  mJumppadEntity.reset();
  mJumppadPart.reset();
}

void HouseEditorView::ReloadJumppad() {
  DropJumppad();
  MakeJumppad();
}

void HouseEditorView::SetPrototype(PrototypeOpenHouse* prototype) {
  mPrototype = prototype;
  mSelected = nullptr;
  mPendingSnap = VisVector_cl(0.0f, 0.0f, 0.0f);
  Rebuild();
  ResetCamera();
}

void HouseEditorView::Rebuild() {
  if (mPrototype != nullptr)
    mScene.Build(mPrototype, true);
  else
    mScene.Clear();
  if (mPrototype != nullptr && mJumppadPart != nullptr) {
    mJumppadPart->SetPosition(mPrototype->mJumppadPosition);
    mJumppadPart->SetRotation(mPrototype->mJumppadRotation);
  }
  if (mJumppadEntity != nullptr) mJumppadEntity->Reload();
  ParkJumppad();
}

void HouseEditorView::SetHighlight(PrototypeChild* part, bool on) {
  if (part == nullptr) return;
  // The pad's part is owned by this view and is not built into mScene, so its highlight goes to
  // its own entity.
  if (part == mJumppadPart.get()) {
    if (mJumppadEntity != nullptr) mJumppadEntity->SetHighlight(on, false);
  } else {
    mScene.SetPartHighlight(part, on);
  }
}

void HouseEditorView::SelectPart(PrototypeChild* part) {
  // Off comes before on, so that selecting the same part again leaves it highlighted. A null part
  // just clears the selection.
  SetHighlight(mSelected, false);
  SetHighlight(part, true);
  mSelected = part;
}

void HouseEditorView::SetJumppadShown(bool shown) {
  if (mJumppadEntity != nullptr) mJumppadEntity->SetShown(shown);
}

bool HouseEditorView::IsJumppadShown() const { return mJumppadEntity != nullptr && mJumppadEntity->IsShown(); }

void HouseEditorView::GetJumppadPosition(VisVector_cl& out) const {
  // Without a pad, out keeps the value the caller gave it.
  if (mJumppadEntity != nullptr) out = mJumppadEntity->GetPosition();
}

void HouseEditorView::GetJumppadRotation(VisMatrix3x3_cl& out) const {
  if (mJumppadEntity != nullptr) out = mJumppadEntity->GetRotation();
}

void HouseEditorView::SetCeilingHidden(bool hidden) {
  if (mPrototype != nullptr && mPrototype->mCeiling != nullptr) mScene.SetPartVisible(mPrototype->mCeiling, !hidden);
}

VisVector_cl HouseEditorView::GetSnapOffset(const PrototypeChild* part) const {
  if (part == nullptr || mScene.GetPartEntity(part) == nullptr) return VisVector_cl(0.0f, 0.0f, 0.0f);
  return PreviewEntityList::FindSnapOffset(mScene, part);
}

void HouseEditorView::FrameUpdate() {
  if (!IsVisible() || mScene.GetMainEntity() == nullptr) return;
  const VisVector_cl origin = Origin();
  const PreviewBox bounds = mScene.GetBoundingBox();
  // The camera is fitted to the box: from (0, 0, 0) to (300, 400, 0) the base distance is 500 and
  // the target is (150, 200, 0) plus the origin.
  SetBaseDistance((bounds.max - bounds.min).GetLength());
  SetTarget((bounds.min + bounds.max) * 0.5f + origin);
  mScene.PlaceForView(origin, GetCameraRotation());
  if (mJumppadEntity != nullptr) mJumppadEntity->Place(origin);
  PreviewPartEntity* part = mSelected != nullptr ? mScene.GetPartEntity(mSelected) : nullptr;
  if (part != nullptr) {
    // The snap shifts the engine's entity alone, after PlaceForView; the part keeps its dragged
    // position. With the pad selected, part is null and this block is skipped.
    if (VisBaseEntity_cl* entity = part->GetEngineEntity())
      entity->SetPosition(entity->GetPosition() + mPendingSnap);
    // A selected particle object gets its box and axes while a particle object of the house is shown.
    bool particleShown = false;
    if (mPrototype != nullptr)
      for (int i = 0; i < mPrototype->mChildren.GetCount() && !particleShown; ++i) {
        PrototypeChild* child = mPrototype->mChildren[i];
        PreviewPartEntity* entity = child != nullptr ? mScene.GetPartEntity(child) : nullptr;
        particleShown = entity != nullptr && entity->IsShown() && child->mPrototype != nullptr && child->mPrototype->mIsParticle;
      }
    if (particleShown && mSelected->mPrototype != nullptr && mSelected->mPrototype->mIsParticle) {
      const VColorRef blue(0, 0, 255, 255);
      const VisVector_cl c = part->GetPosition() + origin;
      const VisMatrix3x3_cl r = part->GetRotation();
      const VisVector_cl e(15.0f, 15.0f, 15.0f);
      Vision::Game.DrawBoundingBox(VisBoundingBox_cl(c - e, c + e), blue, 1.0f);
      Vision::Game.DrawSingleLine(c, c + r * VisVector_cl(0.0f, 0.0f, 20.0f), blue, 2.0f);
      Vision::Game.DrawSingleLine(c + r * VisVector_cl(15.0f, 0.0f, 0.0f), c - r * VisVector_cl(15.0f, 0.0f, 0.0f),
                                  blue, 1.0f);
    }
  }
  // The models must be placed before this call and are hidden right after it, so they do not stay
  // visible in the world between frames.
  RenderToTexture();
  mScene.Hide();
  if (mJumppadEntity != nullptr) mJumppadEntity->Hide();
}

int HouseEditorView::RotationAxis() {
  // The result is an axis index, 0 for x, 1 for y and 2 for z; Shift wins when both keys are held.
  if (editorkeys::ShiftDown()) return 0;
  if (editorkeys::ControlDown()) return 1;
  return 2;
}

void HouseEditorView::Move(float x, float y, bool vertical) {
  if (mPrototype == nullptr || mSelected == nullptr) return;
  VisVector_cl position = mSelected->mPosition;
  if (vertical) {
    // A vertical drag goes straight on, while a free drag that reports false leaves the part and
    // the pending snap as they were.
    mDrag.MoveVertical(*this, x, y, position);
  } else if (!mDrag.Move(*this, x, y, mSelected->mPosition + Origin(), position)) {
    return;
  }
  mSelected->SetPosition(position);
  const VisVector_cl offset = mObjectSnap ? GetSnapOffset(mSelected) : VisVector_cl(0.0f, 0.0f, 0.0f);
  // An offset of length 12 is kept, one of 20 or more is dropped. With object snap off the offset
  // is zero, which also clears an earlier snap.
  mPendingSnap = offset.GetLength() < kMaxSnap ? offset : VisVector_cl(0.0f, 0.0f, 0.0f);
}

bool HouseEditorView::OnInput(const XEvent& event) {
  if (PreviewView::OnInput(event)) return true;
  const float screenX = event.GetFloat(), screenY = event.GetFloat2();
  // Both screen and control coordinates are passed. mDrag also gets the address of mPendingSnap,
  // and calls back into Move.
  const PartDrag::PartEvent part{screenX,      screenY,        screenX - mRect.x, screenY - mRect.y,
                                 mSelected,    mPrototype != nullptr && mSelected != nullptr,
                                 Origin(),     RotationAxis(), mAngleSnap,        &mPendingSnap,
                                 "Move house-part", "Rotate house-part", false};
  return mDrag.HandlePartEvent(*this, event, part, [this](float x, float y, bool vertical) { Move(x, y, vertical); });
}

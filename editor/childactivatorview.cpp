/*
 * Shows an object's prototype in a preview texture and can lay a ring around a fire. SetObject
 * builds the scene, and FrameUpdate places it at a remote origin, renders it and hides it again
 * within one call. SelectChild marks a part of that scene, while ShowFireRing works from the
 * fire's own owner and does not read mObject.
 */
#include "editor/childactivatorview.h"

#include "engine/render/vismeshbufferobject.h"
#include "gfx/screenoverlays.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/prototype.h"
#include "world/prototypefirechild.h"

ChildActivatorView::ChildActivatorView(const XRect& rect) : PreviewView(rect, "", kTextureFile) {}

ChildActivatorView::~ChildActivatorView() {
  if (mRing != nullptr) mRing->Release();
}

void ChildActivatorView::SetObject(EGenericObject* object) {
  mObject = object;
  // Dropped without switching the highlight off, since the scene it belonged to is rebuilt or
  // emptied next.
  mSelected = nullptr;
  if (object != nullptr && object->mPrototype != nullptr)
    mScene.Build(object->mPrototype, true);
  else
    mScene.Clear();
  ResetCamera();
}

void ChildActivatorView::SelectChild(PrototypeChild* child) {
  if (mSelected != nullptr) mScene.SetPartHighlight(mSelected, false);
  mSelected = child;
  if (child != nullptr) mScene.SetPartHighlight(child, true);
}

bool ChildActivatorView::IsRingShown() const {
  return mRing != nullptr && mRing->GetObject() != nullptr && mRing->GetObject()->GetVisibleBitmask() != 0;
}

void ChildActivatorView::ShowFireRing(EFireObject* fire) {
  if (fire == nullptr) {
    if (mRing != nullptr && mRing->GetObject() != nullptr) mRing->GetObject()->SetVisibleBitmask(0);
    return;
  }
  const VisVector_cl origin(kOriginX, kOriginY, kOriginZ);
  VisVector_cl centre = fire->GetFirePosition() + origin;
  EGenericObject* owner = fire->mOwner;
  // A prototype entry already holds a position relative to the object. Without one it is derived:
  // a fire at (120, 80, 5) whose owner stands at (100, 50, 0) gives (20, 30, 5), so the ring lands
  // at (50020, 50030, 5).
  const PrototypeFireChild* entry =
      owner != nullptr && owner->mPrototype != nullptr ? owner->mPrototype->FindFireChild(fire->mFireChildId) : nullptr;
  if (entry != nullptr)
    centre = entry->mPosition + origin;
  else if (owner != nullptr)
    centre = fire->GetFirePosition() - owner->GetPosition() + origin;
  if (mRing == nullptr) {
    mRing = std::make_unique<RingMarker>(centre, fire->mInnerRadius, fire->mOuterRadius, 10);
  } else {
    mRing->SetPosition(centre);
    mRing->SetInnerRadius(fire->mInnerRadius);
    mRing->SetOuterRadius(fire->mOuterRadius);
  }
  if (mRing->GetObject() != nullptr) mRing->GetObject()->SetVisibleBitmask(0xffffffffu);
}

void ChildActivatorView::FrameUpdate() {
  if (!IsVisible() || mScene.GetMainEntity() == nullptr) return;
  const VisVector_cl origin(kOriginX, kOriginY, kOriginZ);
  const PreviewBox bounds = mScene.GetBoundingBox();
  SetBaseDistance((bounds.max - bounds.min).GetLength());
  SetTarget((bounds.min + bounds.max) * 0.5f + origin);
  mScene.Place(origin);
  RenderToTexture();
  mScene.Hide();
}

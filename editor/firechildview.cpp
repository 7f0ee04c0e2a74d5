/*
 * Shows a prototype and its fire children at a fixed spot of the world and turns mouse drags into
 * changes of the selected fire child. Positions are stored relative to the prototype, so Origin()
 * is added for drawing, tracing and picking. SetPrototype builds the scene and the rings;
 * FrameUpdate places the scene, renders it to the texture and hides it again. The ring and scan
 * lists share the index order of mFireChildren, so BuildRings has to run after that list changes.
 * Smut work goes from ScanSmutExtents through SmutProjection::Project to a stored patch or a
 * preview mesh.
 */
#include "editor/firechildview.h"

#include <algorithm>
#include <cmath>

#include "app/picking.h"
#include "editor/editorkeys.h"
#include "editor/previewentity.h"
#include "editor/smutscenetracer.h"
#include "engine/core/visglobals.h"
#include "engine/math/vismath.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/render/visshaders.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visgame.h"
#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "gfx/screenoverlays.h"
#include "gfx/shaderselection.h"
#include "tools/xevent.h"
#include "tools/xlistener.h"
#include "world/prototype.h"
#include "world/prototypechild.h"
#include "world/prototypefirechild.h"

namespace {

constexpr int kFireRingSegments = 10;
constexpr int kSpaceKey = 32;

// A zero vector comes back as zero instead of being divided by its length. MoveDragged relies on
// this: with the camera looking straight down, its right and forward vectors are both zero, and a
// horizontal drag then leaves the point where it is.
VisVector_cl FireChildNormalised(const VisVector_cl& v) {
  const float length = v.GetLength();
  return length > 0.0f ? v * (1.0f / length) : VisVector_cl(0.0f, 0.0f, 0.0f);
}

// The particle manager may be gone before this view is, so IsDestroyed is asked before
// GetInstance. Callers take null to mean that there are no particles to create or destroy.
ParticleManager* FireChildParticles() { return ParticleManager::IsDestroyed() ? nullptr : ParticleManager::GetInstance(); }

}  // namespace

FireChildView::FireChildView(const XRect& rect, const char* caption) : PreviewView(rect, caption, kTextureFile) {}

FireChildView::~FireChildView() {
  ReleaseSmutPreview();
  DestroyRings();
  DestroyEffects(mAllEffects);
  DestroyEffects(mChildEffects);
}

// Compares pointers without reading through them, so it also serves as a membership test. The
// result is -1 without a prototype, for null, and for a fire child that is not in the list.
int FireChildView::IndexOf(const PrototypeFireChild* fireChild) const {
  if (mPrototype == nullptr || fireChild == nullptr) return -1;
  for (int i = 0; i < mPrototype->mFireChildren.GetCount(); ++i)
    if (mPrototype->mFireChildren[i] == fireChild) return i;
  return -1;
}

std::vector<FireEmitter>* FireChildView::EffectsOf(PrototypeFireChild* fireChild) const {
  if (fireChild == nullptr) return nullptr;
  if (mMode == kSmallEffect) return &fireChild->mSmallEmitters;
  if (mMode == kLargeEffect) return &fireChild->mLargeEmitters;
  return nullptr;
}

// An emitter's offset counts from its fire child, or from the prototype itself when the fire child
// is unlinked. With position (100, 0, 0) and offset (0, 0, 50) the linked effect stands at (50100,
// 50000, 50), the unlinked one at (50000, 50000, 50).
VisVector_cl FireChildView::EffectBase(const PrototypeFireChild& fireChild, const FireEmitter& effect) const {
  VisVector_cl base = Origin() + effect.mOffset;
  if (!fireChild.mUnlink) base = base + fireChild.mPosition;
  return base;
}

// Appends live instances for the emitters that the current mode selects and leaves what is already
// in the vector. In the ring and smut modes EffectsOf gives null, so nothing is created.
void FireChildView::CreateEffects(PrototypeFireChild* fireChild, std::vector<ParticleEffect*>& into) {
  ParticleManager* particles = FireChildParticles();
  std::vector<FireEmitter>* effects = EffectsOf(fireChild);
  if (particles == nullptr || effects == nullptr) return;
  for (const FireEmitter& effect : *effects) {
    ParticleEffect* instance = particles->CreateEffect(effect.mEffect);
    if (instance == nullptr) continue;
    instance->SetPosition(EffectBase(*fireChild, effect));
    instance->SetRotation(effect.mAngles);
    instance->SetVisibilityCulling(false);
    into.push_back(instance);
  }
}

// Does nothing while mAllEffects still holds instances, so a repeated call can't stack a second
// set. To rebuild, destroy mAllEffects first, as the callers here do.
void FireChildView::CreateAllEffects() {
  if (!mAllEffects.empty() || mPrototype == nullptr) return;
  for (int i = 0; i < mPrototype->mFireChildren.GetCount(); ++i) CreateEffects(mPrototype->mFireChildren[i], mAllEffects);
}

// The vector is emptied even when the manager is gone; the instances are then just forgotten, and
// no stale pointer stays behind for a later update.
void FireChildView::DestroyEffects(std::vector<ParticleEffect*>& effects) {
  if (ParticleManager* particles = FireChildParticles())
    for (ParticleEffect* effect : effects) particles->DestroyEffect(effect);
  effects.clear();
}

void FireChildView::DestroyRings() {
  for (RingMarker* ring : mRings) {
    ring->Release();
    delete ring;
  }
  mRings.clear();
}

// The new prototype is stored first because CreateAllEffects and BuildRings walk it. The fire
// child and the selected effect are dropped, since both point into the old prototype. Null is
// allowed and leaves the view without rings or effects.
void FireChildView::SetPrototype(Prototype* prototype) {
  mPrototype = prototype;
  DestroyEffects(mChildEffects);
  mFireChild = nullptr;
  DestroyEffects(mAllEffects);
  if (mMode == kSmallEffect || mMode == kLargeEffect) CreateAllEffects();
  mSelectedEffect = nullptr;
  // The tracers of this view share this tree cache, so it is emptied before the scene whose
  // entities they trace is replaced.
  mTrees.Clear();
  mScene.Build(prototype, true);
  if (prototype != nullptr) {
    mScene.SetBurnState(1);
    // In an open house the ceiling parts are hidden. A part's key holds its list number times
    // kListStride plus a remainder, so the integer division gives back the list. ShowChildren
    // touches just mChildren and does not undo this.
    if (prototype->mCategory == Prototype::kOpenHouses)
      for (const auto& [key, part] : mScene.GetParts())
        if (key / PreviewScene::kListStride == PreviewScene::kCeiling && part != nullptr)
          mScene.SetPartVisible(part->GetPart(), false);
  }
  BuildRings();
  ResetCamera();
}

// With null, the modes 1 and 2 show the effects of the whole prototype. With a fire child they
// show none until RefreshEffects creates that child's own instances.
void FireChildView::SetFireChild(PrototypeFireChild* fireChild) {
  DestroyEffects(mChildEffects);
  mFireChild = fireChild;
  DestroyEffects(mAllEffects);
  if (fireChild == nullptr && (mMode == kSmallEffect || mMode == kLargeEffect)) CreateAllEffects();
}

// Rebuilds the effects of the whole prototype when nothing is selected. The instances of a
// selected fire child are not rebuilt here; RefreshEffects does that from the list that belongs to
// the new mode.
void FireChildView::SetMode(int mode) {
  mMode = mode;
  DestroyEffects(mAllEffects);
  if (mFireChild == nullptr && (mMode == kSmallEffect || mMode == kLargeEffect)) CreateAllEffects();
}

// Creates the instances again from the emitter lists, which is needed after an emitter is added,
// removed or exchanged, because UpdateFireChildVisuals merely moves existing ones. mAllEffects is
// destroyed before CreateAllEffects, which would otherwise return at once.
void FireChildView::RefreshEffects() {
  DestroyEffects(mChildEffects);
  if (mFireChild != nullptr) {
    CreateEffects(mFireChild, mChildEffects);
  } else {
    DestroyEffects(mAllEffects);
    if (mMode == kSmallEffect || mMode == kLargeEffect) CreateAllEffects();
  }
}

void FireChildView::ShowChildren(bool shown) {
  if (mPrototype == nullptr) return;
  for (int i = 0; i < mPrototype->mChildren.GetCount(); ++i) mScene.SetPartVisible(mPrototype->mChildren[i], shown);
}

// Makes the rings in list order, so ring i belongs to fire child i. It also drops the smut preview
// and the selected child's effects; whoever still wants those effects has to call RefreshEffects
// afterwards.
void FireChildView::BuildRings() {
  ReleaseSmutPreview();
  DestroyRings();
  DestroyEffects(mChildEffects);
  if (mPrototype == nullptr) return;
  for (int i = 0; i < mPrototype->mFireChildren.GetCount(); ++i) {
    const PrototypeFireChild* fire = mPrototype->mFireChildren[i];
    auto* ring = new RingMarker(fire->mPosition + Origin(), fire->mInnerRadius, fire->mOuterRadius, kFireRingSegments);
    // A new ring starts hidden. FrameUpdate gives it a visible mask just for the time of the
    // preview's rendering.
    if (ring->GetObject() != nullptr) ring->GetObject()->SetVisibleBitmask(0);
    mRings.push_back(ring);
  }
}

// Carries changed fields over to the existing ring and effects without creating anything. A fire
// child outside the list is ignored, and effects are moved only for the selected one, since
// mChildEffects belongs to it.
void FireChildView::UpdateFireChildVisuals(PrototypeFireChild* fireChild) {
  const int index = IndexOf(fireChild);
  if (index < 0) return;
  if (index < int(mRings.size())) {
    mRings[size_t(index)]->SetPosition(fireChild->mPosition + Origin());
    mRings[size_t(index)]->SetInnerRadius(fireChild->mInnerRadius);
    mRings[size_t(index)]->SetOuterRadius(fireChild->mOuterRadius);
  }
  if (fireChild != mFireChild || mChildEffects.empty()) return;
  std::vector<FireEmitter>* effects = EffectsOf(fireChild);
  if (effects == nullptr) return;
  // Stops at the shorter list, because emitters may have been added or removed since the instances
  // were made.
  for (size_t i = 0; i < mChildEffects.size() && i < effects->size(); ++i) {
    mChildEffects[i]->SetPosition(EffectBase(*fireChild, (*effects)[i]));
    mChildEffects[i]->SetRotation((*effects)[i].mAngles);
  }
}

void FireChildView::PrepareTraces() {
  if (PreviewMainEntity* main = mScene.GetMainEntity())
    if (VisBaseEntity_cl* entity = main->GetEngineEntity()) entity->SetTraceAccuracy(7);
}

// Chooses the guides by selection and mode. The selected fire child gets red and green lines for
// its lower and upper hits, and in the smut mode also its yellow axis, a blue extent box, and
// boxes 40 units wide at the centre (yellow) and the target (magenta). In the other cases the
// extent box is white.
void FireChildView::DrawScanGuides(int index, const SmutProjection::Extent& extent) const {
  const PrototypeFireChild* fire = mPrototype->mFireChildren[index];
  const SmutProjection::Axis axis = SmutProjection::MakeAxis(fire->mSootCentre, fire->mSootTarget, Origin());
  if (!axis.valid) return;
  const bool selected = fire == mFireChild;
  const VColorRef yellow(255, 255, 0, 255);
  if (selected && mMode == kSmutPatch) Vision::Game.DrawSingleLine(axis.start, axis.end, yellow, 1.0f);
  // An extent without cells has no corners worth drawing, so at most the axis is shown for it.
  if (extent.cells == 0) return;
  if (selected && extent.lowerHit) Vision::Game.DrawSingleLine(extent.lowerStart, extent.lowerEnd, VColorRef(255, 0, 0, 255), 1.0f);
  if (selected && extent.upperHit)
    Vision::Game.DrawSingleLine(extent.upperStart, extent.upperEnd, VColorRef(0, 255, 0, 255), 1.0f);
  const VisBoundingBox_cl box(extent.corner1, extent.corner2);
  if (selected && mMode == kSmutPatch) {
    const VisVector_cl corner(20.0f, 20.0f, 20.0f);
    const VisVector_cl c = fire->mSootCentre + Origin(), t = fire->mSootTarget + Origin();
    Vision::Game.DrawBoundingBox(box, VColorRef(0, 0, 255, 255), 1.0f);
    Vision::Game.DrawBoundingBox(VisBoundingBox_cl(c - corner, c + corner), yellow, 1.0f);
    Vision::Game.DrawBoundingBox(VisBoundingBox_cl(t - corner, t + corner), VColorRef(255, 0, 255, 255), 1.0f);
  } else {
    Vision::Game.DrawBoundingBox(box, VColorRef(255, 255, 255, 255), 1.0f);
  }
}

// Refills mExtents so that entry i belongs to fire child i, and draws the guides along the way.
// The scene has to be placed at Origin() before the call, since the traces would otherwise meet
// nothing. Without a prototype the list ends up empty.
void FireChildView::ScanSmutExtents() {
  mExtents.clear();
  if (mPrototype == nullptr) return;
  PrepareTraces();
  SmutSceneTracer tracer(mScene, &mTrees);
  const int count = mPrototype->mFireChildren.GetCount();
  mExtents.resize(size_t(count));
  for (int i = 0; i < count; ++i) {
    mExtents[size_t(i)] = SmutProjection::Scan(*mPrototype->mFireChildren[i], Origin(), tracer);
    DrawScanGuides(i, mExtents[size_t(i)]);
  }
}

// Projects the patch of each fire child and stores it in the prototype. The scan comes first
// because Project starts from its extents, and the scene is hidden again only when the last trace
// is done.
void FireChildView::GenerateSmutPatches() {
  if (mPrototype == nullptr) return;
  // The traces meet only entities that are placed.
  mScene.Place(Origin());
  ScanSmutExtents();
  PrepareTraces();
  SmutSceneTracer tracer(mScene, &mTrees);
  const VisBaseEntity_cl* main = mScene.GetMainEntity() != nullptr ? mScene.GetMainEntity()->GetEngineEntity() : nullptr;
  const bool anyEntity = mPrototype->mCategory == Prototype::kOpenHouses;
  for (int i = 0; i < mPrototype->mFireChildren.GetCount() && i < int(mExtents.size()); ++i) {
    PrototypeFireChild* fire = mPrototype->mFireChildren[i];
    const SmutProjection::Grid grid = SmutProjection::Project(*fire, mExtents[size_t(i)], Origin(), tracer, main, anyEntity);
    // A grid below the minimum size stores an empty patch, which also wipes one left from an
    // earlier projection.
    if (grid.size < SmutProjection::kMinCells)
      fire->SetSmutGrid(nullptr, 0, 0);
    else
      fire->SetSmutGrid(grid.cells.data(), grid.size, grid.size);
  }
  mScene.Hide();
}

// Gives back the references taken in BuildSmutPreview, the mesh object before the buffer it draws
// from. The pointers are set to null, so a second call does nothing.
void FireChildView::ReleaseSmutPreview() {
  if (mSmutTexture != nullptr) mSmutTexture->Release();
  mSmutTexture = nullptr;
  if (mSmutObject != nullptr) mSmutObject->Release();
  mSmutObject = nullptr;
  if (mSmutBuffer != nullptr) mSmutBuffer->Release();
  mSmutBuffer = nullptr;
}

// Runs the same projection as GenerateSmutPatches, but for the selected fire child alone, and
// turns the grid into a mesh without storing it in the prototype. No preview remains when nothing
// is selected or the grid is too small.
void FireChildView::BuildSmutPreview() {
  ReleaseSmutPreview();
  const int index = IndexOf(mFireChild);
  if (index < 0) return;
  mScene.Place(Origin());
  ScanSmutExtents();
  PrepareTraces();
  SmutSceneTracer tracer(mScene, &mTrees);
  const VisBaseEntity_cl* main = mScene.GetMainEntity() != nullptr ? mScene.GetMainEntity()->GetEngineEntity() : nullptr;
  const SmutProjection::Grid grid = SmutProjection::Project(*mFireChild, mExtents[size_t(index)], Origin(), tracer, main,
                                                            mPrototype->mCategory == Prototype::kOpenHouses);
  mScene.Hide();
  const int n = grid.size;
  if (n < SmutProjection::kMinCells) return;
  const BLString textureName = BLString::Printf("mod:/Textures/Smut/%s", mFireChild->mSootTexture.Text());
  mSmutTexture = Vision::Shaders.LoadShaderTexture(textureName.Text());
  if (mSmutTexture != nullptr) mSmutTexture->AddRef();
  // The offsets follow SmutVertex: 12 bytes of position, 12 of normal, 8 of texture coordinates
  // and 4 of colour, 36 in all. A change to that struct has to be repeated here.
  VisMBVertexDescriptor_t layout;
  layout.m_iStride = int(sizeof(SmutVertex));
  layout.m_iPosOfs = 0;
  layout.m_iNormalOfs = 12;
  layout.m_iTexCoordOfs = 24;
  layout.m_iColorOfs = 32;
  // Each of the n - 1 strips takes 2n vertices plus one repeated at its end, and each but the
  // first one more at its start. For n = 3 that is 7 + 8 = 15, and the formula gives 4 * 4 - 1 =
  // 15.
  const int count = (2 * n - 2) * (n + 1) - 1;
  mSmutBuffer = new VisMeshBuffer_cl(layout, count, VIS_MB_TRIANGLESTRIP);
  mSmutBuffer->AddRef();
  auto* vertices = static_cast<SmutVertex*>(mSmutBuffer->LockVertices());
  int written = 0;
  auto put = [&](int row, int column) {
    // Writes nothing if the lock failed, and stops at the buffer's end should the count and the
    // loops below ever disagree.
    if (vertices == nullptr || written >= count) return;
    SmutVertex& v = vertices[written++];
    const VisVector_cl p = SmutProjection::Position(grid, row, column), normal = SmutProjection::Normal(grid, row, column);
    v = SmutVertex{{p.x, p.y, p.z},
                   {normal.x, normal.y, normal.z},
                   {SmutProjection::U(grid, row, column), SmutProjection::V(grid, row, column)},
                   {255, 255, 255, 180}};
  };
  // One triangle strip covers the whole grid. The last vertex of a row and the first of the next
  // are doubled, which makes triangles without area that join the rows. For n = 3 the second row's
  // own triangles begin at vertex 8, an even index like the first row's 0, so both rows face the
  // same way.
  for (int j = 0; j + 1 < n; ++j) {
    if (j > 0) put(j, 0);
    for (int k = 0; k < n; ++k) {
      put(j, k);
      put(j + 1, k);
    }
    put(j + 1, n - 1);
  }
  mSmutBuffer->UnLockVertices();
  mSmutBuffer->SetBaseTexture(mSmutTexture);
  mSmutObject = new VisMeshBufferObject_cl(mSmutBuffer);
  mSmutObject->AddRef();
  if (ShaderSelection* shaders = ShaderSelection::GetExisting())
    if (VisCompiledEffect_cl* effect = shaders->GetEffect(kSmutEffect, 0)) mSmutObject->SetEffect(effect);
  mSmutObject->SetOrder(32, -1000);
  mSmutObject->SetPosition(Origin());
}

// Marks the selected effect with a box 20 units wide, a line of 20 units along its own z axis and
// a bar of 20 units across its own x axis, so that its angles can be read in the preview.
void FireChildView::DrawEffectMarker() {
  if (mMode != kSmallEffect && mMode != kLargeEffect) return;
  if (mFireChild == nullptr || mSelectedEffect == nullptr) return;
  const VisVector_cl base = EffectBase(*mFireChild, *mSelectedEffect);
  const VisMatrix3x3_cl m = VisMath_cl::EulerToMatrix(mSelectedEffect->mAngles);
  const VColorRef blue(0, 0, 255, 255);
  const VisVector_cl corner(10.0f, 10.0f, 10.0f);
  Vision::Game.DrawBoundingBox(VisBoundingBox_cl(base - corner, base + corner), blue, 1.0f);
  Vision::Game.DrawSingleLine(base, base + m * VisVector_cl(0.0f, 0.0f, 20.0f), blue, 2.0f);
  Vision::Game.DrawSingleLine(base + m * VisVector_cl(10.0f, 0.0f, 0.0f), base - m * VisVector_cl(10.0f, 0.0f, 0.0f), blue,
                              1.0f);
}

// Scene and rings are visible just between Place and Hide, around RenderToTexture, so they don't
// stand in the world for the rest of the frame. The guides have to be drawn before the rendering
// to show up in the texture.
void FireChildView::FrameUpdate() {
  if (!IsVisible() || mScene.GetMainEntity() == nullptr) return;
  const PreviewBox bounds = mScene.GetBoundingBox();
  // The camera distance follows the size of the prototype: a box of 300 by 400 by 0 has a diagonal
  // of 500 and gives 750. The bounds are relative to the prototype, hence the added origin for the
  // target.
  SetBaseDistance(1.5f * (bounds.max - bounds.min).GetLength());
  SetTarget((bounds.min + bounds.max) * 0.5f + Origin());
  mScene.Place(Origin());
  if (mMode == kFireObject) {
    // Without a selection the index is -1 and all the rings are shown; otherwise the selected one
    // alone.
    const int selected = IndexOf(mFireChild);
    for (size_t i = 0; i < mRings.size(); ++i)
      if ((selected < 0 || int(i) == selected) && mRings[i]->GetObject() != nullptr)
        mRings[i]->GetObject()->SetVisibleBitmask(0xffffffffu);
  }
  DrawEffectMarker();
  if (mMode != kFireObject && mFireChild != nullptr) ScanSmutExtents();
  RenderToTexture();
  mScene.Hide();
  for (RingMarker* ring : mRings)
    if (ring->GetObject() != nullptr) ring->GetObject()->SetVisibleBitmask(0);
}

// The pointer leads into the fire child or its emitter, so writing through it edits the prototype.
// It is fetched anew for each mouse event, because mode, selection and the shift key decide which
// point is meant.
VisVector_cl* FireChildView::DraggedPoint(bool shift) {
  if (mPrototype == nullptr || mFireChild == nullptr) return nullptr;
  switch (mMode) {
    case kFireObject: return &mFireChild->mPosition;
    case kSmutPatch: return shift ? &mFireChild->mSootTarget : &mFireChild->mSootCentre;
    default: return mSelectedEffect != nullptr ? &mSelectedEffect->mOffset : nullptr;
  }
}

void FireChildView::BeginMove(float x, float y, bool shift) {
  VisVector_cl* dragged = DraggedPoint(shift);
  if (dragged == nullptr) return;
  VisVector_cl point;
  if (PointOnViewPlane(x, y, *dragged + Origin(), point)) mLastDrag = point;
}

void FireChildView::MoveDragged(float x, float y, bool shift, bool vertical) {
  VisVector_cl* dragged = DraggedPoint(shift);
  if (dragged == nullptr) return;
  // Starting from the last point makes the movement zero if no point on the view plane is found
  // and this value is left unchanged.
  VisVector_cl point = mLastDrag;
  PointOnViewPlane(x, y, *dragged + Origin(), point);
  const VisVector_cl delta = point - mLastDrag;
  mLastDrag = point;
  VisVector_cl value = *dragged;
  if (vertical) {
    // Half of the mouse's movement is applied, here and below: a drag of 10 units moves the point
    // by 5.
    value.z += delta.z / 2.0f;
  } else {
    // Maps the drag to the ground: sideways movement goes along right, and up or down on the
    // screen goes along the horizontal view direction. Neither vector has a z part, so the height
    // stays as it is.
    const VisVector_cl v = GetLookAt() - GetCameraPosition();
    const VisVector_cl right = FireChildNormalised(VisVector_cl(v.y, -v.x, 0.0f));
    const VisVector_cl forward = FireChildNormalised(VisVector_cl(v.x, v.y, 0.0f));
    VisVector_cl up = FireChildNormalised(v.Cross(right));
    // The cross product points downwards. From above it is turned round, because farther ground
    // lies higher on the screen; seen from below, farther ground lies lower and the sign already
    // fits.
    if (v.z < 0.0f) up = -up;
    value = value + right * (right.Dot(delta) / 2.0f) + forward * (up.Dot(delta) / 2.0f);
  }
  if (mMode == kFireObject) {
    mFireChild->SetPosition(value);
  } else {
    *dragged = value;
  }
  // The smut centre and target need no update, since FrameUpdate scans and draws their guides from
  // the fields.
  if (mMode != kSmutPatch) UpdateFireChildVisuals(mFireChild);
}

// Measures how far the old and the new mouse ray pass from the ring's centre and adds half the
// difference to the outer radius, or with shift to the inner one. Rays passing at 100 and then at
// 140 make the radius 20 larger.
void FireChildView::Resize(float screenX, float screenY, bool shift) {
  if (mPrototype == nullptr || mFireChild == nullptr) return;
  VisVector_cl oldStart, oldEnd, newStart, newEnd;
  GetPickRayFromCamera(mLastX, mLastY, GetCameraPosition(), GetCameraRotation(), oldStart, oldEnd);
  GetPickRayFromCamera(screenX, screenY, GetCameraPosition(), GetCameraRotation(), newStart, newEnd);
  const VisVector_cl c = mFireChild->mPosition + Origin();
  const VColorRef white(255, 255, 255, 255);
  Vision::Game.DrawSingleLine(oldStart, oldEnd, white, 1.0f);
  Vision::Game.DrawSingleLine(newStart, newEnd, white, 1.0f);
  const float delta = (PointLineDistance(c, newStart, newEnd) - PointLineDistance(c, oldStart, oldEnd)) / 2.0f;
  // A degenerate ray can give a distance that is not a number; such a step is dropped before it
  // spoils the radius.
  if (std::isfinite(delta)) {
    if (shift)
      mFireChild->SetInnerRadius(mFireChild->mInnerRadius + delta);
    else
      mFireChild->SetOuterRadius(mFireChild->mOuterRadius + delta);
  }
  UpdateFireChildVisuals(mFireChild);
  mLastX = screenX;
  mLastY = screenY;
}

// Two pixels sideways change the radius by one, with 10 as the floor: from 12, ten pixels to the
// left would give 7 and so become 10. mLastX moves on even at the floor, so a drag back to the
// right takes effect at once.
void FireChildView::ChangeSmutRadius(float x) {
  if (mPrototype == nullptr || mFireChild == nullptr) return;
  const float radius = mFireChild->mSootRayRadius + (x - mLastX) / 2.0f;
  mFireChild->mSootRayRadius = radius > kMinRayRadius ? radius : kMinRayRadius;
  mLastX = x;
  // The radius travels as a float in the value word.
  if (mRadiusListener != nullptr)
    mRadiusListener->OnEvent(XEvent::Floats(XEV_SELECT, mRadiusBox, mFireChild->mSootRayRadius, 0.0f));
}

// Shift turns about x, control about y, and no key about z. Shift wins when both are held.
int FireChildView::RotationAxis() const {
  if (editorkeys::ShiftDown()) return 0;
  if (editorkeys::ControlDown()) return 1;
  return 2;
}

// Cuts the view ray with the plane through the pivot that is perpendicular to the axis. With the
// eye 100 above the pivot, looking straight down about z, the factor is -100 / -1 = 100.
bool FireChildView::RotationPlanePoint(float screenX, float screenY, int axis, VisVector_cl& out) const {
  VisVector_cl normal(0.0f, 0.0f, 0.0f);
  normal[axis] = 1.0f;
  const VisVector_cl w = GetViewDirection(screenX, screenY);
  const float along = w.Dot(normal);
  // A ray almost parallel to the plane would meet it extremely far away or not at all, so the step
  // is refused.
  if (std::fabs(along) < 0.001f) return false;
  const VisVector_cl pivot = Origin() + mFireChild->mPosition + mSelectedEffect->mOffset;
  const VisVector_cl eye = GetCameraPosition();
  out = eye + w * ((pivot - eye).Dot(normal) / along);
  return true;
}

void FireChildView::BeginRotateEffect(float screenX, float screenY, int axis) {
  if (mPrototype == nullptr || mFireChild == nullptr || mSelectedEffect == nullptr) return;
  VisVector_cl point;
  if (!RotationPlanePoint(screenX, screenY, axis, point)) return;
  mRotationReference = point;
  // Snapping rounds the stored angles, so the unrounded sum is kept apart and starts from the
  // present angles with each drag.
  if (mAngleSnap) mAngleAccumulators = mSelectedEffect->mAngles;
}

void FireChildView::RotateEffect(float screenX, float screenY, int axis) {
  if (mPrototype == nullptr || mFireChild == nullptr || mSelectedEffect == nullptr) return;
  VisVector_cl point;
  if (!RotationPlanePoint(screenX, screenY, axis, point)) return;
  const VisVector_cl pivot = Origin() + mFireChild->mPosition + mSelectedEffect->mOffset;
  const VisVector_cl a = FireChildNormalised(mRotationReference - pivot), b = FireChildNormalised(point - pivot);
  // Rounding can push the dot product of two unit vectors slightly past 1, where acos has no
  // result, hence the clamp.
  float angle = std::acos(std::clamp(a.Dot(b), -1.0f, 1.0f));
  // Turns below 0.01 radians are skipped without moving the reference point, so a slow drag adds
  // up until it counts. Written as a negation, the test also rejects a value that is not a number.
  if (!(angle >= 0.01f)) return;
  VisVector_cl normal(0.0f, 0.0f, 0.0f);
  normal[axis] = 1.0f;
  if (normal.Dot(a.Cross(b)) < 0.0f) angle = -angle;
  VisVector_cl turn(0.0f, 0.0f, 0.0f);
  // The angles are stored in reverse axis order, z first and x last, and in degrees: a turn about
  // z (axis 2) goes to element 0.
  turn[2 - axis] = angle * 57.295776f;
  if (!mAngleSnap) {
    mSelectedEffect->mAngles = mSelectedEffect->mAngles + turn;
  } else {
    // Small turns gather here instead of being rounded away one by one. From 0, a sum of 20 still
    // gives 0, while 23 gives 45.
    mAngleAccumulators = mAngleAccumulators + turn;
    // Each angle is the multiple of 45 nearest to its accumulator.
    for (int i = 0; i < 3; ++i) mSelectedEffect->mAngles[i] = std::round(mAngleAccumulators[i] * 0.022222223f) * 45.0f;
  }
  mRotationReference = point;
  UpdateFireChildVisuals(mFireChild);
}

// The base view gets the event first, and what it takes never reaches the editing below. Dragging
// uses coordinates relative to the view's corner; picking rays and radius changes use screen
// coordinates.
bool FireChildView::OnInput(const XEvent& event) {
  if (PreviewView::OnInput(event)) return true;
  const float screenX = event.GetFloat(), screenY = event.GetFloat2();
  const float x = screenX - mRect.x, y = screenY - mRect.y;
  const bool alt = editorkeys::AltDown(), shift = editorkeys::ShiftDown();
  switch (event.type) {
    case XIN_MOUSE_MOVE:
      if ((GetButtons() & kLeft) != 0) {
        // Shift chooses the smut target just in the smut mode; alt restricts the drag to the
        // height.
        MoveDragged(x, y, mMode == kSmutPatch && shift, alt);
      } else if ((GetButtons() & kRight) != 0) {
        if (mMode == kFireObject)
          Resize(screenX, screenY, shift);
        else if (mMode == kSmutPatch)
          ChangeSmutRadius(screenX);
        else
          RotateEffect(screenX, screenY, RotationAxis());
      }
      return true;
    case XIN_LEFT_DOWN:
      BeginMove(x, y, mMode == kSmutPatch && shift);
      return true;
    case XIN_RIGHT_DOWN:
      if (mMode == kFireObject || mMode == kSmutPatch) {
        // Resize and ChangeSmutRadius work with differences, so the start of the drag is noted
        // here to keep the first step from jumping.
        mLastX = screenX;
        mLastY = screenY;
      } else {
        BeginRotateEffect(screenX, screenY, RotationAxis());
      }
      return true;
    case XIN_LEFT_UP:
    case XIN_RIGHT_UP: return true;
    case XIN_KEY_DOWN:
      if (event.GetInt() == kSpaceKey) BuildSmutPreview();
      return true;
    default: return false;
  }
}

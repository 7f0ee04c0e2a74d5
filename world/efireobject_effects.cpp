// EFireObject: the small and large emitter groups (stopped, fading,
// running), chosen by the temperature, the wait of an inactive fire for its
// last particles, and the soot mesh whose opacity follows the soot level.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "baselib/console/console.h"
#include "engine/core/visglobals.h"
#include "engine/math/vismath.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/render/vistexturemanager.h"
#include "engine/render/vistextureobject.h"
#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "gfx/shaderselection.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/material.h"
#include "world/scenelink.h"

namespace {

constexpr int kSmutEffect = 28;  // "Smut" of the effect library

// The vertex layout of the soot mesh: position, normal, u and v, colour.
VisMBVertexDescriptor_t SmutVertexLayout() {
  // These offsets must agree with the copies in WriteSmutVertices. The fields take 12 + 12 + 8 + 4
  // = 36 bytes, so a vertex can be no shorter than that.
  VisMBVertexDescriptor_t layout;
  layout.m_iStride = EFireObject::kSmutVertexBytes;
  layout.m_iPosOfs = 0;
  layout.m_iNormalOfs = 12;
  layout.m_iTexCoordOfs = 24;
  layout.m_iColorOfs = 32;
  return layout;
}

// Every value a soot cell holds is a finite number; a grid with any other is
// refused (logged).
bool SmutCellsFinite(const uint8_t* cells, int64_t count, int id) {
  // Position at 0, normal at 16, u and v at 32; the bytes between are padding.
  static const int kOffsets[8] = {0, 4, 8, 16, 20, 24, 32, 36};
  for (int64_t i = 0; i < count; ++i)
    for (int offset : kOffsets) {
      float value;
      // The cells are plain bytes with no promised alignment, so the float is copied out and not
      // read through a cast pointer.
      std::memcpy(&value, cells + i * EFireObject::kSmutCellBytes + offset, 4);
      if (std::isfinite(value)) continue;
      LogPrintf("?Fire object %d: soot cell %ld holds a value that is no number; the fire has no soot", id,
                static_cast<long>(i));
      return false;
    }
  return true;
}

}  // namespace

// ---------------------------------------------------------------- placement

VisVector_cl EFireObject::EmitterPosition(const FireEmitter& emitter) const {
  // A following fire takes only the position from its owner; the offset is still turned by the
  // fire's own rotation. The owner is read at the moment of the call, so instances stay behind a
  // moving owner until they are placed again.
  const VisVector_cl base = mFollowsOwner && mOwner != nullptr ? mOwner->mPosition : mFirePosition;
  return base + mFireRotation * emitter.mOffset;
}

VisMatrix3x3_cl EFireObject::EmitterOrientation(const FireEmitter& emitter) const {
  // The emitter's own angles apply first and the fire's rotation after them, so turning the fire
  // turns the whole arrangement.
  return mFireRotation * VisMath_cl::EulerToMatrix(emitter.mAngles.x, emitter.mAngles.y, emitter.mAngles.z);
}

// ---------------------------------------------------------------- groups

int EFireObject::AddEmitter(std::vector<FireEmitter>& group, int32_t& state, const BLString& effect,
                            const VisVector_cl& offset, const VisVector_cl& angles) {
  // The limit holds for each group separately. A refused emitter changes nothing and gives -1.
  if (int(group.size()) >= kMaxEmitters) {
    LogPrintf("?Fire object %d: a group holds %d emitters already; \"%s\" is not added", mID, kMaxEmitters,
              effect.Text());
    return -1;
  }
  // The template is loaded now, so that the group's first start does not.
  if (ParticleManager* particles = ParticleManager::GetInstance()) particles->LoadParticleEffect(effect);
  group.push_back(FireEmitter{effect, offset, angles, nullptr});
  const int index = int(group.size()) - 1;
  // A stopped or fading group only stores the emitter; its instance is made at the next start.
  if (state != kRunning) return index;
  // The running group fades and starts again with the new emitter.
  FadeGroup(group, state);
  // StartGroup returns at once for a running group, which is why the fade comes first. The old
  // instances are merely paused and resumed, and only the new emitter, whose instance is still
  // null, gets one created.
  StartGroup(group, state);
  return index;
}

int EFireObject::AddSmallEmitter(const BLString& effect, const VisVector_cl& offset, const VisVector_cl& angles) {
  return AddEmitter(mSmallEmitters, mSmallState, effect, offset, angles);
}

int EFireObject::AddLargeEmitter(const BLString& effect, const VisVector_cl& offset, const VisVector_cl& angles) {
  return AddEmitter(mLargeEmitters, mLargeState, effect, offset, angles);
}

bool EFireObject::RemoveEmitter(std::vector<FireEmitter>& group, int32_t& state, int index) {
  if (index < 0 || index >= int(group.size())) return false;
  if (group[index].mInstance != nullptr)
    if (ParticleManager* particles = ParticleManager::GetInstance()) particles->DestroyEffect(group[index].mInstance);
  // Later emitters move down by one, so indices and GetEmitter pointers held by callers no longer
  // fit.
  group.erase(group.begin() + index);
  // An empty group must not stay running, or StartGroup would return early after new emitters are
  // added and never create their instances.
  if (group.empty()) state = kStopped;
  return true;
}

bool EFireObject::RemoveSmallEmitter(int index) { return RemoveEmitter(mSmallEmitters, mSmallState, index); }
bool EFireObject::RemoveLargeEmitter(int index) { return RemoveEmitter(mLargeEmitters, mLargeState, index); }

// Group 0 is the small one, 1 the large one, and any other number gives null. The pointer leads
// into a vector, so it holds only until an emitter is added to or removed from that group.
FireEmitter* EFireObject::GetEmitter(int group, int index) {
  std::vector<FireEmitter>& emitters = group == 0 ? mSmallEmitters : mLargeEmitters;
  if ((group != 0 && group != 1) || index < 0 || index >= int(emitters.size())) return nullptr;
  return &emitters[index];
}

void EFireObject::PlaceEmitters() {
  MoveGroup(mSmallEmitters, mSmallState);
  MoveGroup(mLargeEmitters, mLargeState);
}

void EFireObject::StartGroup(std::vector<FireEmitter>& group, int32_t& state) {
  if (state == kRunning) return;
  ParticleManager* particles = ParticleManager::GetInstance();
  for (FireEmitter& emitter : group) {
    // An instance left over from a fade is taken up again. It needs no placing here, because
    // MoveGroup also moves fading groups.
    if (emitter.mInstance != nullptr) {
      emitter.mInstance->Resume();
      emitter.mInstance->SetVisible(true);
      continue;
    }
    if (particles == nullptr) continue;
    emitter.mInstance = particles->CreateEffect(emitter.mEffect);
    // The group counts as running even if an effect could not be created. The missing instance is
    // tried again only at a start after the group has faded or stopped.
    if (emitter.mInstance == nullptr) continue;
    emitter.mInstance->SetPosition(EmitterPosition(emitter));
    emitter.mInstance->SetOrientation(EmitterOrientation(emitter));
  }
  // New particles may come, so FinishEffects has to begin its wait again.
  mEffectsFinished = false;
  state = kRunning;
}

// Fading takes repeated calls. The first pauses the instances and lets the living particles run
// out; a later call that finds none left destroys the instances and stops the group. Calls on a
// stopped group do nothing.
void EFireObject::FadeGroup(std::vector<FireEmitter>& group, int32_t& state) {
  if (state == kRunning) {
    for (FireEmitter& emitter : group)
      if (emitter.mInstance != nullptr) emitter.mInstance->Pause();
    state = kFading;
    return;
  }
  if (state == kFading && (group.empty() || GroupParticles(group) == 0)) StopGroup(group, state);
}

void EFireObject::StopGroup(std::vector<FireEmitter>& group, int32_t& state) {
  if (state == kStopped) return;
  DestroyInstances(group);
  state = kStopped;
}

// Fading groups are moved too, since their instances still exist and may be resumed.
void EFireObject::MoveGroup(std::vector<FireEmitter>& group, int32_t state) {
  if (state == kStopped) return;
  for (FireEmitter& emitter : group) {
    if (emitter.mInstance == nullptr) continue;
    emitter.mInstance->SetPosition(EmitterPosition(emitter));
    emitter.mInstance->SetOrientation(EmitterOrientation(emitter));
  }
}

int EFireObject::GroupParticles(const std::vector<FireEmitter>& group) {
  int count = 0;
  for (const FireEmitter& emitter : group)
    if (emitter.mInstance != nullptr) count += emitter.mInstance->GetParticleCount();
  return count;
}

// Leaves the state to the caller. The pointers are cleared even when there is no particle manager,
// so no emitter keeps an instance past this point.
void EFireObject::DestroyInstances(std::vector<FireEmitter>& group) {
  ParticleManager* particles = nullptr;
  for (FireEmitter& emitter : group) {
    if (emitter.mInstance == nullptr) continue;
    if (particles == nullptr) particles = ParticleManager::GetInstance();
    if (particles != nullptr) particles->DestroyEffect(emitter.mInstance);
    emitter.mInstance = nullptr;
  }
}

void EFireObject::StartSmall() { StartGroup(mSmallEmitters, mSmallState); }
void EFireObject::StartLarge() { StartGroup(mLargeEmitters, mLargeState); }
void EFireObject::FadeSmall() { FadeGroup(mSmallEmitters, mSmallState); }
void EFireObject::FadeLarge() { FadeGroup(mLargeEmitters, mLargeState); }
// Stops the small group only; StopLarge does the same for the large one.
void EFireObject::StopEffects() { StopGroup(mSmallEmitters, mSmallState); }
void EFireObject::StopLarge() { StopGroup(mLargeEmitters, mLargeState); }

int EFireObject::GetParticleCount() const { return GroupParticles(mSmallEmitters) + GroupParticles(mLargeEmitters); }

// At most one branch runs per call, so a change that touches both groups takes several calls, and
// a fade finishes only because its branch is reached again.
void EFireObject::UpdateEffects() {
  if (mMaterial == nullptr) {
    if (!mMaterialMissingLogged) LogPrintf("mMaterial missing in EFireObject::UpdateEffects()");
    mMaterialMissingLogged = true;
    return;
  }
  const float t = mTemperature;
  const float m = mMaterial->mMaxTemperature;
  // With a maximum of 1000 and both groups stopped, 950 starts the large group on the first call
  // and the small one on the second. At exactly 1000 the small group fades while the large one
  // runs on. Back at 500 the small group starts first, and the calls after that fade the large
  // one.
  if (mLargeState != kRunning && t >= 0.9f * m)
    StartLarge();
  else if (mLargeState != kStopped && t == m)
    FadeSmall();
  else if (mSmallState != kRunning && t < m)
    StartSmall();
  else if (mSmallState != kStopped && t < 0.9f * m)
    FadeLarge();
}

void EFireObject::UpdateLight(float night, float seconds) {
  FireLight::State state;
  state.burning = IsFireBurning();
  state.position = mFollowsOwner && mOwner != nullptr ? mOwner->mPosition : mFirePosition;
  state.innerRadius = mInnerRadius;
  const float highest = mMaterial != nullptr ? mMaterial->mMaxTemperature : 0.0f;
  // Without a material, or with a maximum of zero, the heat is 0 and the division is avoided.
  state.heat = highest > 0.0f ? mTemperature / highest : 0.0f;
  state.large = mLargeState == kRunning;
  // The last argument differs from fire to fire: id 100 gives 3 * 0.61 = 1.83. Ids that lie 97
  // apart share a value.
  mFireLight.Update(state, night, seconds, static_cast<float>(mID % 97) * 0.61f);
}

// Meant to be called until it returns true. While particles live it returns false; the call that
// finds none stops both groups and still returns false; the next one unregisters the fire. A group
// started in between clears the flag and the wait begins anew.
bool EFireObject::FinishEffects() {
  if (mEffectsFinished) {
    Unregister();
    return true;
  }
  if (GetParticleCount() > 0) return false;
  StopLarge();
  StopEffects();
  mEffectsFinished = true;
  return false;
}

void EFireObject::SetVisible(bool visible) {
  // The soot follows its owner whatever the ring flags say.
  mSmutHidden = !visible;
  // The same threshold as in WriteSmutVertices, where the opacity is cut to a whole byte: 0.003
  // gives 0.765 and stays hidden, 0.004 gives 1.02 and shows.
  if (mSmutObject != nullptr)
    mSmutObject->SetVisibleBitmask(visible && mSmutIntensity * 255.0f >= 1.0f ? 0xffffffffu : 0u);
  // Both flags are compared because they can differ: outside the editor a ring is wanted but not
  // shown, and SetRingVisible changes only the shown flag.
  if (visible == mRingWanted && visible == mRingShown) return;
  mRingWanted = visible;
  if (visible) {
    if (GetSceneLink().InEditor()) {
      MakeRing();
      UpdateRing();
      mRingShown = true;
    }
  } else {
    ReleaseRing();
    mRingShown = false;
  }
}

// ---------------------------------------------------------------- soot

std::vector<int> EFireObject::SmutStripOrder(int columns, int rows) {
  std::vector<int> order;
  // A strip needs two rows of points; smaller grids give an empty order.
  if (columns <= 0 || rows < 2) return order;
  for (int r = 0; r + 1 < rows; ++r) {
    // The first index of a row pair and the last one are repeated, which gives triangles without
    // area that join the pairs into one strip. Three columns and three rows give 0 3 1 4 2 5 5,
    // then 3 3 6 4 7 5 8 8, 15 indices in all.
    if (r > 0) order.push_back(r * columns);
    for (int c = 0; c < columns; ++c) {
      order.push_back(c + r * columns);
      order.push_back(c + (r + 1) * columns);
    }
    order.push_back(order.back());
  }
  return order;
}

// The old grid is dropped first, so refused data leaves the fire without soot cells. The caller
// must supply columns * rows * kSmutCellBytes bytes.
void EFireObject::SetSmutGrid(const uint8_t* cells, int columns, int rows) {
  mSmutGrid.clear();
  mSmutColumns = mSmutRows = 0;
  // The product is taken in 64 bits so that it cannot overflow before the comparison, and the size
  // is checked before any cell is read.
  if (cells != nullptr && columns > 0 && rows > 0 && int64_t(columns) * int64_t(rows) <= kMaxSmutCells &&
      !SmutCellsFinite(cells, int64_t(columns) * int64_t(rows), mID)) {
    cells = nullptr;
  }
  if (cells != nullptr && columns > 0 && rows > 0 && int64_t(columns) * int64_t(rows) <= kMaxSmutCells) {
    mSmutGrid.assign(cells, cells + size_t(columns) * size_t(rows) * kSmutCellBytes);
    mSmutColumns = columns;
    mSmutRows = rows;
  }
  if (GetSceneLink().InEditor() && mSmutObject != nullptr) mSmutObject->SetPosition(VisVector_cl(0, 0, 0));
}

void EFireObject::SetSmutTexture(const BLString& name) {
  mSmutTexture = name;
  VTextureObject* texture = nullptr;
  // Before the engine is up only the name is kept; BuildSmutMesh loads the texture from it later.
  if (Vision::IsInitialized()) {
    BLString file;
    file.Format("mod:/Textures/Smut/%s", name.Text());
    texture = Vision::TextureManager.Load2DTexture(file.Text());
  }
  // The new reference is taken before the old one is given up. If both are the same texture, the
  // other order could free it in between.
  if (texture != nullptr) texture->AddRef();
  if (mSmutTextureObject != nullptr) mSmutTextureObject->Release();
  mSmutTextureObject = texture;
  if (mSmutBuffer != nullptr)
    for (int channel = 0; channel < VisMeshBuffer_cl::MAX_CHANNELS; ++channel)
      mSmutBuffer->SetChannelTexture(channel, mSmutTextureObject);
}

void EFireObject::SetSmutIntensity(float level) {
  const float x = std::clamp(level, 0.0f, 1.0f);
  // The target is noted even when the step is too small to be applied.
  mSmutTarget = x;
  // Applying a level rewrites every vertex, so small steps are skipped. The comparison is with the
  // last applied level, so slow changes add up: from 0.50, 0.51 is skipped but 0.53 is applied.
  if (std::fabs(x - mSmutIntensity) < 0.02f) return;
  mSmutIntensity = x;
  if (mSmutObject == nullptr) {
    // The level is already stored, so a mesh built later starts with it.
    if (!HasSmutGrid()) return;
    BuildSmutMesh();
  }
  // A grid of one row builds no mesh; UpdateSmutAlpha then returns on the missing object.
  UpdateSmutAlpha();
}

void EFireObject::ReleaseSmutMesh() {
  // The three references taken with AddRef are given back here. The texture's name stays, so a
  // later build can load it again.
  if (mSmutObject != nullptr) mSmutObject->Release();
  if (mSmutBuffer != nullptr) mSmutBuffer->Release();
  mSmutObject = nullptr;
  mSmutBuffer = nullptr;
  if (mSmutTextureObject != nullptr) mSmutTextureObject->Release();
  mSmutTextureObject = nullptr;
}

void EFireObject::BuildSmutMesh() {
  if (mSmutObject != nullptr) mSmutObject->Release();
  if (mSmutBuffer != nullptr) mSmutBuffer->Release();
  mSmutObject = nullptr;
  mSmutBuffer = nullptr;
  if (!HasSmutGrid() || mSmutRows < 2) return;
  // Must equal the length of SmutStripOrder. Each of the rows - 1 pairs has 2 * columns + 1
  // indices, and each pair after the first has one more in front. Three columns and three rows
  // give 4 * 4 - 1 = 15.
  const int count = (2 * mSmutRows - 2) * (mSmutColumns + 1) - 1;
  mSmutBuffer = new VisMeshBuffer_cl(SmutVertexLayout(), count, VIS_MB_TRIANGLESTRIP);
  mSmutBuffer->AddRef();
  mSmutBuffer->SetTransparency(VIS_TRANSP_ALPHA);
  mSmutBuffer->SetDepthWrite(false);
  // The buffer exists by now, so SetSmutTexture also fills its channels; the loop below serves a
  // texture that was loaded earlier.
  if (mSmutTextureObject == nullptr && mSmutTexture.Length() > 0) SetSmutTexture(mSmutTexture);
  for (int channel = 0; channel < VisMeshBuffer_cl::MAX_CHANNELS; ++channel)
    mSmutBuffer->SetChannelTexture(channel, mSmutTextureObject);
  if (!ShaderSelection::IsDestroyed() && Vision::IsInitialized())
    if (ShaderSelection* effects = ShaderSelection::GetInstance())
      mSmutBuffer->SetEffect(effects->GetEffect(kSmutEffect, 0));
  mSmutObject = new VisMeshBufferObject_cl(mSmutBuffer);
  mSmutObject->AddRef();
  mSmutObject->SetOrder(32, -1000);
  mSmutObject->SetPosition(mSmutPosition);
  mSmutObject->SetRotationMatrix(mSmutRotation);
  // This comes last because it needs both buffer and object, and the box it computes uses the
  // position and rotation just set.
  WriteSmutVertices();
}

void EFireObject::UpdateSmutAlpha() {
  if (mSmutObject == nullptr || mSmutBuffer == nullptr || !HasSmutGrid()) return;
  // The opacity lives in the colour of each vertex, so a new level means writing them all.
  WriteSmutVertices();
}

void EFireObject::WriteSmutVertices() {
  const std::vector<int> order = SmutStripOrder(mSmutColumns, mSmutRows);
  // A grid replaced after the build can have another size than the buffer. Writing it would run
  // past the end or leave old vertices, so nothing is written.
  if (int(order.size()) != mSmutBuffer->GetVertexCount()) return;
  // The fraction is cut off: a level of 0.5 gives 127.
  const uint8_t alpha = static_cast<uint8_t>(mSmutIntensity * 255.0f);
  auto* out = static_cast<uint8_t*>(mSmutBuffer->LockVertices());
  if (out == nullptr) return;
  for (size_t i = 0; i < order.size(); ++i) {
    const uint8_t* cell = mSmutGrid.data() + size_t(order[i]) * kSmutCellBytes;
    uint8_t* vertex = out + i * kSmutVertexBytes;
    std::memcpy(vertex, cell, 12);           // position
    // The cell pads its position and normal to 16 bytes each, while the vertex is packed, so the
    // source and target offsets differ.
    std::memcpy(vertex + 12, cell + 16, 12);  // normal
    std::memcpy(vertex + 24, cell + 32, 8);   // u, v
    const uint8_t colour[4] = {255, 255, 255, alpha};
    std::memcpy(vertex + 32, colour, 4);
  }
  mSmutBuffer->UnLockVertices();
  UpdateSmutBox();
  // Fully transparent soot is not drawn at all, and soot hidden by SetVisible stays hidden when
  // its level changes.
  mSmutObject->SetVisibleBitmask(alpha > 0 && !mSmutHidden ? 0xffffffffu : 0u);
}

void EFireObject::UpdateSmutBox() {
  if (mSmutObject == nullptr || !HasSmutGrid()) return;
  // The limits start reversed, so the first cell replaces them all.
  VisVector_cl low(1e30f, 1e30f, 1e30f), high(-1e30f, -1e30f, -1e30f);
  for (int i = 0; i < mSmutColumns * mSmutRows; ++i) {
    float p[3];
    std::memcpy(p, mSmutGrid.data() + size_t(i) * kSmutCellBytes, 12);
    low.Set(std::min(low.x, p[0]), std::min(low.y, p[1]), std::min(low.z, p[2]));
    high.Set(std::max(high.x, p[0]), std::max(high.y, p[1]), std::max(high.z, p[2]));
  }
  // The box around the grid's centre (turned by the object's rotation and
  // placed at its position), as large as the longest extent on every axis.
  const VisVector_cl extent = high - low;
  const float size = std::max({extent.x, extent.y, extent.z});
  const VisVector_cl centre =
      mSmutObject->GetPosition() + mSmutObject->GetRotationMatrix() * ((low + high) * 0.5f);
  // The full longest extent is used to each side, so the edge is twice that. This leaves room for
  // any rotation: for a longest extent of 10, no corner of the grid's own box lies more than about
  // 8.7 from the centre.
  const VisVector_cl half(size, size, size);
  mSmutObject->SetVisibilityBoundingBox(VisBoundingBox_cl(centre - half, centre + half));
}

void EFireObject::SetSmutPosition(const VisVector_cl& position) {
  // Kept even without a mesh, because BuildSmutMesh places the new object from it.
  mSmutPosition = position;
  if (mSmutObject == nullptr) return;
  mSmutObject->SetPosition(position);
  UpdateSmutBox();
}

void EFireObject::SetSmutRotation(const VisMatrix3x3_cl& rotation) {
  mSmutRotation = rotation;
  if (mSmutObject == nullptr) return;
  mSmutObject->SetRotationMatrix(rotation);
  // The grid turns about the object's origin and not its own centre, so a rotation can shift the
  // centre of the box.
  UpdateSmutBox();
}

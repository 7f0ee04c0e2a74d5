/*
 * Runs a particle effect as one unit: it owns its layers, hands placement, start, stop and
 * visibility on to them, and copies itself to and from a state blob. Attaching a template creates
 * the layers; after that each Update advances those within the detail level and merges their
 * boxes, until all of these report that they have finished and the effect stops updating. Layers
 * above the detail level stay in the list, but are hidden and left out when the end is judged. A
 * particle of a sub-effect layer is an effect of this same class, so reading a blob can recurse
 * through the layers.
 */
#include "gfx/particleeffect.h"

#include <cmath>
#include <cstring>

#include "engine/core/vision.h"
#include "gfx/particleeffecttemplate.h"
#include "gfx/particlelayer.h"
#include "gfx/particlemanager.h"
#include "gfx/stateblob.h"

ParticleEffect::ParticleEffect() = default;

ParticleEffect::~ParticleEffect() {
  if (mNetworkId > 0 && mDepth == 0) ParticleManager::GetInstance()->UnregisterNetworkId(mNetworkId, this);
  ClearLayers();
}

void ParticleEffect::ClearLayers() {
  for (ParticleLayer* l : mLayers) delete l;
  mLayers.clear();
  mLayerCount = 0;
}

// A layer of detail 2 is left out at level 1 and takes part from level 2 on.
bool ParticleEffect::WithinDetail(const ParticleLayer* layer) const { return layer->GetDesc().detail <= mDetail; }

// The new layer gets its owner, position and culling here, but no description: the caller still
// has to Init it or read its state.
ParticleLayer* ParticleEffect::AddLayer() {
  auto* layer = new ParticleLayer();
  mLayers.push_back(layer);
  layer->SetOwner(this);
  layer->SetPosition(mPosition);
  layer->SetVisibilityCulling(mCulling);
  ++mLayerCount;
  return layer;
}

// Deletes the layer as well as unlinking it, so the caller's pointer is dead afterwards. A pointer
// that is not in the list is ignored.
void ParticleEffect::RemoveLayer(ParticleLayer* layer) {
  for (size_t i = 0; i < mLayers.size(); ++i)
    if (mLayers[i] == layer) {
      delete layer;
      mLayers.erase(mLayers.begin() + static_cast<long>(i));
      --mLayerCount;
      return;
    }
}

ParticleLayer* ParticleEffect::GetLayer(int index) const {
  return index >= 0 && index < static_cast<int>(mLayers.size()) ? mLayers[static_cast<size_t>(index)] : nullptr;
}

void ParticleEffect::AttachTemplate(const ParticleEffectTemplate* t) {
  if (t == nullptr) return;
  mTemplateName = t->GetName();
  // Every layer the effect had is deleted, so pointers obtained from GetLayer or AddLayer before
  // this call are no longer valid.
  ClearLayers();
  for (int i = 0; i < t->GetLayerCount(); ++i) AddLayer()->Init(*t->GetLayer(i));
  // Layers above the detail level are not shown from the start.
  for (ParticleLayer* l : mLayers)
    if (!WithinDetail(l)) l->Hide();
}

// Takes over a changed template while keeping layer objects where it can: surplus layers go from
// the front, the rest are initialised again in order and missing ones are appended. With layers A,
// B, C and a template of two, A is deleted and B and C become layers 0 and 1.
void ParticleEffect::ReattachTemplate(const ParticleEffectTemplate* t) {
  if (t == nullptr) return;
  if (mLayers.empty()) {
    // AttachTemplate overwrites the name, so the one the effect already goes by is put aside and
    // restored; only an effect without a name takes the template's.
    const BLString name = mTemplateName;
    AttachTemplate(t);
    mTemplateName = name.IsEmpty() ? t->GetName() : name;
    return;
  }
  const int wanted = t->GetLayerCount();
  while (static_cast<int>(mLayers.size()) > wanted) RemoveLayer(mLayers.front());
  for (int i = 0; i < wanted; ++i) {
    ParticleLayer* layer = i < static_cast<int>(mLayers.size()) ? mLayers[static_cast<size_t>(i)] : AddLayer();
    layer->Init(*t->GetLayer(i));
  }
}

void ParticleEffect::SetPosition(const VisVector_cl& position) {
  mPosition = position;
  for (ParticleLayer* l : mLayers) l->SetPosition(position);
}

void ParticleEffect::SetRotation(const VisVector_cl& angles) {
  // The memo of SetOrientation needs no update here: it pairs a matrix with that matrix's own
  // angles, whatever rotation is current.
  mAngles = angles;
  mRotation = VisMath_cl::EulerToMatrix(angles);
  for (ParticleLayer* l : mLayers) l->SetRotation(angles, VisMath_cl::EulerToMatrix(angles));
}

void ParticleEffect::SetOrientation(const VisMatrix3x3_cl& rotation) {
  // The angles of a rotation equal bit for bit to the one before are the same.
  if (!mEuler.known || std::memcmp(mEuler.rotation.m, rotation.m, sizeof rotation.m) != 0) {
    mEuler.rotation = rotation;
    mEuler.angles = VisMath_cl::MatrixToEuler(rotation);
    mEuler.known = true;
  }
  mRotation = rotation;
  mAngles = mEuler.angles;
  // The layers are handed the finished angles with the matrix, so one call converts at most once,
  // however many layers there are.
  for (ParticleLayer* l : mLayers) l->SetOrientation(rotation, mEuler.angles);
}

void ParticleEffect::Start() {
  for (ParticleLayer* l : mLayers) {
    l->Start();
    // Hiding comes after starting, so that the detail level has the last word.
    if (!WithinDetail(l)) l->Hide();
  }
  // Update returns at once while this flag is set; clearing it is what lets a finished effect run
  // again.
  mEnded = false;
}

void ParticleEffect::Restart() {
  for (ParticleLayer* l : mLayers) {
    l->Reset();
    l->Start();
    if (!WithinDetail(l)) l->Hide();
  }
  mEnded = false;
}

void ParticleEffect::Stop() {
  for (ParticleLayer* l : mLayers) l->Stop();
}

void ParticleEffect::Pause() {
  for (ParticleLayer* l : mLayers) l->Pause();
  mPaused = true;
}

void ParticleEffect::Resume() {
  for (ParticleLayer* l : mLayers) l->Resume();
  mPaused = false;
  // An effect that had already finished is updated again too; the next Update sets the flag anew
  // if its layers still report the end.
  mEnded = false;
}

// Hiding reaches every layer, showing only those within the detail level, so a show does not bring
// back what the detail level took away.
void ParticleEffect::SetVisible(bool visible) {
  for (ParticleLayer* l : mLayers) {
    if (!visible) l->Hide();
    else if (WithinDetail(l)) l->Show();
  }
}

void ParticleEffect::SetVisibilityCulling(bool on) {
  mCulling = on;
  for (ParticleLayer* l : mLayers) l->SetVisibilityCulling(on);
}

// The level also goes down to the layers' sub-effects. Lowering it from 2 to 1 hides the layers of
// detail 2; raising it again shows them, except those stopped or paused meanwhile.
void ParticleEffect::SetDetailLevel(int level) {
  if (level == mDetail) return;
  mDetail = level;
  for (ParticleLayer* l : mLayers) {
    l->SetSubEffectDetail(level);
    if (!WithinDetail(l)) l->Hide();
    else if (!l->IsStopped() && !l->IsPaused()) l->Show();
  }
}

// Judges by the layers' settings, not by mEnded: a layer within the detail level whose type is not
// 0, or which may restart, keeps the answer false even when stopped. An effect without layers
// counts as ended.
bool ParticleEffect::HasEnded() const {
  if (mLayers.empty()) return true;
  for (const ParticleLayer* l : mLayers) {
    if (!WithinDetail(l)) continue;
    if (!l->IsStopped() || l->GetDesc().type != 0 || l->GetDesc().restartEnabled) return false;
  }
  return true;
}

bool ParticleEffect::IsStopped() const {
  for (const ParticleLayer* l : mLayers)
    if (WithinDetail(l) && !l->IsStopped()) return false;
  return true;
}

void ParticleEffect::Update() {
  if (mEnded) return;
  // The box shrinks to the effect's own position first, so it holds that point even when no layer
  // adds anything.
  mBox.Set(mPosition, mPosition);
  bool finished = true;
  VisVisibilityObject_cl* shared = nullptr;
  bool first = true;
  for (ParticleLayer* l : mLayers) {
    if (!WithinDetail(l)) continue;
    // The layer's Update is called whatever the layers before it returned; testing the finished
    // flag first would leave later layers standing still.
    if (!l->Update()) finished = false;
    mBox.ExpandToInclude(l->GetBoundingBox());
  }
  // The culled layers share one visibility test: the first one's, over the effect's box.
  for (ParticleLayer* l : mLayers) {
    if (!WithinDetail(l) || !l->GetVisibilityCulling()) continue;
    VisMeshBufferObject_cl* o = l->GetMeshBufferObject();
    if (first) {
      first = false;
      // Without a mesh object on the first culled layer, or a visibility object on that, there is
      // nothing to share and the remaining layers keep what they have.
      if (o == nullptr) break;
      o->SetVisibilityBoundingBox(mBox);
      shared = o->GetVisibilityObject();
      if (shared == nullptr) break;
      shared->SetBoundingBox(mBox);
      shared->SetVisTestFlags(257);
      continue;
    }
    // Layers that already hold the shared test are skipped, so the reassignment happens only when
    // something changed.
    if (o != nullptr && o->GetVisibilityObject() != shared) {
      o->m_iEngineFlags2 = 0;
      o->SetVisibilityObject(shared);
    }
  }
  if (finished) mEnded = true;
}

int ParticleEffect::GetParticleCount() const {
  int n = 0;
  for (const ParticleLayer* l : mLayers) n += l->GetLiveCount();
  return n;
}

void ParticleEffect::SetNetworkId(int id) {
  // A replaced id is given up: the map must not keep it once the effect is gone.
  if (mNetworkId > 0 && mNetworkId != id) ParticleManager::GetInstance()->UnregisterNetworkId(mNetworkId, this);
  // An id of 0 or less means none: passing one gives up the old id without registering a new one.
  mNetworkId = id;
  if (id > 0) ParticleManager::GetInstance()->RegisterNetworkId(id, this);
}

// --- the state blob ---

bool ParticleEffect::WriteState(StateBlobWriter& out) const {
  // The order of the fields is the format: ReadState takes them back one by one in the same order,
  // so a change here needs the same change there. The template name, network id and depth are not
  // written, and a read leaves them as they are.
  out.I32(mLayerCount);
  for (const ParticleLayer* l : mLayers) l->WriteState(out);
  // The tail adds up to kTailSize: position and angles 24 bytes, matrix 36, box 24, fifteen floats
  // 60, scale, offset and detail 12, seven one-byte flags, together 163.
  out.F32(mPosition.x), out.F32(mPosition.y), out.F32(mPosition.z);
  out.F32(mAngles.x), out.F32(mAngles.y), out.F32(mAngles.z);
  out.F32s(mRotation.m, 9);
  out.F32(mBox.m_vMax.x), out.F32(mBox.m_vMax.y), out.F32(mBox.m_vMax.z);
  out.F32(mBox.m_vMin.x), out.F32(mBox.m_vMin.y), out.F32(mBox.m_vMin.z);
  out.Bool(mCulling);
  out.Bool(mPaused);
  out.Bool(mEnded);
  out.F32(mAge), out.F32(mLifetime), out.F32(mSpeedVariation);
  out.F32s(mDirection, 3);
  out.F32s(mSpin, 3);
  out.F32s(mSpinStart, 3);
  out.F32s(mSpinEnd, 3);
  out.Bool(mDead);
  out.Bool(mAlive);
  out.F32(mPriorityScale);
  out.I32(mPriorityOffset);
  out.Bool(mFrozen);
  out.I32(mDetail);
  out.Bool(mAutoDestroy);
  return !out.Failed();
}

int ParticleEffect::WriteState(uint8_t* buffer, int capacity) const {
  if (ParticleManager* manager = ParticleManager::GetInstance()) manager->NoteStateRecord(const_cast<ParticleEffect*>(this));
  StateBlobWriter out(buffer, capacity);
  if (!WriteState(out)) return -1;
  return out.GetSize();
}

bool ParticleEffect::ReadState(StateBlobReader& in, int depth) {
  const int32_t count = in.I32();
  // Every layer blob is longer than its fixed tail of 80 bytes.
  if (count < 0 || count > kMaxLayers || count > in.GetRemaining() / 80) {
    in.Fail();
    return false;
  }
  std::vector<ParticleLayer*> layers;
  bool ok = true;
  for (int i = 0; i < count && ok; ++i) {
    auto* layer = new ParticleLayer();
    layer->SetOwner(this);
    layers.push_back(layer);
    ok = layer->ReadState(in, depth);
  }
  // The tail goes to temporaries first: a damaged blob changes nothing.
  VisVector_cl position, angles;
  VisMatrix3x3_cl rotation;
  VisBoundingBox_cl box;
  position.x = in.F32(), position.y = in.F32(), position.z = in.F32();
  angles.x = in.F32(), angles.y = in.F32(), angles.z = in.F32();
  in.F32s(rotation.m, 9);
  box.m_vMax.x = in.F32(), box.m_vMax.y = in.F32(), box.m_vMax.z = in.F32();
  box.m_vMin.x = in.F32(), box.m_vMin.y = in.F32(), box.m_vMin.z = in.F32();
  const bool culling = in.Bool(), paused = in.Bool(), ended = in.Bool();
  // The fifteen floats are age, lifetime and speed variation (0 to 2), direction (3 to 5), spin (6
  // to 8), spin start (9 to 11) and spin end (12 to 14).
  float tail[15];
  in.F32s(tail, 15);
  const bool dead = in.Bool(), alive = in.Bool();
  const float scale = in.F32();
  const int32_t offset = in.I32();
  const bool frozen = in.Bool();
  const int32_t detail = in.I32();
  const bool autoDestroy = in.Bool();
  if (ok && !in.Failed()) {
    // The scale is tested for being finite first; the && below then keeps an infinite or NaN scale
    // from reaching the range check.
    bool orderInRange = std::isfinite(scale);
    for (const ParticleLayer* l : layers)
      orderInRange = orderInRange && ParticleLayer::OrderValueInRange(l->GetDesc().priority, scale, offset);
    if (!orderInRange) {
      LogPrintf(
          "?ParticleEffect::ReadState(): a layer's render order (priority x %g + %d) lies beyond the integers; "
          "the damaged state is refused",
          static_cast<double>(scale), offset);
      ok = false;
    }
  }
  if (!ok || in.Failed()) {
    // The effect's own layers have not been touched yet, so dropping the new ones leaves it as it
    // was.
    for (ParticleLayer* l : layers) delete l;
    return false;
  }
  // From here on nothing can fail. ClearLayers also sets the count to 0, so the new count has to
  // be stored after it.
  ClearLayers();
  mLayers = layers;
  mLayerCount = count;
  mPosition = position;
  mAngles = angles;
  mRotation = rotation;
  mBox = box;
  mCulling = culling, mPaused = paused, mEnded = ended;
  mAge = tail[0], mLifetime = tail[1], mSpeedVariation = tail[2];
  for (int i = 0; i < 3; ++i) {
    mDirection[i] = tail[3 + i];
    mSpin[i] = tail[6 + i];
    mSpinStart[i] = tail[9 + i];
    mSpinEnd[i] = tail[12 + i];
  }
  mDead = dead, mAlive = alive;
  mPriorityScale = scale;
  mPriorityOffset = offset;
  mFrozen = frozen;
  mDetail = detail;
  mAutoDestroy = autoDestroy;
  for (ParticleLayer* l : mLayers) {
    // Only layers within the detail level are made visible after a read, together with the
    // sub-effects in their slots; a slot may hold none.
    if (!WithinDetail(l)) continue;
    if (VisMeshBufferObject_cl* o = l->GetMeshBufferObject()) o->SetVisibleBitmask(0xffffffffu);
    for (int i = 0; i < l->GetSlotCount() && l->GetDesc().subEffectEnabled; ++i)
      if (ParticleEffect* e = l->GetSubEffect(i)) e->SetVisible(true);
  }
  return true;
}

int ParticleEffect::ReadState(const uint8_t* buffer, int length) {
  if (ParticleManager* manager = ParticleManager::GetInstance()) manager->NoteStateRecord(this);
  if (buffer == nullptr || length <= 0) return -1;
  StateBlobReader in(buffer, length);
  if (!ReadState(in, mDepth)) return -1;
  return in.GetPos();
}

/*
 * Loads particle effect templates by name, creates effects from them and steps those effects once
 * per frame. A live effect sits in two maps under one serial number: mLive gives the serial for a
 * pointer, and mOrder gives the effect for a serial and sets the update order, so both must change
 * together. Templates are owned here, in the name cache or, when refused or replaced, in
 * mUncached, and are freed by Clear after the effects. State records refer to effects by their
 * index in mRecorded, which lets the update order be saved and put back.
 */
#include "gfx/particlemanager.h"

#include <algorithm>
#include <unordered_map>

#include "baselib/console/console.h"
#include "baselib/threads/timer.h"
#include "baselib/threads/timermanager.h"
#include "engine/core/vision.h"
#include "gfx/particleeffect.h"
#include "gfx/particleeffecttemplate.h"
#include "gfx/particlelayer.h"

ParticleManager::ParticleManager() : mBaseDirectory("mod:Emitters/") {}

ParticleManager::~ParticleManager() {
  Clear();
  // During shutdown the timer manager may already be gone; the pointer is then just dropped.
  if (mTimer != nullptr && !TimerManager::IsDestroyed())
    if (TimerManager* timers = TimerManager::GetInstance()) timers->DestroyTimer(mTimer);
  mTimer = nullptr;
}

// Setting 1 gives level 2 and setting 2 gives level 4; other values, negative ones included, give
// level 1.
int ParticleManager::DetailLevelForSetting(int setting) {
  if (setting == 1) return 2;
  if (setting == 2) return 4;
  return 1;
}

// A repeated call keeps the existing timer but starts the network ids at 1 again.
void ParticleManager::StartTimer() {
  if (mTimer == nullptr)
    if (TimerManager* timers = TimerManager::GetInstance()) mTimer = timers->CreateTimer(1000);
  mNextNetworkId = 1;
}

// Returns a template even when refused, and the caller must take ownership of it in both cases.
ParticleEffectTemplate* ParticleManager::LoadFile(const BLString& name, bool& refused) {
  refused = false;
  auto* t = new ParticleEffectTemplate(name);
  // mLoading holds the names whose loads are still in progress. If A loads B and B asks for A
  // again, A is still listed, so the inner request is refused instead of recursing without end.
  for (const BLString& loading : mLoading)
    if (loading == name) {
      LogPrintf("?ParticleManager::LoadParticleEffect(\"%s\"): the effect contains itself", name.Text());
      refused = true;
      return t;
    }
  mLoading.push_back(name);
  const BLString file = BLString::Printf("%s%s.xml", mBaseDirectory.Text(), name.Text());
  refused = !t->Load(file);
  if (!refused) t->LimitParticles();
  mLoading.pop_back();
  if (refused) LogPrintf("?ParticleManager::LoadParticleEffect(\"%s\"): invalid effect name", name.Text());
  return t;
}

ParticleEffectTemplate* ParticleManager::LoadParticleEffect(const BLString& name) {
  if (auto* n = mTemplates.Find(name)) return n->value;
  bool refused = false;
  ParticleEffectTemplate* t = LoadFile(name, refused);
  // A refused template is kept for ownership but not cached, so the next request for the name
  // tries the file again.
  if (refused) {
    mUncached.push_back(t);
    return t;
  }
  if (auto* n = mTemplates.Find(name)) {
    // Cached meanwhile (by a sub-effect of its own).
    mUncached.push_back(t);
    return n->value;
  }
  mTemplates.Insert(name, t);
  return t;
}

bool ParticleManager::ReloadParticleEffect(const BLString& name) {
  auto* n = mTemplates.Find(name);
  if (n == nullptr) return false;
  // Effects built from the old template keep their layers; the old template stays owned.
  mUncached.push_back(n->value);
  // The name must leave the cache before loading, or a lookup during the load would find the old
  // template. After a failed reload it stays uncached.
  mTemplates.RemoveAt(n);
  bool refused = false;
  ParticleEffectTemplate* t = LoadFile(name, refused);
  if (refused) {
    mUncached.push_back(t);
    return false;
  }
  if (mTemplates.Find(name) == nullptr) mTemplates.Insert(name, t);
  else mUncached.push_back(t);
  return true;
}

ParticleEffect* ParticleManager::CreateEffectFromTemplate(const ParticleEffectTemplate* t) {
  auto* effect = new ParticleEffect();
  const int serial = mNextSerial++;
  mLive.Insert(effect, serial);
  mOrder.Insert(serial, effect);
  effect->AttachTemplate(t);
  effect->SetDetailLevel(mDetail);
  if (mListener != nullptr) mListener->OnEffectCreated(effect);
  return effect;
}

ParticleEffect* ParticleManager::CreateEffect(const BLString& name) {
  return CreateEffectFromTemplate(LoadParticleEffect(name));
}

// Null and pointers not in mLive are ignored. The listener is told while the effect is still
// registered and intact.
void ParticleManager::DestroyEffect(ParticleEffect* effect) {
  auto* n = effect != nullptr ? mLive.Find(effect) : nullptr;
  if (n == nullptr) return;
  if (mListener != nullptr) mListener->OnEffectDestroyed(effect);
  mOrder.Remove(n->value);
  mLive.RemoveAt(n);
  // A later effect at the same address is not the noted one.
  std::replace(mRecorded.begin(), mRecorded.end(), effect, static_cast<ParticleEffect*>(nullptr));
  delete effect;
}

void ParticleManager::Update() {
  if (mTimer != nullptr) {
    mTimer->ComputeDelta();
    // A long stall is cut to a tenth of a second: a delta of 0.5 gives a step of 0.1.
    float step = std::min(mTimer->GetDeltaSeconds(), 0.1f);
    // The first frame after a load is one frame of the game, whatever the timer counted before.
    if (mFrameClockRestarted) {
      const int fps = Vision::Timer.GetForcedFrameRate();
      step = std::min(fps > 0 ? 1.0f / static_cast<float>(fps) : Vision::Timer.GetFrameTime(), 0.1f);
    }
    mFrameClockRestarted = false;
    if (step < 0.0f) step = 0.0f;
    // Slow motion scales the step after the cap, so at a scale of 0.5 the step is at most 0.05.
    if (Vision::Timer.GetSlowMotion()) step *= Vision::Timer.GetSlowMotionTimeScale();
    mFrameStep = step;
  }
  // Locked, a destroyed effect's node stays in place (flagged), so the walk goes on from it.
  mLive.Lock(true);
  mOrder.Lock(true);
  for (auto* n = mOrder.First(); n != nullptr; n = mOrder.Next(n)) {
    ParticleEffect* effect = n->value;
    if (!effect->mFrozen) {
      effect->Update();
      // Frozen effects skip this test too, so they are not destroyed automatically until they
      // thaw.
      if (effect->mAutoDestroy && effect->IsEnded()) DestroyEffect(effect);
    }
  }
  mOrder.Lock(false);
  mLive.Lock(false);
}

void ParticleManager::RestartFrameClock() {
  if (mTimer == nullptr) return;
  // Takes the time counted so far out of the timer, so that the next delta does not include it.
  mTimer->ComputeDelta();
  mFrameClockRestarted = true;
}

void ParticleManager::BeginStateRecord() {
  mRecorded.clear();
  mRecording = true;
}

void ParticleManager::NoteStateRecord(ParticleEffect* effect) {
  if (mRecording && effect != nullptr) mRecorded.push_back(effect);
}

void ParticleManager::EndStateRecord() {
  mRecording = false;
  mRecorded.clear();
}

// Lists the noted effects' indices in update order. If A, B and C were noted in that order and
// hold serials 7, 3 and 5, the result is 1, 2, 0.
std::vector<int32_t> ParticleManager::GetRecordedOrder() const {
  std::unordered_map<const ParticleEffect*, int32_t> index;
  for (size_t i = 0; i < mRecorded.size(); ++i) index.emplace(mRecorded[i], static_cast<int32_t>(i));
  std::vector<int32_t> order;
  for (auto* n = mOrder.First(); n != nullptr; n = mOrder.Next(n))
    if (auto found = index.find(n->value); found != index.end()) order.push_back(found->second);
  return order;
}

// The whole list is checked before anything moves, so an index out of range or repeated returns
// false with the order unchanged. With A, B, C at serials 10, 11, 12, the list 1, 2, 0 puts B at
// 10, C at 11 and A at 12; other effects keep their places.
bool ParticleManager::ApplyRecordedOrder(const std::vector<int32_t>& order) {
  std::vector<bool> seen(mRecorded.size(), false);
  for (int32_t i : order) {
    if (i < 0 || static_cast<size_t>(i) >= mRecorded.size() || seen[static_cast<size_t>(i)]) return false;
    seen[static_cast<size_t>(i)] = true;
  }
  // The places the noted effects hold now, in order; an effect gone meanwhile gives none.
  std::vector<int> serials;
  std::vector<ParticleEffect*> placed;
  for (int32_t i : order) {
    ParticleEffect* effect = mRecorded[static_cast<size_t>(i)];
    auto* n = mLive.Find(effect);
    if (n == nullptr) continue;
    serials.push_back(n->value);
    placed.push_back(effect);
  }
  std::sort(serials.begin(), serials.end());
  // All the old entries go first, because a serial about to be reused may still belong to another
  // effect in the list.
  for (int serial : serials) mOrder.Remove(serial);
  for (size_t k = 0; k < placed.size(); ++k) {
    mLive.Find(placed[k])->value = serials[k];
    mOrder.Insert(serials[k], placed[k]);
  }
  return true;
}

void ParticleManager::SetDetailLevel(int level) {
  // Kept for effects created later, which receive it in CreateEffectFromTemplate.
  mDetail = level;
  for (auto* n = mOrder.First(); n != nullptr; n = mOrder.Next(n)) n->value->SetDetailLevel(level);
}

void ParticleManager::HideAll() {
  for (auto* n = mOrder.First(); n != nullptr; n = mOrder.Next(n))
    for (int i = 0; i < n->value->GetLayerCount(); ++i) n->value->GetLayer(i)->Hide();
}

void ParticleManager::ShowAll() {
  for (auto* n = mOrder.First(); n != nullptr; n = mOrder.Next(n))
    for (int i = 0; i < n->value->GetLayerCount(); ++i)
      if (n->value->WithinDetail(n->value->GetLayer(i))) n->value->GetLayer(i)->Show();
}

// The pointers are copied and both maps emptied before the deletes, so IsLive lookups or
// DestroyEffect calls made from a destructor find nothing to delete twice. The listener is not
// told.
void ParticleManager::Clear() {
  std::vector<ParticleEffect*> live;
  for (auto* n = mOrder.First(); n != nullptr; n = mOrder.Next(n)) live.push_back(n->value);
  mLive.Clear();
  mOrder.Clear();
  // Entries become null instead of being erased, so the remaining indices keep their meaning.
  std::fill(mRecorded.begin(), mRecorded.end(), static_cast<ParticleEffect*>(nullptr));
  for (ParticleEffect* e : live) delete e;
  mNetwork.Clear();
  for (auto* n = mTemplates.First(); n != nullptr; n = mTemplates.Next(n)) delete n->value;
  mTemplates.Clear();
  for (ParticleEffectTemplate* t : mUncached) delete t;
  mUncached.clear();
}

ParticleEffect* ParticleManager::FindNetworkEffect(int id) const {
  auto* n = mNetwork.Find(id);
  return n != nullptr ? n->value : nullptr;
}

// The first effect registered under an id keeps it; later ones are ignored.
void ParticleManager::RegisterNetworkId(int id, ParticleEffect* effect) {
  if (mNetwork.Find(id) == nullptr) mNetwork.Insert(id, effect);
}

// The pointer must match, so an effect that never got the id cannot remove its holder.
void ParticleManager::UnregisterNetworkId(int id, ParticleEffect* effect) {
  if (auto* n = mNetwork.Find(id); n != nullptr && n->value == effect) mNetwork.RemoveAt(n);
}

void ParticleManager::DestroyNetworkEffects() {
  while (auto* n = mNetwork.First()) {
    // Key and pointer are copied because destroying the effect may remove this node.
    const int id = n->key;
    ParticleEffect* effect = n->value;
    if (IsLive(effect)) DestroyEffect(effect);  // its destructor unregisters the id
    // Removes an entry that is still there, such as one whose effect was no longer live; without
    // this the loop would meet it forever.
    if (auto* still = mNetwork.Find(id); still != nullptr && still->value == effect) mNetwork.RemoveAt(still);
  }
}

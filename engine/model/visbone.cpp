#include "engine/model/visbone.h"

#include <cstring>

#include "engine/model/visanimation.h"
#include "engine/model/visanimsequence.h"
#include "engine/model/vismodel.h"
#include "engine/model/visposecache.h"
#include "engine/scene/visbaseentity.h"

namespace {

const std::vector<VisBoneData_t>* BonesOf(const VisBaseEntity_cl* entity) {
  const VisModelInterface_cl* model = entity != nullptr ? entity->GetModel() : nullptr;
  return model != nullptr && model->GetNumOfBones() > 0 ? &model->GetBones() : nullptr;
}

VisPoseCache_t& CacheOf(VisBaseEntity_cl* entity, size_t bones) {
  if (!entity->m_pPoseCache) entity->m_pPoseCache = std::make_unique<VisPoseCache_t>();
  VisPoseCache_t& cache = *entity->m_pPoseCache;
  if (cache.customUsage.size() != bones) {
    cache.customUsage.assign(bones, VisBone_cl::kCustomNone);
    cache.customMatrix.assign(bones, VisMatrix4x4_cl());
  }
  return cache;
}

using ClipState = VisPoseCache_t::ClipState;

// The clips VisSampleEntityPose reads.
ClipState ClipsOf(const VisBaseEntity_cl* entity) {
  ClipState clips;
  const VisAnimation_cl* skel = entity->GetAnimComponent(VIS_MODELANIM_SKELETAL);
  if (skel == nullptr) return clips;
  if (skel->IsPlaying()) {
    clips.sequence = skel->GetCurrentSequence()->GetData();
    clips.time = skel->GetCurTime();
  }
  clips.blendWeight = skel->GetBlendWeight();
  if (clips.blendWeight > 0.0f && skel->GetBlendSource() != nullptr) {
    clips.blendSource = skel->GetBlendSource()->GetData();
    clips.blendTime = skel->GetBlendSourceTime();
  } else {
    clips.blendWeight = 0.0f;
  }
  return clips;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameClips(const ClipState& a, const ClipState& b) {
  return a.sequence == b.sequence && a.blendSource == b.blendSource && SameBits(a.time, b.time) &&
         SameBits(a.blendTime, b.blendTime) && SameBits(a.blendWeight, b.blendWeight);
}

// The bones worked out for a model at clips: the same for every entity of
// that model at those clips. A slot taken for other clips gets a new stamp.
struct SharedPose {
  unsigned int stamp = 0;
  const VisModelInterface_cl* model = nullptr;
  unsigned int geometryVersion = 0;
  ClipState clips;
  std::vector<unsigned char> done;
  std::vector<VisBonePose_t> pose;
  std::vector<VisMatrix4x4_cl> globals;
};

struct SharedPoses {
  static constexpr int kSlots = 8;
  SharedPose slots[kSlots];
  int last = 0, next = 0;
  unsigned int stamps = 0;
};

// Never destroyed: models and sequences may go after the statics at exit.
SharedPoses& Shared() {
  static SharedPoses* shared = new SharedPoses();
  return *shared;
}

// The slot of the model at the clips, taken (the oldest given up) when none holds them.
int ShareSlot(const VisModelInterface_cl* model, size_t bones, const ClipState& clips) {
  SharedPoses& shared = Shared();
  auto holds = [&](const SharedPose& slot) {
    return slot.model == model && slot.geometryVersion == model->GetGeometryVersion() && slot.done.size() == bones &&
           SameClips(slot.clips, clips);
  };
  if (holds(shared.slots[shared.last])) return shared.last;
  for (int i = 0; i < SharedPoses::kSlots; ++i)
    if (holds(shared.slots[i])) return shared.last = i;
  const int taken = shared.next;
  shared.next = (shared.next + 1) % SharedPoses::kSlots;
  SharedPose& slot = shared.slots[taken];
  slot.stamp = ++shared.stamps;
  slot.model = model;
  slot.geometryVersion = model->GetGeometryVersion();
  slot.clips = clips;
  slot.done.assign(bones, 0);
  slot.pose.resize(bones);
  slot.globals.resize(bones);
  return shared.last = taken;
}

// The shared pose of the entity's pose now; null once its slot went to other clips.
SharedPose* SharedOf(const VisPoseCache_t& c) {
  if (c.sharedSlot < 0) return nullptr;
  SharedPose& slot = Shared().slots[c.sharedSlot];
  return slot.stamp == c.sharedStamp ? &slot : nullptr;
}

// One bone's local pose now, as VisSampleEntityPose gives it: the rest pose,
// the playing sequence's tracks, blended with the blend source's.
VisBonePose_t SampleBone(const VisPoseCache_t& c, const std::vector<VisBoneData_t>& bones, size_t i) {
  const VisBoneData_t& bone = bones[i];
  VisBonePose_t rest;
  std::memcpy(rest.t, bone.m_RestT, sizeof rest.t);
  rest.r = bone.m_RestR;
  std::memcpy(rest.s, bone.m_RestS, sizeof rest.s);
  const ClipState& clips = c.globalsClips;
  auto sampled = [&](const void* data, float time) {
    VisBonePose_t pose = rest;
    VisAnimEval::SampleBone(*static_cast<const VisSequenceData_t*>(data), bones.size(), i, time, pose);
    return pose;
  };
  VisBonePose_t pose = clips.sequence != nullptr ? sampled(clips.sequence, clips.time) : rest;
  if (clips.blendSource != nullptr)
    pose = VisAnimEval::BlendBone(pose, sampled(clips.blendSource, clips.blendTime), clips.blendWeight);
  return pose;
}

// The entity's pose now: a new pose forgets which bones were sampled and
// computed, and notes which matrices of the pose before may be kept.
VisPoseCache_t& PoseGlobals(VisBaseEntity_cl* entity, const std::vector<VisBoneData_t>& bones) {
  if (!entity->m_pPoseCache) entity->m_pPoseCache = std::make_unique<VisPoseCache_t>();
  VisPoseCache_t& c = *entity->m_pPoseCache;
  const VisModelInterface_cl* model = entity->GetModel();
  const bool sameModel = c.globalsValid && c.globalsModel == model &&
                         c.globalsGeometryVersion == model->GetGeometryVersion() && c.globals.size() == bones.size();
  if (sameModel && c.globalsPoseVersion == entity->GetPoseVersion()) return c;
  const ClipState clips = ClipsOf(entity);
  c.globalsPoseVersion = entity->GetPoseVersion();
  c.globalsClips = clips;
  const size_t n = bones.size();
  if (sameModel) {
    // A matrix of the pose before may stay; its bone's pose is weighed when asked.
    c.globalsPrevious.swap(c.globalsPose);
    c.globalsKeepable.swap(c.globalsDone);
  } else {
    c.globalsPrevious.assign(n, VisBonePose_t{});
    c.globalsKeepable.assign(n, 0);
    c.globals.assign(n, VisMatrix4x4_cl());
    c.locals.assign(n, VisMatrix4x4_cl());
    c.localsPose.assign(n, VisBonePose_t{});
    c.localsKnown.assign(n, 0);
  }
  c.globalsPose.resize(n);
  c.globalsDone.assign(n, 0);
  c.globalsModel = model;
  c.globalsGeometryVersion = model->GetGeometryVersion();
  c.globalsValid = true;
  c.sharedSlot = ShareSlot(model, n, clips);
  c.sharedStamp = Shared().slots[c.sharedSlot].stamp;
  return c;
}

// The bone's matrix of the pose now with its chain of parents, each sampled
// and computed once per pose: a matrix of the pose before stays while the
// bone's pose is the same bit for bit and its parent's matrix stayed.
void ChainGlobal(VisPoseCache_t& c, const std::vector<VisBoneData_t>& bones, size_t index) {
  if (c.globalsDone[index] != 0) return;
  SharedPose* shared = SharedOf(c);
  if (shared != nullptr && shared->done[index] != 0) {
    // Another entity worked it out for these clips; its chain is left alone. Not
    // kept from the pose before, so a child asked later is worked out anew.
    c.globalsPose[index] = shared->pose[index];
    c.globals[index] = shared->globals[index];
    c.globalsKeepable[index] = 0;
    c.globalsDone[index] = 1;
    return;
  }
  // Only a parent listed before the bone counts, so the walk up ends.
  const int p = bones[index].m_iParent;
  const bool parent = p >= 0 && static_cast<size_t>(p) < index;
  if (parent) ChainGlobal(c, bones, static_cast<size_t>(p));
  c.globalsPose[index] = SampleBone(c, bones, index);
  const bool parentKept = !parent || c.globalsKeepable[static_cast<size_t>(p)] != 0;
  const bool keep = c.globalsKeepable[index] != 0 && parentKept &&
                    std::memcmp(&c.globalsPose[index], &c.globalsPrevious[index], sizeof(VisBonePose_t)) == 0;
  if (!keep) {
    c.globalsKeepable[index] = 0;
    // The bone's own matrix stays while its local pose does, though its parent moved.
    const VisBonePose_t& pose = c.globalsPose[index];
    if (c.localsKnown[index] == 0 || std::memcmp(&pose, &c.localsPose[index], sizeof(VisBonePose_t)) != 0) {
      c.locals[index] = VisAnimEval::ComposeTRS(pose);
      c.localsPose[index] = pose;
      c.localsKnown[index] = 1;
    }
    const VisMatrix4x4_cl& local = c.locals[index];
    c.globals[index] = parent ? c.globals[static_cast<size_t>(p)] * local : bones[index].m_RootParent * local;
  }
  c.globalsDone[index] = 1;
  if (shared != nullptr) {
    shared->pose[index] = c.globalsPose[index];
    shared->globals[index] = c.globals[index];
    shared->done[index] = 1;
  }
}

// One bone's model-space matrix of the pose now: only its chain of parents is sampled and computed.
const VisMatrix4x4_cl& AnimatedGlobal(VisBaseEntity_cl* entity, const std::vector<VisBoneData_t>& bones, int index) {
  VisPoseCache_t& c = PoseGlobals(entity, bones);
  ChainGlobal(c, bones, static_cast<size_t>(index));
  return c.globals[static_cast<size_t>(index)];
}

// Every bone's.
const std::vector<VisMatrix4x4_cl>& AnimatedGlobals(VisBaseEntity_cl* entity, const std::vector<VisBoneData_t>& bones) {
  VisPoseCache_t& c = PoseGlobals(entity, bones);
  for (size_t i = 0; i < bones.size(); ++i) ChainGlobal(c, bones, i);
  return c.globals;
}

bool UsesJointMatrices(const VisBaseEntity_cl* entity) {
  for (int usage : entity->m_pPoseCache->customUsage)
    if (usage != VisBone_cl::kCustomNone) return true;
  return false;
}

}  // namespace

void VisForgetSharedPoses() {
  SharedPoses& shared = Shared();
  for (SharedPose& slot : shared.slots) {
    slot.stamp = ++shared.stamps;
    slot.model = nullptr;
    slot.done.clear();
  }
}

VisBone_cl::VisBone_cl(VisBaseEntity_cl* entity, const char* name, int) {
  if (BonesOf(entity) == nullptr || name == nullptr) return;
  const int index = entity->GetModel()->GetBoneIndex(name);
  if (index < 0) return;
  mEntity = entity;
  mIndex = index;
}

VisBone_cl VisBone_cl::OfIndex(VisBaseEntity_cl* entity, int index) {
  VisBone_cl bone;
  const std::vector<VisBoneData_t>* bones = BonesOf(entity);
  if (bones == nullptr || index < 0 || static_cast<size_t>(index) >= bones->size()) return bone;
  bone.mEntity = entity;
  bone.mIndex = index;
  return bone;
}

const char* VisBone_cl::GetBoneName() const {
  return IsValid() ? (*BonesOf(mEntity))[static_cast<size_t>(mIndex)].m_sName.c_str() : "";
}

const char* VisBone_cl::GetParentBoneName() const {
  if (!IsValid()) return "";
  const std::vector<VisBoneData_t>& bones = *BonesOf(mEntity);
  const int parent = bones[static_cast<size_t>(mIndex)].m_iParent;
  return parent >= 0 && static_cast<size_t>(parent) < bones.size() ? bones[static_cast<size_t>(parent)].m_sName.c_str()
                                                                     : "";
}

int VisBone_cl::GetNumOfChildren() const {
  if (!IsValid()) return 0;
  int n = 0;
  for (const VisBoneData_t& bone : *BonesOf(mEntity)) n += bone.m_iParent == mIndex ? 1 : 0;
  return n;
}

const char* VisBone_cl::GetChildBoneName(int index) const {
  if (!IsValid()) return "";
  int n = 0;
  for (const VisBoneData_t& bone : *BonesOf(mEntity))
    if (bone.m_iParent == mIndex && n++ == index) return bone.m_sName.c_str();
  return "";
}

bool VisBone_cl::GetGlobalBoneMatrix(VisMatrix4x4_cl& matrix) const {
  if (!IsValid()) return false;
  const std::vector<VisBoneData_t>& bones = *BonesOf(mEntity);
  if (!mEntity->m_pPoseCache || !UsesJointMatrices(mEntity)) {
    matrix = AnimatedGlobal(mEntity, bones, mIndex);
    return true;
  }
  // Joint matrices follow the entity's placement: applied to a copy on every call.
  std::vector<VisMatrix4x4_cl> globals = AnimatedGlobals(mEntity, bones);
  VisApplyCustomBoneMatrices(mEntity, globals);
  matrix = globals[static_cast<size_t>(mIndex)];
  return true;
}

bool VisBone_cl::GetNormalizedGlobalBoneMatrix(VisMatrix4x4_cl& matrix) const {
  VisMatrix4x4_cl model;
  if (!GetGlobalBoneMatrix(model)) return false;
  matrix = VisMatrix4x4_cl(mEntity->GetRotationMatrix(), mEntity->GetPosition()) * model;
  VisOrthonormalizeAxes(matrix);
  return true;
}

void VisBone_cl::SetCustomMatrixUsage(int usage) {
  if (!IsValid()) return;
  VisPoseCache_t& cache = CacheOf(mEntity, BonesOf(mEntity)->size());
  if (cache.customUsage[static_cast<size_t>(mIndex)] == usage) return;
  cache.customUsage[static_cast<size_t>(mIndex)] = usage;
  mEntity->InvalidatePose();
}

int VisBone_cl::GetCustomMatrixUsage() const {
  if (!IsValid() || !mEntity->m_pPoseCache) return kCustomNone;
  const VisPoseCache_t& cache = *mEntity->m_pPoseCache;
  return static_cast<size_t>(mIndex) < cache.customUsage.size() ? cache.customUsage[static_cast<size_t>(mIndex)]
                                                                 : kCustomNone;
}

void VisBone_cl::SetJointMatrix(const VisMatrix4x4_cl& matrix) {
  if (!IsValid()) return;
  VisPoseCache_t& cache = CacheOf(mEntity, BonesOf(mEntity)->size());
  cache.customMatrix[static_cast<size_t>(mIndex)] = matrix;
  mEntity->InvalidatePose();
}

bool VisBone_cl::GetJointMatrix(VisMatrix4x4_cl& matrix) const {
  if (GetCustomMatrixUsage() == kCustomNone) return false;
  matrix = mEntity->m_pPoseCache->customMatrix[static_cast<size_t>(mIndex)];
  return true;
}

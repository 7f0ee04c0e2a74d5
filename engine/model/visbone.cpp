#include "engine/model/visbone.h"

#include <cstring>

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

// The entity's pose now, sampled once per pose: the cache whose globals hold the bones'
// model-space matrices (before joint matrices) that globalsDone marks.
VisPoseCache_t& PoseGlobals(VisBaseEntity_cl* entity, const std::vector<VisBoneData_t>& bones) {
  if (!entity->m_pPoseCache) entity->m_pPoseCache = std::make_unique<VisPoseCache_t>();
  VisPoseCache_t& c = *entity->m_pPoseCache;
  const VisModelInterface_cl* model = entity->GetModel();
  if (c.globalsValid && c.globalsModel == model && c.globalsPoseVersion == entity->GetPoseVersion() &&
      c.globalsGeometryVersion == model->GetGeometryVersion() && c.globals.size() == bones.size())
    return c;
  // Of the same model and geometry, a bone whose chain of local poses is the
  // same bit for bit keeps the matrix computed for the pose before.
  const bool sameModel = c.globalsValid && c.globalsModel == model &&
                         c.globalsGeometryVersion == model->GetGeometryVersion() &&
                         c.globals.size() == bones.size() && c.globalsDone.size() == bones.size() &&
                         c.globalsPose.size() == bones.size();
  if (sameModel) c.globalsPrevious.swap(c.globalsPose);
  VisSampleEntityPose(entity, bones, c.globalsPose, c.globalsBlend, c.globalsMixed);
  c.globals.resize(bones.size());
  if (c.globalsPose.size() != bones.size()) {
    // Not one pose per bone: all at once, as they always were.
    VisAnimEval::GlobalMatrices(bones, c.globalsPose, c.globals);
    c.globalsDone.assign(bones.size(), 1);
  } else if (sameModel && c.globalsPrevious.size() == bones.size()) {
    for (size_t i = 0; i < bones.size(); ++i) {
      if (c.globalsDone[i] == 0) continue;
      const int p = bones[i].m_iParent;
      // A parent listed before the bone is the only one its matrix reads.
      const bool parentKept = p < 0 || static_cast<size_t>(p) >= i || c.globalsDone[static_cast<size_t>(p)] != 0;
      const bool same = std::memcmp(&c.globalsPose[i], &c.globalsPrevious[i], sizeof(VisBonePose_t)) == 0;
      if (!parentKept || !same) c.globalsDone[i] = 0;
    }
  } else {
    c.globalsDone.assign(bones.size(), 0);
  }
  c.globalsModel = model;
  c.globalsPoseVersion = entity->GetPoseVersion();
  c.globalsGeometryVersion = model->GetGeometryVersion();
  c.globalsValid = true;
  return c;
}

// One bone's model-space matrix of the pose now: only its chain of parents is computed.
const VisMatrix4x4_cl& AnimatedGlobal(VisBaseEntity_cl* entity, const std::vector<VisBoneData_t>& bones, int index) {
  VisPoseCache_t& c = PoseGlobals(entity, bones);
  VisAnimEval::GlobalMatrixOf(bones, c.globalsPose, static_cast<size_t>(index), c.globals, c.globalsDone);
  return c.globals[static_cast<size_t>(index)];
}

// Every bone's.
const std::vector<VisMatrix4x4_cl>& AnimatedGlobals(VisBaseEntity_cl* entity, const std::vector<VisBoneData_t>& bones) {
  VisPoseCache_t& c = PoseGlobals(entity, bones);
  for (size_t i = 0; i < bones.size(); ++i) VisAnimEval::GlobalMatrixOf(bones, c.globalsPose, i, c.globals, c.globalsDone);
  return c.globals;
}

bool UsesJointMatrices(const VisBaseEntity_cl* entity) {
  for (int usage : entity->m_pPoseCache->customUsage)
    if (usage != VisBone_cl::kCustomNone) return true;
  return false;
}

}  // namespace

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

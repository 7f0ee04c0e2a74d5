/*
 * Works out an entity's animated vertices on the CPU and keeps them in its VisPoseCache_t.
 * VisUpdateEntityPose starts from the mesh's own vertices, adds morph deltas and then skins the
 * result. For skinning, VisSampleEntityPose gives the local pose, which becomes global matrices;
 * VisApplyCustomBoneMatrices overrides some of these before the inverse bind matrices are
 * multiplied in. The cache holds both results and working buffers, but its custom matrices are
 * input here and must survive an update.
 */
#include "engine/model/visposecache.h"

#include "engine/model/visbone.h"

#include "engine/model/visanimation.h"
#include "engine/model/visanimsequence.h"
#include "engine/scene/visbaseentity.h"
#include "engine/model/vismodel.h"

void VisSampleEntityPose(const VisBaseEntity_cl* e, const std::vector<VisBoneData_t>& bones,
                         std::vector<VisBonePose_t>& pose, std::vector<VisBonePose_t>& blend,
                         std::vector<VisBonePose_t>& mixed) {
  VisAnimation_cl* skel = e->GetAnimComponent(VIS_MODELANIM_SKELETAL);
  VisAnimEval::RestPose(bones, pose);
  // Sampling writes over the rest pose laid down just before, so that step must come first.
  if (skel && skel->IsPlaying()) VisAnimEval::SamplePose(*skel->GetCurrentSequence()->GetData(), skel->GetCurTime(), pose);
  const float bw = skel ? skel->GetBlendWeight() : 0.0f;
  if (bw > 0.0f && skel->GetBlendSource()) {
    VisAnimEval::RestPose(bones, blend);
    VisAnimEval::SamplePose(*skel->GetBlendSource()->GetData(), skel->GetBlendSourceTime(), blend);
    VisAnimEval::BlendPose(pose, blend, bw, mixed);
    // The swap hands the blended result to the caller without a copy; mixed is left with the
    // unblended pose as scratch.
    pose.swap(mixed);
  }
}

bool VisUpdateEntityPose(VisBaseEntity_cl* e) {
  VisModelInterface_cl* model = e->GetModel();
  const VisMeshData_t* mesh = model ? model->GetMeshData() : nullptr;
  if (!mesh || mesh->m_Positions.empty()) return false;
  VisAnimation_cl* musc = e->GetAnimComponent(VIS_MODELANIM_MUSCLE);
  const bool skinned = mesh->IsSkinned() && model->GetNumOfBones() > 0;
  // Non-zero rest weights count as morphing even when no muscle sequence plays, since the mesh
  // then differs from its base positions.
  const bool morphing = !mesh->m_MorphDeltas.empty() && ((musc && musc->IsPlaying()) || [&] {
    for (float w : mesh->m_RestWeights)
      if (w != 0.0f) return true;
    return false;
  }());
  if (!skinned && !morphing) return false;

  if (!e->m_pPoseCache) e->m_pPoseCache = std::make_unique<VisPoseCache_t>();
  VisPoseCache_t& c = *e->m_pPoseCache;
  // A fresh cache has a null model and so never matches here. Afterwards the vertices are reused
  // until the model, the pose version or the geometry version changes.
  if (c.model == model && c.poseVersion == e->GetPoseVersion() && c.geometryVersion == model->GetGeometryVersion())
    return true;
  c.model = model;
  c.poseVersion = e->GetPoseVersion();
  c.geometryVersion = model->GetGeometryVersion();

  const size_t nv = mesh->m_Positions.size() / 3;
  // Starting again from the mesh's data keeps deltas and skinning from piling up over updates.
  c.positions = mesh->m_Positions;
  c.normals = mesh->m_Normals;
  if (morphing) {
    c.weights = mesh->m_RestWeights;
    // Gives every morph target a weight: with 2 rest weights and 5 targets, the last 3 get 0.
    c.weights.resize(mesh->m_MorphDeltas.size(), 0.0f);
    if (musc && musc->IsPlaying())
      VisAnimEval::SampleWeights(*musc->GetCurrentSequence()->GetData(), musc->GetCurTime(),
                                 static_cast<int>(mesh->m_MorphDeltas.size()), c.weights);
    for (size_t t = 0; t < mesh->m_MorphDeltas.size(); ++t) {
      const float w = c.weights[t];
      if (w == 0.0f) continue;
      const std::vector<float>& d = mesh->m_MorphDeltas[t];
      for (size_t i = 0; i < nv * 3 && i < d.size(); ++i) c.positions[i] += w * d[i];
    }
  }
  if (skinned) {
    const auto& bones = model->GetBones();
    VisSampleEntityPose(e, bones, c.pose, c.blendPose, c.mixed);
    VisAnimEval::GlobalMatrices(bones, c.pose, c.skin);
    // Custom matrices replace global bone matrices, so they must go in before the inverse bind is
    // multiplied on; afterwards the entries are skinning matrices.
    VisApplyCustomBoneMatrices(e, c.skin);
    for (size_t i = 0; i < c.skin.size(); ++i) c.skin[i] = c.skin[i] * bones[i].m_InverseBind;
    const size_t nb = c.skin.size();
    for (size_t v = 0; v < nv; ++v) {
      const VisVector_cl p = VisGetVec3(c.positions, v), n = VisGetVec3(c.normals, v);
      VisVector_cl op, on;
      // Up to four joints pull on a vertex by weight: a point at the origin, with joints moved to
      // x = 4 (weight 0.75) and x = 0 (weight 0.25), lands at x = 3.
      for (int k = 0; k < 4; ++k) {
        const float w = mesh->m_Weights[v * 4 + size_t(k)];
        if (w == 0.0f) continue;
        const size_t j = mesh->m_Joints[v * 4 + size_t(k)];
        // A joint index beyond the skeleton is passed over rather than read out of range.
        if (j >= nb) continue;
        op += c.skin[j].TransformPoint(p) * w;
        on += c.skin[j].TransformDirection(n) * w;
      }
      VisSetVec3(c.positions, v, op);
      VisSetVec3(c.normals, v, on.GetNormalized());
    }
  }
  return true;
}

void VisApplyCustomBoneMatrices(const VisBaseEntity_cl* e, std::vector<VisMatrix4x4_cl>& globals) {
  if (!e->m_pPoseCache) return;
  const VisPoseCache_t& c = *e->m_pPoseCache;
  const VisModelInterface_cl* model = e->GetModel();
  const std::vector<VisBoneData_t>* bones = model != nullptr ? &model->GetBones() : nullptr;
  // World space to model space: the inverse of the entity's placement.
  const VisMatrix3x3_cl inverse = e->GetRotationMatrix().GetTransposed();
  // For a rotation the transpose is the inverse. With an unrotated entity at (10,0,0), a world
  // matrix at (12,0,0) ends at (2,0,0) in model space.
  const VisMatrix4x4_cl toModel(inverse, inverse * -e->GetPosition());
  // Children need their parent's matrix from before the override, and the loop has overwritten it
  // by the time it reaches them.
  const std::vector<VisMatrix4x4_cl> rest = globals;
  std::vector<bool> moved(globals.size(), false);
  for (size_t i = 0; i < globals.size(); ++i) {
    const int usage = i < c.customUsage.size() ? c.customUsage[i] : VisBone_cl::kCustomNone;
    if (usage == VisBone_cl::kCustomModel || usage == VisBone_cl::kCustomWorld) {
      globals[i] = usage == VisBone_cl::kCustomModel ? c.customMatrix[i] : toModel * c.customMatrix[i];
      if (!e->GetObjectNoMatrixRenormalization()) VisOrthonormalizeAxes(globals[i]);
      moved[i] = true;
      continue;
    }
    // A bone without a joint matrix of its own follows its parent's.
    const int parent = bones != nullptr && i < bones->size() ? (*bones)[i].m_iParent : -1;
    // Relies on parents standing before their children; marking followers as moved too carries an
    // override down the whole chain.
    if (parent < 0 || static_cast<size_t>(parent) >= i || !moved[static_cast<size_t>(parent)]) continue;
    VisMatrix4x4_cl parentRest = rest[static_cast<size_t>(parent)];
    if (!parentRest.Invert()) continue;
    // Parent-relative placement on the new parent: without rotation, a parent moved from x = 5 to
    // x = 8 takes a child from x = 7 to x = 10.
    globals[i] = globals[static_cast<size_t>(parent)] * (parentRest * rest[i]);
    moved[i] = true;
  }
}

void VisOrthonormalizeAxes(VisMatrix4x4_cl& matrix) {
  VisMatrix3x3_cl axes = matrix.GetRotation();
  VisVector_cl x = axes.GetColumn(0), y = axes.GetColumn(1);
  // A matrix with a zero axis, or with parallel first two axes (below), is left as it was, because
  // no direction can be derived from it.
  if (x.GetLength() <= 0.0f || y.GetLength() <= 0.0f) return;
  x.Normalize();
  // Removes from y its part along x: x = (2,0,0) and y = (1,3,0) give (1,0,0) and (0,1,0). The
  // third axis is rebuilt from these two, so its old value is dropped.
  y = y - x * x.Dot(y);
  if (y.GetLength() <= 0.0f) return;
  y.Normalize();
  VisVector_cl z = x.Cross(y);
  axes.SetColumn(0, x);
  axes.SetColumn(1, y);
  axes.SetColumn(2, z);
  const VisVector_cl translation = matrix.GetTranslation();
  matrix.Set(axes, translation);
}

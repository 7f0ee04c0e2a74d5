#pragma once
// Internal to the engine: the animated vertices of an entity, computed on the CPU.

#include <vector>

#include "engine/internal/vismodeldata.h"

class VisBaseEntity_cl;
class VisModelInterface_cl;

struct VisPoseCache_t {
  unsigned int poseVersion = 0;
  unsigned int geometryVersion = 0;
  const VisModelInterface_cl* model = nullptr;
  std::vector<float> positions, normals;
  std::vector<VisBonePose_t> pose, blendPose, mixed;
  std::vector<VisMatrix4x4_cl> skin;
  std::vector<float> weights;
  // Joint matrices that replace bones' poses (see VisBone_cl), one per bone.
  std::vector<int> customUsage;
  std::vector<VisMatrix4x4_cl> customMatrix;
  // The bones' model-space matrices of the animated pose (no joint matrix applied), as bone
  // queries last computed them, and the pose they belong to; a bone's matrix is good once
  // globalsDone marks it (and its pose, sampled). A query samples only the bones of its chain.
  bool globalsValid = false;
  unsigned int globalsPoseVersion = 0;
  unsigned int globalsGeometryVersion = 0;
  const VisModelInterface_cl* globalsModel = nullptr;
  std::vector<VisBonePose_t> globalsPose;
  std::vector<VisBonePose_t> globalsPrevious;  // the pose before, while its matrices are weighed
  std::vector<VisMatrix4x4_cl> globals;
  std::vector<unsigned char> globalsDone;
  // Of the pose before: the matrices that may be kept when their chain's pose stays.
  std::vector<unsigned char> globalsKeepable;
  // Each bone's own matrix and the local pose it was made from (localsKnown marks it).
  std::vector<VisMatrix4x4_cl> locals;
  std::vector<VisBonePose_t> localsPose;
  std::vector<unsigned char> localsKnown;
  // The clips the pose now is sampled from.
  struct ClipState {
    const void* sequence = nullptr;
    const void* blendSource = nullptr;
    float time = 0.0f, blendTime = 0.0f, blendWeight = 0.0f;
  } globalsClips;
  // The shared pose of the same model and clips (see VisForgetSharedPoses): its slot and
  // the stamp the slot had when this pose took it.
  int sharedSlot = -1;
  unsigned int sharedStamp = 0;
};

// Entities of one model whose clips stand at the same times bit for bit have the
// same animated pose, and a bone one of them worked out serves the others. A
// model's skeleton or a sequence that goes away forgets all that is shared.
void VisForgetSharedPoses();

// Replaces the global matrices of the bones that use a joint matrix (made
// orthonormal unless the entity keeps their scale); a bone without one keeps
// its place relative to its parent and so follows it.
void VisApplyCustomBoneMatrices(const VisBaseEntity_cl* entity, std::vector<VisMatrix4x4_cl>& globals);
// The matrix's axes orthonormal, the first kept in its direction; its translation kept.
void VisOrthonormalizeAxes(VisMatrix4x4_cl& matrix);

// The local pose of the entity's skeleton now: the rest pose, overridden by the
// playing skeletal sequence and blended with its blend source (blend holds the
// source's pose).
void VisSampleEntityPose(const VisBaseEntity_cl* entity, const std::vector<VisBoneData_t>& bones,
                         std::vector<VisBonePose_t>& pose, std::vector<VisBonePose_t>& blend,
                         std::vector<VisBonePose_t>& mixed);

// True when the entity is drawn with vertices of its own (a skinned model, or a playing
// animation); the cache then holds them, in model space.
bool VisUpdateEntityPose(VisBaseEntity_cl* entity);

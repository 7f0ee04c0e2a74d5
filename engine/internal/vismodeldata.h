#pragma once
// Geometry, skeleton and animation tracks of models, animation sets and worlds.
// Internal to the engine.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/visboundingbox.h"
#include "engine/math/vismatrix4x4.h"

struct VisQuat_t {
  float x = 0, y = 0, z = 0, w = 1;
};

struct VisBoneData_t {
  std::string m_sName;
  int m_iParent = -1;
  float m_RestT[3] = {0, 0, 0};
  VisQuat_t m_RestR;
  float m_RestS[3] = {1, 1, 1};
  VisMatrix4x4_cl m_InverseBind;
  VisMatrix4x4_cl m_RootParent;  // transform above a root bone (identity for most files)
};

enum VisTrackPath_e { VIS_TRACK_TRANSLATION = 0, VIS_TRACK_ROTATION = 1, VIS_TRACK_SCALE = 2, VIS_TRACK_WEIGHTS = 3 };

struct VisTrack_t {
  int m_iBone = -1;  // bone index (unused for weights)
  int m_iPath = VIS_TRACK_TRANSLATION;
  bool m_bStep = false;
  int m_iComponents = 3;  // values per key: 3, 4 (rotation) or the morph target count
  std::vector<float> m_Times;
  std::vector<float> m_Values;
};

// The tracks of each bone, in track order (see VisAnimEval::TracksOfBone): built
// when first asked; a copy starts without, as its tracks may be remapped.
struct VisBoneTrackIndex_t {
  VisBoneTrackIndex_t() = default;
  VisBoneTrackIndex_t(const VisBoneTrackIndex_t&) {}
  VisBoneTrackIndex_t& operator=(const VisBoneTrackIndex_t&) {
    bones = tracks = 0;
    start.clear();
    order.clear();
    return *this;
  }
  size_t bones = 0, tracks = 0;  // the bone and track counts it was built for
  std::vector<int> start, order;  // bone i's tracks: order[start[i]] .. order[start[i + 1] - 1]
};

struct VisSequenceData_t {
  std::vector<VisTrack_t> m_Tracks;
  mutable VisBoneTrackIndex_t m_BoneTracks;
};

// Vector i of a packed x, y, z float array, and writing it back.
inline VisVector_cl VisGetVec3(const std::vector<float>& a, size_t i) { return {a[i * 3], a[i * 3 + 1], a[i * 3 + 2]}; }
inline void VisSetVec3(std::vector<float>& a, size_t i, const VisVector_cl& v) {
  a[i * 3] = v.x;
  a[i * 3 + 1] = v.y;
  a[i * 3 + 2] = v.z;
}

struct VisSubMesh_t {
  int m_iSurface = 0;
  uint32_t m_iFirstIndex = 0;
  uint32_t m_iIndexCount = 0;
};

struct VisMeshData_t {
  std::vector<float> m_Positions;  // 3 per vertex
  std::vector<float> m_Normals;    // 3 per vertex
  std::vector<float> m_UVs;        // 2 per vertex
  std::vector<uint8_t> m_Colors;   // 4 per vertex (red, green, blue, alpha); empty without vertex colours
  std::vector<uint16_t> m_Joints;  // 4 per vertex (skinned meshes only)
  std::vector<float> m_Weights;    // 4 per vertex (skinned meshes only)
  std::vector<std::vector<float>> m_MorphDeltas;  // per target: 3 per vertex
  std::vector<float> m_RestWeights;               // per target
  std::vector<uint32_t> m_Indices;
  std::vector<VisSubMesh_t> m_SubMeshes;
  VisBoundingBox_cl m_Box;

  int GetVertexCount() const { return static_cast<int>(m_Positions.size() / 3); }
  int GetTriangleCount() const { return static_cast<int>(m_Indices.size() / 3); }
  bool IsSkinned() const { return !m_Joints.empty(); }
};

// Local pose of every bone (translation, rotation, scale).
struct VisBonePose_t {
  float t[3];
  VisQuat_t r;
  float s[3];
};

namespace VisAnimEval {
// Rest pose of a skeleton.
void RestPose(const std::vector<VisBoneData_t>& bones, std::vector<VisBonePose_t>& pose);
// Overrides the pose with a sequence's tracks at time t.
void SamplePose(const VisSequenceData_t& seq, float t, std::vector<VisBonePose_t>& pose);
// Whether the track poses one of that many bones (not weights, a bone in range, keys).
bool PosesBone(const VisTrack_t& track, size_t bones);
// One bone's tracks of the sequence at time t into its pose, in track order,
// as SamplePose of a skeleton of that many bones applies them.
void SampleBone(const VisSequenceData_t& seq, size_t bones, size_t bone, float t, VisBonePose_t& pose);
// Morph weights of a sequence at time t (targetCount values).
void SampleWeights(const VisSequenceData_t& seq, float t, int targetCount, std::vector<float>& weights);
// pose = a + (b - a) * f (rotations by normalised lerp).
void BlendPose(const std::vector<VisBonePose_t>& a, const std::vector<VisBonePose_t>& b, float f,
               std::vector<VisBonePose_t>& out);
// One bone of BlendPose.
VisBonePose_t BlendBone(const VisBonePose_t& a, const VisBonePose_t& b, float f);
// Skinning matrices (global * inverse bind) of a pose.
void SkinMatrices(const std::vector<VisBoneData_t>& bones, const std::vector<VisBonePose_t>& pose,
                  std::vector<VisMatrix4x4_cl>& out);
// Global bone matrices of a pose.
void GlobalMatrices(const std::vector<VisBoneData_t>& bones, const std::vector<VisBonePose_t>& pose,
                    std::vector<VisMatrix4x4_cl>& out);
// The global matrix of one bone into out, with those of its parents that done
// does not mark yet, each as GlobalMatrices computes it; marks them done. out
// and done hold one entry per bone.
void GlobalMatrixOf(const std::vector<VisBoneData_t>& bones, const std::vector<VisBonePose_t>& pose, size_t index,
                    std::vector<VisMatrix4x4_cl>& out, std::vector<unsigned char>& done);
VisMatrix4x4_cl ComposeTRS(const VisBonePose_t& p);
// Bone i's global matrix of the pose; a parent listed before it must be in out already.
VisMatrix4x4_cl GlobalOf(const std::vector<VisBoneData_t>& bones, const std::vector<VisBonePose_t>& pose, size_t i,
                         const std::vector<VisMatrix4x4_cl>& out);
}  // namespace VisAnimEval

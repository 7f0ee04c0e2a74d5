/*
 * Turns the keyframe tracks of a sequence into bone poses and morph weights, and poses into
 * matrices. A pose starts from rest values, tracks overwrite the parts they animate, two poses may
 * be blended, and the result is composed into local, global and then skinning matrices. Sampling
 * leaves parts without a track as they were, so the caller must put rest values there first. The
 * one thing kept between calls is the bone-to-track index that SampleBone stores in the sequence
 * data.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/internal/vismodeldata.h"

namespace {

// Key interval of time t: index i and fraction f between key i and i + 1.
void FindKey(const std::vector<float>& times, float t, size_t& i, float& f) {
  // Times outside the keys clamp to the first or last one. An empty list also ends here with index
  // 0, so callers must rule out tracks without keys before reading values.
  if (times.size() < 2 || t <= times.front()) {
    i = 0;
    f = 0.0f;
    return;
  }
  if (t >= times.back()) {
    i = times.size() - 1;
    f = 0.0f;
    return;
  }
  // The first key later than t; the clamps above keep it between 1 and the last index. Keys at 0,
  // 1 and 3 with t = 2 give hi = 2, i = 1 and f = (2 - 1) / 2 = 0.5.
  size_t hi = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
  i = hi - 1;
  float span = times[hi] - times[i];
  f = span > 0.0f ? (t - times[i]) / span : 0.0f;
}

VisQuat_t Nlerp(const VisQuat_t& a, VisQuat_t b, float f) {
  // q and -q are the same rotation; flipping b makes the blend take the shorter way round.
  if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  VisQuat_t r{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f, a.w + (b.w - a.w) * f};
  float len = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
  // Dividing by a length near zero would give infinities or NaN.
  if (len < 1e-8f) return a;
  return {r.x / len, r.y / len, r.z / len, r.w / len};
}

void SampleTrack(const VisTrack_t& tr, float t, float* out) {
  size_t i;
  float f;
  FindKey(tr.m_Times, t, i, f);
  const size_t n = static_cast<size_t>(tr.m_iComponents);
  const float* a = &tr.m_Values[i * n];
  // Step tracks hold the earlier key until the next one, and the last key has no successor to
  // read. Such values are copied as stored, without normalising.
  if (tr.m_bStep || f == 0.0f || i + 1 >= tr.m_Times.size()) {
    std::memcpy(out, a, n * sizeof(float));
    return;
  }
  const float* b = &tr.m_Values[(i + 1) * n];
  if (tr.m_iPath == VIS_TRACK_ROTATION) {
    VisQuat_t q = Nlerp({a[0], a[1], a[2], a[3]}, {b[0], b[1], b[2], b[3]}, f);
    out[0] = q.x; out[1] = q.y; out[2] = q.z; out[3] = q.w;
    return;
  }
  for (size_t k = 0; k < n; ++k) out[k] = a[k] + (b[k] - a[k]) * f;
}

}  // namespace

namespace VisAnimEval {

void RestPose(const std::vector<VisBoneData_t>& bones, std::vector<VisBonePose_t>& pose) {
  pose.resize(bones.size());
  for (size_t i = 0; i < bones.size(); ++i) {
    std::memcpy(pose[i].t, bones[i].m_RestT, sizeof pose[i].t);
    pose[i].r = bones[i].m_RestR;
    std::memcpy(pose[i].s, bones[i].m_RestS, sizeof pose[i].s);
  }
}

// SamplePose and SampleBone share this test, so both use the same tracks. It drops bone index -1,
// which marks a track whose bone the model lacks, and tracks without keys, which SampleTrack could
// not read.
bool PosesBone(const VisTrack_t& tr, size_t bones) {
  return tr.m_iPath != VIS_TRACK_WEIGHTS && tr.m_iBone >= 0 && static_cast<size_t>(tr.m_iBone) < bones &&
         !tr.m_Times.empty();
}

// One bone track's value at time t into the bone's pose.
static void ApplyTrack(const VisTrack_t& tr, float t, VisBonePose_t& p) {
  float v[4];
  SampleTrack(tr, t, v);
  if (tr.m_iPath == VIS_TRACK_TRANSLATION) std::memcpy(p.t, v, sizeof p.t);
  else if (tr.m_iPath == VIS_TRACK_SCALE) std::memcpy(p.s, v, sizeof p.s);
  else p.r = {v[0], v[1], v[2], v[3]};
}

// When two tracks drive the same part of a bone, the later one in the list wins.
void SamplePose(const VisSequenceData_t& seq, float t, std::vector<VisBonePose_t>& pose) {
  for (const VisTrack_t& tr : seq.m_Tracks)
    if (PosesBone(tr, pose.size())) ApplyTrack(tr, t, pose[static_cast<size_t>(tr.m_iBone)]);
}

// Gives the same result for one bone as SamplePose, but visits only that bone's tracks. The index
// is built on first use and again when the bone or track count differs; a change that keeps both
// counts is not noticed.
void SampleBone(const VisSequenceData_t& seq, size_t bones, size_t bone, float t, VisBonePose_t& pose) {
  VisBoneTrackIndex_t& index = seq.m_BoneTracks;
  if (index.bones != bones || index.tracks != seq.m_Tracks.size() || index.start.size() != bones + 1) {
    index.bones = bones;
    index.tracks = seq.m_Tracks.size();
    // Counting sort of tracks by bone. Tracks on bones 0, 2, 0 with three bones count to {0, 2, 0,
    // 1} and sum to start {0, 2, 2, 3}; order becomes {0, 2, 1}, so bone 0 owns entries 0 and 1,
    // bone 1 none.
    index.start.assign(bones + 1, 0);
    for (const VisTrack_t& tr : seq.m_Tracks)
      if (PosesBone(tr, bones)) ++index.start[static_cast<size_t>(tr.m_iBone) + 1];
    for (size_t i = 0; i < bones; ++i) index.start[i + 1] += index.start[i];
    index.order.assign(static_cast<size_t>(index.start[bones]), 0);
    // The next free entry of each bone. Tracks are placed in ascending order, which keeps the
    // later-track-wins rule of SamplePose.
    std::vector<int> next(index.start.begin(), index.start.end() - 1);
    for (size_t i = 0; i < seq.m_Tracks.size(); ++i)
      if (PosesBone(seq.m_Tracks[i], bones))
        index.order[static_cast<size_t>(next[static_cast<size_t>(seq.m_Tracks[i].m_iBone)]++)] = static_cast<int>(i);
  }
  if (bone >= bones) return;
  for (int k = index.start[bone]; k < index.start[bone + 1]; ++k)
    ApplyTrack(seq.m_Tracks[static_cast<size_t>(index.order[static_cast<size_t>(k)])], t, pose);
}

void SampleWeights(const VisSequenceData_t& seq, float t, int targetCount, std::vector<float>& weights) {
  // Only newly added weights become 0; existing ones keep their value when no track matches.
  weights.resize(static_cast<size_t>(targetCount), 0.0f);
  for (const VisTrack_t& tr : seq.m_Tracks) {
    // SampleTrack writes m_iComponents floats, so a differing count would overrun the weights or
    // fill them partly.
    if (tr.m_iPath != VIS_TRACK_WEIGHTS || tr.m_iComponents != targetCount || tr.m_Times.empty()) continue;
    SampleTrack(tr, t, weights.data());
  }
}

void BlendPose(const std::vector<VisBonePose_t>& a, const std::vector<VisBonePose_t>& b, float f,
               std::vector<VisBonePose_t>& out) {
  out.resize(std::min(a.size(), b.size()));
  for (size_t i = 0; i < out.size(); ++i) out[i] = BlendBone(a[i], b[i], f);
}

VisBonePose_t BlendBone(const VisBonePose_t& a, const VisBonePose_t& b, float f) {
  VisBonePose_t out;
  for (int k = 0; k < 3; ++k) {
    out.t[k] = a.t[k] + (b.t[k] - a.t[k]) * f;
    out.s[k] = a.s[k] + (b.s[k] - a.s[k]) * f;
  }
  out.r = Nlerp(a.r, b.r, f);
  return out;
}

// Builds translation * rotation * scale for column vectors: each rotation column is multiplied by
// its axis scale, and the translation goes into the fourth column. The rotation must be a unit
// quaternion, or the matrix gains extra scale.
VisMatrix4x4_cl ComposeTRS(const VisBonePose_t& p) {
  const VisQuat_t& q = p.r;
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  const float r[9] = {1 - 2 * (yy + zz), 2 * (xy - wz),     2 * (xz + wy),
                      2 * (xy + wz),     1 - 2 * (xx + zz), 2 * (yz - wx),
                      2 * (xz - wy),     2 * (yz + wx),     1 - 2 * (xx + yy)};
  VisMatrix4x4_cl m;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) m.m[row * 4 + col] = r[row * 3 + col] * p.s[col];
    m.m[row * 4 + 3] = p.t[row];
  }
  return m;
}

// Bone i's global matrix; a parent listed before it is already in out.
VisMatrix4x4_cl GlobalOf(const std::vector<VisBoneData_t>& bones, const std::vector<VisBonePose_t>& pose,
                                size_t i, const std::vector<VisMatrix4x4_cl>& out) {
  VisMatrix4x4_cl local = ComposeTRS(pose[i]);
  int p = bones[i].m_iParent;
  // A parent listed at or after the bone is treated as none, because its matrix is not ready yet;
  // such a bone hangs from m_RootParent like a root.
  return (p >= 0 && static_cast<size_t>(p) < i) ? out[static_cast<size_t>(p)] * local : bones[i].m_RootParent * local;
}

void GlobalMatrices(const std::vector<VisBoneData_t>& bones, const std::vector<VisBonePose_t>& pose,
                    std::vector<VisMatrix4x4_cl>& out) {
  out.resize(bones.size());
  for (size_t i = 0; i < bones.size() && i < pose.size(); ++i) out[i] = GlobalOf(bones, pose, i, out);
}

// Computes only the bone and its ancestors. The caller sizes out and done beforehand and clears
// done whenever the pose changes, or old matrices are kept.
void GlobalMatrixOf(const std::vector<VisBoneData_t>& bones, const std::vector<VisBonePose_t>& pose, size_t index,
                    std::vector<VisMatrix4x4_cl>& out, std::vector<unsigned char>& done) {
  if (index >= bones.size() || index >= pose.size() || index >= out.size() || index >= done.size() || done[index])
    return;
  // Only a parent listed before the bone counts, so the walk up ends.
  const int p = bones[index].m_iParent;
  if (p >= 0 && static_cast<size_t>(p) < index) GlobalMatrixOf(bones, pose, static_cast<size_t>(p), out, done);
  out[index] = GlobalOf(bones, pose, index, out);
  done[index] = 1;
}

void SkinMatrices(const std::vector<VisBoneData_t>& bones, const std::vector<VisBonePose_t>& pose,
                  std::vector<VisMatrix4x4_cl>& out) {
  // The inverse bind goes on in a second pass, since children need their parent's global matrix
  // without it.
  GlobalMatrices(bones, pose, out);
  for (size_t i = 0; i < out.size(); ++i) out[i] = out[i] * bones[i].m_InverseBind;
}

}  // namespace VisAnimEval

/*
 * Loads a glTF model into mesh, bones, surfaces and animation sequences, and answers lookups on
 * them by name, index or registered id. The two sequence lists, muscle and skeletal, own the
 * sequences, while the id map and the animation set entries only point into them, so whoever
 * removes a sequence must also drop those pointers. Skeletal animation sets add copies of their
 * sequences with the bone numbers translated to this model. Changes to the skeleton also have to
 * discard the poses shared between entities.
 */
#include "engine/model/vismodel.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/model/visanimation.h"
#include "engine/scene/visbaseentity.h"
#include "engine/core/viscore.h"
#include "engine/core/vresourcemanager.h"
#include "engine/internal/visgltfloader.h"
#include "engine/internal/vismaterialutil.h"
#include "engine/internal/vismodeldata.h"
#include "engine/model/visposecache.h"
#include "engine/model/visskeletalanimationset.h"
#include "engine/internal/visstringutil.h"
#include "engine/render/vissurface.h"

// Lets GetBones return a reference even when nothing is loaded, so callers can loop over it
// without a check.
static const std::vector<VisBoneData_t> kNoBones;

// Entities drop sequences their model no longer has.
static void NotifyEntities(const VisModelInterface_cl* model) {
  for (VisBaseEntity_cl* e : VisCore::Get().m_Entities) {
    if (!e || e->GetModel() != model) continue;
    // 1 and 2 are the muscle and skeletal kinds.
    for (int k = 1; k <= 2; ++k)
      if (VisAnimation_cl* a = e->GetAnimComponent(k)) a->OnModelChanged();
  }
}

VisModelInterface_cl::VisModelInterface_cl(VResourceManager* manager, const char* name)
    : VManagedResource(manager, name) {}

VisModelInterface_cl::~VisModelInterface_cl() { Unload(); }

VisModelInterface_cl* VisModelInterface_cl::Load(const char* fileName) {
  VResourceManager* mgr = VisCore::Get().m_pModels;
  if (!mgr) {
    VisReportError("Model '%s': the engine is not initialised", fileName ? fileName : "");
    return nullptr;
  }
  return mgr->LoadShared<VisModelInterface_cl>(fileName);
}

bool VisModelInterface_cl::Reload() {
  VisGltfResult_t r;
  std::string err;
  // Everything is read into a local result first, so a file that fails to load leaves the present
  // data as it was.
  if (!VisLoadGltfFile(GetFilename(), VIS_GLTF_MODEL, r, err)) {
    VisReportError("Model '%s' cannot be loaded: %s", GetFilename(), err.c_str());
    return false;
  }
  m_pMesh = std::make_unique<VisMeshData_t>(std::move(r.mesh));
  m_pBones = std::make_unique<std::vector<VisBoneData_t>>(std::move(r.bones));
  // The remembered indices belong to the old bone list.
  m_BoneNamesAsked.clear();
  VisMakeSurfaces(r.materials, GetFilename(), m_Surfaces);
  m_Skeletal.clear();
  m_Muscle.clear();
  for (VisGltfSequence_t& s : r.sequences) {
    // Skeletal sequences need bones and muscle sequences need morph targets; those with nothing to
    // move are left out, so sequence indices count only the ones kept.
    if (s.kind == VIS_MODELANIM_SKELETAL && m_pBones->empty()) continue;
    if (s.kind == VIS_MODELANIM_MUSCLE && m_pMesh->m_MorphDeltas.empty()) continue;
    auto seq = std::make_unique<VisAnimSequence_cl>(s.name.c_str(), s.kind, s.length, s.keys,
                                                    new VisSequenceData_t(std::move(s.data)));
    SequenceList(s.kind).push_back(std::move(seq));
  }
  BuildCompactGeometry();
  // The model's address stays the same over a reload, so entity pose caches can tell the new
  // skeleton only by this number.
  ++m_iGeometryVersion;
  VisForgetSharedPoses();
  return true;
}

void VisModelInterface_cl::Unload() {
  // The shared poses of this skeleton go with it.
  VisForgetSharedPoses();
  // The backend finds its cached data by the mesh pointer, so it must let go before the mesh is
  // freed.
  if (m_pMesh && VisCore::Get().Backend()) VisCore::Get().Backend()->ReleaseCache(m_pMesh.get());
  // Gives back the reference that AddSkeletalAnimationSet took for each entry.
  for (SetEntry& e : m_Sets) e.set->Release();
  m_Sets.clear();
  // The ids point into the sequence lists, so they go before the sequences do.
  m_SequenceIds.clear();
  m_Skeletal.clear();
  m_Muscle.clear();
  m_Surfaces.clear();
  m_pMesh.reset();
  m_pBones.reset();
  m_BoneNamesAsked.clear();
  m_CompactVertices.clear();
  m_CompactTriangles.clear();
}

// Merges vertices at the same position and rewrites the triangles to match. Positions A, B, C, A
// give three compact vertices and remap {0, 1, 2, 0}, so triangle 3, 1, 2 becomes 0, 1, 2. Needs
// m_pMesh to be set already; without a mesh both lists end empty.
void VisModelInterface_cl::BuildCompactGeometry() {
  m_CompactVertices.clear();
  m_CompactTriangles.clear();
  if (!m_pMesh) return;
  // Positions are compared by their bits, so points that differ in the last digit stay apart.
  struct Key {
    uint32_t x, y, z;
    bool operator==(const Key& o) const { return x == o.x && y == o.y && z == o.z; }
  };
  struct Hash {
    size_t operator()(const Key& k) const { return (size_t(k.x) * 73856093u) ^ (size_t(k.y) * 19349663u) ^ (size_t(k.z) * 83492791u); }
  };
  std::unordered_map<Key, int, Hash> index;
  const std::vector<float>& p = m_pMesh->m_Positions;
  std::vector<int> remap(p.size() / 3);
  for (size_t v = 0; v < remap.size(); ++v) {
    Key k;
    float c[3] = {p[v * 3] + 0.0f, p[v * 3 + 1] + 0.0f, p[v * 3 + 2] + 0.0f};  // +0 folds -0 into 0
    std::memcpy(&k.x, &c[0], 4);
    std::memcpy(&k.y, &c[1], 4);
    std::memcpy(&k.z, &c[2], 4);
    auto it = index.find(k);
    if (it == index.end()) {
      it = index.emplace(k, int(m_CompactVertices.size())).first;
      m_CompactVertices.emplace_back(c[0], c[1], c[2]);
    }
    remap[v] = it->second;
  }
  m_CompactTriangles.reserve(m_pMesh->m_Indices.size());
  // Mesh indices must be below the vertex count, as remap is read unchecked.
  for (uint32_t i : m_pMesh->m_Indices) m_CompactTriangles.push_back(remap[i]);
}

bool VisModelInterface_cl::GetModelBoundingBox(VisBoundingBox_cl& box) const {
  // The box is overwritten even when the result is false.
  box = m_pMesh ? m_pMesh->m_Box : VisBoundingBox_cl();
  return box.IsValid();
}

// Any kind but muscle gets the skeletal list, so callers handling a kind from outside check it
// first.
std::vector<std::unique_ptr<VisAnimSequence_cl>>& VisModelInterface_cl::SequenceList(int kind) {
  return kind == VIS_MODELANIM_MUSCLE ? m_Muscle : m_Skeletal;
}
const std::vector<std::unique_ptr<VisAnimSequence_cl>>& VisModelInterface_cl::SequenceList(int kind) const {
  return kind == VIS_MODELANIM_MUSCLE ? m_Muscle : m_Skeletal;
}

int VisModelInterface_cl::GetSequenceCount(int kind) const {
  if (kind != VIS_MODELANIM_MUSCLE && kind != VIS_MODELANIM_SKELETAL) return 0;
  return static_cast<int>(SequenceList(kind).size());
}

VisAnimSequence_cl* VisModelInterface_cl::GetSequence(int kind, int index) const {
  // An unknown kind has count 0, so this range test turns it away too.
  if (index < 0 || index >= GetSequenceCount(kind)) return nullptr;
  return SequenceList(kind)[static_cast<size_t>(index)].get();
}

const char* VisModelInterface_cl::GetSequenceName(int kind, int index) const {
  VisAnimSequence_cl* s = GetSequence(kind, index);
  return s ? s->GetName() : nullptr;
}

VisAnimSequence_cl* VisModelInterface_cl::GetSequence(const char* name, int kind) const {
  if (!name || (kind != VIS_MODELANIM_MUSCLE && kind != VIS_MODELANIM_SKELETAL)) return nullptr;
  // The first match wins. Sequences of animation sets are appended to the list, so on equal names
  // an earlier one hides a later one.
  for (const auto& s : SequenceList(kind))
    if (VisStrEqualNoCase(s->GetName(), name)) return s.get();
  return nullptr;
}

// Finds the lowest free id by counting along the registered ones, which works only while they come
// in ascending order: with 1, 2 and 4 taken the loop stops at 4 and returns 3. 0 means that no id
// up to 65535 is free.
int VisModelInterface_cl::GetAvailableSequenceID() const {
  int id = 1;
  for (const auto& kv : m_SequenceIds) {
    if (kv.first != id) break;
    ++id;
  }
  return id <= 65535 ? id : 0;
}

bool VisModelInterface_cl::RegisterSequence(int id, const char* name, int kind) {
  // A taken id is refused, not replaced; it must be unregistered first.
  if (id <= 0 || m_SequenceIds.count(id)) return false;
  VisAnimSequence_cl* s = GetSequence(name, kind);
  if (!s) return false;
  m_SequenceIds[id] = s;
  return true;
}

void VisModelInterface_cl::UnregisterSequence(int id) { m_SequenceIds.erase(id); }

VisAnimSequence_cl* VisModelInterface_cl::GetSequenceByID(int id) const {
  auto it = m_SequenceIds.find(id);
  return it == m_SequenceIds.end() ? nullptr : it->second;
}

const std::vector<VisBoneData_t>& VisModelInterface_cl::GetBones() const { return m_pBones ? *m_pBones : kNoBones; }

int VisModelInterface_cl::GetNumOfBones() const { return static_cast<int>(GetBones().size()); }

const char* VisModelInterface_cl::GetBoneName(int index) const {
  const auto& b = GetBones();
  return index >= 0 && static_cast<size_t>(index) < b.size() ? b[static_cast<size_t>(index)].m_sName.c_str() : nullptr;
}

// Remembers recent answers, misses included, so repeated questions skip the case-insensitive scan.
// This changes the list even though the method is const.
int VisModelInterface_cl::GetBoneIndex(const char* name) const {
  if (name == nullptr) return -1;
  // The remembered spelling is compared exactly, so "Head" and "head" take an entry each with the
  // same index.
  for (const auto& [asked, index] : m_BoneNamesAsked)
    if (asked == name) return index;
  const auto& b = GetBones();
  int found = -1;
  for (size_t i = 0; i < b.size() && found < 0; ++i)
    if (VisStrEqualNoCase(b[i].m_sName.c_str(), name)) found = static_cast<int>(i);
  // When the list is full the oldest entry makes room.
  if (m_BoneNamesAsked.size() >= kBoneNamesKept) m_BoneNamesAsked.erase(m_BoneNamesAsked.begin());
  m_BoneNamesAsked.emplace_back(name, found);
  return found;
}

const char* VisModelInterface_cl::GetRootBoneName() const {
  for (const auto& b : GetBones())
    if (b.m_iParent < 0) return b.m_sName.c_str();
  return "";
}

// Returns the number of vertices copied, which is 0 for a null buffer or a limit of zero or less.
int VisModelInterface_cl::CopyCompactModelVertices(VisVector_cl* out, int maxCount) const {
  int n = std::min(maxCount, GetNumOfCompactVertices());
  if (!out || n <= 0) return 0;
  std::copy(m_CompactVertices.begin(), m_CompactVertices.begin() + n, out);
  return n;
}

// The limit and the result count triangles, not ints: a limit of 2 needs room for 6 ints.
int VisModelInterface_cl::CopyCompactModelTriangles(int* out, int maxTriangles) const {
  int n = std::min(maxTriangles, GetNumOfCompactTriangles());
  if (!out || n <= 0) return 0;
  std::copy(m_CompactTriangles.begin(), m_CompactTriangles.begin() + size_t(n) * 3, out);
  return n;
}

VisSurface_cl* VisModelInterface_cl::GetSurfaceByName(const char* name) const {
  for (const auto& s : m_Surfaces)
    if (VisStrEqualNoCase(s->GetName(), name)) return s.get();
  return nullptr;
}

bool VisModelInterface_cl::HasTranslucentSurfaces() const {
  // Alpha-tested surfaces do not count as translucent.
  for (const auto& s : m_Surfaces)
    if (s->GetTransparencyType() != VIS_TRANSP_NONE && s->GetTransparencyType() != VIS_TRANSP_ALPHATEST) return true;
  return false;
}

int VisModelInterface_cl::GetMorphTargetCount() const { return m_pMesh ? int(m_pMesh->m_MorphDeltas.size()) : 0; }

// Copies the set's sequences into this model's skeletal list. Fails without changing the list when
// the set or the model is not loaded or their skeletons do not fit.
bool VisModelInterface_cl::AddSkeletalAnimationSet(VisSkeletalAnimationSet_cl* set) {
  if (!set || !set->EnsureLoaded() || !IsLoaded() || !set->IsCompatibleWith(this)) return false;
  // Adding a set again succeeds but takes no second reference and no second copy of its sequences.
  for (const SetEntry& e : m_Sets)
    if (e.set == set) return true;
  const auto& setBones = set->GetBones();
  std::vector<int> remap(setBones.size());
  // From the set's bone number to this model's, matched by name: if the set's bone 0 is bone 4
  // here, its tracks change from 0 to 4. A bone the model lacks gives -1, and sampling skips its
  // tracks.
  for (size_t i = 0; i < setBones.size(); ++i) remap[i] = GetBoneIndex(setBones[i].m_sName.c_str());
  SetEntry entry{set, {}};
  for (int i = 0; i < set->GetSequenceCount(); ++i) {
    VisAnimSequence_cl* src = set->GetSequence(i);
    // A copy, because the renumbering below must not touch the set's own data; the new sequence
    // owns it and deletes it.
    auto* data = new VisSequenceData_t(*src->GetData());
    for (VisTrack_t& t : data->m_Tracks)
      t.m_iBone = (t.m_iBone >= 0 && static_cast<size_t>(t.m_iBone) < remap.size()) ? remap[size_t(t.m_iBone)] : -1;
    auto seq = std::make_unique<VisAnimSequence_cl>(src->GetName(), VIS_MODELANIM_SKELETAL, src->GetLength(),
                                                    src->GetKeyCount(), data);
    // Kept so that RemoveSkeletalAnimationSet can tell this set's sequences from the others in
    // m_Skeletal.
    entry.sequences.push_back(seq.get());
    m_Skeletal.push_back(std::move(seq));
  }
  set->AddRef();
  m_Sets.push_back(std::move(entry));
  return true;
}

bool VisModelInterface_cl::RemoveSkeletalAnimationSet(VisSkeletalAnimationSet_cl* set) {
  for (size_t i = 0; i < m_Sets.size(); ++i) {
    if (m_Sets[i].set != set) continue;
    for (VisAnimSequence_cl* s : m_Sets[i].sequences) {
      // A sequence may be registered under several ids, so the whole map is searched, and before
      // the sequence is freed, so no id is left pointing at it.
      for (auto it = m_SequenceIds.begin(); it != m_SequenceIds.end();)
        it = it->second == s ? m_SequenceIds.erase(it) : std::next(it);
      m_Skeletal.erase(std::remove_if(m_Skeletal.begin(), m_Skeletal.end(),
                                      [s](const std::unique_ptr<VisAnimSequence_cl>& p) { return p.get() == s; }),
                       m_Skeletal.end());
    }
    m_Sets.erase(m_Sets.begin() + long(i));
    set->Release();
    // Entities are told last, when the list no longer holds the sequences and a playing one can be
    // found missing.
    NotifyEntities(this);
    return true;
  }
  return false;
}

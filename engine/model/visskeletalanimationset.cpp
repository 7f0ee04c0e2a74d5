/*
 * Loads a skeleton with its skeletal sequences from a glTF file and tells which models can play
 * them. Load goes through the shared resource manager; Reload fills the bones and sequences, and
 * Unload drops them. The tracks of the sequences refer to bones by index into this set's own
 * skeleton, so IsCompatibleWith translates them to names before asking the model.
 */
#include "engine/model/visskeletalanimationset.h"

#include "engine/core/viscore.h"
#include "engine/core/vresourcemanager.h"
#include "engine/io/visfile.h"
#include "engine/core/visglobals.h"
#include "engine/internal/visgltfloader.h"
#include "engine/model/vismodel.h"
#include "engine/internal/vismodeldata.h"
#include "engine/internal/visstringutil.h"

// Lets GetBones return a reference even while nothing is loaded.
static const std::vector<VisBoneData_t> kNoSetBones;

VisSkeletalAnimationSet_cl::VisSkeletalAnimationSet_cl(VResourceManager* manager, const char* name)
    : VManagedResource(manager, name) {}

// The base class destructor can no longer reach this class's Unload, so it is called here.
VisSkeletalAnimationSet_cl::~VisSkeletalAnimationSet_cl() { Unload(); }

VisSkeletalAnimationSet_cl* VisSkeletalAnimationSet_cl::Load(const char* fileName) {
  VResourceManager* mgr = VisCore::Get().m_pAnimations;
  if (!mgr) {
    VisReportError("Animation set '%s': the engine is not initialised", fileName ? fileName : "");
    return nullptr;
  }
  return mgr->LoadShared<VisSkeletalAnimationSet_cl>(fileName);
}

bool VisSkeletalAnimationSet_cl::Reload() {
  std::string name = GetFilename();
  // The extension is added just when the bare name does not exist, so a file without extension
  // takes precedence.
  if (!VisHasExtension(name) && !Vision::File.Exists(name.c_str())) name += ".v3a";
  VisGltfResult_t r;
  std::string err;
  if (!VisLoadGltfFile(name.c_str(), VIS_GLTF_ANIMSET, r, err)) {
    VisReportError("Animation set '%s' cannot be loaded: %s", name.c_str(), err.c_str());
    return false;
  }
  if (r.bones.empty()) {
    VisReportError("Animation set '%s' has no skeleton", name.c_str());
    return false;
  }
  // Members change from here on; the failures above return with the former bones and sequences
  // untouched. Sequence pointers handed out earlier die with the clear below.
  m_sResolvedName = name;
  m_pBones = std::make_unique<std::vector<VisBoneData_t>>(std::move(r.bones));
  m_Sequences.clear();
  for (VisGltfSequence_t& s : r.sequences) {
    if (s.kind != VIS_MODELANIM_SKELETAL) continue;
    m_Sequences.push_back(std::make_unique<VisAnimSequence_cl>(s.name.c_str(), s.kind, s.length, s.keys,
                                                               new VisSequenceData_t(std::move(s.data))));
  }
  return true;
}

void VisSkeletalAnimationSet_cl::Unload() {
  m_Sequences.clear();
  m_pBones.reset();
}

const std::vector<VisBoneData_t>& VisSkeletalAnimationSet_cl::GetBones() const {
  return m_pBones ? *m_pBones : kNoSetBones;
}

VisAnimSequence_cl* VisSkeletalAnimationSet_cl::GetSequence(const char* name) const {
  // With names that differ just in case, the first in file order wins.
  for (const auto& s : m_Sequences)
    if (VisStrEqualNoCase(s->GetName(), name)) return s.get();
  return nullptr;
}

bool VisSkeletalAnimationSet_cl::IsCompatibleWith(const VisModelInterface_cl* model) const {
  // A model without bones fits no set, while a set without sequences fits any model that has
  // bones.
  if (!model || !m_pBones || m_pBones->empty() || model->GetNumOfBones() == 0) return false;
  // Every bone a sequence animates must be in the model, by name; bones the
  // set only carries, and the parents, do not matter.
  std::vector<bool> checked(m_pBones->size(), false);
  for (const auto& sequence : m_Sequences) {
    const VisSequenceData_t* data = sequence->GetData();
    if (!data) continue;
    for (const VisTrack_t& t : data->m_Tracks) {
      // Asks for a bone's name once however many tracks animate it; tracks with an index outside
      // the set's skeleton have no say.
      if (t.m_iBone < 0 || static_cast<size_t>(t.m_iBone) >= checked.size() || checked[size_t(t.m_iBone)]) continue;
      checked[size_t(t.m_iBone)] = true;
      if (model->GetBoneIndex((*m_pBones)[size_t(t.m_iBone)].m_sName.c_str()) < 0) return false;
    }
  }
  return true;
}

#pragma once
// A skeleton with skeletal sequences and no mesh (".v3a", glTF 2.0), shared by the models
// whose skeleton it fits.

#include <memory>
#include <vector>

#include "engine/model/visanimsequence.h"
#include "engine/core/visresource.h"

class VisModelInterface_cl;
struct VisBoneData_t;

class VisSkeletalAnimationSet_cl : public VManagedResource {
 public:
  VisSkeletalAnimationSet_cl(VResourceManager* manager, const char* name);
  ~VisSkeletalAnimationSet_cl() override;

  // Shared by name through the "Animations" manager. A name without extension is tried as
  // given and then with ".v3a". Null (with a message) when missing or damaged.
  static VisSkeletalAnimationSet_cl* Load(const char* fileName);

  // True when the model has a skeleton holding, by name, every bone that a sequence of this set
  // animates.
  bool IsCompatibleWith(const VisModelInterface_cl* model) const;

  int GetSequenceCount() const { return static_cast<int>(m_Sequences.size()); }
  VisAnimSequence_cl* GetSequence(int i) const { return m_Sequences[static_cast<size_t>(i)].get(); }
  VisAnimSequence_cl* GetSequence(const char* name) const;
  const std::vector<VisBoneData_t>& GetBones() const;

 protected:
  bool Reload() override;
  void Unload() override;

 private:
  std::string m_sResolvedName;
  std::unique_ptr<std::vector<VisBoneData_t>> m_pBones;
  std::vector<std::unique_ptr<VisAnimSequence_cl>> m_Sequences;
};

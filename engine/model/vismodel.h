#pragma once
// A model resource (".v3o", glTF 2.0): meshes with surfaces, an optional skeleton, skeletal and
// muscle (morph) sequences. Sequences are played by registered id (see RegisterSequence).

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/model/visanimsequence.h"
#include "engine/math/visboundingbox.h"
#include "engine/core/visresource.h"

class VisSkeletalAnimationSet_cl;
class VisSurface_cl;
struct VisBoneData_t;
struct VisMeshData_t;

class VisModelInterface_cl : public VManagedResource {
 public:
  VisModelInterface_cl(VResourceManager* manager, const char* name);
  ~VisModelInterface_cl() override;

  // Shared by name through the "Models" manager; null (with a message) when the file is
  // missing or damaged.
  static VisModelInterface_cl* Load(const char* fileName);

  const char* GetModelFileName() const { return GetFilename(); }
  // Model-space box; false (and an empty box) for a model without vertices.
  bool GetModelBoundingBox(VisBoundingBox_cl& box) const;

  int GetSequenceCount(int kind) const;
  VisAnimSequence_cl* GetSequence(int kind, int index) const;
  const char* GetSequenceName(int kind, int index) const;
  VisAnimSequence_cl* GetSequence(const char* name, int kind) const;  // case-insensitive

  // Sequence ids: the smallest free id from 1 on (0 when none is left).
  int GetAvailableSequenceID() const;
  // Registers the sequence of that name and kind under the id; false when the id is 0 or taken
  // or no such sequence exists.
  bool RegisterSequence(int id, const char* name, int kind);
  void UnregisterSequence(int id);
  VisAnimSequence_cl* GetSequenceByID(int id) const;

  int GetNumOfBones() const;
  const char* GetBoneName(int index) const;
  // The first bone of that name, without case; -1 when missing. The last few
  // names asked are answered from a list kept until the skeleton changes.
  int GetBoneIndex(const char* name) const;
  const char* GetRootBoneName() const;       // "" without skeleton

  // Compact geometry: positions with duplicates (from split normals or uvs) merged.
  int GetNumOfCompactVertices() const { return static_cast<int>(m_CompactVertices.size()); }
  int GetNumOfCompactTriangles() const { return static_cast<int>(m_CompactTriangles.size() / 3); }
  int CopyCompactModelVertices(VisVector_cl* out, int maxCount) const;
  // Three vertex indices per triangle.
  int CopyCompactModelTriangles(int* out, int maxTriangles) const;

  int GetSurfaceCount() const { return static_cast<int>(m_Surfaces.size()); }
  VisSurface_cl* GetSurface(int i) const { return m_Surfaces[static_cast<size_t>(i)].get(); }
  VisSurface_cl* GetSurfaceByName(const char* name) const;
  bool HasTranslucentSurfaces() const;
  int GetMorphTargetCount() const;

  // Adds the skeletal sequences of a compatible set (see VisSkeletalAnimationSet_cl).
  bool AddSkeletalAnimationSet(VisSkeletalAnimationSet_cl* set);
  bool RemoveSkeletalAnimationSet(VisSkeletalAnimationSet_cl* set);
  int GetSkeletalAnimationSetCount() const { return static_cast<int>(m_Sets.size()); }

  // Engine internals.
  const VisMeshData_t* GetMeshData() const { return m_pMesh.get(); }
  const std::vector<VisBoneData_t>& GetBones() const;
  unsigned int GetGeometryVersion() const { return m_iGeometryVersion; }
  const std::vector<VisVector_cl>& GetCompactVertices() const { return m_CompactVertices; }
  const std::vector<int>& GetCompactTriangles() const { return m_CompactTriangles; }

 protected:
  bool Reload() override;
  void Unload() override;

 private:
  void BuildCompactGeometry();
  std::vector<std::unique_ptr<VisAnimSequence_cl>>& SequenceList(int kind);
  const std::vector<std::unique_ptr<VisAnimSequence_cl>>& SequenceList(int kind) const;

  std::unique_ptr<VisMeshData_t> m_pMesh;
  std::unique_ptr<std::vector<VisBoneData_t>> m_pBones;
  std::vector<std::unique_ptr<VisSurface_cl>> m_Surfaces;
  std::vector<std::unique_ptr<VisAnimSequence_cl>> m_Skeletal, m_Muscle;
  struct SetEntry {
    VisSkeletalAnimationSet_cl* set;
    std::vector<VisAnimSequence_cl*> sequences;  // owned by m_Skeletal
  };
  std::vector<SetEntry> m_Sets;
  std::map<int, VisAnimSequence_cl*> m_SequenceIds;
  std::vector<VisVector_cl> m_CompactVertices;
  std::vector<int> m_CompactTriangles;
  unsigned int m_iGeometryVersion = 0;
  // Names asked of GetBoneIndex, as given, with their answers.
  static constexpr size_t kBoneNamesKept = 8;
  mutable std::vector<std::pair<std::string, int>> m_BoneNamesAsked;
};

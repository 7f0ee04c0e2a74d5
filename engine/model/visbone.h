#pragma once
// A bone of an entity's model, found by name: its parent, children and
// global matrix, and the joint matrix that may replace its animated pose
// when the entity is drawn (a ragdoll's bodies pose the skeleton this way).

#include "engine/math/vismatrix4x4.h"

class VisBaseEntity_cl;

class VisBone_cl {
 public:
  static constexpr int kLookupByName = 8;
  // How the joint matrix is used: not at all, as the bone's model-space
  // matrix, or as its world-space matrix (turned into model space through
  // the entity's placement when it is drawn).
  static constexpr int kCustomNone = 0;
  static constexpr int kCustomModel = 2;
  static constexpr int kCustomWorld = 3;

  VisBone_cl() = default;
  // An invalid bone when the entity's model has no bone of that name (case-insensitive).
  VisBone_cl(VisBaseEntity_cl* entity, const char* name, int lookup = kLookupByName);
  // The bone of that index in the entity's model; invalid out of range.
  static VisBone_cl OfIndex(VisBaseEntity_cl* entity, int index);

  bool IsValid() const { return mEntity != nullptr && mIndex >= 0; }
  int GetIndex() const { return mIndex; }
  const char* GetBoneName() const;
  // "" for the root.
  const char* GetParentBoneName() const;
  int GetNumOfChildren() const;
  // "" out of range; children in the model's bone order.
  const char* GetChildBoneName(int index) const;
  // The bone's model-space matrix: the joint matrix while one is used, else the
  // pose of the playing skeletal sequence (the rest pose while none plays).
  bool GetGlobalBoneMatrix(VisMatrix4x4_cl& matrix) const;
  // The bone's world-space matrix (the entity's placement applied) with
  // orthonormal axes.
  bool GetNormalizedGlobalBoneMatrix(VisMatrix4x4_cl& matrix) const;

  void SetCustomMatrixUsage(int usage);
  int GetCustomMatrixUsage() const;
  void SetJointMatrix(const VisMatrix4x4_cl& matrix);
  bool GetJointMatrix(VisMatrix4x4_cl& matrix) const;

 private:
  VisBaseEntity_cl* mEntity = nullptr;
  int mIndex = -1;
};

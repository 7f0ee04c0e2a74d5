#pragma once
// Internal to the engine: the hierarchy over the traceable entities' boxes, kept up to date from
// the slots the core notes as changed. A changed entity's box is taken anew and the nodes above it
// refitted; an entity that had no box when the tree was built is kept beside the tree. The tree is
// built anew when refitting has made it twice as loose as built, when more than kMaxBeside
// entities are kept beside it.

#include <cstdint>
#include <vector>

#include "engine/core/viscore.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visbvh.h"

class VisEntityBVH {
 public:
  static constexpr size_t kMaxBeside = 64;

  void Update();
  // Calls test(entity, tmax) for every live entity whose box the segment origin + t * dir
  // (0 <= t <= tmax) may touch: the tree's, then those beside it; test may lower tmax.
  template <class F>
  void Traverse(const VisVector_cl& origin, const VisVector_cl& dir, float& tmax, F&& test) const {
    const std::vector<VisBaseEntity_cl*>& entities = VisCore::Get().m_Entities;
    auto live = [&entities](int slot) -> VisBaseEntity_cl* {
      VisBaseEntity_cl* e = slot >= 0 && size_t(slot) < entities.size() ? entities[size_t(slot)] : nullptr;
      return e != nullptr && !e->IsRemoved() ? e : nullptr;
    };
    m_BVH.Traverse(origin, dir, tmax, [&](uint32_t item, float& limit) {
      if (VisBaseEntity_cl* e = live(m_ItemSlots[item])) test(e, limit);
    });
    for (int slot : m_Beside)
      if (VisBaseEntity_cl* e = live(slot)) test(e, tmax);
  }

  // How often the tree was built, refitted in full and refitted along single paths.
  int GetBuildCount() const { return m_iBuilds; }
  int GetFullRefitCount() const { return m_iFullRefits; }
  int GetPathRefitCount() const { return m_iPathRefits; }
  int GetBesideCount() const { return int(m_Beside.size()); }

 private:
  static constexpr int kNone = -1, kBeside = -2;

  void Rebuild();
  // The box the tree keeps for the entity in the slot (empty for none, a removed one or one
  // without a trace box).
  static VisBoundingBox_cl TreeBoxOf(int slot);
  void SetBeside(int slot, bool beside);

  VisBVH m_BVH;
  bool m_bBuilt = false;
  float m_fBuiltArea = 0.0f;
  std::vector<int> m_ItemSlots;  // tree item -> slot
  std::vector<int> m_SlotItems;  // slot -> tree item, kBeside or kNone
  std::vector<int> m_Beside;     // slots kept beside the tree
  std::vector<int> m_Changed;
  std::vector<uint32_t> m_Refit;
  int m_iBuilds = 0, m_iFullRefits = 0, m_iPathRefits = 0;
};

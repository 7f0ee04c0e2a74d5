/*
 * Keeps a bounding-volume tree over the entities' trace boxes in step with the entity slots the
 * core reports as changed. Update refits the tree where an item's box changed and lists slots that
 * gained a box after the build beside it, while Rebuild starts both over. m_ItemSlots and
 * m_SlotItems map between tree items and slots and are refilled together by Rebuild.
 */
#include "engine/internal/visentitybvh.h"

#include <algorithm>

#include "engine/internal/vistraceprimitives.h"

VisBoundingBox_cl VisEntityBVH::TreeBoxOf(int slot) {
  const std::vector<VisBaseEntity_cl*>& entities = VisCore::Get().m_Entities;
  const VisBaseEntity_cl* e = slot >= 0 && size_t(slot) < entities.size() ? entities[size_t(slot)] : nullptr;
  VisBoundingBox_cl local;
  if (e == nullptr || e->IsRemoved() || !e->GetTraceBoundingBox(local)) return VisBoundingBox_cl();
  return VisTraceTreeBox(local.Transformed(e->GetRotationMatrix(), e->GetPosition()));
}

void VisEntityBVH::Rebuild() {
  VisCore& core = VisCore::Get();
  core.TakeChangedEntitySlots(m_Changed);
  m_ItemSlots.clear();
  m_Beside.clear();
  m_SlotItems.assign(core.m_Entities.size(), kNone);
  std::vector<VisBoundingBox_cl> boxes;
  for (size_t slot = 0; slot < core.m_Entities.size(); ++slot) {
    const VisBoundingBox_cl box = TreeBoxOf(int(slot));
    if (!box.IsValid()) continue;
    m_SlotItems[slot] = int(m_ItemSlots.size());
    m_ItemSlots.push_back(int(slot));
    boxes.push_back(box);
  }
  m_BVH.Build(boxes);
  m_fBuiltArea = m_BVH.GetNodeArea();
  m_bBuilt = true;
  ++m_iBuilds;
}

// m_Beside stays sorted so that a binary search finds the place to insert or erase; the early
// return keeps a slot from being listed twice or erased when absent.
void VisEntityBVH::SetBeside(int slot, bool beside) {
  if (size_t(slot) >= m_SlotItems.size()) m_SlotItems.resize(size_t(slot) + 1, kNone);
  const bool was = m_SlotItems[size_t(slot)] == kBeside;
  if (was == beside) return;
  m_SlotItems[size_t(slot)] = beside ? kBeside : kNone;
  if (beside) m_Beside.insert(std::lower_bound(m_Beside.begin(), m_Beside.end(), slot), slot);
  else m_Beside.erase(std::lower_bound(m_Beside.begin(), m_Beside.end(), slot));
}

void VisEntityBVH::Update() {
  VisCore& core = VisCore::Get();
  if (!m_bBuilt) return Rebuild();
  if (core.m_ChangedEntitySlots.empty()) return;
  core.TakeChangedEntitySlots(m_Changed);
  m_Refit.clear();
  for (int slot : m_Changed) {
    const VisBoundingBox_cl box = TreeBoxOf(slot);
    const int item = size_t(slot) < m_SlotItems.size() ? m_SlotItems[size_t(slot)] : kNone;
    if (item >= 0) {
      const VisBoundingBox_cl held = m_BVH.GetItemBox(uint32_t(item));
      const bool same = held.IsValid() == box.IsValid() &&
                        (!box.IsValid() || (held.m_vMin == box.m_vMin && held.m_vMax == box.m_vMax));
      if (same) continue;
      // An entity that lost its box keeps its item with an empty box, so the item numbers of the
      // others stay valid.
      m_BVH.SetItemBox(uint32_t(item), box);
      m_Refit.push_back(uint32_t(item));
    } else {
      SetBeside(slot, box.IsValid());
    }
  }
  if (m_Beside.size() > kMaxBeside) return Rebuild();
  if (m_Refit.empty()) return;
  // Single paths while few items moved, else every node once.
  if (m_Refit.size() * 8 < size_t(m_BVH.GetNodeCount())) {
    m_BVH.RefitItems(m_Refit);
    ++m_iPathRefits;
    return;
  }
  m_BVH.Refit();
  ++m_iFullRefits;
  if (m_BVH.GetNodeArea() > 2.0f * m_fBuiltArea) Rebuild();
}

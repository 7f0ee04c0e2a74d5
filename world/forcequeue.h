#pragma once
// ForceQueue: the named force fields waiting on the objects and vehicles in
// their spheres until a force volume of that name applies them. One entry per
// field and actor, in the order queued; an entry goes when it is applied, when
// its field expires and when its actor leaves the field's sphere or the scene.
#include <cstdint>
#include <utility>
#include <vector>

class EActor;

class ForceQueue {
 public:
  // Appends the pair unless it is queued already.
  void Queue(int32_t field, int32_t actor);
  // The field's entries of actors not in the list go.
  void KeepOnly(int32_t field, const std::vector<EActor*>& actors);
  void DropField(int32_t field);
  void DropActor(int32_t actor);
  void Remove(int32_t field, int32_t actor);
  // The fields queued on the actor, in queue order.
  std::vector<int32_t> FieldsOf(int32_t actor) const;
  int GetCount() const { return int(mEntries.size()); }
  void Clear() { mEntries.clear(); }

 private:
  std::vector<std::pair<int32_t, int32_t>> mEntries;  // field, actor
};

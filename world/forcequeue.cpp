/*
 * Keeps (field, actor) ID pairs in one vector without duplicates: Queue only appends, the other
 * changes erase in place, so FieldsOf can read the queue order straight from the vector.
 */
#include "world/forcequeue.h"

#include <algorithm>

#include "world/eactor.h"

void ForceQueue::Queue(int32_t field, int32_t actor) {
  const std::pair<int32_t, int32_t> entry(field, actor);
  if (std::find(mEntries.begin(), mEntries.end(), entry) == mEntries.end()) mEntries.push_back(entry);
}

void ForceQueue::KeepOnly(int32_t field, const std::vector<EActor*>& actors) {
  std::erase_if(mEntries, [&](const std::pair<int32_t, int32_t>& e) {
    // False keeps an entry. An empty list, or one of nulls only, therefore drops all of this
    // field's entries.
    if (e.first != field) return false;
    for (const EActor* actor : actors)
      if (actor != nullptr && actor->mID == e.second) return false;
    return true;
  });
}

void ForceQueue::DropField(int32_t field) {
  std::erase_if(mEntries, [field](const std::pair<int32_t, int32_t>& e) { return e.first == field; });
}

void ForceQueue::DropActor(int32_t actor) {
  std::erase_if(mEntries, [actor](const std::pair<int32_t, int32_t>& e) { return e.second == actor; });
}

void ForceQueue::Remove(int32_t field, int32_t actor) {
  const std::pair<int32_t, int32_t> entry(field, actor);
  std::erase(mEntries, entry);
}

std::vector<int32_t> ForceQueue::FieldsOf(int32_t actor) const {
  // A copy, so the caller may remove entries while walking it.
  std::vector<int32_t> fields;
  for (const auto& e : mEntries)
    if (e.second == actor) fields.push_back(e.first);
  return fields;
}

/*
 * Keeps the shapes as a sorted array of pointers that Find searches by halving; the other methods
 * build on the index it returns. Ids are read from the shapes at each search, so a shape must stay
 * alive and keep its id while it is in the set.
 */
#include "router/routershapeset.h"

#include <cstdint>

#include "router/ecollisionobject.h"

namespace {

bool Before(const ECollisionObject* a, const ECollisionObject* b) {
  if (a->GetId() != b->GetId()) return a->GetId() < b->GetId();
  return reinterpret_cast<uintptr_t>(a) < reinterpret_cast<uintptr_t>(b);
}

}  // namespace

int RouterShapeSet::Find(ECollisionObject* shape, bool& found) const {
  int lo = 0, hi = mShapes.GetCount();
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (Before(mShapes[mid], shape))
      lo = mid + 1;
    else
      hi = mid;
  }
  // lo is the first entry not before the shape, or the count when there is none.
  found = lo < mShapes.GetCount() && mShapes[lo] == shape;
  return lo;
}

bool RouterShapeSet::Insert(ECollisionObject* shape) {
  bool found = false;
  const int at = Find(shape, found);
  if (found) return false;
  const int n = mShapes.GetCount();
  // A full array grows by half, 8 to 13, then the count drops to 9.
  if (!mShapes.SetCount(n + 1 > mShapes.GetSize() ? n + n / 2 + 1 : n + 1)) return false;
  mShapes.SetCount(n + 1);
  // From the top down, so no entry is overwritten before it has moved.
  for (int i = n; i > at; --i) mShapes[i] = mShapes[i - 1];
  mShapes[at] = shape;
  return true;
}

bool RouterShapeSet::Remove(ECollisionObject* shape) {
  bool found = false;
  const int at = Find(shape, found);
  if (!found) return false;
  mShapes.RemoveAt(at);
  return true;
}

bool RouterShapeSet::Contains(ECollisionObject* shape) const {
  bool found = false;
  Find(shape, found);
  return found;
}

#pragma once
// A set of collision shapes, each held once, in the order of their ids (then
// addresses), so that walks over a set do not follow the layout of memory.
// Its storage is kept when it is emptied: a set used again allocates nothing
// until it holds more shapes than before.
#include "baselib/containers/array.h"

class ECollisionObject;

class RouterShapeSet {
 public:
  // False when the shape was in the set already.
  bool Insert(ECollisionObject* shape);
  bool Remove(ECollisionObject* shape);
  bool Contains(ECollisionObject* shape) const;
  void Clear() { mShapes.Clear(); }
  int GetCount() const { return mShapes.GetCount(); }
  ECollisionObject* Get(int i) const { return mShapes[i]; }

 private:
  // The index of the shape, or where it belongs (found false).
  int Find(ECollisionObject* shape, bool& found) const;

  growarray<ECollisionObject*> mShapes;
};

#include "physics/phworld.h"

#include "physics/phobject.h"

PHWorld::PHWorld() = default;

PHWorld::~PHWorld() { Clear(); }

void PHWorld::AddObject(PHObject* object) {
  if (object != nullptr) mObjects.push_back(object);
}

void PHWorld::Clear() {
  for (PHObject* object : mObjects) delete object;
  mObjects.clear();
}

void PHWorld::SetExtents(int, const float* extents) {
  Clear();
  if (extents == nullptr) return;
  for (int i = 0; i < 6; ++i) mExtents[i] = extents[i];
}

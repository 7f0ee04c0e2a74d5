#pragma once
// The physics world: its physics and collision objects and its cell grid.
#include <vector>

class PHObject;

class PHWorld {
 public:
  PHWorld();
  virtual ~PHWorld();  // deletes its objects
  PHWorld(const PHWorld&) = delete;
  PHWorld& operator=(const PHWorld&) = delete;

  // Adds an object; the world owns it from then on. Null is ignored.
  void AddObject(PHObject* object);
  // Removes and deletes every object and resets the grid.
  void Clear();
  // Clears the world, stores the extents (min x, y, z, max x, y, z) and
  // rebuilds the grid over them.
  void SetExtents(int flag, const float* extents);

  int GetObjectCount() const { return static_cast<int>(mObjects.size()); }
  const float* GetExtents() const { return mExtents; }

 private:
  std::vector<PHObject*> mObjects;
  float mExtents[6] = {0, 0, 0, 0, 0, 0};
};

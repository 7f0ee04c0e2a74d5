#pragma once
// VCamera: a camera of the system. It owns an engine entity, keeps a position
// and an orientation (the engine's angles, in degrees) of its own, and hands
// the engine camera to itself while it is the active camera.
#include "baselib/strings/blstring.h"
#include "engine/math/vismatrix3x3.h"

class VisBaseEntity_cl;

class VCamera {
 public:
  // Named "Camera%i" with a running number over all cameras made.
  VCamera();
  virtual void OnEntityInit() {}
  // The entity went: forget it.
  virtual void OnEntityRemoved() { mEntity = nullptr; }
  virtual void Think() {}
  // Removes the entity from the engine.
  virtual ~VCamera();
  VCamera(const VCamera&) = delete;
  VCamera& operator=(const VCamera&) = delete;

  // A new entity of the camera's class at its position; null on failure.
  virtual VisBaseEntity_cl* CreateEntity();
  // Replaces the entity with a new one placed like the camera.
  virtual void ReInit();
  virtual void SetActive(bool on);
  virtual bool IsActive() const { return mActive; }
  virtual void SetPosition(const VisVector_cl& position);
  virtual void SetPosition(float x, float y, float z);
  virtual const VisVector_cl& GetPosition() const { return mPosition; }
  virtual void SetOrientation(const VisVector_cl& angles);
  virtual void SetOrientation(float x, float y, float z);
  // The viewing direction while active with an entity, else zero.
  virtual VisVector_cl GetDirection() const;
  // The entity's rotation, or a zero matrix without an entity.
  virtual VisMatrix3x3_cl GetRotationMatrix() const;
  virtual void SetCollisions(bool on) { (void)on; }

  // Turns through the (x, y, z) form of SetOrientation.
  void AddOrientation(float dx, float dy, float dz);
  const VisVector_cl& GetOrientation() const { return mOrientation; }
  const BLString& GetName() const { return mName; }
  VisBaseEntity_cl* GetEntity() const { return mEntity; }
  // The engine's perspective value when the entity was last made.
  int GetPerspective() const { return mPerspective; }

 protected:
  // Places the entity like the camera and flags it as changed.
  void PlaceEntity();

  BLString mName;
  VisBaseEntity_cl* mEntity = nullptr;
  bool mActive = false;
  int mPerspective = 0;
  VisVector_cl mPosition;
  VisVector_cl mOrientation;

 private:
  static inline int sCount = 0;
};

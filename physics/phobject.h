#pragma once
// A physics or collision object of the physics world.
#include "baselib/strings/blstring.h"
#include "engine/math/visvector.h"

class VisBaseEntity_cl;

class PHObject {
 public:
  // Collision mode bit: no collision response.
  static constexpr int kNoResponse = 0x20;

  PHObject();
  virtual ~PHObject();
  PHObject(const PHObject&) = delete;
  PHObject& operator=(const PHObject&) = delete;

  // A new empty object; null when memory is exhausted.
  static PHObject* Create();
  // Builds a collision object from the entity's model and stores it through
  // out; leaves null (and answers false) when the entity has no usable model.
  static bool CreateFromEntity(VisBaseEntity_cl* entity, PHObject** out, int a = 0, int b = 0,
                               void* c = nullptr, int d = 0);

  virtual void GetPosition(VisVector_cl& position) const;
  virtual void SetPosition(const VisVector_cl& position, int flags = 0);
  virtual void SetAngles(float x, float y, float z);

  // Moves the object by the vector, scaled by the world's step factor,
  // stopping at obstacles. An object outside a stepping world stays.
  void MoveBy(const VisVector_cl& movement);

  void SetCollisionMode(int mode) { mCollisionMode = mode; }
  int GetCollisionMode() const { return mCollisionMode; }
  void SetKind(int kind) { mKind = kind; }
  int GetKind() const { return mKind; }
  void SetMoveFlag(int flag) { mMoveFlag = flag; }
  int GetMoveFlag() const { return mMoveFlag; }
  void SetName(const char* name) { mName = name ? name : ""; }
  const BLString& GetName() const { return mName; }
  // Gives the indexed body a sphere of the radius.
  void SetSphere(int body, float radius, float radius2, int kind);
  // Switches the use of the model's collision mesh. Switching it on without
  // model data is refused (false) with the system error's log line.
  bool UseCollisionMesh(bool on);
  bool UsesCollisionMesh() const { return mUseCollisionMesh; }
  bool HasModelData() const { return mHasModelData; }
  const VisVector_cl& GetAngles() const { return mAngles; }

 private:
  BLString mName;
  VisVector_cl mPosition;
  VisVector_cl mAngles;
  int mCollisionMode = 0;
  int mKind = 0;
  int mMoveFlag = 1;
  bool mUseCollisionMesh = false;
  bool mHasModelData = false;
};

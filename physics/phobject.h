#pragma once
// PHObject: the physics presence of a world object, either a collision object
// that the game moves itself (kind 0) or a physics object of rigid bodies
// simulated by ODE (kind 1). The base keeps what both share: the owner and
// entity, the collision mode and filter bits, the type name, the contact
// listener and handlers, and the contact partner lists that the world fills
// during a step.
#include <cstdint>
#include <vector>

#include "baselib/strings/blstring.h"
#include "engine/math/vismatrix3x3.h"
#include "physics/phcollisioninfo.h"
#include "physics/phcollisionmode.h"

class PHCollisionMesh;
class PHContactListener;
class PHGeom;
class PHWorld;
class VisBaseEntity_cl;
struct PHCollisionContact;
struct PHContactEvent;

// Force and torque on the two bodies of a contact: this side first.
struct PHContactForces {
  VisVector_cl force, torque, otherForce, otherTorque;
};

class PHObject {
 public:
  static constexpr int kCollisionObject = 0;
  static constexpr int kPhysicsObject = 1;

  using ContactHandler = void (*)(void* user, const PHContactEvent& event);
  using ContactForceCallback = void (*)(void* user, PHGeom* geom, const PHCollisionContact& contact,
                                        const PHContactForces& forces);
  struct ContactHandlerEntry {
    ContactHandler function = nullptr;
    int typeId = 0;             // called for partners of this type id
    PHObject* target = nullptr;  // and for this partner
    void* user = nullptr;
  };

  virtual ~PHObject();
  PHObject(const PHObject&) = delete;
  PHObject& operator=(const PHObject&) = delete;

  virtual void SetEntity(VisBaseEntity_cl* entity) { mEntity = entity; }
  virtual VisVector_cl GetPosition() const = 0;
  // keepMotion: a collision object keeps its motion state (a physics object ignores it).
  virtual void SetPosition(const VisVector_cl& position, bool keepMotion = false) = 0;
  virtual VisMatrix3x3_cl GetRotation() const = 0;
  virtual void SetRotation(const VisMatrix3x3_cl& rotation) = 0;
  // Minimum x, y, z, maximum x, y, z.
  virtual const float* GetBounds() = 0;
  virtual VisVector_cl GetInterpolatedPosition() const = 0;
  virtual VisMatrix3x3_cl GetInterpolatedRotation() = 0;
  virtual void SetStatic(bool isStatic) = 0;

  int GetKind() const { return mKind; }
  VisBaseEntity_cl* GetEntity() const { return mEntity; }
  // The collision object's force-response factor (what a contact's forces
  // are scaled by); 0 until it is set.
  void SetForceResponse(float factor) { mForceResponse = factor; }
  float GetForceResponse() const { return mForceResponse; }
  bool IsStatic() const { return mStatic; }

  // The world object that owns this one (the object core sets it).
  void SetOwner(void* owner) { mOwner = owner; }
  void* GetOwner() const { return mOwner; }

  int GetCollisionMode() const { return mCollisionMode; }
  void SetCollisionMode(int mode) { mCollisionMode = mode; }
  // The oriented-box collision the scripts switch on for an object.
  void SetOBBCollision(bool on) { mOBBCollision = on; }
  bool IsOBBCollision() const { return mOBBCollision; }
  int32_t GetCategoryBits() const { return mCategoryBits; }
  int32_t GetCollideBits() const { return mCollideBits; }
  void SetCategoryBits(int32_t bits) { mCategoryBits = bits; }
  void SetCollideBits(int32_t bits) { mCollideBits = bits; }

  // Stores the name and asks the world for its type id (0 outside a world).
  void SetTypeName(BLString name);
  const BLString& GetTypeName() const { return mTypeName; }
  int GetTypeId() const { return mTypeId; }

  PHWorld* GetWorld() const { return mWorld; }
  void SetWorld(PHWorld* world) { mWorld = world; }
  PHCollisionMesh* GetCollisionMesh() const { return mMesh; }
  void SetCollisionMesh(PHCollisionMesh* mesh) { mMesh = mesh; }

  bool GetDrawBounds() const { return mDrawBounds; }
  void SetDrawBounds(bool on) { mDrawBounds = on; }
  // Collision objects with this flag test their oriented boxes against their neighbours'.
  bool GetBoxContact() const { return mBoxContact; }
  void SetBoxContact(bool on) { mBoxContact = on; }
  bool GetMultiFlag() const { return mMulti; }
  void SetMultiFlag(bool multi) { mMulti = multi; }

  // The collision mesh's placement for the collision queries: rows 0 to 2 the
  // transposed rotation, row 3 the translation and 1.
  void SetMeshMatrix(const VisMatrix3x3_cl& rotation, const VisVector_cl& translation);
  const float* GetMeshMatrix() const { return mMeshMatrixValid ? mMeshMatrix : nullptr; }

  // Asks the world to file the object in its grid again.
  void RefileInGrid();

  // Above 0 the object is a floating volume: bodies in it or touching it are pushed out with
  // their mass times the factor instead of meeting a solid (0 at construction).
  void SetFloatageFactor(float factor) { mFloatage = factor; }
  float GetFloatageFactor() const { return mFloatage; }

  // --- contact partners ---
  // -1 on a static object (nothing kept); else the index of the record with
  // the same partner, or of the new one.
  int AddCollisionInfo(PHObject* collisionPartner, PHObject* physicsPartner, PHCollisionMesh* mesh);
  // The touched records naming a partner become the previous list.
  void KeepTouchedCollisionInfos();
  // The touched records naming a partner the previous list lacks join it.
  void AddTouchedToPreviousCollisionInfos();
  bool FindCollisionInfo(const PHCollisionInfo& info) const;
  bool FindPreviousCollisionInfo(const PHCollisionInfo& info) const;
  // Removes the first record naming the object from each list, order kept.
  void RemoveCollisionInfos(const PHObject* object);
  int GetCollisionInfoCount() const { return mInfoCount; }
  // A record of the current list touched in the step, or one kept touched
  // from the list before: a real contact, where a record alone only names a
  // partner whose box lies near.
  bool HasContacts() const;
  PHCollisionInfo* GetCollisionInfos() { return mInfos.data(); }
  PHCollisionInfo& GetCollisionInfo(int index) { return mInfos[static_cast<size_t>(index)]; }
  int GetPreviousCollisionInfoCount() const { return mPreviousCount; }
  PHCollisionInfo& GetPreviousCollisionInfo(int index) { return mPreviousInfos[static_cast<size_t>(index)]; }
  void ClearCollisionInfos() { mInfoCount = 0; }
  void DropLastCollisionInfo() {
    if (mInfoCount > 0) --mInfoCount;
  }
  void ClearPreviousCollisionInfos() { mPreviousCount = 0; }
  // The capacity both lists share.
  int GetCollisionInfoCapacity() const { return static_cast<int>(mInfos.size()); }
  // The objects whose records may name this one (in contact now or lately).
  int GetNamedByCount() const { return static_cast<int>(mNamedBy.size()); }
  // The partners its records name or lately named.
  int GetNamedCount() const { return static_cast<int>(mNamed.size()); }

  // --- contact notification ---
  void SetContactListener(PHContactListener* listener) { mContactListener = listener; }
  PHContactListener* GetContactListener() const { return mContactListener; }
  std::vector<ContactHandlerEntry>& GetContactHandlers() { return mContactHandlers; }
  void SetContactForceCallback(ContactForceCallback callback, void* user) {
    mForceCallback = callback;
    mForceUser = user;
  }
  ContactForceCallback GetContactForceCallback() const { return mForceCallback; }
  void* GetContactForceUser() const { return mForceUser; }

  // The force of a force field on a point.
  static VisVector_cl ComputeExplosionForce(const VisVector_cl& centre, const VisVector_cl& position, float radius,
                                      float strength, int falloff, float minimumFactor,
                                      const VisVector_cl* direction);

 protected:
  explicit PHObject(int kind);

  bool mStatic = false;

 private:
  // The first record of the list (count entries) naming one of the info's partners.
  static int FindIn(const std::vector<PHCollisionInfo>& list, int count, const PHCollisionInfo& info);

  int mKind;
  PHCollisionMesh* mMesh = nullptr;
  void* mOwner = nullptr;
  VisBaseEntity_cl* mEntity = nullptr;
  int32_t mCategoryBits = -1;
  int32_t mCollideBits = -1;
  bool mDrawBounds = false;
  PHWorld* mWorld = nullptr;
  int mTypeId = 0;
  BLString mTypeName;
  PHContactListener* mContactListener = nullptr;
  std::vector<PHCollisionInfo> mInfos;
  std::vector<PHCollisionInfo> mPreviousInfos;
  int mInfoCount = 0;
  int mPreviousCount = 0;
  // The world's contact pass at the last roll of the lists into the previous one.
  int64_t mContactsRolledAt = -1;
  // The partners this object's records have named and the objects whose records have named this
  // one, each link kept on both sides, so that a removal visits only those (the world's).
  friend class PHWorld;
  void LinkPartner(PHObject* partner);
  // Drops the links to partners that no record of either list names any more.
  void PruneLinks();
  void UnlinkAll();
  std::vector<PHObject*> mNamed;
  std::vector<PHObject*> mNamedBy;
  std::vector<ContactHandlerEntry> mContactHandlers;
  bool mMulti = false;
  bool mBoxContact = false;
  float mMeshMatrix[16] = {};
  bool mMeshMatrixValid = false;
  int mCollisionMode = PHYSIC_COLLISION_NOINTERNALBODIES;
  bool mOBBCollision = false;
  ContactForceCallback mForceCallback = nullptr;
  void* mForceUser = nullptr;
  float mFloatage = 0.0f;
  float mForceResponse = 0.0f;
};

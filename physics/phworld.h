#pragma once
// PHWorld: the one simulation world of the physics layer. It owns the ODE
// world with its space and contact joint group, the collision manager, the
// description serializer, the world collision mesh, the cell grid and every
// physics and collision object added to it, and it is the only class that
// calls ODE: bodies, geoms and joints reach ODE through it. The physics
// control creates one and runs its step on a fixed clock.
#include <cstdint>
#include <vector>

#include "baselib/strings/blstring.h"
#include "engine/math/vismatrix3x3.h"
#include "physics/phcollisioncontact.h"
#include "physics/phprimitives.h"

class PHBody;
struct PHBodyMotion;
class PHBoxGeom;
class PHCapsuleGeom;
class PHCollisionManager;
class PHCollisionMesh;
class PHCollisionObject;
class PHCylinderGeom;
class PHGeom;
class PHJoint;
class PHObject;
class PHObjectSerializer;
class PHPhysicsObject;
class PHSphereGeom;
struct PHTraceResult;
class VisBaseEntity_cl;
struct PHContactEvent;
struct PHGeomInfo;
struct dxBody;
struct dxGeom;
struct dxJoint;
struct dxJointGroup;
struct dxSpace;
struct dxWorld;

class PHWorld {
 public:
  using ContactCallback = void (*)(void* user, const PHContactEvent& event);
  // Fills the mesh with the static geometry around the bounds (six floats).
  using StaticCollisionCallback = void (*)(void* user, const float* bounds, PHCollisionMesh* mesh);
  // The number of static triangles the world mesh needs room for.
  using StaticTriangleCount = int (*)(void* user);

  static constexpr int kFeedbackRecords = 512;
  static constexpr int kTestedListLimit = 300;
  static constexpr float kCellSize = 100.0f;
  static constexpr const char* kWorldMeshName = "*PHWorld Collision Mesh*";

  // The library's start and end, with its error, debug and message handlers
  // writing "?ODE: ..." lines. Counted: each start needs one end.
  static void InitLibrary();
  static void CloseLibrary();
  // The library's random state, one for the process: each quick step with contacts draws from it
  // to reorder the contact rows, so a step's result depends on it.
  static uint32_t GetSolverSeed();
  static void SetSolverSeed(uint32_t seed);

  PHWorld();
  ~PHWorld();
  PHWorld(const PHWorld&) = delete;
  PHWorld& operator=(const PHWorld&) = delete;

  // --- life ---
  void InitODE();
  // Removes and deletes every object and starts a new ODE world; keeps an
  // external world mesh and the name list. Asked during a step, it runs at
  // the step's end.
  void Clear();
  // Clears the world, stores the bounds (six floats; null keeps the old ones),
  // builds the grids and, with buildMesh, the world collision mesh.
  void SetBounds(bool buildMesh, const float* bounds);
  const float* GetBoundsMinimum() const { return mBoundsMin; }
  const float* GetBoundsMaximum() const { return mBoundsMax; }
  bool HasGrid() const { return mHasGrid; }

  // --- meshes ---
  void SetWorldCollisionMesh(PHCollisionMesh* mesh, bool build);
  PHCollisionMesh* GetWorldCollisionMesh() const { return mWorldMesh; }
  bool OwnsWorldMesh() const { return mOwnsWorldMesh; }
  static PHCollisionMesh* CreateWorldCollisionMesh();
  static PHCollisionMesh* CreateCollisionMesh(const char* name, int room, bool keepMaterials, PHPhysicsObject* object);
  void AttachCollisionMesh(PHObject* object, PHCollisionMesh* mesh);
  PHCollisionMesh* FindCollisionMesh(const BLString& name) const;
  // Builds the world mesh's query model (made by the collision queries).
  void BuildWorldMeshModel();

  // --- objects (during a step, additions and immediate removals wait for its end) ---
  void AddObject(PHCollisionObject* object);
  void AddPhysicsObject(PHPhysicsObject* object);
  // Deferred: removed and deleted at the end of the next step; the caller must
  // not touch the object afterwards.
  void RemoveObject(PHObject* object);
  void RemovePhysicsObject(PHPhysicsObject* object);
  void RemoveCollisionObject(PHCollisionObject* object);
  void AddSteppedObject(PHCollisionObject* object);
  void RemoveSteppedObject(PHCollisionObject* object);
  void ObjectMoved(PHObject* object);
  bool ObjectMovedWithCheck(PHCollisionObject* object);

  int GetNumPhysicsObjects() const { return static_cast<int>(mPhysicsObjects.size()); }
  PHPhysicsObject* GetPhysicsObject(int index) const;
  int GetPhysicsObjectIndex(const PHPhysicsObject* object) const;
  int GetNumCollisionObjects() const { return static_cast<int>(mCollisionObjects.size()); }
  PHCollisionObject* GetCollisionObject(int index) const;
  const std::vector<PHCollisionObject*>& GetSteppedObjects() const { return mStepped; }
  int GetRemovalCount() const { return static_cast<int>(mRemovals.size()); }
  // The index of the physics object holding the body, and the body's index in it; false for none.
  bool FindBodyOwner(const PHBody* body, int& objectIndex, int& bodyIndex) const;

  // --- factories: new objects that belong to the caller until added ---
  static PHBody* CreateBody();
  static PHBoxGeom* CreateBoxGeom();
  static PHSphereGeom* CreateSphereGeom();
  static PHCylinderGeom* CreateCylinderGeom();
  static PHCapsuleGeom* CreateCapsuleGeom();
  static PHGeom* CreateGeom(int geomClass);  // null for an unknown class
  static PHJoint* CreateBallJoint();
  static PHJoint* CreateHingeJoint();
  static PHJoint* CreateHinge2Joint();
  static PHJoint* CreateFixedJoint();
  static PHJoint* CreateJoint(int kind);  // null for an unknown kind
  static PHPhysicsObject* CreatePhysicsObject();
  static PHCollisionObject* CreateCollisionObject();

  // --- settings and counters ---
  // False (and nothing changed) for a size that is not finite and above 0.
  bool SetStepSize(float seconds);
  float GetStepSize() const { return mStepSize; }
  int GetStepMilliseconds() const { return mStepMilliseconds; }
  int GetStepsPerSecond() const { return mStepsPerSecond; }
  // False (and nothing changed) for a vector that is not finite.
  bool SetGravity(const VisVector_cl& gravity);
  const VisVector_cl& GetGravity() const { return mGravity; }
  const VisVector_cl& GetUp() const { return mUp; }
  void SetMaxSteps(int count) { mMaxSteps = count; }
  int GetMaxSteps() const { return mMaxSteps; }
  void SetDebugDraw(bool on);
  bool GetDebugDraw() const { return mDebugDraw; }
  void SetDrawBoundingBoxes(bool on);
  void SetDefaultSurface(float friction, float bounce, float bounceVelocity);
  void SetContactCallback(ContactCallback callback, void* user) {
    mContactCallback = callback;
    mContactUser = user;
  }
  void SetStaticCollisionCallback(StaticCollisionCallback fill, StaticTriangleCount count, void* user) {
    mStaticFill = fill;
    mStaticCount = count;
    mStaticUser = user;
  }
  PHObjectSerializer* GetSerializer() const { return mSerializer; }
  PHCollisionManager* GetCollisionManager() const { return mCollisionManager; }
  int GetNameId(const BLString& name);
  int GetRigidBodyContacts() const { return mRigidBodyContacts; }
  int GetCollisionObjectContacts() const { return mCollisionObjectContacts; }
  int GetEnabledBodies() const { return mEnabledBodies; }
  int GetEnabledCollisionObjects() const { return mEnabledCollisionObjects; }
  int GetStepContacts() const { return mStepContacts; }
  bool IsHeavyLoad() const { return mHeavyLoad; }
  uint32_t GetOdeStepCounter() const { return mOdeSteps; }
  // Empties the contact joint group.
  void ClearContacts();
  // The physics control's step counter and settled flag, handed over before each step.
  void SetControlState(uint32_t stepCounter, bool settled) {
    mControlSteps = stepCounter;
    mSettled = settled;
  }
  uint32_t GetControlStepCounter() const { return mControlSteps; }
  std::vector<PHCollisionContact>& GetContactArray(int which) { return which == 0 ? mContactsA : mContactsB; }

  // --- step ---
  void Step();
  bool IsStepping() const { return mStepping; }
  // The quick stepper's iterations for the contacts of a half step: 20 down to 2.
  static int IterationsForContacts(int contacts);
  int GetQuickStepIterations() const;
  void StepODE();
  void CollidePhysicsObjects();
  void UpdateCollisionObjectStatus();
  void StepCollisionObjects(bool firstPass);

  // --- rigid bodies against collision meshes ---
  // The pass of one object's bodies against the meshes of its partners: swept sub-steps of fast
  // bodies, contact joints against the static world, floating volumes and buoyancy.
  void CollideObjectWithMeshes(PHPhysicsObject* object);
  // One body at one sub-step (or at its current pose); the sub-step pose goes to outPosition and
  // outQuaternion. margin above 0: a contact counts only when the geoms shrunk by it touch too.
  void CollideBodyWithMeshes(PHPhysicsObject* object, PHBody* body, const VisVector_cl& storedPosition,
                             const VisVector_cl& currentPosition, const VisMatrix3x3_cl& currentRotation,
                             const PHQuaternion& storedQuaternion, const PHQuaternion& currentQuaternion,
                             bool subStepping, int subStep, float fraction, VisVector_cl& outPosition,
                             PHQuaternion& outQuaternion, int& outCount, float& outDeepest, float margin);

  // --- collision objects: motion and neighbours ---
  // The world's answer to a collision object's move.
  void MoveCollisionObject(PHCollisionObject* object, bool firstPass);
  // The mesh contacts of the object's own shape (capsule or sphere), then with objects its
  // contacts with neighbouring objects. Returns the count.
  int GatherCollisionObjectContacts(PHCollisionObject* object, PHCollisionContact* contacts, int capacity, int& count,
                                    int& material, float& waterDepth, float shrink, bool withObjects,
                                    bool firstContact);
  // The object's contacts with the physics and collision objects of its cells, and the pushes
  // they cause while resolving.
  int CollideCollisionObjectWithObjects(PHCollisionObject* object, PHCollisionContact* contacts, int capacity,
                                        bool skipPhysics, bool skipCollision, bool resolve);
  // One capsule geom against another ODE geom (a body's or a capsule).
  int CollideCapsuleWithBodyGeom(dxGeom* capsule, dxGeom* other, int maxContacts, float pushFactor,
                                 const VisVector_cl& objectVelocity, PHCollisionContact* contacts, int capacity,
                                 bool reverseNormal, bool noResponse);
  // Whether the object fits where it stands, penetrating nothing deeper than limit.
  bool TestCollisionObjectFit(PHCollisionObject* object, float limit, bool skipPhysics = false,
                              bool skipCollision = false, float shrink = 0.0f);
  // The first contact of the largest depth; -1 for none.
  static int FindDeepestContact(const PHCollisionContact* contacts, int count);

  // --- queries ---
  // What the segment hits first. flags 1: the objects of the grid cells it crosses; 2: the world
  // mesh (3: both). filter1 to 3: the trace filter for the world mesh.
  bool TraceLine(const VisVector_cl& start, const VisVector_cl& end, bool meshRequired, PHTraceResult& result,
                 PHCollisionObject* ignoredCollision1 = nullptr, PHPhysicsObject* ignoredPhysics1 = nullptr,
                 int flags = 3, bool filter1 = false, bool filter2 = true, bool filter3 = false,
                 bool useInterpolated = false, PHCollisionObject* ignoredCollision2 = nullptr,
                 PHPhysicsObject* ignoredPhysics2 = nullptr);
  // For a trace of the grid's objects alone (flags 1) along the z axis, which crosses at most one
  // cell: whether an object filed in that cell passes the test, since only those can be hit. When
  // none does, the trace filter is left as that trace with these filters leaves it, so the trace
  // may be skipped. A segment out of range answers false, one not along the z axis true.
  bool VerticalTraceMayHit(const VisVector_cl& start, const VisVector_cl& end, bool (*candidate)(const PHObject*),
                           bool filter1 = false, bool filter2 = true, bool filter3 = false);
  // The segment against one object.
  bool CheckObjectMove(const VisVector_cl& start, const VisVector_cl& end, PHObject* object, PHTraceResult& result);
  // The deepest penetration of the object into its surroundings goes to deepest; returns 0.
  int CheckObjectCollision(PHPhysicsObject* object, float& deepest);

  // --- contacts ---
  static void NearCallback(void* data, dxGeom* g1, dxGeom* g2);
  void CreateBodyContacts(const void* contacts, int count, dxBody* body1, dxBody* body2, PHGeom* geom1,
                          PHGeom* geom2);
  void RegisterContactPair(PHObject* first, PHObject* second);
  void FireContactEvents(PHCollisionObject* collisionObject, PHPhysicsObject* physicsObject);
  // A re-filing's events and the lists' roll. Without a contact pass since
  // the object's last roll its records were not tested again: the contacts
  // found meanwhile begin and join the kept ones, and none ends.
  void RollContacts(PHObject* object);

  // --- grid ---
  void BuildGrids();
  void GetGridSize(int& nx, int& ny) const {
    nx = mNx;
    ny = mNy;
  }
  int GetCollisionCellCount(int i, int j) const;
  int GetPhysicsCellCount(int i, int j) const;
  // x0, y0, x1, y1 (x1, y1 exclusive) of a box, clamped to the grid.
  void ComputeCellRange(const float* box, int* range) const;
  void FilePhysicsObject(PHPhysicsObject* object, bool withEvents, const float* box);
  void FileCollisionObject(PHCollisionObject* object, bool withEvents);
  void GetPhysicsObjectBox(PHPhysicsObject* object, float* box) const;
  void RegisterCollisionPair(PHCollisionObject* a, PHCollisionObject* c);
  void RegisterPhysicsPair(PHPhysicsObject* p, PHCollisionObject* c);

  // --- ODE side of objects and joints ---
  void BuildODEObject(PHPhysicsObject* object);
  void DestroyODEObject(PHPhysicsObject* object);
  static VisVector_cl ComputeCentreOfMass(const PHBody* body);
  // Lists the joint under its bodies and, when both have ODE bodies, creates
  // its ODE joint. False when it has no ODE joint (a joint without a first
  // body, or one that the simulation cannot hold, is refused with a log line).
  bool AddJoint(PHJoint* joint);
  void RemoveJointBetween(PHBody* first, PHBody* second);
  bool SetCollisionShape(PHCollisionObject* object, int index, bool withoutProbe);
  void SyncCollisionBody(PHCollisionObject* object);
  void DestroyCapsuleBody(PHCollisionObject* object);

  // --- ODE bodies of PHBody (nothing happens without an ODE body) ---
  static void SetBodyPosition(PHBody* body, const VisVector_cl& p);
  static void SetBodyRotation(PHBody* body, const VisMatrix3x3_cl& r);
  static void SetBodyLinearVelocity(PHBody* body, const VisVector_cl& v);
  static void SetBodyAngularVelocity(PHBody* body, const VisVector_cl& v);
  static void SetBodyForce(PHBody* body, const VisVector_cl& f);
  static VisVector_cl GetBodyLinearVelocity(const PHBody* body);
  static VisVector_cl GetBodyAngularVelocity(const PHBody* body);
  static VisVector_cl GetBodyForce(const PHBody* body);
  // (x, y, z, w); zeros without an ODE body.
  static PHQuaternion GetBodyQuaternion(const PHBody* body);
  // The ODE body's motion as ODE holds it; false without an ODE body.
  static bool GetBodyMotion(const PHBody* body, PHBodyMotion& motion);
  // Gives the ODE body the motion the body holds, if any, and the body the pose its mesh checks
  // last saw.
  static void ApplyHeldMotion(PHBody* body);
  static bool IsBodyDisabled(const PHBody* body);
  static void DisableBody(PHBody* body);
  static void EnableBody(PHBody* body);
  static void StopBody(PHBody* body);
  static void AddBodyForceAtPosition(PHBody* body, const VisVector_cl& position, const VisVector_cl& force);
  static void PullBodyPose(PHBody* body);
  static void DampBody(PHBody* body, float linearFactor, float angularFactor);
  static void DampBodySpin(PHBody* body, float factor);
  static float GetBodyOdeMass(const PHBody* body);

  // The world's ODE handles (for the comparison loops of tests and benchmarks).
  dxWorld* GetOdeWorld() const { return mOdeWorld; }
  dxSpace* GetOdeSpace() const { return mSpace; }

 private:
  struct FeedbackRecord;
  struct Pending {
    PHObject* object;
    int action;  // 0 add, 1 immediate removal
  };

  void DestroyODE();
  void RemovePhysicsNow(PHPhysicsObject* object);
  void RemoveCollisionNow(PHCollisionObject* object);
  void CreateSpace();
  // The first and the last stage of a step.
  void ExecuteStatusChange();
  void UpdatePhysicsObjects(float linearDamping, float angularDamping);
  void ProcessRemovals();
  void FinishStep();
  void ReportTestedLimit(std::vector<PHObject*>& list, int which);
  bool InTested(const std::vector<PHObject*>& list, const PHObject* object) const;
  // Takes the object out of the cells of the range; the counts, where given, follow the cells.
  void RemoveFromCells(std::vector<std::vector<PHObject*>>& grid, PHObject* object, const int* range,
                       std::vector<uint32_t>* counts = nullptr);
  void RemoveFromCollisionCells(PHObject* object, const int* range);
  void RemoveFromAllPartnerLists(PHObject* object);
  // The partners named by the records an object brings into the world.
  static void LinkRecordedPartners(PHObject* object);
  void ReleaseMeshAndDelete(PHObject* object);
  bool MakeOdeJoint(PHJoint* joint);
  void BuildCapsuleBody(PHCollisionObject* object, const struct PHCapsuleRecord& record);
  void DrawFilingDebug(PHObject* object, const float* box);
  void Fire(int type, PHObject* object, const struct PHCollisionInfo& info);

  // The collision-object motion in its steps (phworldmotion.cpp).
  struct CapsuleMotion;
  void PlaceCollisionObject(PHCollisionObject* object, const VisVector_cl& position);
  void MoveSphereObject(PHCollisionObject* object);
  int GatherSphereContacts(PHCollisionObject* object, PHCollisionContact* into);
  void SlideSphereFromProbe(PHCollisionObject* object, const VisVector_cl& probe, const VisVector_cl& direction,
                            float length, float t, int countA);
  void MoveCapsuleObject(PHCollisionObject* object, bool firstPass);
  // False for a pitch-following object whose turn is pending: it is left alone.
  bool StartCapsuleMotion(CapsuleMotion& m, PHCollisionObject* object, bool firstPass);
  int GatherCapsuleContacts(CapsuleMotion& m, PHCollisionContact* into);
  bool CapsuleTestRuns(CapsuleMotion& m);
  // The contacts at the moved position; a deep move is probed back along its path and slides.
  void FindCapsuleContacts(CapsuleMotion& m);
  void SlideCapsuleFromProbe(CapsuleMotion& m, const VisVector_cl& probe, float t);
  void SaveCapsulePose(CapsuleMotion& m);
  void PushOutCapsuleAndFindSupport(CapsuleMotion& m);
  void TiltCapsuleToTheGround(CapsuleMotion& m);
  void ProbeCapsuleGroundAndHead(CapsuleMotion& m);
  void EndCapsuleMotion(CapsuleMotion& m);

  std::vector<PHPhysicsObject*> mPhysicsObjects;
  std::vector<PHCollisionObject*> mCollisionObjects;
  std::vector<PHCollisionObject*> mStepped;
  std::vector<PHObject*> mRemovals;
  std::vector<Pending> mPending;
  dxWorld* mOdeWorld = nullptr;
  dxSpace* mSpace = nullptr;
  dxJointGroup* mContactGroup = nullptr;
  FeedbackRecord* mFeedback = nullptr;  // kFeedbackRecords
  PHGeom* mFeedbackGeoms[kFeedbackRecords] = {};
  int mFeedbackCount = 0;
  float mStepSize = 0.03f;
  int mStepMilliseconds = 29;
  int mStepsPerSecond = 33;
  VisVector_cl mGravity{0.0f, 0.0f, -9.81f};
  VisVector_cl mUp{0.0f, 0.0f, 1.0f};
  uint32_t mOdeSteps = 0;
  uint32_t mOdeStepsAtStart = 0;
  std::vector<PHCollisionContact> mContactsA, mContactsB;
  PHCollisionMesh* mWorldMesh = nullptr;
  PHCollisionManager* mCollisionManager = nullptr;
  PHObjectSerializer* mSerializer = nullptr;
  ContactCallback mContactCallback = nullptr;
  void* mContactUser = nullptr;
  StaticCollisionCallback mStaticFill = nullptr;
  StaticTriangleCount mStaticCount = nullptr;
  void* mStaticUser = nullptr;
  int mRigidBodyContacts = 0;
  int mCollisionObjectContacts = 0;
  // The motion's support candidate and water depth of the current object.
  int mMotionMaterial = -1;
  float mMotionWater = 0.0f;
  bool mMotionGathered = false;
  int mStepContacts = 0;
  int mMaxSteps = 4;
  int mEnabledCollisionObjects = 0;
  int mEnabledBodies = 0;
  std::vector<std::vector<PHObject*>> mCollisionGrid, mPhysicsGrid;
  // Each collision cell's entry count, kept densely beside the cells: a
  // filing's pair pass skips the cells that hold nothing but the object.
  std::vector<uint32_t> mCollisionCounts;
  bool mHasGrid = false;
  float mBoundsMin[3] = {0, 0, 0};
  float mBoundsMax[3] = {0, 0, 0};
  int mNx = 0, mNy = 0;
  bool mHeavyLoad = false;
  bool mDebugDraw = false;
  std::vector<BLString> mNames;
  bool mOwnsWorldMesh = false;
  std::vector<PHObject*> mTestedCollision, mTestedPhysics;
  uint32_t mControlSteps = 0;
  bool mSettled = false;
  bool mStepping = false;
  int64_t mContactPasses = 0;  // the step's passes that test contacts, counted
  bool mClearPending = false;
  float mDefaultFriction = 30.0f;  // a tenth of ph_defaultfriction, read at each step
};

/*
 * Builds and empties the ODE world and keeps the object lists, meshes and settings that go with
 * it. InitLibrary has to run before a PHWorld is constructed, because the constructor creates ODE
 * objects at once. Adding an object lists it and files it in the cell grid, but during a step it
 * is only queued in mPending. RemoveObject queues too, in mRemovals, while Clear deletes
 * everything and starts a fresh ODE world. SetBounds clears as well, so bounds are set before
 * objects are added. Meshes are shared by reference count, and ReleaseMeshAndDelete gives an
 * object's reference back.
 */
#include "physics/phworld.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "baselib/console/console.h"
#include "physics/phbody.h"
#include "physics/phcollisionmanager.h"
#include "physics/phcollisionmesh.h"
#include "physics/phcollisionobject.h"
#include "physics/phgeom.h"
#include "physics/phjoint.h"
#include "physics/phobjectserializer.h"
#include "physics/phphysicsobject.h"
#include "physics/phsettings.h"
#include "physics/phworldode.h"

namespace {

// Starts of the library not yet matched by an end, for the whole process.
int gLibraryUsers = 0;

void OdeReport(int, const char* message, va_list args) {
  // Longer messages are cut to 1023 characters plus the terminator.
  char text[1024];
  std::vsnprintf(text, sizeof(text), message, args);
  LogPrintf("?ODE: %s", text);
}

}  // namespace

// Returns a usable rotation for whatever it is given. A matrix that is already orthonormal comes
// back unchanged, so repeated calls add no drift; a skewed or scaled one goes through a normalized
// quaternion, and one that cannot be repaired gives the default matrix.
VisMatrix3x3_cl phode::SafeRotation(const VisMatrix3x3_cl& m) {
  if (!Finite(m)) return VisMatrix3x3_cl();
  const VisMatrix3x3_cl product = m * m.GetTransposed();
  // The determinant is needed besides the product test: a mirrored matrix times its transpose is
  // the identity too, but its determinant is -1. In the loop, i % 4 == 0 picks the diagonal
  // elements 0, 4 and 8, which must be 1 within 0.001.
  bool orthonormal = m.GetDeterminant() > 0.5f;
  for (int i = 0; i < 9 && orthonormal; ++i)
    orthonormal = std::fabs(product.m[i] - (i % 4 == 0 ? 1.0f : 0.0f)) < 1e-3f;
  if (orthonormal) return m;
  PHQuaternion q;
  QuaternionFromMatrix(q, m);
  const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  // Written as a negated comparison so that a NaN length is refused too, before it is used as a
  // divisor.
  if (!(length > 1e-6f) || !std::isfinite(length)) return VisMatrix3x3_cl();
  q.x /= length;
  q.y /= length;
  q.z /= length;
  q.w /= length;
  VisMatrix3x3_cl r;
  MatrixFromQuaternion(r, q);
  return r;
}

// ---------------------------------------------------------------- library

void PHWorld::InitLibrary() {
  // With two users the first call starts ODE and the second only counts, so the handlers are
  // installed once per start.
  if (gLibraryUsers++ > 0) return;
  dInitODE2(0);
  dSetErrorHandler(OdeReport);
  dSetDebugHandler(OdeReport);
  dSetMessageHandler(OdeReport);
}

void PHWorld::CloseLibrary() {
  // A surplus end is ignored and leaves the count at 0; otherwise ODE closes when the last user
  // leaves.
  if (gLibraryUsers <= 0 || --gLibraryUsers > 0) return;
  dCloseODE();
}

uint32_t PHWorld::GetSolverSeed() { return static_cast<uint32_t>(dRandGetSeed()); }

void PHWorld::SetSolverSeed(uint32_t seed) { dRandSetSeed(seed); }

// ---------------------------------------------------------------- life

PHWorld::PHWorld()
    : mFeedback(new FeedbackRecord[kFeedbackRecords]),
      mCollisionManager(new PHCollisionManager),
      mSerializer(new PHObjectSerializer(this)) {
  mContactsA.resize(2 * PHCollisionManager::kContactCapacity);
  mContactsB.resize(2 * PHCollisionManager::kContactCapacity);
  mTestedCollision.reserve(kTestedListLimit);
  mTestedPhysics.reserve(kTestedListLimit);
  InitODE();
}

PHWorld::~PHWorld() {
  // Clear deletes the objects but finishes by creating a new, empty ODE world, which is why
  // DestroyODE still has to follow.
  Clear();
  DestroyODE();
  delete mCollisionManager;
  delete mSerializer;
  delete[] mFeedback;
  delete mWorldMesh;
}

void PHWorld::CreateSpace() {
  // ODE by default destroys the geoms still in a space along with it, so the space is to be
  // replaced only while no object has geoms there. SetBounds calls Clear first for this.
  if (mSpace != nullptr) dSpaceDestroy(mSpace);
  const dVector3 centre = {0, 0, 0};
  const dVector3 extents = {mBoundsMax[0] - mBoundsMin[0], mBoundsMax[1] - mBoundsMin[1],
                            mBoundsMax[2] - mBoundsMin[2]};
  mSpace = dQuadTreeSpaceCreate(nullptr, centre, extents, 6);
}

void PHWorld::InitODE() {
  mOdeWorld = dWorldCreate();
  CreateSpace();
  mContactGroup = dJointGroupCreate(0);
  // Comes after dWorldCreate, because SetGravity passes the vector on to ODE only when a world
  // exists. A gravity set earlier thus carries over to the new world.
  SetGravity(mGravity);
  dWorldSetCFM(mOdeWorld, 1e-4);
  // ODE corrects a fifth of a joint's position error per step, and the small CFM above keeps the
  // constraints slightly soft.
  dWorldSetERP(mOdeWorld, 0.2);
  mOdeSteps = mOdeStepsAtStart = 0;
  mRigidBodyContacts = mCollisionObjectContacts = mStepContacts = 0;
}

void PHWorld::DestroyODE() {
  if (mContactGroup != nullptr) dJointGroupDestroy(mContactGroup);
  if (mSpace != nullptr) dSpaceDestroy(mSpace);
  if (mOdeWorld != nullptr) dWorldDestroy(mOdeWorld);
  // The nulls matter to InitODE: CreateSpace destroys any space it still finds in mSpace, which
  // would otherwise be freed twice.
  mContactGroup = nullptr;
  mSpace = nullptr;
  mOdeWorld = nullptr;
}

void PHWorld::Clear() {
  if (mStepping) {
    // A callback inside the step: the world is cleared when the step ends.
    mClearPending = true;
    return;
  }
  mClearPending = false;
  // Handlers go first, for all objects, so none is left to be called while entities are detached
  // and objects are deleted one after another.
  for (PHCollisionObject* c : mCollisionObjects) c->GetContactHandlers().clear();
  for (PHPhysicsObject* p : mPhysicsObjects) p->GetContactHandlers().clear();
  for (PHCollisionObject* c : mCollisionObjects) c->SetEntity(nullptr);
  for (PHPhysicsObject* p : mPhysicsObjects) p->SetEntity(nullptr);
  // The loop walks a copy, so removing an object may change the member list without disturbing the
  // iteration.
  const std::vector<PHPhysicsObject*> physics = mPhysicsObjects;
  for (PHPhysicsObject* p : physics) {
    RemovePhysicsNow(p);
    ReleaseMeshAndDelete(p);
  }
  const std::vector<PHCollisionObject*> collision = mCollisionObjects;
  for (PHCollisionObject* c : collision) {
    RemoveCollisionNow(c);
    ReleaseMeshAndDelete(c);
  }
  // Objects handed over but not yet added belong to the world as well.
  for (const Pending& pending : mPending)
    if (pending.action == 0) ReleaseMeshAndDelete(pending.object);
  mPending.clear();
  mPhysicsObjects.clear();
  mCollisionObjects.clear();
  mStepped.clear();
  mRemovals.clear();
  DestroyODE();
  InitODE();
  mRigidBodyContacts = mCollisionObjectContacts = mStepContacts = 0;
  // The feedback records served contact joints of the ODE world just destroyed, so counting starts
  // over.
  mFeedbackCount = 0;
  mCollisionGrid.clear();
  mCollisionCounts.clear();
  mPhysicsGrid.clear();
  mHasGrid = false;
  mNx = mNy = 0;
  if (mWorldMesh != nullptr && !mWorldMesh->IsExternal()) {
    delete mWorldMesh;
    mWorldMesh = nullptr;
  }
  mHeavyLoad = true;
  mOwnsWorldMesh = false;
}

void PHWorld::SetBounds(bool buildMesh, const float* bounds) {
  // Runs before the bounds are checked: invalid or null bounds still empty the world.
  Clear();
  if (bounds != nullptr) {
    bool valid = true;
    for (int i = 0; i < 6; ++i) valid = valid && std::isfinite(bounds[i]);
    // Equal minimum and maximum pass, so a flat box is accepted; a swapped pair on one axis
    // refuses all six values.
    for (int i = 0; i < 3; ++i) valid = valid && bounds[i] <= bounds[3 + i];
    if (valid) {
      for (int i = 0; i < 3; ++i) {
        mBoundsMin[i] = bounds[i];
        mBoundsMax[i] = bounds[3 + i];
      }
      // Clear has just made a space with the old extents, so it is made again from the new ones.
      CreateSpace();
    } else {
      LogPrintf("?PHWorld::SetBounds: invalid bounds (%g %g %g, %g %g %g), the old ones are kept", bounds[0],
                bounds[1], bounds[2], bounds[3], bounds[4], bounds[5]);
    }
  }
  // Needed even when the bounds stay the same, since Clear dropped the grids.
  BuildGrids();
  if (!buildMesh || (mWorldMesh != nullptr && mWorldMesh->IsExternal())) return;
  const float box[6] = {mBoundsMin[0], mBoundsMin[1], mBoundsMin[2], mBoundsMax[0], mBoundsMax[1], mBoundsMax[2]};
  if (mWorldMesh != nullptr) {
    if (!mWorldMesh->HasTriangleSource()) {
      mWorldMesh->ClearTriangles();
      if (mStaticFill != nullptr) mStaticFill(mStaticUser, box, mWorldMesh);
    }
    BuildWorldMeshModel();
    return;
  }
  // The count sizes the mesh before the fill callback adds triangles for the box, and the query
  // model is built last, from the triangles then present. Without callbacks the mesh has room 0
  // and gets no triangles.
  const int room = mStaticCount != nullptr ? mStaticCount(mStaticUser) : 0;
  mWorldMesh = new PHCollisionMesh(room, kWorldMeshName, true, false, nullptr);
  if (mStaticFill != nullptr) mStaticFill(mStaticUser, box, mWorldMesh);
  BuildWorldMeshModel();
  mOwnsWorldMesh = true;
}

// ---------------------------------------------------------------- meshes

void PHWorld::SetWorldCollisionMesh(PHCollisionMesh* mesh, bool build) {
  // Setting the current mesh again must stop here, or the code below would delete the very mesh it
  // then stores.
  if (mesh == mWorldMesh) {
    if (build) BuildWorldMeshModel();
    return;
  }
  // A mesh the world made, or one not marked external, dies when replaced; an external one is left
  // to whoever supplied it.
  if (mOwnsWorldMesh || (mWorldMesh != nullptr && !mWorldMesh->IsExternal())) delete mWorldMesh;
  mWorldMesh = mesh;
  mOwnsWorldMesh = false;
  if (build && mesh != nullptr) BuildWorldMeshModel();
}

PHCollisionMesh* PHWorld::CreateWorldCollisionMesh() {
  auto* mesh = new PHCollisionMesh(0, "", false, false, nullptr);
  // The external mark is what lets the mesh outlive Clear and keeps SetBounds from refilling it.
  mesh->SetExternal(true);
  return mesh;
}

PHCollisionMesh* PHWorld::CreateCollisionMesh(const char* name, int room, bool keepMaterials, PHPhysicsObject* object) {
  auto* mesh = new PHCollisionMesh(room, name, keepMaterials, false, object);
  // The creator holds this reference; AttachCollisionMesh takes a further one for each object that
  // uses the mesh.
  mesh->AddRef();
  return mesh;
}

void PHWorld::AttachCollisionMesh(PHObject* object, PHCollisionMesh* mesh) {
  if (object == nullptr) return;
  object->SetCollisionMesh(mesh);
  if (mesh != nullptr) mesh->AddRef();
}

// Returns the first match, with collision objects searched before physics objects. The world mesh
// and objects still waiting in mPending are not looked at.
PHCollisionMesh* PHWorld::FindCollisionMesh(const BLString& name) const {
  for (PHCollisionObject* c : mCollisionObjects)
    if (c->GetCollisionMesh() != nullptr && c->GetCollisionMesh()->GetName() == name) return c->GetCollisionMesh();
  for (PHPhysicsObject* p : mPhysicsObjects)
    if (p->GetCollisionMesh() != nullptr && p->GetCollisionMesh()->GetName() == name) return p->GetCollisionMesh();
  return nullptr;
}

void PHWorld::BuildWorldMeshModel() {
  if (mWorldMesh != nullptr) mWorldMesh->BuildModel();
}

void PHWorld::ReleaseMeshAndDelete(PHObject* object) {
  if (object == nullptr) return;
  if (PHCollisionMesh* mesh = object->GetCollisionMesh()) {
    // The object lets go of the mesh before the reference is returned, so it never points to a
    // deleted mesh. The world mesh is spared even at count 0, because mWorldMesh still refers to
    // it.
    object->SetCollisionMesh(nullptr);
    if (mesh->Release() == 0 && mesh != mWorldMesh) delete mesh;
  }
  delete object;
}

// ---------------------------------------------------------------- objects

void PHWorld::AddObject(PHCollisionObject* object) {
  if (object == nullptr) return;
  if (object->GetWorld() != nullptr) {
    LogPrintf("?PHWorld::AddObject: the collision object is in a world already");
    return;
  }
  if (mStepping) {
    // The world is set at once though the filing waits, so a second add of the same object is
    // refused and RemoveObject already accepts it.
    object->SetWorld(this);
    mPending.push_back({object, 0});
    return;
  }
  mCollisionObjects.push_back(object);
  object->SetWorld(this);
  LinkRecordedPartners(object);
  FileCollisionObject(object, false);
  if (object->GetCurrentCapsule().type != 0) SetCollisionShape(object, 0, true);
  // A suspended object is listed and filed like the others but stays out of the stepped list.
  if (!object->IsSuspended()) mStepped.push_back(object);
}

void PHWorld::AddPhysicsObject(PHPhysicsObject* object) {
  if (object == nullptr) return;
  if (object->GetWorld() != nullptr) {
    LogPrintf("?PHWorld::AddPhysicsObject: the physics object \"%s\" is in a world already",
              object->GetName().c_str());
    return;
  }
  if (mStepping) {
    object->SetWorld(this);
    mPending.push_back({object, 0});
    return;
  }
  mPhysicsObjects.push_back(object);
  // The ODE bodies have to exist before the loop below, which hands them their held motion and
  // reads their orientation back.
  BuildODEObject(object);
  FilePhysicsObject(object, false, nullptr);
  object->SetWorld(this);
  LinkRecordedPartners(object);
  object->SetPosition(object->GetPosition());
  for (int i = 0; i < object->GetNumBodies(); ++i) {
    PHBody* body = object->GetBody(i);
    // Without an ODE body GetBodyQuaternion gives zeros, which is no orientation to store as the
    // previous one.
    if (body->GetOdeBody() == nullptr) continue;
    ApplyHeldMotion(body);
    // Previous and current orientation start out equal, so the first step sees no turn that never
    // happened.
    body->SetPreviousQuaternion(GetBodyQuaternion(body));
  }
  if (object->IsStatic()) object->Freeze(true);
}

void PHWorld::RemoveObject(PHObject* object) {
  if (object == nullptr) return;
  if (object->GetWorld() != this) {
    LogPrintf("?PHWorld::RemoveObject: the object is not in this world");
    return;
  }
  // An object asked for twice is queued once; a second entry would outlive the object it points
  // to.
  if (std::find(mRemovals.begin(), mRemovals.end(), object) != mRemovals.end()) return;
  mRemovals.push_back(object);
  // The object lives on until the queue is processed, so its links to entity and owner are cut
  // now, as those may be gone by then.
  object->SetEntity(nullptr);
  object->SetOwner(nullptr);
  if (object->GetKind() == PHObject::kCollisionObject) {
    static_cast<PHCollisionObject*>(object)->ResetCollisionState();
  } else {
    auto* physics = static_cast<PHPhysicsObject*>(object);
    // Dropped before Disable, so that disabling the object has no listener left to notify.
    physics->SetSleepListener(nullptr);
    physics->Disable(true);
  }
}

void PHWorld::AddSteppedObject(PHCollisionObject* object) {
  if (object != nullptr) mStepped.push_back(object);
}

void PHWorld::RemoveSteppedObject(PHCollisionObject* object) {
  // Takes out the first entry only; an object that is not listed is ignored.
  auto it = std::find(mStepped.begin(), mStepped.end(), object);
  if (it != mStepped.end()) mStepped.erase(it);
}

PHPhysicsObject* PHWorld::GetPhysicsObject(int index) const {
  return index >= 0 && index < GetNumPhysicsObjects() ? mPhysicsObjects[static_cast<size_t>(index)] : nullptr;
}

int PHWorld::GetPhysicsObjectIndex(const PHPhysicsObject* object) const {
  for (size_t i = 0; i < mPhysicsObjects.size(); ++i)
    if (mPhysicsObjects[i] == object) return static_cast<int>(i);
  return -1;
}

PHCollisionObject* PHWorld::GetCollisionObject(int index) const {
  return index >= 0 && index < GetNumCollisionObjects() ? mCollisionObjects[static_cast<size_t>(index)] : nullptr;
}

bool PHWorld::FindBodyOwner(const PHBody* body, int& objectIndex, int& bodyIndex) const {
  for (size_t i = 0; i < mPhysicsObjects.size(); ++i) {
    // A negative index means the object does not hold the body. When no object does, both outputs
    // keep the caller's values.
    const int b = mPhysicsObjects[i]->GetBodyIndex(body);
    if (b >= 0) {
      objectIndex = static_cast<int>(i);
      bodyIndex = b;
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------- factories

PHBody* PHWorld::CreateBody() { return new PHBody; }
PHBoxGeom* PHWorld::CreateBoxGeom() { return new PHBoxGeom; }
PHSphereGeom* PHWorld::CreateSphereGeom() { return new PHSphereGeom; }
PHCylinderGeom* PHWorld::CreateCylinderGeom() { return new PHCylinderGeom; }
PHCapsuleGeom* PHWorld::CreateCapsuleGeom() { return new PHCapsuleGeom; }

PHGeom* PHWorld::CreateGeom(int geomClass) {
  switch (geomClass) {
    case PHGeom::kBox: return CreateBoxGeom();
    case PHGeom::kSphere: return CreateSphereGeom();
    case PHGeom::kCylinder: return CreateCylinderGeom();
    case PHGeom::kCapsule: return CreateCapsuleGeom();
    default: return nullptr;
  }
}

PHJoint* PHWorld::CreateBallJoint() { return new PHBallJoint; }
PHJoint* PHWorld::CreateHingeJoint() { return new PHHingeJoint; }
PHJoint* PHWorld::CreateHinge2Joint() { return new PHHinge2Joint; }
PHJoint* PHWorld::CreateFixedJoint() { return new PHFixedJoint; }

PHJoint* PHWorld::CreateJoint(int kind) {
  switch (kind) {
    case PHJoint::kBall: return CreateBallJoint();
    case PHJoint::kHinge: return CreateHingeJoint();
    case PHJoint::kHinge2: return CreateHinge2Joint();
    case PHJoint::kFixed: return CreateFixedJoint();
    default: return nullptr;
  }
}

PHPhysicsObject* PHWorld::CreatePhysicsObject() { return new PHPhysicsObject; }
PHCollisionObject* PHWorld::CreateCollisionObject() { return new PHCollisionObject; }

// ---------------------------------------------------------------- settings

bool PHWorld::SetStepSize(float seconds) {
  // Below 0.1 ms the clock has no tick for it; above a second the solver diverges.
  if (!std::isfinite(seconds) || seconds < 0.0001f || seconds > 1.0f) {
    LogPrintf("?PHWorld::SetStepSize(%g): a step lies between 0.0001 and 1 seconds", static_cast<double>(seconds));
    return false;
  }
  mStepSize = seconds;
  // In double: 0.03f is slightly below 0.03, which gives 29 ms and 33 steps.
  mStepMilliseconds = static_cast<int>(static_cast<double>(seconds) * 1000.0);
  // Both values are cut, not rounded: 0.02f lies just below 0.02 and gives 19 ms but 50 steps. A
  // step under one millisecond gives 0 ms.
  mStepsPerSecond = static_cast<int>(1.0 / static_cast<double>(seconds));
  return true;
}

bool PHWorld::SetGravity(const VisVector_cl& gravity) {
  if (!phode::Finite(gravity) || std::fabs(gravity.x) > 1e6f || std::fabs(gravity.y) > 1e6f ||
      std::fabs(gravity.z) > 1e6f) {
    LogPrintf("?PHWorld::SetGravity(%g, %g, %g): not a usable gravity", gravity.x, gravity.y, gravity.z);
    return false;
  }
  mGravity = gravity;
  // ODE works with 50 times the stored gravity: -9.81 becomes -490.5. mGravity and GetGravity keep
  // the unscaled value, so anything passing it to ODE has to scale it likewise.
  if (mOdeWorld != nullptr) dWorldSetGravity(mOdeWorld, gravity.x * 50.0f, gravity.y * 50.0f, gravity.z * 50.0f);
  const VisVector_cl up = -gravity;
  const float length = up.GetLength();
  // Up is the unit vector against gravity. With practically no gravity it stays a near-zero vector
  // instead of being divided by almost nothing, so users of GetUp cannot count on length 1.
  mUp = length < 1e-6f ? up : up / length;
  return true;
}

void PHWorld::SetDebugDraw(bool on) {
  mDebugDraw = on;
  mCollisionManager->SetDebugDraw(on);
}

// Reaches only the objects now in the lists; ones added later keep their own setting.
void PHWorld::SetDrawBoundingBoxes(bool on) {
  for (PHPhysicsObject* p : mPhysicsObjects) p->SetDrawBounds(on);
  for (PHCollisionObject* c : mCollisionObjects) c->SetDrawBounds(on);
}

void PHWorld::SetDefaultSurface(float friction, float bounce, float bounceVelocity) {
  mCollisionManager->SetDefaultSurface(friction, bounce, bounceVelocity);
}

// Ids are list positions plus one, since 0 stands for the empty name: the first new name gets 1,
// the next 2, and asking for the first again gives 1. Clear leaves the list alone, so ids stay
// valid across it.
int PHWorld::GetNameId(const BLString& name) {
  if (name.IsEmpty()) return 0;
  for (size_t i = 0; i < mNames.size(); ++i)
    if (mNames[i] == name) return static_cast<int>(i) + 1;
  mNames.push_back(name);
  return static_cast<int>(mNames.size());
}

void PHWorld::ClearContacts() {
  // Destroys the contact joints but keeps the group itself for the next contacts.
  if (mContactGroup != nullptr) dJointGroupEmpty(mContactGroup);
}

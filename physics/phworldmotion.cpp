// The world's answer to a collision object's move: its own shape (a sphere or a capsule)
// against its partners' meshes and its neighbours, a deep move taken back along its path and
// slid along the surface met, the push out of what remains, the ground, support and standing
// flags for the next update, the pitch of a vehicle's capsule, and the fit probe.
#include <cmath>

#include "physics/phcollisionmanager.h"
#include "physics/phcollisionmesh.h"
#include "physics/phcollisionobject.h"
#include "physics/phdebugdraw.h"
#include "physics/phtraceresult.h"
#include "physics/phworld.h"

namespace {

constexpr float kProbeStep = 0.5f;

// The contact set of one gathering and its deepest member.
struct Gathering {
  int count = 0;
  int deepest = -1;
};

float Radius(const PHCollisionObject* c) { return c->GetBoxHeight() / 2.0f; }

}  // namespace

int PHWorld::FindDeepestContact(const PHCollisionContact* contacts, int count) {
  int best = -1;
  float depth = -1e38f;
  for (int i = 0; i < count; ++i)
    if (contacts[i].depth > depth) {
      depth = contacts[i].depth;
      best = i;
    }
  return best;
}

int PHWorld::GatherCollisionObjectContacts(PHCollisionObject* object, PHCollisionContact* contacts, int capacity,
                                           int& count, int& material, float& waterDepth, float shrink, bool withObjects,
                                           bool firstContact) {
  count = 0;
  material = -1;
  waterDepth = 0.0f;
  const PHCapsuleRecord& shape = object->GetCurrentCapsule();
  if (shape.type != PHCapsuleRecord::kCapsule && shape.type != PHCapsuleRecord::kSphere) return 0;
  const int before = object->GetCollisionInfoCount();
  if (mWorldMesh != nullptr && (object->GetCollisionMode() & PHYSIC_COLLISION_NOWORLD) == 0)
    object->AddCollisionInfo(nullptr, nullptr, mWorldMesh);
  const bool added = object->GetCollisionInfoCount() > before;
  const float r = Radius(object);
  const float L = object->GetBoxLength();
  if (shape.type == PHCapsuleRecord::kCapsule) {
    mCollisionManager->CheckCapsule(object->GetCollisionInfos(), object->GetCollisionInfoCount(), object->GetPosition(),
                                    object->GetRotation(), r - shrink, L - 2.0f * r - shrink, contacts, capacity, count,
                                    &material, object->GetBounds(), &waterDepth, firstContact);
  } else {
    mCollisionManager->CheckSphere(object->GetCollisionInfos(), object->GetCollisionInfoCount(), object->GetPosition(),
                                   r, contacts, capacity, count, object->GetBounds());
  }
  if (added) object->DropLastCollisionInfo();
  if (withObjects)
    count += CollideCollisionObjectWithObjects(object, contacts + count, capacity - count, false, false, true);
  return count;
}

bool PHWorld::TestCollisionObjectFit(PHCollisionObject* object, float limit, bool skipPhysics, bool skipCollision,
                                     float shrink) {
  if (object == nullptr || object->IsStatic()) return false;
  FileCollisionObject(object, true);
  int count = 0, material = -1;
  float water = 0.0f;
  const int capacity = PHCollisionManager::kContactCapacity;
  if (object->GetCollisionMode() != PHYSIC_COLLISION_NONE) {
    mCollisionManager->suppressTouched = true;
    GatherCollisionObjectContacts(object, mContactsA.data(), capacity, count, material, water, shrink, false, true);
    mCollisionManager->suppressTouched = false;
  }
  object->ClearCollisionInfos();
  if (object->GetCapsuleBody() != nullptr && (object->GetCollisionMode() & PHYSIC_COLLISION_NOEXTERNALBODIES) == 0)
    count += CollideCollisionObjectWithObjects(object, mContactsA.data() + count, capacity - count, skipPhysics,
                                               skipCollision, false);
  for (int i = 0; i < count; ++i)
    if (mContactsA[static_cast<size_t>(i)].depth > limit) return false;
  return true;
}

void PHWorld::MoveCollisionObject(PHCollisionObject* object, bool firstPass) {
  PHCollisionObject* const C = object;
  const int mode = C->GetCollisionMode();
  if (mode == PHYSIC_COLLISION_NONE ||
      ((mode & PHYSIC_COLLISION_NOWORLD) != 0 && (mode & PHYSIC_COLLISION_NOEXTERNALBODIES) != 0))
    return;
  mCollisionObjectContacts = 0;
  const int type = C->GetCurrentCapsule().type;
  const int capacity = PHCollisionManager::kContactCapacity;
  PHCollisionContact* A = mContactsA.data();
  PHCollisionContact* B = mContactsB.data();
  int material = -1;
  float water = 0.0f;

  if (type == PHCapsuleRecord::kSphere) {
    // Sphere motion, the same in both passes.
    auto gather = [&](PHCollisionContact* into) {
      int n = 0;
      GatherCollisionObjectContacts(C, into, capacity, n, material, water, -1.0f, false, false);
      mCollisionObjectContacts += n;
      return n;
    };
    const VisVector_cl v = C->GetStepVelocity();
    const float M = v.GetLength();
    const VisVector_cl D = v.GetNormalized();
    const VisVector_cl P0 = C->GetPosition();
    const VisVector_cl start = P0 - v;
    int countA = 0;
    bool slid = false;
    auto place = [&](const VisVector_cl& p) {
      C->MovePosition(p);
      SyncCollisionBody(C);
    };
    if (M > kProbeStep) {
      bool hit = false;
      for (float t = kProbeStep; t < M; t += kProbeStep) {
        const VisVector_cl Pp = start + D * t;
        place(Pp);
        countA = gather(A);
        if (countA == 0) continue;
        hit = true;
        // Slide from the probe point along the plane of the deepest contact.
        const PHCollisionContact R = A[FindDeepestContact(A, countA)];
        PHPlane plane;
        PlaneFromPointAndNormal(plane, R.position + R.normal * R.depth, R.normal);
        const VisVector_cl E = R.position + D * (M - t);
        VisVector_cl E2 = E;
        IntersectLinePlane(E, E + R.normal, plane, E2);
        VisVector_cl step = R.normal * R.depth + (E2 - (R.position + R.normal * R.depth));
        C->AssignStepVelocity(step);
        place(Pp + step);
        const int countB = gather(B);
        if (countB > 0) {
          const PHCollisionContact& k = B[FindDeepestContact(B, countB)];
          if (k.depth > 3.0f) {
            C->AssignStepVelocity(R.normal * R.depth);
            C->MovePosition(Pp + R.normal * R.depth);
          } else {
            C->AssignStepVelocity(C->GetStepVelocity() + k.normal * k.depth);
            C->MovePosition(C->GetPosition() + k.normal * k.depth);
          }
        }
        slid = true;
        break;
      }
      if (!hit) {
        C->MovePosition(P0);
        if (C->GetContactCount() == 0) return;
      }
    } else {
      countA = gather(A);
    }
    if (countA == 0 && C->GetContactCount() == 0) return;
    if (!slid && countA > 0) {
      const PHCollisionContact& R = A[FindDeepestContact(A, countA)];
      C->MovePosition(C->GetPosition() + R.normal * R.depth);
    }
    C->SetTouched(true);
    C->SetOnGround(true);
    if (slid) C->AssignStepVelocity(v);
    return;
  }
  if (type != PHCapsuleRecord::kCapsule) return;

  // Capsule motion.
  const bool pitchFollowing = C->GetCurrentCapsule().orientationMode == 1;
  if (pitchFollowing && C->IsTurnPending()) return;
  const float r = Radius(C);
  const float L = C->GetBoxLength();
  VisVector_cl w = C->GetStepVelocity();
  const VisVector_cl v = w;
  VisVector_cl V = C->GetStepVelocity();
  if (!firstPass) {
    V += C->GetPreviousExtraDisplacement();
    C->ClearPreviousExtraDisplacement();
  } else {
    C->ClearPassFlags();
  }
  const float M = V.GetLength();
  mMotionMaterial = -1;
  mMotionWater = 0.0f;
  mMotionGathered = false;
  auto gather = [&](PHCollisionContact* into) {
    int n = 0;
    if (firstPass) {
      n = CollideCollisionObjectWithObjects(C, into, capacity, false, true, true);
    } else {
      int reported = -1;
      float depth = 0.0f;
      GatherCollisionObjectContacts(C, into, capacity, n, reported, depth, 0.0f, true, pitchFollowing);
      if (mMotionMaterial == -1 && reported != -1) mMotionMaterial = reported;
      mMotionWater = depth;
      mMotionGathered = true;
    }
    mCollisionObjectContacts += n;
    return n;
  };
  auto place = [&](const VisVector_cl& p) {
    C->MovePosition(p);
    SyncCollisionBody(C);
  };
  PHCollisionContact R;
  R.depth = -1.0f;
  int countA = 0;
  bool slid = false;

  bool test;
  if (firstPass) {
    test = C->GetContactCount() > 0;
  } else {
    int boxMaterial = -1;
    const int before = C->GetCollisionInfoCount();
    if (mWorldMesh != nullptr && (C->GetCollisionMode() & PHYSIC_COLLISION_NOWORLD) == 0)
      C->AddCollisionInfo(nullptr, nullptr, mWorldMesh);
    const bool added = C->GetCollisionInfoCount() > before;
    const int faces = C->GetIdleSteps() >= 2 && M < C->GetSmallestSide() - 1.0f && C->GetContactCount() == 0
                          ? mCollisionManager->CountCapsuleBoxFaces(C->GetCollisionInfos(), C->GetCollisionInfoCount(),
                                                                    C->GetPosition(), C->GetRotation(), r, L,
                                                                    &boxMaterial, C->GetBounds())
                          : 1;
    if (added) C->DropLastCollisionInfo();
    test = faces > 0;
  }

  if (test) {
    const VisVector_cl D = V.GetNormalized();
    const VisVector_cl P0 = C->GetPosition();
    const VisVector_cl start = P0 - V;
    place(P0);
    countA = gather(A);
    if (!firstPass && countA > 0) R = A[FindDeepestContact(A, countA)];
    const bool deep = (!firstPass && R.depth > 2.0f) || countA > 8;
    if (deep && M > kProbeStep) {
      bool hit = false;
      for (float t = kProbeStep; t < M && !hit; t += kProbeStep) {
        const VisVector_cl Pp = start + D * t;
        place(Pp);
        if (static_cast<int>(t) % 15 == 0) FileCollisionObject(C, true);
        countA = gather(A);
        if (countA == 0) continue;
        hit = true;
        // The slide from the probe point.
        R = A[FindDeepestContact(A, countA)];
        if (!firstPass) C->SetLastContactDepth(R.depth);
        bool stepUp = false;
        if (!pitchFollowing) {
          const float up = R.normal.Dot(mUp);
          if (up > 0.05f && up < 0.7f && C->GetStepsWithoutGround() < 2 &&
              C->GetPosition().z - L / 2.0f - R.position.z < 16.0f) {
            const float nz = R.normal.z;
            R.normal.Set(0.0f, 0.0f, 1.0f);
            R.depth = nz * M;
            stepUp = true;
            const float dx = C->GetPosition().x - R.position.x, dy = C->GetPosition().y - R.position.y;
            if (std::sqrt(dx * dx + dy * dy) < 0.9f * r) C->SetSupported(true);
          }
          C->SetSteppedUp(stepUp);
        }
        const VisVector_cl Q = R.position + R.normal * R.depth;
        PHPlane plane;
        PlaneFromPointAndNormal(plane, Q, R.normal);
        const VisVector_cl E = R.position + C->GetStepVelocity().GetNormalized() * (M - t);
        VisVector_cl E2 = E;
        IntersectLinePlane(E, E + R.normal, plane, E2);
        VisVector_cl S = E2 - Q;
        const VisVector_cl measured = S;
        C->SetSlideVector(S);
        if (S.GetNormalized().Dot(C->GetStepVelocity()) < 1.0f) S.SetZero();
        if (measured.GetLength() > 15.0f) S = measured.GetNormalized() * 15.0f;
        VisVector_cl sv = C->GetStepVelocity();
        const float oldZ = sv.z;
        if (R.normal.Dot(sv) < 0.0f || sv.GetLength() < R.depth) {
          sv.x = R.normal.x * R.depth + S.x;
          sv.y = R.normal.y * R.depth + S.y;
          sv.z = oldZ > 0.0f ? oldZ : R.normal.z * R.depth + S.z;
          C->AssignStepVelocity(sv);
        }
        place(Pp + C->GetStepVelocity());
        int countB = gather(B);
        if (countB > 0) {
          const PHCollisionContact k = B[FindDeepestContact(B, countB)];
          C->AssignStepVelocity(C->GetStepVelocity() + k.normal * k.depth);
          C->MovePosition(C->GetPosition() + k.normal * k.depth);
          if (k.depth > 0.5f) {
            SyncCollisionBody(C);
            countB = gather(B);
            if (countB > 0) {
              const PHCollisionContact& k2 = B[FindDeepestContact(B, countB)];
              if (k2.depth > 0.5f || k2.depth > k.depth) {
                C->MovePosition(Pp + R.normal * R.depth);
                VisVector_cl back = R.normal * R.depth;
                back.z = oldZ > 0.0f ? oldZ : R.normal.z * R.depth;
                C->AssignStepVelocity(back);
                w = S;
              } else {
                C->AssignStepVelocity(C->GetStepVelocity() + k2.normal * k2.depth);
                C->MovePosition(C->GetPosition() + k2.normal * k2.depth);
              }
            }
          }
        }
        slid = true;
      }
      if (!hit && !firstPass) C->SetLastContactDepth(0.0f);
    } else {
      place(C->GetPosition());
      countA = gather(A);
      if (!firstPass && countA > 0) R = A[FindDeepestContact(A, countA)];
    }

    // Saved pose.
    if (pitchFollowing && countA > 0 && !firstPass && A[FindDeepestContact(A, countA)].depth < 1.0f) C->SavePose();

    // Push-out and support.
    if (!firstPass && countA > 0 && !slid) {
      const PHCollisionContact& deepest = A[FindDeepestContact(A, countA)];
      C->MovePosition(C->GetPosition() + deepest.normal * deepest.depth);
    }
    const float bottom = pitchFollowing ? C->GetPosition().z - r : C->GetPosition().z - L / 2.0f;
    const float stepHeight = bottom + 16.0f;
    bool standing = false, grounded = false, stopped = false;
    for (int i = 0; i < countA; ++i) {
      const PHCollisionContact& c = A[i];
      const float top = c.position.z + c.normal.z * c.depth;
      if (!(top < stepHeight)) continue;
      if (top < bottom + 0.45f * r) standing = true;
      const float up = c.planeNormal.Dot(mUp);
      if (up < 0.05f || up > 0.7f) {
        C->SetSupported(true);
        grounded = true;
        stopped = true;
        break;
      }
    }
    if (!stopped && countA > 0) C->SetSteepSlope(true);
    C->SetStanding(standing);
    C->SetTouched(true);
    if (firstPass || !C->GetPassOnGround()) C->SetOnGround(grounded);

    if (pitchFollowing) {
      PHTraceResult upper, lower;
      const VisMatrix3x3_cl rot = C->GetRotation();
      const VisVector_cl p = C->GetPosition();
      auto trace = [&](float h, PHTraceResult& result) {
        return TraceLine(rot * VisVector_cl(2.0f - r, 0.0f, h) + p, rot * VisVector_cl(-r - 2.0f, 0.0f, h) + p, false,
                         result, C, nullptr, 3, true, false, false);
      };
      const bool upperHit = trace(L / 2.0f - r, upper);
      const bool lowerHit = trace(r - L / 2.0f, lower);
      if (upperHit || lowerHit) {
        C->SetSupportValues(lower.material.value, lower.hitObject, lower.hitGeom);
        const VisVector_cl sv = C->GetStepVelocity();
        if (std::fabs(sv.x) <= 0.0001f && std::fabs(sv.y) <= 0.0001f && R.depth < 0.5f) {
          VisVector_cl q = C->GetPosition();
          q.x = C->GetStepStartPosition().x;
          q.y = C->GetStepStartPosition().y;
          C->MovePosition(q);
        }
      }
      if (R.depth > 4.0f) {
        C->ReturnToSavedPose();
      } else if (R.depth > -1.0f) {
        const VisVector_cl l = rot.TransposedMul(R.position - C->GetPosition());
        auto tilt = [&]() {
          if (l.z < 0.0f)
            C->Pitch(1);
          else if (l.z > 0.0f)
            C->Pitch(-1);
        };
        if (!upperHit && !lowerHit)
          tilt();
        else if (upperHit && !lowerHit)
          C->Pitch(-1);
        else if (!upperHit && lowerHit)
          C->Pitch(1);
        else if (std::fabs(l.y) > 0.1f)
          tilt();
      }
    } else {
      if (!firstPass) {
        const VisVector_cl p = C->GetPosition();
        const VisVector_cl from(p.x, p.y, bottom + 1.0f), to(p.x, p.y, bottom - 16.0f);
        if (mDebugDraw) AddDebugLine(from.x, from.y, from.z, to.x, to.y, to.z, 255, 0, 0, 2.0f);
        PHTraceResult ground;
        if (TraceLine(from, to, false, ground, C, nullptr, 3, true, false, false) &&
            ground.triangle.plane.normal.Dot(mUp) > 0.7f) {
          C->SetSupportValues(ground.material.value, ground.hitObject, ground.hitGeom);
          C->SetOnGround(true);
        } else if (!C->GetPassOnGround()) {
          C->SetOnGround(false);
        }
      }
      float highest = -1e38f;
      for (int i = 0; i < countA; ++i) highest = std::fmax(highest, A[i].position.z);
      if (countA > 0 && highest > C->GetPosition().z + L / 2.0f - r / 2.0f && w.z > 0.0f) w.z = 0.0f;
    }
  }

  // End.
  if (!firstPass) {
    C->AssignStepVelocity(w);
  } else {
    int n = 0, reported = -1;
    float depth = 0.0f;
    GatherCollisionObjectContacts(C, B, capacity, n, reported, depth, 0.0f, true, pitchFollowing);
    if (n > 0 && B[FindDeepestContact(B, n)].depth < 0.5f) C->AssignStepVelocity(v);
  }
  if (slid && C->GetStepVelocity().z > v.z && C->GetStepVelocity().z > 2.0f) {
    VisVector_cl sv = C->GetStepVelocity();
    sv.z = 0.0f;
    C->AssignStepVelocity(sv);
  }
  C->KeepPassFlags();
  if (!firstPass) {
    C->SetSupportIndex(mMotionMaterial);
    C->SetSupportValue(mMotionGathered ? mMotionWater : 0.0f);
  }
}

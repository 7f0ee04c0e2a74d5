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

// Both the spacing of the probes along a path and the length a move must exceed before its path is
// probed at all.
constexpr float kProbeStep = 0.5f;

float Radius(const PHCollisionObject* c) { return c->GetBoxHeight() / 2.0f; }

}  // namespace

int PHWorld::FindDeepestContact(const PHCollisionContact* contacts, int count) {
  // An empty list returns -1, and callers use the result directly as an index, so they must check
  // the count first. Of equally deep contacts the first wins.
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
  // The outputs are reset before the shape test, so an unsupported shape leaves no contacts,
  // material -1 and water depth 0.
  count = 0;
  material = -1;
  waterDepth = 0.0f;
  const PHCapsuleRecord& shape = object->GetCurrentCapsule();
  if (shape.type != PHCapsuleRecord::kCapsule && shape.type != PHCapsuleRecord::kSphere) return 0;
  const int before = object->GetCollisionInfoCount();
  if (mWorldMesh != nullptr && (object->GetCollisionMode() & PHYSIC_COLLISION_NOWORLD) == 0)
    object->AddCollisionInfo(nullptr, nullptr, mWorldMesh);
  // AddCollisionInfo may leave the list unchanged, so the count decides whether there is an entry
  // to drop later. Dropping without that test could remove a real partner.
  const bool added = object->GetCollisionInfoCount() > before;
  const float r = Radius(object);
  const float L = object->GetBoxLength();
  if (shape.type == PHCapsuleRecord::kCapsule) {
    // The length passed is the straight part between the caps: a full length of 180 with radius 40
    // leaves 100. The shrink comes off both the radius and this length.
    mCollisionManager->CheckCapsule(object->GetCollisionInfos(), object->GetCollisionInfoCount(), object->GetPosition(),
                                    object->GetRotation(), r - shrink, L - 2.0f * r - shrink, contacts, capacity, count,
                                    &material, object->GetBounds(), &waterDepth, firstContact);
  } else {
    // The sphere check takes no shrink, material, water depth or first-contact flag, so for
    // spheres those outputs keep their reset values.
    mCollisionManager->CheckSphere(object->GetCollisionInfos(), object->GetCollisionInfoCount(), object->GetPosition(),
                                   r, contacts, capacity, count, object->GetBounds());
  }
  // The world mesh is lent to the list for this check only. Leaving it in would add another entry
  // at each of the many gatherings in one motion.
  if (added) object->DropLastCollisionInfo();
  if (withObjects)
    count += CollideCollisionObjectWithObjects(object, contacts + count, capacity - count, false, false, true);
  return count;
}

bool PHWorld::TestCollisionObjectFit(PHCollisionObject* object, float limit, bool skipPhysics, bool skipCollision,
                                     float shrink) {
  // Returns true when no contact is deeper than the limit; a contact exactly at the limit still
  // fits. A null or static object never does.
  if (object == nullptr || object->IsStatic()) return false;
  FileCollisionObject(object, true);
  int count = 0, material = -1;
  float water = 0.0f;
  const int capacity = PHCollisionManager::kContactCapacity;
  if (object->GetCollisionMode() != PHYSIC_COLLISION_NONE) {
    // The flag belongs to the shared collision manager, so it has to be lowered straight after the
    // gathering or later checks would run with it set.
    mCollisionManager->suppressTouched = true;
    GatherCollisionObjectContacts(object, mContactsA.data(), capacity, count, material, water, shrink, false, true);
    mCollisionManager->suppressTouched = false;
  }
  // The entries served the mesh check only. Neighbours are tested next, and their contacts are
  // appended behind the mesh contacts within the remaining capacity.
  object->ClearCollisionInfos();
  if (object->GetCapsuleBody() != nullptr && (object->GetCollisionMode() & PHYSIC_COLLISION_NOEXTERNALBODIES) == 0)
    count += CollideCollisionObjectWithObjects(object, mContactsA.data() + count, capacity - count, skipPhysics,
                                               skipCollision, false);
  for (int i = 0; i < count; ++i)
    if (mContactsA[static_cast<size_t>(i)].depth > limit) return false;
  return true;
}

// The working state of one capsule motion, handed from step to step.
struct PHWorld::CapsuleMotion {
  PHCollisionObject* C = nullptr;
  bool firstPass = false;
  bool pitchFollowing = false;
  float r = 0.0f;  // radius
  float L = 0.0f;  // full length
  VisVector_cl w;  // working copy of the step velocity, the second pass's result
  VisVector_cl v;  // the step velocity as the motion found it
  VisVector_cl V;  // the move vector
  float M = 0.0f;  // its length
  // A receives the contacts along the path and B those at the slid position, so the checks after a
  // slide don't overwrite the contacts that caused it.
  PHCollisionContact* A = nullptr;
  PHCollisionContact* B = nullptr;
  int capacity = 0;
  PHCollisionContact R;  // the current deepest contact (depth -1 until one is found)
  int countA = 0;        // contacts of the last gathering into A
  // Once set, the general push-out is skipped, because the slide has already corrected the
  // position, and the end of the motion limits any rise the slide produced.
  bool slid = false;
  float bottom = 0.0f;  // the lowest point, found with the support
};

void PHWorld::PlaceCollisionObject(PHCollisionObject* object, const VisVector_cl& position) {
  // Used where contacts are gathered right afterwards, so that the object's body stands where the
  // object does. Closing corrections call MovePosition alone.
  object->MovePosition(position);
  SyncCollisionBody(object);
}

void PHWorld::MoveCollisionObject(PHCollisionObject* object, bool firstPass) {
  const int mode = object->GetCollisionMode();
  // Leaves when nothing could be hit: collisions are off, or both the world and external bodies
  // are excluded.
  if (mode == PHYSIC_COLLISION_NONE ||
      ((mode & PHYSIC_COLLISION_NOWORLD) != 0 && (mode & PHYSIC_COLLISION_NOEXTERNALBODIES) != 0))
    return;
  mCollisionObjectContacts = 0;
  const int type = object->GetCurrentCapsule().type;
  if (type == PHCapsuleRecord::kSphere)
    MoveSphereObject(object);
  else if (type == PHCapsuleRecord::kCapsule)
    MoveCapsuleObject(object, firstPass);
}

// --- sphere motion (the same in both passes) ---

int PHWorld::GatherSphereContacts(PHCollisionObject* object, PHCollisionContact* into) {
  int n = 0, material = -1;
  float water = 0.0f;
  // Neighbours are left out of this gathering, and the shrink value has no effect because the
  // sphere check isn't given it.
  GatherCollisionObjectContacts(object, into, PHCollisionManager::kContactCapacity, n, material, water, -1.0f, false,
                                false);
  mCollisionObjectContacts += n;
  return n;
}

// Needs countA above zero, since the deepest contact is used without a test. With normal (0, 0,
// 1), depth 0.2 and a remaining move of (1.8, 0, -2.4), the end point is projected onto the plane
// and the step becomes (1.8, 0, 0.2): the push out plus the part of the move along the surface.
void PHWorld::SlideSphereFromProbe(PHCollisionObject* C, const VisVector_cl& probe, const VisVector_cl& D, float M,
                                   float t, int countA) {
  PHCollisionContact* A = mContactsA.data();
  PHCollisionContact* B = mContactsB.data();
  // Along the plane of the deepest contact.
  const PHCollisionContact R = A[FindDeepestContact(A, countA)];
  PHPlane plane;
  PlaneFromPointAndNormal(plane, R.position + R.normal * R.depth, R.normal);
  const VisVector_cl E = R.position + D * (M - t);
  VisVector_cl E2 = E;
  IntersectLinePlane(E, E + R.normal, plane, E2);
  VisVector_cl step = R.normal * R.depth + (E2 - (R.position + R.normal * R.depth));
  C->AssignStepVelocity(step);
  PlaceCollisionObject(C, probe + step);
  const int countB = GatherSphereContacts(C, B);
  if (countB > 0) {
    const PHCollisionContact& k = B[FindDeepestContact(B, countB)];
    // The slide ran deep into something else, so it is given up and only the push out at the probe
    // point remains. Shallower contacts are corrected by one more push.
    if (k.depth > 3.0f) {
      C->AssignStepVelocity(R.normal * R.depth);
      C->MovePosition(probe + R.normal * R.depth);
    } else {
      C->AssignStepVelocity(C->GetStepVelocity() + k.normal * k.depth);
      C->MovePosition(C->GetPosition() + k.normal * k.depth);
    }
  }
}

void PHWorld::MoveSphereObject(PHCollisionObject* C) {
  PHCollisionContact* A = mContactsA.data();
  const VisVector_cl v = C->GetStepVelocity();
  const float M = v.GetLength();
  const VisVector_cl D = v.GetNormalized();
  const VisVector_cl P0 = C->GetPosition();
  // The object already stands at the end of its step when this runs, so the start of the path is
  // found by subtracting the step velocity, which serves as a displacement.
  const VisVector_cl start = P0 - v;
  int countA = 0;
  bool slid = false;
  if (M > kProbeStep) {
    // Probe the path; the first probe point with contacts slides.
    bool hit = false;
    // The end itself isn't probed here: a move of 1.2 is tested at 0.5 and 1.0.
    for (float t = kProbeStep; t < M; t += kProbeStep) {
      const VisVector_cl probe = start + D * t;
      PlaceCollisionObject(C, probe);
      countA = GatherSphereContacts(C, A);
      if (countA == 0) continue;
      hit = true;
      SlideSphereFromProbe(C, probe, D, M, t, countA);
      slid = true;
      break;
    }
    if (!hit) {
      // The probes moved the object, so a free path has to put it back at its end point. Only
      // contacts recorded on the object beforehand lead on to the flags.
      C->MovePosition(P0);
      if (C->GetContactCount() == 0) return;
    }
  } else {
    countA = GatherSphereContacts(C, A);
  }
  // Finish: the push out of the deepest contact and the flags.
  if (countA == 0 && C->GetContactCount() == 0) return;
  // Reached with contacts only after a short move; a slide has already pushed the sphere out.
  if (!slid && countA > 0) {
    const PHCollisionContact& R = A[FindDeepestContact(A, countA)];
    C->MovePosition(C->GetPosition() + R.normal * R.depth);
  }
  C->SetTouched(true);
  C->SetOnGround(true);
  // The slide used the step velocity to carry its displacement. The position keeps that result,
  // while the velocity returns to its starting value.
  if (slid) C->AssignStepVelocity(v);
}

// --- capsule motion ---

void PHWorld::MoveCapsuleObject(PHCollisionObject* object, bool firstPass) {
  CapsuleMotion m;
  // A refused start ends the motion with nothing changed. A skipped test further down still goes
  // through EndCapsuleMotion, so velocity, flags and support values are settled either way.
  if (!StartCapsuleMotion(m, object, firstPass)) return;
  if (CapsuleTestRuns(m)) {
    FindCapsuleContacts(m);
    // Has to come before the push-out, which moves the capsule away from the pose its contacts
    // were measured at.
    SaveCapsulePose(m);
    PushOutCapsuleAndFindSupport(m);
    if (m.pitchFollowing)
      TiltCapsuleToTheGround(m);
    else
      ProbeCapsuleGroundAndHead(m);
  }
  EndCapsuleMotion(m);
}

bool PHWorld::StartCapsuleMotion(CapsuleMotion& m, PHCollisionObject* C, bool firstPass) {
  m.C = C;
  m.firstPass = firstPass;
  m.pitchFollowing = C->GetCurrentCapsule().orientationMode == 1;
  // Returns before the pass flags and the extra displacement are cleared, so both survive a
  // pending turn.
  if (m.pitchFollowing && C->IsTurnPending()) return false;
  m.r = Radius(C);
  m.L = C->GetBoxLength();
  m.w = C->GetStepVelocity();
  m.v = m.w;
  m.V = C->GetStepVelocity();
  // The second pass covers the step plus the extra displacement, which is used once and cleared.
  // The first pass clears the pass flags instead; the second later reads the ground flag among
  // them, so the passes must run in this order.
  if (!firstPass) {
    m.V += C->GetPreviousExtraDisplacement();
    C->ClearPreviousExtraDisplacement();
  } else {
    C->ClearPassFlags();
  }
  m.M = m.V.GetLength();
  mMotionMaterial = -1;
  mMotionWater = 0.0f;
  mMotionGathered = false;
  m.A = mContactsA.data();
  m.B = mContactsB.data();
  m.capacity = PHCollisionManager::kContactCapacity;
  m.R.depth = -1.0f;
  return true;
}

int PHWorld::GatherCapsuleContacts(CapsuleMotion& m, PHCollisionContact* into) {
  int n = 0;
  // The first pass looks at neighbours only, with one group of them skipped by the second flag.
  // The second pass checks the meshes and all neighbours together.
  if (m.firstPass) {
    n = CollideCollisionObjectWithObjects(m.C, into, m.capacity, false, true, true);
  } else {
    int reported = -1;
    float depth = 0.0f;
    GatherCollisionObjectContacts(m.C, into, m.capacity, n, reported, depth, 0.0f, true, m.pitchFollowing);
    // The first material reported during the motion is kept, while the water depth always comes
    // from the latest gathering.
    if (mMotionMaterial == -1 && reported != -1) mMotionMaterial = reported;
    mMotionWater = depth;
    mMotionGathered = true;
  }
  mCollisionObjectContacts += n;
  return n;
}

bool PHWorld::CapsuleTestRuns(CapsuleMotion& m) {
  PHCollisionObject* C = m.C;
  // The first pass has work only if the object already has contacts recorded.
  if (m.firstPass) return C->GetContactCount() > 0;
  int boxMaterial = -1;
  const int before = C->GetCollisionInfoCount();
  if (mWorldMesh != nullptr && (C->GetCollisionMode() & PHYSIC_COLLISION_NOWORLD) == 0)
    C->AddCollisionInfo(nullptr, nullptr, mWorldMesh);
  const bool added = C->GetCollisionInfoCount() > before;
  // Only a capsule that has idled for two steps, moves little and has no contacts is put to the
  // cheaper face count, which can rule out the full test. Any other gets 1, which forces it.
  const int faces = C->GetIdleSteps() >= 2 && m.M < C->GetSmallestSide() - 1.0f && C->GetContactCount() == 0
                        ? mCollisionManager->CountCapsuleBoxFaces(C->GetCollisionInfos(), C->GetCollisionInfoCount(),
                                                                  C->GetPosition(), C->GetRotation(), m.r, m.L,
                                                                  &boxMaterial, C->GetBounds())
                        : 1;
  if (added) C->DropLastCollisionInfo();
  return faces > 0;
}

void PHWorld::FindCapsuleContacts(CapsuleMotion& m) {
  PHCollisionObject* C = m.C;
  const VisVector_cl D = m.V.GetNormalized();
  const VisVector_cl P0 = C->GetPosition();
  const VisVector_cl start = P0 - m.V;
  PlaceCollisionObject(C, P0);
  m.countA = GatherCapsuleContacts(m, m.A);
  if (!m.firstPass && m.countA > 0) m.R = m.A[FindDeepestContact(m.A, m.countA)];
  // More than 8 contacts count as deep in either pass. The depth rule applies to the second pass
  // alone, as the first leaves R at -1 here.
  const bool deep = (!m.firstPass && m.R.depth > 2.0f) || m.countA > 8;
  if (deep && m.M > kProbeStep) {
    // Taken back along the path; the first probe point with contacts slides.
    bool hit = false;
    for (float t = kProbeStep; t < m.M && !hit; t += kProbeStep) {
      const VisVector_cl probe = start + D * t;
      PlaceCollisionObject(C, probe);
      // Files the object again now and then on a long path. The truncated t makes this happen at
      // 0.5, then at 15 and 15.5, 30 and 30.5, and so on.
      if (static_cast<int>(t) % 15 == 0) FileCollisionObject(C, true);
      m.countA = GatherCapsuleContacts(m, m.A);
      if (m.countA == 0) continue;
      hit = true;
      SlideCapsuleFromProbe(m, probe, t);
    }
    if (!hit && !m.firstPass) C->SetLastContactDepth(0.0f);
  } else {
    PlaceCollisionObject(C, C->GetPosition());
    m.countA = GatherCapsuleContacts(m, m.A);
    if (!m.firstPass && m.countA > 0) m.R = m.A[FindDeepestContact(m.A, m.countA)];
  }
}

// Needs contacts in A. It leaves the capsule at its slid position and the deepest contact in m.R,
// which later steps read.
void PHWorld::SlideCapsuleFromProbe(CapsuleMotion& m, const VisVector_cl& probe, float t) {
  PHCollisionObject* C = m.C;
  PHCollisionContact& R = m.R;
  PHCollisionContact* B = m.B;
  R = m.A[FindDeepestContact(m.A, m.countA)];
  if (!m.firstPass) C->SetLastContactDepth(R.depth);
  // Step-up.
  bool stepUp = false;
  if (!m.pitchFollowing) {
    const float up = R.normal.Dot(mUp);
    if (up > 0.05f && up < 0.7f && C->GetStepsWithoutGround() < 2 &&
        C->GetPosition().z - m.L / 2.0f - R.position.z < 16.0f) {
      const float nz = R.normal.z;
      // The slanted contact is replaced by a straight lift, and everything below works with the
      // changed normal and depth. A normal with z = 0.5 and a move of 8 lift the capsule by 4.
      R.normal.Set(0.0f, 0.0f, 1.0f);
      R.depth = nz * m.M;
      stepUp = true;
      const float dx = C->GetPosition().x - R.position.x, dy = C->GetPosition().y - R.position.y;
      if (std::sqrt(dx * dx + dy * dy) < 0.9f * m.r) C->SetSupported(true);
    }
    C->SetSteppedUp(stepUp);
  }
  // The slide vector along the plane of the contact.
  const VisVector_cl Q = R.position + R.normal * R.depth;
  PHPlane plane;
  PlaneFromPointAndNormal(plane, Q, R.normal);
  // The rest of the move follows the step velocity's direction and is projected onto the contact
  // plane, so S holds only the part along the surface.
  const VisVector_cl E = R.position + C->GetStepVelocity().GetNormalized() * (m.M - t);
  VisVector_cl E2 = E;
  IntersectLinePlane(E, E + R.normal, plane, E2);
  VisVector_cl S = E2 - Q;
  const VisVector_cl measured = S;
  C->SetSlideVector(S);
  // Drops a slide when the step velocity has less than one unit along it, which covers moves
  // almost straight into the surface.
  if (S.GetNormalized().Dot(C->GetStepVelocity()) < 1.0f) S.SetZero();
  // Works from the measured slide, so a long one is cut to 15 units even if the line above had
  // zeroed it.
  if (measured.GetLength() > 15.0f) S = measured.GetNormalized() * 15.0f;
  VisVector_cl sv = C->GetStepVelocity();
  const float oldZ = sv.z;
  // The velocity is replaced only if it leads into the surface or is too short to cover the depth.
  // A step already leading away fast enough is left alone.
  if (R.normal.Dot(sv) < 0.0f || sv.GetLength() < R.depth) {
    sv.x = R.normal.x * R.depth + S.x;
    sv.y = R.normal.y * R.depth + S.y;
    // An upward speed is kept as it was, so touching a surface doesn't cut a rise short.
    sv.z = oldZ > 0.0f ? oldZ : R.normal.z * R.depth + S.z;
    C->AssignStepVelocity(sv);
  }
  // The slid position, pushed out of what it meets there.
  PlaceCollisionObject(C, probe + C->GetStepVelocity());
  int countB = GatherCapsuleContacts(m, B);
  if (countB > 0) {
    // Taken as a copy, because the next gathering overwrites B while this depth is still needed
    // for comparison.
    const PHCollisionContact k = B[FindDeepestContact(B, countB)];
    C->AssignStepVelocity(C->GetStepVelocity() + k.normal * k.depth);
    C->MovePosition(C->GetPosition() + k.normal * k.depth);
    if (k.depth > 0.5f) {
      SyncCollisionBody(C);
      countB = GatherCapsuleContacts(m, B);
      if (countB > 0) {
        const PHCollisionContact& k2 = B[FindDeepestContact(B, countB)];
        // The correction failed to free the capsule or made things worse, as between two walls.
        // The slide is undone back to the probe point plus the first push, and S becomes the
        // velocity that the second pass ends with.
        if (k2.depth > 0.5f || k2.depth > k.depth) {
          C->MovePosition(probe + R.normal * R.depth);
          VisVector_cl back = R.normal * R.depth;
          back.z = oldZ > 0.0f ? oldZ : R.normal.z * R.depth;
          C->AssignStepVelocity(back);
          m.w = S;
        } else {
          C->AssignStepVelocity(C->GetStepVelocity() + k2.normal * k2.depth);
          C->MovePosition(C->GetPosition() + k2.normal * k2.depth);
        }
      }
    }
  }
  m.slid = true;
}

void PHWorld::SaveCapsulePose(CapsuleMotion& m) {
  // Only a shallow contact makes a pose worth keeping, since TiltCapsuleToTheGround goes back to
  // it when a later contact is too deep.
  if (m.pitchFollowing && m.countA > 0 && !m.firstPass && m.A[FindDeepestContact(m.A, m.countA)].depth < 1.0f)
    m.C->SavePose();
}

void PHWorld::PushOutCapsuleAndFindSupport(CapsuleMotion& m) {
  PHCollisionObject* C = m.C;
  if (!m.firstPass && m.countA > 0 && !m.slid) {
    const PHCollisionContact& deepest = m.A[FindDeepestContact(m.A, m.countA)];
    C->MovePosition(C->GetPosition() + deepest.normal * deepest.depth);
  }
  // A pitch-following capsule is measured by its radius below the centre, any other by half its
  // full length.
  m.bottom = m.pitchFollowing ? C->GetPosition().z - m.r : C->GetPosition().z - m.L / 2.0f;
  const float stepHeight = m.bottom + 16.0f;
  bool standing = false, grounded = false, stopped = false;
  for (int i = 0; i < m.countA; ++i) {
    const PHCollisionContact& c = m.A[i];
    // The height of the surface itself, once the contact's depth is added along its normal.
    // Contacts 16 or more above the bottom can't be support.
    const float top = c.position.z + c.normal.z * c.depth;
    if (!(top < stepHeight)) continue;
    // With a radius of 20, a surface less than 9 above the bottom counts as standing.
    if (top < m.bottom + 0.45f * m.r) standing = true;
    const float up = c.planeNormal.Dot(mUp);
    // Slopes between the two limits don't support. The first contact outside that range settles
    // the matter and ends the search.
    if (up < 0.05f || up > 0.7f) {
      C->SetSupported(true);
      grounded = true;
      stopped = true;
      break;
    }
  }
  // There were contacts, but none of them gave support.
  if (!stopped && m.countA > 0) C->SetSteepSlope(true);
  C->SetStanding(standing);
  C->SetTouched(true);
  // Ground found in the first pass must not be overwritten by a second pass that found none.
  if (m.firstPass || !C->GetPassOnGround()) C->SetOnGround(grounded);
}

void PHWorld::TiltCapsuleToTheGround(CapsuleMotion& m) {
  PHCollisionObject* C = m.C;
  const float r = m.r, L = m.L;
  PHTraceResult upper, lower;
  const VisMatrix3x3_cl rot = C->GetRotation();
  const VisVector_cl p = C->GetPosition();
  auto trace = [&](float h, PHTraceResult& result) {
    // A short line through the capsule's surface on its local negative x side, at the centre of
    // each cap. For radius 20 and length 100 it runs from x = -18 to -22 at heights 30 and -30.
    return TraceLine(rot * VisVector_cl(2.0f - r, 0.0f, h) + p, rot * VisVector_cl(-r - 2.0f, 0.0f, h) + p, false,
                     result, C, nullptr, 3, true, false, false);
  };
  const bool upperHit = trace(L / 2.0f - r, upper);
  const bool lowerHit = trace(r - L / 2.0f, lower);
  if (upperHit || lowerHit) {
    C->SetSupportValues(lower.material.value, lower.hitObject, lower.hitGeom);
    const VisVector_cl sv = C->GetStepVelocity();
    // With no sideways velocity and only a shallow contact, x and y go back to the step's start.
    // Otherwise repeated push-outs on a slope would make a resting capsule creep.
    if (std::fabs(sv.x) <= 0.0001f && std::fabs(sv.y) <= 0.0001f && m.R.depth < 0.5f) {
      VisVector_cl q = C->GetPosition();
      q.x = C->GetStepStartPosition().x;
      q.y = C->GetStepStartPosition().y;
      C->MovePosition(q);
    }
  }
  if (m.R.depth > 4.0f) {
    C->ReturnToSavedPose();
  } else if (m.R.depth > -1.0f) {
    // In the capsule's own frame the sign of z tells which half the contact is on, and that picks
    // the pitch direction.
    const VisVector_cl l = rot.TransposedMul(m.R.position - C->GetPosition());
    auto tilt = [&]() {
      if (l.z < 0.0f)
        C->Pitch(1);
      else if (l.z > 0.0f)
        C->Pitch(-1);
    };
    // If only one end meets ground, that end decides the direction. With neither, the contact
    // decides; with both, it does so only when it lies more than 0.1 to the side.
    if (!upperHit && !lowerHit)
      tilt();
    else if (upperHit && !lowerHit)
      C->Pitch(-1);
    else if (!upperHit && lowerHit)
      C->Pitch(1);
    else if (std::fabs(l.y) > 0.1f)
      tilt();
  }
}

void PHWorld::ProbeCapsuleGroundAndHead(CapsuleMotion& m) {
  PHCollisionObject* C = m.C;
  if (!m.firstPass) {
    const VisVector_cl p = C->GetPosition();
    // Starts one unit above the lowest point, so ground level with it is still crossed, and
    // reaches 16 below. The bottom comes from PushOutCapsuleAndFindSupport, which must have run
    // first.
    const VisVector_cl from(p.x, p.y, m.bottom + 1.0f), to(p.x, p.y, m.bottom - 16.0f);
    if (mDebugDraw) AddDebugLine(from.x, from.y, from.z, to.x, to.y, to.z, 255, 0, 0, 2.0f);
    PHTraceResult ground;
    if (TraceLine(from, to, false, ground, C, nullptr, 3, true, false, false) &&
        ground.triangle.plane.normal.Dot(mUp) > 0.7f) {
      C->SetSupportValues(ground.material.value, ground.hitObject, ground.hitGeom);
      C->SetOnGround(true);
    } else if (!C->GetPassOnGround()) {
      // A miss or a steep surface clears the flag only if the first pass found no ground either.
      C->SetOnGround(false);
    }
  }
  // A contact at the head stops a rise.
  float highest = -1e38f;
  for (int i = 0; i < m.countA; ++i) highest = std::fmax(highest, m.A[i].position.z);
  // For length 180 and radius 40 the head begins 70 above the centre. Only the second pass writes
  // m.w back, so the stop takes effect there.
  if (m.countA > 0 && highest > C->GetPosition().z + m.L / 2.0f - m.r / 2.0f && m.w.z > 0.0f) m.w.z = 0.0f;
}

void PHWorld::EndCapsuleMotion(CapsuleMotion& m) {
  PHCollisionObject* C = m.C;
  if (!m.firstPass) {
    // The step velocity carried displacements during the slide. Here it returns to the working
    // copy, which differs from the starting value only after a failed slide or a stop at the head.
    C->AssignStepVelocity(m.w);
  } else {
    int n = 0, reported = -1;
    float depth = 0.0f;
    // Looks once more at the final position, meshes included, without touching the material and
    // water values of the motion. If the deepest contact is under 0.5 the starting velocity comes
    // back; otherwise the slide's velocity stays.
    GatherCollisionObjectContacts(C, m.B, m.capacity, n, reported, depth, 0.0f, true, m.pitchFollowing);
    if (n > 0 && m.B[FindDeepestContact(m.B, n)].depth < 0.5f) C->AssignStepVelocity(m.v);
  }
  // Keeps a slide from launching the capsule: a vertical speed raised from 0 to 5 becomes 0, while
  // one of 1.5 stays.
  if (m.slid && C->GetStepVelocity().z > m.v.z && C->GetStepVelocity().z > 2.0f) {
    VisVector_cl sv = C->GetStepVelocity();
    sv.z = 0.0f;
    C->AssignStepVelocity(sv);
  }
  // Comes after the flags have been set, so the second pass can find what the first one
  // established.
  C->KeepPassFlags();
  if (!m.firstPass) {
    C->SetSupportIndex(mMotionMaterial);
    // If the test was skipped nothing was gathered, and the support value is 0.
    C->SetSupportValue(mMotionGathered ? mMotionWater : 0.0f);
  }
}

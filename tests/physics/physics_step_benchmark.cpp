// The physics world step as the game runs it (the control stepping the world
// with all its checks) against a plain ODE loop over the same bodies:
// 80 crates, 80 barrels and 20 hinged pairs on a floor (200 bodies) and 50
// vehicle-sized collision objects driving over it. The plain loop runs with
// 20 solver iterations and with the world's rule (fewer iterations for many
// contacts). Also the step with every body asleep. The stage times come from
// the physics profiling rows.
#include <ode/ode.h>

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/visglobals.h"
#include "engine/core/visprofiling.h"
#include "physics/phbody.h"
#include "physics/phcollisionobject.h"
#include "physics/phcontrol.h"
#include "physics/phgeom.h"
#include "physics/phjoint.h"
#include "physics/phphysicsobject.h"
#include "physics/phprofiling.h"
#include "physics/phworld.h"

namespace {

// One entry of the layout shared by the game scene and the plain ODE scene, so both place the same
// bodies at the same spots. x and y give the middle of the part; the height is chosen where the
// bodies are made.
struct Part {
  int kind;  // 0 crate, 1 barrel, 2 hinged pair
  float x, y;
};

// Fills rows of 36 parts, 40 apart in x and 60 apart in y. For example i = 100 is a barrel in
// column 28 of row 2, at x = -700 + 1120 = 420 and y = -300 + 120 = -180. The last 20 entries are
// pairs with two bodies each, so 180 parts make 200 bodies.
std::vector<Part> Layout() {
  std::vector<Part> parts;
  for (int i = 0; i < 180; ++i) {
    const int kind = i < 80 ? 0 : (i < 160 ? 1 : 2);
    parts.push_back({kind, -700.0f + 40.0f * static_cast<float>(i % 36), -300.0f + 60.0f * static_cast<float>(i / 36)});
  }
  return parts;
}

PHBody* BoxBody(float w, float h, float l, float mass, const VisVector_cl& at) {
  PHBody* body = PHWorld::CreateBody();
  PHBoxGeom* box = PHWorld::CreateBoxGeom();
  box->SetSize(w, h, l);
  box->SetMass(mass);
  body->AddGeom(box);
  body->SetPosition(at);
  return body;
}

// The game's scene in the control's world; asleep lets the bodies rest.
void BuildGameScene(bool asleep) {
  // The asleep flag changes only the rest period of the parts. The vehicles are created and set
  // moving in both cases.
  PHControl* control = PHControl::GetInstance();
  PHWorld* world = control->GetWorld();
  const float bounds[6] = {-1000, -1000, -100, 1000, 1000, 1000};
  world->SetBounds(false, bounds);
  PHPhysicsObject* floor = PHWorld::CreatePhysicsObject();
  floor->AddBody(BoxBody(2000, 2000, 20, 1000, VisVector_cl(0, 0, -10)));
  floor->SetStatic(true);
  world->AddPhysicsObject(floor);
  for (const Part& part : Layout()) {
    PHPhysicsObject* object = PHWorld::CreatePhysicsObject();
    object->SetFreezed(false);
    if (part.kind == 0) {
      // Half the height is 5, so a centre at 4.99 sinks the crate 0.01 into the floor, whose top
      // is at z = 0. Contacts therefore exist from the first step, with no fall to wait for. The
      // barrels at 5.99 follow the same rule.
      object->AddBody(BoxBody(10, 10, 10, 10, VisVector_cl(part.x, part.y, 4.99f)));
    } else if (part.kind == 1) {
      PHBody* body = PHWorld::CreateBody();
      PHCylinderGeom* barrel = PHWorld::CreateCylinderGeom();
      barrel->SetSize(4, 12);
      barrel->SetMass(8);
      body->AddGeom(barrel);
      body->SetPosition(VisVector_cl(part.x, part.y, 5.99f));
      object->AddBody(body);
    } else {
      // The boxes are 10 wide with centres 11 apart, which leaves a gap of 1 between them. The
      // hinge anchor lies in the middle of that gap.
      PHBody* a = BoxBody(10, 2, 10, 10, VisVector_cl(part.x - 5.5f, part.y, 4.99f));
      PHBody* b = BoxBody(10, 2, 10, 10, VisVector_cl(part.x + 5.5f, part.y, 4.99f));
      object->AddBody(a);
      object->AddBody(b);
      PHJoint* hinge = PHWorld::CreateHingeJoint();
      hinge->SetBodies(a, b);
      hinge->SetAxis(VisVector_cl(0, 1, 0));
      hinge->SetAnchor(VisVector_cl(part.x, part.y, 4.99f));
      world->AddJoint(hinge);
    }
    if (!asleep) object->SetRestPeriod(1 << 20);  // never ready to rest
    world->AddPhysicsObject(object);
  }
  for (int i = 0; i < 50; ++i) {
    PHCollisionObject* vehicle = PHWorld::CreateCollisionObject();
    vehicle->SetBox(40, 20, 15);
    // Spreads the vehicles from x = -900 to 815 and staggers their start in y over seven rows,
    // from -900 to -780.
    vehicle->SetPosition(VisVector_cl(-900.0f + 35.0f * static_cast<float>(i), -900.0f + 20.0f * static_cast<float>(i % 7), 8));
    world->AddObject(vehicle);
    vehicle->SetVelocity(VisVector_cl(0, 60, 0));
    vehicle->NotifyMoved();
  }
  control->Reset();
}

// The world belongs to the one shared control, so a scene left behind would be added to the next
// one built. Google Benchmark may also call a benchmark function several times while it looks for
// an iteration count.
void ClearGameScene() { PHControl::GetInstance()->GetWorld()->Clear(); }

// Vehicles that drove off the far side come back to the near side, their motion kept.
void WrapVehicles() {
  PHWorld* world = PHControl::GetInstance()->GetWorld();
  for (int i = 0; i < world->GetNumCollisionObjects(); ++i) {
    PHCollisionObject* c = world->GetCollisionObject(i);
    VisVector_cl p = c->GetPosition();
    if (p.y > 900.0f) {
      // Subtracting the whole track length, not setting a fixed start, keeps the spacing between
      // vehicles: 905 becomes -895 and 903 becomes -897.
      p.y -= 1800.0f;
      c->SetPosition(p, true);
      c->NotifyMoved();
    }
  }
}

// Turns the total time of each profiling row into a mean per step: 150 ms over 300 steps is
// reported as 0.5. The caller has to update the profiling before and after its timed loop, so that
// the rows cover the same steps as the count passed in.
void ReportStages(benchmark::State& state, double steps) {
  struct Row {
    const char* name;
    int id;
  } rows[] = {{"status_ms", kPHProfileStatusChange},        {"ode1_ms", kPHProfileOdeStep1},
              {"ode2_ms", kPHProfileOdeStep2},             {"objects_ms", kPHProfileObjectCalculations},
              {"collide_co_ms", kPHProfileCollideCollisionObjects}, {"step_co_ms", kPHProfileStepCollisionObjects}};
  for (const Row& row : rows) state.counters[row.name] = Vision::Profiling.GetElementTime(row.id) / steps;
}

void BM_GameStepAwake(benchmark::State& state) {
  InitPhysics();
  BuildGameScene(false);
  PHControl* control = PHControl::GetInstance();
  for (int i = 0; i < 60; ++i) control->StepOnce();  // settled on the floor
  // Separates the 60 settling steps from the measured ones in the profiling rows.
  Vision::Profiling.Update();
  double steps = 0;
  for (auto _ : state) {
    control->StepOnce();
    WrapVehicles();
    ++steps;
  }
  Vision::Profiling.Update();
  ReportStages(state, steps);
  // Both counters are a snapshot of the world after the last step, not a mean over the run, and
  // must be read before the scene is cleared.
  state.counters["contacts"] = control->GetWorld()->GetRigidBodyContacts();
  state.counters["awake"] = control->GetWorld()->GetEnabledBodies();
  ClearGameScene();
}
BENCHMARK(BM_GameStepAwake)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GameStepAtRest(benchmark::State& state) {
  InitPhysics();
  BuildGameScene(true);
  PHControl* control = PHControl::GetInstance();
  for (int i = 0; i < 400; ++i) control->StepOnce();  // everything falls asleep
  for (auto _ : state) control->StepOnce();
  // Shows how many bodies were still enabled at the end, so a reader can tell whether the timing
  // really is of a resting scene.
  state.counters["awake"] = control->GetWorld()->GetEnabledBodies();
  ClearGameScene();
}
BENCHMARK(BM_GameStepAtRest)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// ---------------------------------------------------------------- plain ODE

struct PlainScene {
  dWorldID world;
  dSpaceID space;
  dJointGroupID contacts;
  // A running count of contact joints. The stepping code takes the difference across one collision
  // pass to get the contacts of that pass.
  int made = 0;
};

// Called by dSpaceCollide for each pair of geoms that may touch. Bodies joined by a hinge are
// skipped, while existing contact joints do not count as a connection. The floor geom has no body,
// so the null test must come before the connection query, and attaching a contact to a null body
// ties it to the static world.
void PlainNear(void* data, dGeomID a, dGeomID b) {
  auto* scene = static_cast<PlainScene*>(data);
  dBodyID ba = dGeomGetBody(a), bb = dGeomGetBody(b);
  if (ba != nullptr && bb != nullptr && dAreConnectedExcluding(ba, bb, dJointTypeContact)) return;
  dContact contact[4];
  // dCollide fills only the geom part of each entry, so the stride must be the size of a whole
  // dContact.
  const int n = dCollide(a, b, 4, &contact[0].geom, sizeof(dContact));
  for (int i = 0; i < n; ++i) {
    // Only the bounce fields are switched on, so the other optional surface fields may stay unset.
    // Without an approximation flag, ODE takes mu as a limit on the friction force and not as a
    // coefficient.
    contact[i].surface.mode = dContactBounce;
    contact[i].surface.mu = 30;
    contact[i].surface.bounce = 0.2;
    contact[i].surface.bounce_vel = 0.1;
    dJointID j = dJointCreateContact(scene->world, scene->contacts, &contact[i]);
    dJointAttach(j, ba, bb);
    ++scene->made;
  }
}

dBodyID PlainBox(PlainScene& s, float w, float h, float l, float mass, float x, float y, float z) {
  dBodyID body = dBodyCreate(s.world);
  dGeomID geom = dCreateBox(s.space, w, h, l);
  dGeomSetBody(geom, body);
  dMass m;
  // Density 1 gives the inertia of the shape, then the adjustment scales mass and inertia
  // together. A 10 x 10 x 10 crate starts at 1000 and ends at 10 * 0.01 = 0.1.
  dMassSetBox(&m, 1, w, h, l);
  dMassAdjust(&m, mass * 0.01);
  dBodySetMass(body, &m);
  dBodySetPosition(body, x, y, z);
  return body;
}

void BM_PlainOdeAwake(benchmark::State& state) {
  PHWorld::InitLibrary();
  PlainScene s;
  s.world = dWorldCreate();
  const dVector3 centre = {0, 0, 0}, extents = {2000, 2000, 1100};
  s.space = dQuadTreeSpaceCreate(nullptr, centre, extents, 6);
  s.contacts = dJointGroupCreate(0);
  dWorldSetGravity(s.world, 0, 0, -9.81 * 50);
  dWorldSetCFM(s.world, 1e-4);
  dWorldSetERP(s.world, 0.2);
  dWorldSetQuickStepNumIterations(s.world, 20);
  // A geom without a body does not move, which makes this the static floor.
  dGeomID floor = dCreateBox(s.space, 2000, 2000, 20);
  dGeomSetPosition(floor, 0, 0, -10);
  for (const Part& part : Layout()) {
    if (part.kind == 0) {
      PlainBox(s, 10, 10, 10, 10, part.x, part.y, 4.99f);
    } else if (part.kind == 1) {
      PlainBox(s, 8, 8, 12, 8, part.x, part.y, 5.99f);
    } else {
      dBodyID a = PlainBox(s, 10, 2, 10, 10, part.x - 5.5f, part.y, 4.99f);
      dBodyID b = PlainBox(s, 10, 2, 10, 10, part.x + 5.5f, part.y, 4.99f);
      dJointID hinge = dJointCreateHinge(s.world, nullptr);
      // ODE stores the anchor and axis relative to the attached bodies, so the attachment has to
      // come first.
      dJointAttach(hinge, a, b);
      dJointSetHingeAnchor(hinge, part.x, part.y, 4.99f);
      dJointSetHingeAxis(hinge, 0, 1, 0);
    }
  }
  // Argument 0: always 20 solver iterations; 1: the world's rule by the contacts of the half step.
  const bool byContacts = state.range(0) == 1;
  // One call is two half steps of 0.015, together 0.03. The iteration count must be set between
  // collision and solving, because it depends on the contacts just found. The contact group is
  // emptied after each solve; otherwise old contacts would act again in the next half.
  auto step = [&s, byContacts]() {
    for (int half = 0; half < 2; ++half) {
      const int before = s.made;
      dSpaceCollide(s.space, &s, PlainNear);
      if (byContacts) dWorldSetQuickStepNumIterations(s.world, PHWorld::IterationsForContacts(s.made - before));
      dWorldQuickStep(s.world, 0.015);
      dJointGroupEmpty(s.contacts);
    }
  };
  for (int i = 0; i < 60; ++i) step();
  for (auto _ : state) {
    // Restarting the count here makes the reported contacts those of the last iteration, summed
    // over its two halves.
    s.made = 0;
    step();
  }
  state.counters["contacts"] = s.made;
  // The group goes first, then the space with its geoms, then the world with its bodies and
  // hinges. The library is closed last, when nothing uses it any more.
  dJointGroupDestroy(s.contacts);
  dSpaceDestroy(s.space);
  dWorldDestroy(s.world);
  PHWorld::CloseLibrary();
}
BENCHMARK(BM_PlainOdeAwake)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

// The physics world step with collision meshes, as the game runs it (the control stepping the
// world with all its checks): 200 bodies (crates and barrels), 50 vehicles carrying 500-triangle
// meshes and 100 walking persons on a terrain of 49,928 triangles in cells of 128 units that,
// as the scene's terrain, serves its faces through the callback interface. Reports the mean and
// the 99th percentile of the step. In the same run, after each step, the bodies' geoms are
// collided with ODE's own triangle collider over the same terrain, making contact joints as the
// world does: its time beside the world's own stage of bodies against meshes.
#include <ode/ode.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/visglobals.h"
#include "engine/core/visprofiling.h"
#include "physics/phbody.h"
#include "physics/phcollisionmesh.h"
#include "physics/phcollisionobject.h"
#include "physics/phcontrol.h"
#include "physics/phgeom.h"
#include "physics/phphysicsobject.h"
#include "physics/phprofiling.h"
#include "physics/phworld.h"
#include "tests/physics/meshfixture.h"

namespace {

constexpr int kCells = 158;  // 2 x 158 x 158 = 49,928 triangles
constexpr float kCell = 128.0f;
constexpr float kSize = kCells * kCell;
// The part of the terrain the movers and bodies use.
constexpr float kArea = 4000.0f;

// Hills of 150 units over a few thousand.
float Height(float x, float y) { return 20.0f + 150.0f * std::sin(x / 1200.0f) * std::cos(y / 1400.0f); }

// A vehicle's hull: a box of 400 x 180 x 140 whose faces are grids, 500 triangles; it rides
// from 35 below the vehicle's centre, 10 above the ground, to 105 above it.
PHCollisionMesh* Hull() {
  std::vector<MeshTriangle> triangles;
  auto grid = [&](const VisVector_cl& origin, const VisVector_cl& u, const VisVector_cl& v, int nu, int nv) {
    for (int j = 0; j < nv; ++j)
      for (int i = 0; i < nu; ++i) {
        const VisVector_cl a = origin + u * (float(i) / nu) + v * (float(j) / nv);
        const VisVector_cl b = a + u * (1.0f / nu), c = a + u * (1.0f / nu) + v * (1.0f / nv), d = a + v * (1.0f / nv);
        triangles.push_back({{a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z}, 0});
        triangles.push_back({{a.x, a.y, a.z, c.x, c.y, c.z, d.x, d.y, d.z}, 0});
      }
  };
  const float x = 200, y = 90, bottom = -35, top = 105, h = top - bottom;
  grid(VisVector_cl(-x, -y, top), VisVector_cl(2 * x, 0, 0), VisVector_cl(0, 2 * y, 0), 5, 5);       // top
  grid(VisVector_cl(-x, y, bottom), VisVector_cl(2 * x, 0, 0), VisVector_cl(0, -2 * y, 0), 5, 5);    // bottom
  grid(VisVector_cl(-x, -y, bottom), VisVector_cl(2 * x, 0, 0), VisVector_cl(0, 0, h), 10, 5);       // front
  grid(VisVector_cl(x, y, bottom), VisVector_cl(-2 * x, 0, 0), VisVector_cl(0, 0, h), 10, 5);        // back
  grid(VisVector_cl(-x, y, bottom), VisVector_cl(0, -2 * y, 0), VisVector_cl(0, 0, h), 10, 5);       // left
  grid(VisVector_cl(x, -y, bottom), VisVector_cl(0, 2 * y, 0), VisVector_cl(0, 0, h), 10, 5);        // right
  PHCollisionMesh* mesh = MakeMesh(triangles, false, PHCollisionMesh::kMaterialModeDirect, "hull");
  return mesh;
}

struct Scene {
  HeightfieldTerrain* terrain = nullptr;
  std::vector<PHPhysicsObject*> bodies;
  std::vector<PHCollisionObject*> movers;
  std::vector<VisVector_cl> speeds;  // units per second of each mover
};

void Build(Scene& scene) {
  InitPhysics();
  PHControl* control = PHControl::GetInstance();
  PHWorld* world = control->GetWorld();
  const float bounds[6] = {0, 0, -400, kSize, kSize, 1000};
  world->SetBounds(false, bounds);
  scene.terrain = new HeightfieldTerrain(kCells, kCells, kCell, Height);
  world->SetWorldCollisionMesh(scene.terrain->GetMesh(), true);
  for (int i = 0; i < 200; ++i) {
    const float x = 200.0f + 180.0f * float(i % 20), y = 200.0f + 360.0f * float(i / 20);
    PHPhysicsObject* o = PHWorld::CreatePhysicsObject();
    PHBody* body = PHWorld::CreateBody();
    float lift;
    if (i % 5 < 3) {
      PHBoxGeom* box = PHWorld::CreateBoxGeom();
      box->SetSize(10, 10, 10);
      box->SetMass(10);
      body->AddGeom(box);
      lift = 5.5f;
    } else {
      PHCylinderGeom* barrel = PHWorld::CreateCylinderGeom();
      barrel->SetSize(4, 12);
      barrel->SetMass(8);
      body->AddGeom(barrel);
      lift = 6.5f;
    }
    body->SetPosition(VisVector_cl(x, y, Height(x, y) + lift));
    o->AddBody(body);
    o->SetFreezed(false);
    o->SetRestPeriod(1 << 20);  // never ready to rest
    world->AddPhysicsObject(o);
    scene.bodies.push_back(o);
  }
  PHCollisionMesh* hull = Hull();
  for (int i = 0; i < 50; ++i) {
    PHCollisionObject* car = PHWorld::CreateCollisionObject();
    car->SetCapsuleShape(0, 40.0f, 400.0f, 1);
    car->SetGravity(true);
    hull->AddRef();
    car->SetCollisionMesh(hull);
    car->SetMeshCollision(true);
    const float x = 500.0f + 600.0f * float(i % 5), y = 380.0f + 360.0f * float(i / 5);
    car->SetPosition(VisVector_cl(x, y, Height(x, y) + 45.0f));
    car->SetRotation(VisMatrix3x3_cl());
    world->AddObject(car);
    car->NotifyMoved();
    scene.movers.push_back(car);
    scene.speeds.emplace_back(150.0f, 0.0f, 0.0f);
  }
  for (int i = 0; i < 100; ++i) {
    PHCollisionObject* person = PHWorld::CreateCollisionObject();
    person->SetCapsuleShape(0, 15.0f, 170.0f, 0);
    person->SetGravity(true);
    const float x = 300.0f + 360.0f * float(i % 10), y = 260.0f + 360.0f * float(i / 10);
    person->SetPosition(VisVector_cl(x, y, Height(x, y) + 86.0f));
    world->AddObject(person);
    person->NotifyMoved();
    scene.movers.push_back(person);
    const float a = 0.7f * float(i);
    scene.speeds.emplace_back(100.0f * std::cos(a), 100.0f * std::sin(a), 0.0f);
  }
  control->Reset();
}

// Movers walk on, coming back on the other side of their area when they leave it.
void Drive(Scene& scene, PHWorld* world) {
  for (size_t i = 0; i < scene.movers.size(); ++i) {
    PHCollisionObject* c = scene.movers[i];
    VisVector_cl v = c->GetStepVelocity();
    v.x = scene.speeds[i].x * world->GetStepSize();
    v.y = scene.speeds[i].y * world->GetStepSize();
    c->AssignStepVelocity(v);
    c->SetVelocityPerSecond(scene.speeds[i]);
    VisVector_cl p = c->GetPosition();
    const float lo = 100.0f, hi = kArea - 100.0f;
    if (p.x > hi || p.x < lo || p.y > hi || p.y < lo) {
      p.x = p.x > hi ? lo + 50.0f : (p.x < lo ? hi - 50.0f : p.x);
      p.y = p.y > hi ? lo + 50.0f : (p.y < lo ? hi - 50.0f : p.y);
      p.z = Height(p.x, p.y) + c->GetBoxLength() / 2.0f + 1.0f;
      c->SetPosition(p, true);
      c->NotifyMoved();
    }
  }
}

void Clear(Scene& scene) {
  PHControl::GetInstance()->GetWorld()->SetWorldCollisionMesh(nullptr, false);
  PHControl::GetInstance()->GetWorld()->Clear();
  delete scene.terrain;
}

// ODE's triangle collider over the same terrain.
struct OdeTerrain {
  std::vector<float> vertices;
  std::vector<dTriIndex> indices;
  dTriMeshDataID data = nullptr;
  dGeomID geom = nullptr;
  dJointGroupID joints = nullptr;

  OdeTerrain() {
    for (int j = 0; j <= kCells; ++j)
      for (int i = 0; i <= kCells; ++i) {
        const float x = kCell * i, y = kCell * j;
        vertices.insert(vertices.end(), {x, y, Height(x, y)});
      }
    auto v = [](int i, int j) { return static_cast<dTriIndex>(j * (kCells + 1) + i); };
    for (int j = 0; j < kCells; ++j)
      for (int i = 0; i < kCells; ++i)
        indices.insert(indices.end(), {v(i, j), v(i + 1, j), v(i + 1, j + 1), v(i, j), v(i + 1, j + 1), v(i, j + 1)});
    data = dGeomTriMeshDataCreate();
    dGeomTriMeshDataBuildSingle(data, vertices.data(), 3 * sizeof(float), static_cast<int>(vertices.size() / 3),
                                indices.data(), static_cast<int>(indices.size()), 3 * sizeof(dTriIndex));
    geom = dCreateTriMesh(nullptr, data, nullptr, nullptr, nullptr);
    joints = dJointGroupCreate(0);
  }
  ~OdeTerrain() {
    dGeomDestroy(geom);
    dGeomTriMeshDataDestroy(data);
    dJointGroupDestroy(joints);
  }
  // The contacts of every body geom with the terrain as contact joints; returns their number.
  int Collide(const Scene& scene, dWorldID world) {
    int made = 0;
    dContact contacts[16];
    for (const PHPhysicsObject* o : scene.bodies)
      for (int b = 0; b < o->GetNumBodies(); ++b) {
        const PHBody* body = o->GetBody(b);
        for (int g = 0; g < body->GetNumGeoms(); ++g) {
          dGeomID geom = body->GetGeom(g)->GetOdeGeom();
          if (geom == nullptr) continue;
          const int n = dCollide(geom, this->geom, 16, &contacts[0].geom, sizeof(dContact));
          for (int k = 0; k < n; ++k) {
            contacts[k].surface.mode = dContactBounce;
            contacts[k].surface.mu = 30;
            contacts[k].surface.bounce = 0.2;
            contacts[k].surface.bounce_vel = 0.1;
            dJointAttach(dJointCreateContact(world, joints, &contacts[k]), body->GetOdeBody(), nullptr);
          }
          made += n;
        }
      }
    dJointGroupEmpty(joints);
    return made;
  }
};

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_MeshWorldStep(benchmark::State& state) {
  Scene scene;
  Build(scene);
  PHControl* control = PHControl::GetInstance();
  PHWorld* world = control->GetWorld();
  for (int i = 0; i < 60; ++i) {
    Drive(scene, world);
    control->StepOnce();
  }
  OdeTerrain ode;
  std::vector<double> steps;
  double odeTime = 0.0, stageTime = 0.0;
  const int rows[] = {kPHProfileStatusChange, kPHProfileOdeStep1, kPHProfileOdeStep2, kPHProfileObjectCalculations,
                      kPHProfileCollideCollisionObjects, kPHProfileStepCollisionObjects};
  const char* names[] = {"status_ms", "ode1_ms", "ode2_ms", "objects_ms", "file_co_ms", "move_co_ms"};
  double rowTimes[6] = {};
  long odeContacts = 0, rbContacts = 0;
  for (auto _ : state) {
    Drive(scene, world);
    Vision::Profiling.Update();
    const auto start = std::chrono::steady_clock::now();
    control->StepOnce();
    const auto end = std::chrono::steady_clock::now();
    steps.push_back(Ms(end - start));
    Vision::Profiling.Update();
    stageTime +=
        Vision::Profiling.GetElementTime(kPHProfileCollidePhysics1) + Vision::Profiling.GetElementTime(kPHProfileCollidePhysics2);
    rbContacts += world->GetRigidBodyContacts();
    for (int r = 0; r < 6; ++r) rowTimes[r] += Vision::Profiling.GetElementTime(rows[r]);
    // The reference collider, twice as the world does per step (two half steps), outside the timing.
    state.PauseTiming();
    const auto odeStart = std::chrono::steady_clock::now();
    odeContacts += ode.Collide(scene, world->GetOdeWorld());
    odeContacts += ode.Collide(scene, world->GetOdeWorld());
    odeTime += Ms(std::chrono::steady_clock::now() - odeStart);
    state.ResumeTiming();
  }
  std::vector<double> sorted = steps;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0.0;
  for (double s : steps) sum += s;
  const double n = static_cast<double>(steps.size());
  state.counters["mean_ms"] = sum / n;
  state.counters["p99_ms"] = sorted[std::min(sorted.size() - 1, static_cast<size_t>(0.99 * n))];
  state.counters["mesh_stage_ms"] = stageTime / n;
  state.counters["ode_trimesh_ms"] = odeTime / n;
  state.counters["stage_vs_ode"] = odeTime > 0.0 ? stageTime / odeTime : 0.0;
  state.counters["rb_contacts"] = static_cast<double>(rbContacts) / n;
  state.counters["ode_contacts"] = static_cast<double>(odeContacts) / n;
  state.counters["awake"] = world->GetEnabledBodies();
  for (int r = 0; r < 6; ++r) state.counters[names[r]] = rowTimes[r] / n;
  // Bodies that ended with their centre below the terrain: squeezed through it, or pushed off
  // its edge, by a mover.
  int sunk = 0;
  for (const PHPhysicsObject* o : scene.bodies) {
    const VisVector_cl q = o->GetBody(0)->GetPosition();
    if (q.z < Height(q.x, q.y)) ++sunk;
  }
  state.counters["sunk"] = sunk;
  Clear(scene);
}
BENCHMARK(BM_MeshWorldStep)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

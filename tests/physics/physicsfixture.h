#pragma once
// The physics tests' fixture: the control with its world, emptied before and
// after each test, a recording console, and helpers that build objects.
#include <gtest/gtest.h>

#include "physics/phbody.h"
#include "physics/phcontrol.h"
#include "physics/phgeom.h"
#include "physics/phphysicsobject.h"
#include "physics/phworld.h"
#include "tests/support/recordingconsole.h"

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    control = PHControl::GetInstance();
    ASSERT_NE(control, nullptr);
    world = control->GetWorld();
    world->Clear();
    const float bounds[6] = {-1000, -1000, -100, 1000, 1000, 1000};
    world->SetBounds(false, bounds);
    control->SetContactCallback(nullptr, nullptr);
    control->SetStepCallback(nullptr, nullptr);
    control->Reset();
  }

  void TearDown() override {
    world->Clear();
    control->SetContactCallback(nullptr, nullptr);
    control->SetStepCallback(nullptr, nullptr);
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) control->StepOnce();
  }

 public:
  // A one-body object of one box geom, not yet in the world.
  static PHPhysicsObject* Box(const VisVector_cl& position, float size = 10.0f, float mass = 10.0f) {
    PHPhysicsObject* object = PHWorld::CreatePhysicsObject();
    PHBody* body = PHWorld::CreateBody();
    PHBoxGeom* geom = PHWorld::CreateBoxGeom();
    geom->SetSize(size, size, size);
    geom->SetMass(mass);
    body->AddGeom(geom);
    body->SetPosition(position);
    object->AddBody(body);
    object->SetFreezed(false);
    return object;
  }

 protected:
  // A static slab whose top is at z = 0, added to the world.
  PHPhysicsObject* Floor() {
    PHPhysicsObject* floor = PHWorld::CreatePhysicsObject();
    PHBody* body = PHWorld::CreateBody();
    PHBoxGeom* geom = PHWorld::CreateBoxGeom();
    geom->SetSize(1800, 1800, 20);
    geom->SetMass(1000);
    body->AddGeom(geom);
    body->SetPosition(VisVector_cl(0, 0, -10));
    floor->AddBody(body);
    floor->SetStatic(true);
    world->AddPhysicsObject(floor);
    return floor;
  }

  PHControl* control = nullptr;
  PHWorld* world = nullptr;
  RecordingConsole console;
};

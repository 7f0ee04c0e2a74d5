#pragma once
// Fixtures of the fires: the plain world with a materials file of known
// values, a running single-player game, and free fire objects made through
// the scene.
#include <string>

#include "app/registrations/gameregistrations.h"
#include "tests/world/objectfixture.h"
#include "world/efireobject.h"
#include "world/escene.h"
#include "world/material.h"

class FireFixture : public ObjectFixture {
 protected:
  void SetUp() override {
    ObjectFixture::SetUp();
    if (HasFatalFailure()) return;
    Put("base/Specs/materials.xml",
        "<Materials>"
        "<material name=\"Wood\" combustion=\"800\" maxtemp=\"500\" burntime=\"120\" chargetime=\"40\" cooling=\"2\""
        " heatres=\"0.1\"/>"
        "<material name=\"Dry\" combustion=\"100\" maxtemp=\"400\" burntime=\"120\" chargetime=\"40\" cooling=\"0\"/>"
        "<material name=\"Fuel\" combustion=\"300\" maxtemp=\"600\" burntime=\"60\" chargetime=\"20\" cooling=\"5\""
        " force=\"4000\" forceradius=\"300\" explode=\"1\"/>"
        "</Materials>");
    gScene->ReadMaterials();
    FakeGame::Mode() = 0;
    cvar::z4_firesteps().SetInt(5);
  }
  void TearDown() override {
    cvar::z4_firesteps().SetInt(5);
    ObjectFixture::TearDown();
  }

  // A free fire of the scene at the position.
  EFireObject* MakeFire(const char* material, const VisVector_cl& position = VisVector_cl(0, 0, 0), float inner = 50,
                        float outer = 100) {
    EFireObject* fire = gScene->CreateFireObject(false);
    fire->SetOuterRadius(outer);
    fire->SetInnerRadius(inner);
    fire->SetMaterial(BLString(material));
    fire->SetPosition(position, VisMatrix3x3_cl());
    return fire;
  }
  // Runs of the fire until the predicate holds; the number of runs, or -1
  // when it did not hold within the limit.
  template <class Predicate>
  int RunsUntil(EFireObject* fire, Predicate done, int limit) {
    for (int run = 1; run <= limit; ++run) {
      fire->Think();
      if (done()) return run;
    }
    return -1;
  }
};

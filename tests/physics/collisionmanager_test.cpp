// The collision manager's shape checks against meshes: the worked examples of the capsule,
// sphere, box and cylinder contacts, the face modes and water, the inside test, the contact
// bounds, and the face pipeline's touched flags, surfaces and degenerate faces.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "physics/phbody.h"
#include "physics/phcollisioninfo.h"
#include "physics/phcollisionmanager.h"
#include "physics/phcollisionmesh.h"
#include "physics/phcollisionobject.h"
#include "physics/phgeom.h"
#include "physics/phoverflowlog.h"
#include "physics/phphysicsobject.h"
#include "physics/phworld.h"
#include "tests/physics/meshfixture.h"
#include "tests/support/recordingconsole.h"

namespace {

class Manager : public ::testing::Test {
 protected:
  void SetUp() override { PHNextOverflowFrame(); }
  void TearDown() override {
    for (PHCollisionMesh* m : meshes) delete m;
  }
  PHCollisionMesh* Mesh(const std::vector<MeshTriangle>& triangles, bool keepMaterials = true) {
    meshes.push_back(MakeMesh(triangles, keepMaterials));
    return meshes.back();
  }
  // One info of the mesh (world coordinates unless a partner is given).
  PHCollisionInfo* Info(PHCollisionMesh* mesh, PHObject* partner = nullptr) {
    infos.emplace_back();
    infos.back().mesh = mesh;
    infos.back().collisionPartner = partner;
    return &infos.back();
  }
  int Capsule(const VisVector_cl& p, float r, float L, bool firstContact = false, int* material = nullptr,
              float* water = nullptr) {
    int n = 0;
    return manager.CheckCapsule(infos.data(), static_cast<int>(infos.size()), p, VisMatrix3x3_cl(), r, L,
                                contacts.data(), static_cast<int>(contacts.size()), n, material, nullptr, water,
                                firstContact);
  }
  int Sphere(const VisVector_cl& c, float r) {
    int n = 0;
    return manager.CheckSphere(infos.data(), static_cast<int>(infos.size()), c, r, contacts.data(),
                               static_cast<int>(contacts.size()), n, nullptr);
  }
  void ExpectContact(int i, const VisVector_cl& position, const VisVector_cl& normal, float depth) {
    EXPECT_TRUE(contacts[i].position.IsEqual(position, 1e-4f)) << i;
    EXPECT_TRUE(contacts[i].normal.IsEqual(normal, 1e-4f)) << i;
    EXPECT_NEAR(contacts[i].depth, depth, 1e-4f) << i;
  }

  PHCollisionManager manager;
  std::vector<PHCollisionContact> contacts = std::vector<PHCollisionContact>(512);
  std::vector<PHCollisionInfo> infos = [] {
    std::vector<PHCollisionInfo> v;
    v.reserve(16);
    return v;
  }();
  std::vector<PHCollisionMesh*> meshes;
};

// ---------------------------------------------------------------- capsule

TEST_F(Manager, AnUprightCapsuleRestsOnAFloorWithOneEndSphereContact) {
  Info(Mesh(Ground(), false));
  ASSERT_EQ(Capsule(VisVector_cl(0, 0, 1.4f), 0.5f, 2.0f), 1);
  ExpectContact(0, VisVector_cl(0, 0, -0.1f), VisVector_cl(0, 0, 1), 0.1f);
  EXPECT_EQ(contacts[0].infoIndex, 0);
  EXPECT_TRUE(infos[0].touched);
  EXPECT_EQ(Capsule(VisVector_cl(0, 0, 2.0f), 0.5f, 2.0f), 0);
}

TEST_F(Manager, InObjectModeAReportedFaceIsToldInsteadOfCollidedAndWaterGivesADepth) {
  std::vector<MeshTriangle> faces = Ground(0.0f, PHCollisionManager::kModeReported);
  faces.push_back(Ground(-0.05f, 1)[0]);
  Info(Mesh(faces));
  int material = 99;
  const int n = Capsule(VisVector_cl(0, 0, 1.4f), 0.5f, 2.0f, false, &material);
  EXPECT_EQ(material, PHCollisionManager::kModeReported);
  ASSERT_EQ(n, 1);  // the solid ground below still collides
  ExpectContact(0, VisVector_cl(0, 0, -0.1f), VisVector_cl(0, 0, 1), 0.05f);

  infos.clear();
  Info(Mesh(Ground(1.0f, PHCollisionManager::kModeWater)));
  float water = 0.0f;
  // E_bot at z 0.8: the capsule's centre lies 1 above it.
  EXPECT_EQ(Capsule(VisVector_cl(0, 0, 1.8f), 0.5f, 2.0f, false, &material, &water), 0);
  EXPECT_NEAR(water, 0.7f, 1e-5f);
}

TEST_F(Manager, AFirstContactIsWhereTheAxisPiercesTheFace) {
  Info(Mesh(Ground(), false));
  // The axis from z -0.3 to 1.7 pierces z 0; the nearer end is the bottom one, 0.3 away.
  ASSERT_EQ(Capsule(VisVector_cl(2, 3, 0.7f), 0.5f, 2.0f, true), 1);
  ExpectContact(0, VisVector_cl(2, 3, 0), VisVector_cl(0, 0, 1), 0.3f);
  // Without first contacts, a face with the capsule's centre behind it gives nothing.
  infos.clear();
  Info(Mesh(Ground(1.0f), false));
  EXPECT_EQ(Capsule(VisVector_cl(0, 0, 0.9f), 0.5f, 2.0f), 0);
}

TEST_F(Manager, TheSharedEdgeOfTwoFacesIsTestedForTheFirstOnly) {
  // Two faces folding along the y axis, the capsule lying along y just above the fold.
  std::vector<MeshTriangle> fold = {{{0, -50, 0, -10, 50, -5, -10, -50, -5}, 0},
                                    {{0, -50, 0, 0, 50, 0, -10, 50, -5}, 0},
                                    {{0, -50, 0, 10, -50, -5, 10, 50, -5}, 0},
                                    {{0, -50, 0, 10, 50, -5, 0, 50, 0}, 0}};
  Info(Mesh(fold, false));
  VisMatrix3x3_cl lying = EulerToMatrix3(1.5707964f, 0.0f, 0.0f);  // z axis turned onto y
  int n = 0;
  manager.CheckCapsule(infos.data(), 1, VisVector_cl(0, 0, 0.4f), lying, 0.5f, 4.0f, contacts.data(), 512, n, nullptr,
                       nullptr, nullptr, false);
  ASSERT_GT(n, 0);
  // The ridge is the edge of the second and the fourth face: only the second's end spheres touch it.
  int alongFold = 0;
  for (int i = 0; i < n; ++i) {
    if (!(std::fabs(contacts[i].position.x) < 1e-3f && contacts[i].normal.z > 0.99f)) continue;
    ++alongFold;
    EXPECT_EQ(contacts[i].triangle[1], VisVector_cl(0, 50, 0));
  }
  EXPECT_EQ(alongFold, 2);
}

TEST_F(Manager, TheCapsuleTakesNoFaceOnceItHoldsMoreThanThirtyContacts) {
  // Many small faces each touched by the lower end sphere.
  std::vector<MeshTriangle> tiles;
  for (int i = 0; i < 60; ++i) {
    const float z = -0.05f - 0.001f * i;
    tiles.push_back({{-5, -5, z, 5, -5, z, 5, 5, z}, 0});
  }
  Info(Mesh(tiles, false));
  const int n = Capsule(VisVector_cl(0, 0, 1.4f), 0.5f, 2.0f);
  EXPECT_EQ(n, PHCollisionManager::kCapsuleContactStop + 1);
}

// ---------------------------------------------------------------- sphere

TEST_F(Manager, SphereContactsOnFacesCornersAndEdges) {
  Info(Mesh(Ground(), false));
  ASSERT_EQ(Sphere(VisVector_cl(0, 0, 0.5f), 1.0f), 1);
  ExpectContact(0, VisVector_cl(0, 0, 0), VisVector_cl(0, 0, 1), 0.5f);
  // A corner at the origin: a corner contact only.
  infos.clear();
  Info(Mesh({{{0, 0, 0, 10, 0, 0, 10, 10, 0}, 0}}, false));
  ASSERT_EQ(Sphere(VisVector_cl(0, 0, 0.5f), 1.0f), 1);
  ExpectContact(0, VisVector_cl(0, 0, 0), VisVector_cl(0, 0, 1), 0.5f);
  // Behind the face: nothing.
  infos.clear();
  Info(Mesh(Ground(1.0f), false));
  EXPECT_EQ(Sphere(VisVector_cl(0, 0, 0.5f), 1.0f), 0);
  // Two faces sharing a corner inside the sphere: the corner once.
  infos.clear();
  Info(Mesh({{{0, 0, 0, 1000, 0, 0, 1000, 1000, 0}, 0}, {{0, 0, 0, 0, 1000, 0, -1000, 1000, 0}, 0}}, false));
  ASSERT_EQ(Sphere(VisVector_cl(0.3f, -0.3f, 0.5f), 1.0f), 1);
  EXPECT_EQ(contacts[0].position, VisVector_cl(0, 0, 0));
  // An edge that only touches the sphere gives no edge contact.
  infos.clear();
  Info(Mesh({{{-10, 1, 0, 10, 1, 0, 0, 20, 0}, 0}}, false));
  EXPECT_EQ(Sphere(VisVector_cl(0, 0, 0), 1.0f), 0);
}

TEST_F(Manager, ASphereNeverWritesMoreContactsThanTheRoomGiven) {
  RecordingConsole console;
  std::vector<MeshTriangle> tiles;
  for (int i = 0; i < 40; ++i) tiles.push_back({{-0.1f * i - 1, -1, -0.2f, 1, -1, -0.2f, 1, 1 + 0.1f * i, -0.2f}, 0});
  Info(Mesh(tiles, false));
  int n = 0;
  EXPECT_EQ(manager.CheckSphere(infos.data(), 1, VisVector_cl(), 1.0f, contacts.data(), 5, n, nullptr), 5);
  EXPECT_EQ(n, 5);
  EXPECT_TRUE(console.Mentions("the contact array (5) is full"));
}

// ---------------------------------------------------------------- box

TEST_F(Manager, ABoxSunkIntoAFloorTouchesWithItsFourBottomCorners) {
  Info(Mesh(Ground(), false));
  int n = 0;
  manager.CheckBox(infos.data(), 1, VisVector_cl(0, 0, 0.4f), VisVector_cl(1, 1, 1), VisMatrix3x3_cl(), nullptr,
                   contacts.data(), 512, n, nullptr);
  ASSERT_EQ(n, 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(contacts[i].normal.IsEqual(VisVector_cl(0, 0, 1), 1e-5f));
    EXPECT_NEAR(contacts[i].depth, 0.1f, 1e-5f);
    EXPECT_NEAR(contacts[i].position.z, -0.1f, 1e-5f);
  }
  EXPECT_TRUE(infos[0].touched);
}

TEST_F(Manager, AnEdgeCuttingThroughABoxGivesEdgeContactsAtItsCrossings) {
  // A steep face whose lower edge runs through the box along y at x 0.2, z -0.1.
  Info(Mesh({{{0.2f, -5, -0.1f, 0.2f, 5, -0.1f, -5, 0, 10}, 0}}, false));
  int n = 0;
  manager.CheckBox(infos.data(), 1, VisVector_cl(), VisVector_cl(1, 1, 1), VisMatrix3x3_cl(), nullptr, contacts.data(),
                   512, n, nullptr);
  ASSERT_GT(n, 0);
  bool crossing = false;
  for (int i = 0; i < n; ++i)
    if (std::fabs(std::fabs(contacts[i].position.y) - 0.5f) < 1e-3f) {
      crossing = true;
      EXPECT_NEAR(contacts[i].depth, 0.3f, 1e-3f);  // to the nearest other face: x +0.5
    }
  EXPECT_TRUE(crossing);
}

TEST_F(Manager, ABoxCheckReportsAtMost255ContactsAnd512Faces) {
  RecordingConsole console;
  // 600 small faces under a large box, each under one of its corners... many corner-free edges
  // cut into it instead: a comb of thin triangles through the box.
  std::vector<MeshTriangle> comb;
  for (int i = 0; i < 600; ++i) {
    const float x = -49.0f + 0.16f * i;
    comb.push_back({{x, -60, -10, x + 0.01f, 60, -10, x, 0, 30}, 0});
  }
  Info(Mesh(comb, false));
  int n = 0;
  const int made = manager.CheckBox(infos.data(), 1, VisVector_cl(), VisVector_cl(100, 100, 20), VisMatrix3x3_cl(),
                                    nullptr, contacts.data(), 512, n, nullptr);
  EXPECT_EQ(made, 255);
  EXPECT_EQ(n, 255);
  EXPECT_TRUE(console.Mentions("more than 512 faces around a box"));
  EXPECT_TRUE(console.Mentions("a box has 255 contacts"));
}

TEST_F(Manager, ABoxOverlappingAMeshIsTouchedEvenWithoutContacts) {
  // A face standing beside the box within its query box but cutting nothing: touches only.
  Info(Mesh({{{0.5f, -0.4f, -0.4f, 0.5f, 0.4f, -0.4f, 0.5f, 0, 0.4f}, 0}}, false));
  int n = 0;
  manager.CheckBox(infos.data(), 1, VisVector_cl(), VisVector_cl(1, 1, 1), VisMatrix3x3_cl(), nullptr, contacts.data(),
                   512, n, nullptr);
  EXPECT_TRUE(infos[0].touched);
}

// ---------------------------------------------------------------- cylinder

TEST_F(Manager, ACylinderStandingOnItsEndHasOneSquareContactAndNoDamping) {
  Info(Mesh(Ground(), false));
  int n = 0;
  // Radius 2, length 6: the bottom disk at z -0.05.
  manager.CheckCylinder(infos.data(), 1, VisVector_cl(0, 0, 2.95f), VisMatrix3x3_cl(), 2.0f, 6.0f, contacts.data(), 512,
                        n, nullptr);
  ASSERT_EQ(n, 1);
  ExpectContact(0, VisVector_cl(0, 0, -0.05f), VisVector_cl(0, 0, 1), 0.05f);
}

TEST_F(Manager, ACylinderLyingOnItsSideTouchesWithItsRims) {
  Info(Mesh(Ground(), false));
  int n = 0;
  const VisMatrix3x3_cl side = EulerToMatrix3(0.0f, 1.5707964f, 0.0f);  // axis along x
  manager.CheckCylinder(infos.data(), 1, VisVector_cl(0, 0, 1.9f), side, 2.0f, 6.0f, contacts.data(), 512, n, nullptr);
  ASSERT_GE(n, 2);
  for (int i = 0; i < n; ++i) {
    EXPECT_NEAR(contacts[i].depth, 0.1f, 1e-3f);
    EXPECT_NEAR(std::fabs(contacts[i].position.x), 3.0f, 1e-3f);  // at the two rims
    EXPECT_TRUE(contacts[i].normal.IsEqual(VisVector_cl(0, 0, 1), 1e-4f));
  }
  // Behind its centre a face gives nothing.
  infos.clear();
  Info(Mesh(Ground(2.0f), false));
  EXPECT_EQ(manager.CheckCylinder(infos.data(), 1, VisVector_cl(0, 0, 1.9f), side, 2.0f, 6.0f, contacts.data(), 512, n,
                                  nullptr),
            0);
}

TEST_F(Manager, ATiltedCylinderTouchesWithTheLowestPointOfItsRim) {
  Info(Mesh(Ground(), false));
  // Radius 4, length 12, tilted about y with the lowest rim point at the depth below the ground:
  // one rim contact there at every tilt short of lying flat, also with the end disk sunk wholly
  // below the ground.
  struct Row {
    int degrees;
    float depth;
  } rows[] = {{2, 0.44f}, {5, 0.8f}, {5, 0.2f}, {15, 0.2f}, {25, 0.2f}, {35, 0.2f},
              {45, 0.2f}, {55, 0.2f}, {65, 0.2f}, {75, 0.2f}, {85, 0.2f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.degrees << " degrees, depth " << row.depth);
    const float t = static_cast<float>(row.degrees) * 3.14159265f / 180.0f;
    const float z = 6.0f * std::cos(t) + 4.0f * std::sin(t) - row.depth;
    int n = 0;
    manager.CheckCylinder(infos.data(), 1, VisVector_cl(0, 0, z), EulerToMatrix3(0.0f, t, 0.0f), 4.0f, 12.0f,
                          contacts.data(), 512, n, nullptr);
    ASSERT_EQ(n, 1);
    EXPECT_NEAR(contacts[0].depth, row.depth, 1e-3f);
    EXPECT_NEAR(contacts[0].position.z, -row.depth, 1e-3f);
    EXPECT_TRUE(contacts[0].normal.IsEqual(VisVector_cl(0, 0, 1), 1e-4f));
  }
}

// ---------------------------------------------------------------- the face pipeline

class GeomManager : public Manager {
 protected:
  void SetUp() override {
    Manager::SetUp();
    body = PHWorld::CreateBody();
  }
  void TearDown() override {
    delete body;
    Manager::TearDown();
  }
  PHGeom* Add(PHGeom* geom, const VisVector_cl& at) {
    body->AddGeom(geom);
    body->SetPosition(at);
    return geom;
  }
  int Collide(PHGeom* geom) {
    int n = -7;
    manager.CollideGeom(infos.data(), static_cast<int>(infos.size()), geom, body->GetGeomWorldPosition(0),
                        body->GetGeomWorldRotation(0), contacts.data(), 512, n);
    return n;
  }
  PHBody* body = nullptr;
};

TEST_F(GeomManager, FaceModesDecideWhatAGeomCollidesWith) {
  struct Row {
    int mode;
    bool contact;
  } rows[] = {{0, true}, {1, true}, {2, false}, {3, false}, {4, false}, {5, false}, {6, false}, {7, false}};
  for (const Row& row : rows) {
    infos.clear();
    Info(Mesh(Ground(0.0f, row.mode)));
    auto* sphere = static_cast<PHSphereGeom*>(PHWorld::CreateSphereGeom());
    sphere->SetRadius(1.0f);
    delete body;
    body = PHWorld::CreateBody();
    Add(sphere, VisVector_cl(0, 0, 0.5f));
    EXPECT_EQ(Collide(sphere) > 0, row.contact) << row.mode;
    EXPECT_EQ(sphere->GetLastMaterial(), row.contact ? row.mode : -1) << row.mode;
  }
}

TEST_F(GeomManager, AWaterFaceSetsTheImmersionRatioAndMakesNoContact) {
  Info(Mesh(Ground(0.5f, PHCollisionManager::kModeWater)));
  auto* box = static_cast<PHBoxGeom*>(PHWorld::CreateBoxGeom());
  box->SetSize(2, 2, 2);
  Add(box, VisVector_cl(0, 0, 1));  // z from 0 to 2
  EXPECT_EQ(Collide(box), 0);
  EXPECT_NEAR(box->GetImmersionRatio(), 0.25f, 1e-6f);
  EXPECT_NEAR(box->GetWaterNormal().z, 1.0f, 1e-6f);
  EXPECT_NEAR(box->GetWaterDistance(), -0.5f, 1e-6f);
}

TEST_F(GeomManager, ASphereInsideAClosedWaterVolumeIsImmersedAndLinkedToIt) {
  PHCollisionObject volume;
  PHCollisionMesh* mesh = new PHCollisionMesh(12, "pool", true, false, nullptr);
  meshes.push_back(mesh);
  mesh->SetMaterialMode(PHCollisionMesh::kMaterialModeDirect);
  for (const MeshTriangle& t : BoxVolume(VisVector_cl(-50, -50, -50), VisVector_cl(50, 50, 50), 6))
    mesh->AddTriangle(t.corners, t.material);
  mesh->BuildModel();
  volume.SetCollisionMesh(mesh);
  Info(mesh, &volume);
  auto* sphere = static_cast<PHSphereGeom*>(PHWorld::CreateSphereGeom());
  sphere->SetRadius(2.0f);
  Add(sphere, VisVector_cl(5, 5, 5));
  EXPECT_EQ(Collide(sphere), 0);
  EXPECT_TRUE(infos[0].touched);
  EXPECT_EQ(body->GetInsideObject(), &volume);
  EXPECT_FLOAT_EQ(sphere->GetImmersionRatio(), 1.0f);
  // Outside the volume: not inside.
  body->SetInsideObject(nullptr);
  infos[0].touched = false;
  body->SetPosition(VisVector_cl(200, 0, 0));
  EXPECT_EQ(Collide(sphere), 0);
  EXPECT_EQ(body->GetInsideObject(), nullptr);
  EXPECT_FALSE(infos[0].touched);
}

TEST_F(GeomManager, APartnerWithoutResponseIsTouchedAndGivesNoContacts) {
  PHCollisionObject ghost;
  ghost.SetCollisionMode(PHYSIC_COLLISION_NORESPONSE);
  Info(Mesh(Ground(), false), &ghost);
  auto* sphere = static_cast<PHSphereGeom*>(PHWorld::CreateSphereGeom());
  sphere->SetRadius(1.0f);
  Add(sphere, VisVector_cl(0, 0, 0.5f));
  EXPECT_EQ(Collide(sphere), 0);
  EXPECT_TRUE(infos[0].touched);
}

TEST_F(GeomManager, SuppressedTouchesStillGiveContactsWithTheDefaultSurface) {
  Info(Mesh(Ground(), false));
  auto* sphere = static_cast<PHSphereGeom*>(PHWorld::CreateSphereGeom());
  sphere->SetRadius(1.0f);
  Add(sphere, VisVector_cl(0, 0, 0.5f));
  manager.suppressTouched = true;
  ASSERT_EQ(Collide(sphere), 1);
  EXPECT_FALSE(infos[0].touched);
  EXPECT_FLOAT_EQ(contacts[0].friction, 30.0f);
  EXPECT_FLOAT_EQ(contacts[0].bounce, 0.2f);
  EXPECT_FLOAT_EQ(contacts[0].bounceVelocity, 0.1f);
}

TEST_F(GeomManager, FacesOfPrimitiveValuesTakeTheirSurfaceAndMode) {
  manager.SetSurfaceLookup([](int primitive, PHFaceSurface& s, int& mode) {
    if (primitive != 4) return false;
    s.friction = 12.5f;
    s.bounce = 0.5f;
    s.bounceVelocity = 2.0f;
    mode = 1;
    return true;
  });
  meshes.push_back(MakeMesh(Ground(0.0f, 4), true, PHCollisionMesh::kMaterialModePrimitive));
  Info(meshes.back());
  auto* sphere = static_cast<PHSphereGeom*>(PHWorld::CreateSphereGeom());
  sphere->SetRadius(1.0f);
  Add(sphere, VisVector_cl(0, 0, 0.5f));
  ASSERT_EQ(Collide(sphere), 1);
  EXPECT_FLOAT_EQ(contacts[0].friction, 12.5f);
  EXPECT_FLOAT_EQ(contacts[0].bounceVelocity, 2.0f);
  EXPECT_EQ(manager.GetFaceCollisionMode(meshes.back(), 4), 1);
  EXPECT_EQ(manager.GetFaceCollisionMode(meshes.back(), 9), 0);
}

TEST_F(GeomManager, DegenerateAndDamagedFacesGiveNoContact) {
  // A sliver of three points on a line, and a sphere right on it.
  Info(Mesh({{{-10, 0, 0, 0, 0, 0, 10, 0, 0}, 0}}, false));
  auto* sphere = static_cast<PHSphereGeom*>(PHWorld::CreateSphereGeom());
  sphere->SetRadius(1.0f);
  Add(sphere, VisVector_cl(0, 0, 0));
  EXPECT_EQ(Collide(sphere), 0);
  for (const PHCollisionContact& c : contacts) EXPECT_TRUE(std::isfinite(c.depth));
}

TEST_F(GeomManager, AnUnknownGeomClassLeavesTheCountAlone) {
  Info(Mesh(Ground(), false));
  auto* sphere = static_cast<PHSphereGeom*>(PHWorld::CreateSphereGeom());
  sphere->SetRadius(1.0f);
  Add(sphere, VisVector_cl(0, 0, 0.5f));
  sphere->SetClass(9);
  EXPECT_EQ(Collide(sphere), -7);
}

}  // namespace

// Collision meshes: welding, room, materials, callback meshes and their bounded results,
// meshes from physics objects, damaged input, and the query tree's oriented-box, sphere and ray
// queries against loops over every triangle.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "physics/phbody.h"
#include "physics/phcollisionmesh.h"
#include "physics/phgeom.h"
#include "physics/phoverflowlog.h"
#include "physics/phphysicsobject.h"
#include "physics/phprimitives.h"
#include "physics/phworld.h"
#include "tests/physics/meshfixture.h"
#include "tests/support/recordingconsole.h"

namespace {

// With room for two triangles, the second AddTriangle fills the mesh and finishes it without a
// call to Finish. Its six corners then weld to four, since both triangles use (0,0,0) and (1,1,0).
TEST(CollisionMesh, WeldsOnlyBitEqualCornersWhenTheRoomIsFull) {
  PHCollisionMesh mesh(2, "pair", false, false, nullptr);
  const float a[9] = {0, 0, 0, 1, 0, 0, 1, 1, 0};
  const float b[9] = {0, 0, 0, 1, 1, 0, 0, 1, 0};
  mesh.AddTriangle(a, 0);
  EXPECT_FALSE(mesh.IsFinished());
  EXPECT_EQ(mesh.GetNumVertices(), 3);
  mesh.AddTriangle(b, 0);
  ASSERT_TRUE(mesh.IsFinished());
  EXPECT_EQ(mesh.GetNumVertices(), 4);
  // The corners still read as added, now from the welded vertices.
  EXPECT_EQ(mesh.GetTriangleVertex(1, 1)[0], 1.0f);
  EXPECT_EQ(mesh.GetTriangleVertex(1, 1)[1], 1.0f);
  // These are pointers, so equality shows that both triangles read one shared vertex and not two
  // copies with the same values.
  EXPECT_EQ(mesh.GetTriangleVertex(0, 2), mesh.GetTriangleVertex(1, 1));
  // Finishing a mesh that has already finished itself must change nothing.
  mesh.Finish();
  EXPECT_EQ(mesh.GetNumVertices(), 4);

  PHCollisionMesh apart(2, "apart", false, false, nullptr);
  float c[9] = {0, 0, 0, 1, 0, 0, 1, 1, 0};
  apart.AddTriangle(a, 0);
  // The smallest float above zero: any weld by tolerance would merge this corner with (0,0,0) and
  // leave three vertices.
  c[0] = std::nextafter(0.0f, 1.0f);
  apart.AddTriangle(c, 0);
  EXPECT_EQ(apart.GetNumVertices(), 4);  // (0,0,0) and the next float apart stay two
}

TEST(CollisionMesh, RefusesTrianglesBeyondItsRoomAndDamagedCornersWithOneLineEach) {
  RecordingConsole console;
  PHNextOverflowFrame();
  PHCollisionMesh mesh(1, "small", true, false, nullptr);
  const float a[9] = {0, 0, 0, 1, 0, 0, 1, 1, 0};
  float bad[9] = {0, 0, 0, 1, 0, 0, 1, 1, 0};
  // Index 4 is the y of the second corner. One NaN among the nine values is enough for the whole
  // triangle to be refused, so the count stays 0.
  bad[4] = std::numeric_limits<float>::quiet_NaN();
  PHCollisionMesh open(4, "open", true, false, nullptr);
  open.AddTriangle(bad, 7);
  EXPECT_EQ(open.GetNumTriangles(), 0);
  EXPECT_TRUE(console.Mentions("?PHCollisionMesh \"open\": a triangle with a corner out of range"));
  mesh.AddTriangle(a, 3);
  // The mesh is already full, so this triangle is dropped and the first one keeps its material 3.
  mesh.AddTriangle(a, 4);
  EXPECT_EQ(mesh.GetNumTriangles(), 1);
  EXPECT_EQ(mesh.GetTriangleMaterial(0), 3);
  EXPECT_TRUE(console.Mentions("?PHCollisionMesh \"small\": no room for another triangle (room 1)"));
  // One above the limit is not cut down to the limit: the mesh ends up with no room at all.
  PHCollisionMesh huge(PHCollisionMesh::kMaxRoom + 1, "huge", false, false, nullptr);
  EXPECT_EQ(huge.GetRoom(), 0);
  EXPECT_TRUE(console.Mentions("?PHCollisionMesh \"huge\": a room of"));
}

TEST(CollisionMesh, MaterialsBoxesAndSources) {
  PHCollisionMesh plain(1, "", false, false, nullptr);
  const float a[9] = {-1, 2, 3, 4, -5, 6, 7, 8, -9};
  plain.AddTriangle(a, 5);
  // The mesh was made without materials, so the 5 passed in is not kept and reads back as -1.
  EXPECT_EQ(plain.GetTriangleMaterial(0), -1);
  float box[6];
  ASSERT_TRUE(plain.GetBounds(box));
  // The three minima come first, then the three maxima: x runs over -1, 4, 7, y over 2, -5, 8 and
  // z over 3, 6, -9.
  const float expected[6] = {-1, -5, -9, 7, 8, 6};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(box[i], expected[i]);

  PHCollisionMesh water(2, "", true, false, nullptr);
  water.SetMaterialMode(PHCollisionMesh::kMaterialModeDirect);
  water.AddTriangle(a, 1);
  EXPECT_FALSE(water.HasMaterial6());
  water.AddTriangle(a, 6);
  EXPECT_TRUE(water.HasMaterial6());

  // Four by four cells of two triangles give 32. The faces come from a callback, so the mesh has
  // no vertices of its own and no bounds to report.
  HeightfieldTerrain terrain(4, 4, 10.0f, [](float x, float) { return x * 0.5f; });
  EXPECT_EQ(terrain.GetMesh()->GetNumTriangles(), 32);
  EXPECT_EQ(terrain.GetMesh()->GetNumVertices(), 0);
  EXPECT_FALSE(terrain.GetMesh()->GetBounds(box));
  // Triangle 9 is the second of cell 9 / 2 = 4, the first cell of the second row. The height there
  // is 10 * 0.5 = 5.
  const float* v = terrain.GetMesh()->GetTriangleVertex(9, 1);  // cell (0, 1), second triangle: corner (10, 20)
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v[0], 10.0f);
  EXPECT_EQ(v[1], 20.0f);
  EXPECT_EQ(v[2], 5.0f);
}

TEST(CollisionMesh, DirectPointerMeshesKeepTheCornersAddresses) {
  // The mesh keeps pointers into this array instead of copies, so the array has to outlive it.
  // Filling the room of two must not move the corners into welded storage either.
  static float corners[2][9] = {{0, 0, 0, 1, 0, 0, 1, 1, 0}, {5, 5, 5, 6, 5, 5, 6, 6, 5}};
  PHCollisionMesh mesh(2, "", false, true, nullptr);
  mesh.AddTriangle(corners[0], 0);
  mesh.AddTriangle(corners[1], 0);
  EXPECT_EQ(mesh.GetTriangleVertex(0, 0), &corners[0][0]);
  EXPECT_EQ(mesh.GetTriangleVertex(1, 2), &corners[1][6]);
}

// Each box gives 12 triangles and 8 corners. The boxes lie apart, so no corner is welded between
// them and the totals are 24 and 16.
TEST(CollisionMesh, APhysicsObjectOfTwoBoxesGivesTwentyFourTrianglesAndSixteenCorners) {
  PHPhysicsObject object;
  PHBody* body = PHWorld::CreateBody();
  for (float x : {0.0f, 20.0f}) {
    PHBoxGeom* box = PHWorld::CreateBoxGeom();
    box->SetSize(4, 4, 4);
    box->SetLocalPosition(VisVector_cl(x, 0, 0));
    body->AddGeom(box);
  }
  object.AddBody(body);
  object.SetModelTranslation(VisVector_cl(0, 0, 1));
  // The room of 0 passed here is replaced by the number of triangles the object needs.
  PHCollisionMesh mesh(0, "two boxes", false, false, &object);
  EXPECT_EQ(mesh.GetRoom(), 24);
  EXPECT_EQ(mesh.GetNumTriangles(), 24);
  EXPECT_TRUE(mesh.IsFinished());
  EXPECT_EQ(mesh.GetNumVertices(), 16);
  const float* box = mesh.GetBox();
  // The bounds include each geom's local position and the model translation: x from 0 - 2 to 20 +
  // 2, z from 1 - 2 to 1 + 2.
  EXPECT_FLOAT_EQ(box[0], -2.0f);
  EXPECT_FLOAT_EQ(box[2], -1.0f);
  EXPECT_FLOAT_EQ(box[3], 22.0f);
  EXPECT_FLOAT_EQ(box[5], 3.0f);
}

TEST(CollisionMesh, AFilteredCallbackQueryKeepsFacesUpToTwiceTheFilterBox) {
  HeightfieldTerrain terrain(40, 1, 1.0f, [](float, float) { return 0.0f; });
  const float box[6] = {0, 0, -1, 40, 1, 1};
  const int* list = nullptr;
  EXPECT_EQ(terrain.GetMesh()->QueryTriangles(box, &list, 0, nullptr, nullptr), 80);
  // Filter box from x 10 to 12: the tested box spans x 9 to 13 (centre 11, half extents 2).
  const float filter[6] = {10, 0, -1, 12, 1, 1};
  const VisMatrix3x3_cl axes;
  const int kept = terrain.GetMesh()->QueryTriangles(box, &list, 1, filter, &axes);
  // Touching counts as overlap: cell 8 ends exactly at x 9 and cell 13 begins exactly at x 13. Six
  // cells of two triangles give faces 8 * 2 = 16 to 13 * 2 + 1 = 27.
  ASSERT_EQ(kept, 12);  // cells 8 to 13 touch x 9 to 13
  EXPECT_EQ(list[0], 16);
  EXPECT_EQ(list[kept - 1], 27);
}

TEST(CollisionMesh, ACallbackMeshTakesAtMostItsResultBufferAndSaysSo) {
  RecordingConsole console;
  PHNextOverflowFrame();
  HeightfieldTerrain terrain(400, 1, 1.0f, [](float, float) { return 0.0f; });
  // Lets the terrain deliver all 800 faces regardless of the room offered, so the mesh itself has
  // to enforce the limit.
  terrain.SetIgnoreRoom(true);
  const float box[6] = {0, 0, -1, 400, 1, 1};
  const int* list = nullptr;
  EXPECT_EQ(terrain.GetMesh()->QueryTriangles(box, &list, 0, nullptr, nullptr), PHCollisionMesh::kResultCapacity);
  EXPECT_EQ(terrain.GetLastDelivered(), 800);
  // Face 511 in the last slot shows that the first faces delivered are kept and the later ones
  // dropped.
  EXPECT_EQ(list[PHCollisionMesh::kResultCapacity - 1], PHCollisionMesh::kResultCapacity - 1);
  EXPECT_TRUE(console.Mentions("800 faces around a query, only the first 512 are tested"));
}

// The query tree against loops over every triangle of a random soup.
class QueryTree : public ::testing::Test {
 protected:
  // Builds a flat slab of 2000 small triangles from a fixed seed, so that a failure repeats. Each
  // corner lies within 6 units per axis of its triangle's centre.
  void SetUp() override {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> position(-100.0f, 100.0f), size(-6.0f, 6.0f);
    std::vector<MeshTriangle> soup;
    for (int i = 0; i < 2000; ++i) {
      MeshTriangle t;
      const float x = position(random), y = position(random), z = position(random) * 0.2f;
      for (int c = 0; c < 3; ++c) {
        t.corners[c * 3] = x + size(random);
        t.corners[c * 3 + 1] = y + size(random);
        t.corners[c * 3 + 2] = z + size(random);
      }
      soup.push_back(t);
    }
    mesh = MakeMesh(soup, false);
    // Placed turned about z and moved.
    const VisMatrix3x3_cl r = EulerToMatrix3(0.0f, 0.0f, 0.7f);
    const VisVector_cl t(30, -20, 5);
    for (int i = 0; i < 3; ++i) {
      // The matrix is stored column by column: r(1, 0) goes to matrix[1] and the translation to
      // elements 12 to 14. Storing it by rows would turn the mesh the other way.
      for (int j = 0; j < 3; ++j) matrix[i * 4 + j] = r(j, i);
      matrix[i * 4 + 3] = 0.0f;
    }
    matrix[12] = t.x;
    matrix[13] = t.y;
    matrix[14] = t.z;
    matrix[15] = 1.0f;
    rotation = r;
    translation = t;
  }
  void TearDown() override { delete mesh; }
  // Places a triangle with the rotation and translation instead of the matrix, so the loops check
  // the queries' use of the matrix independently. Both forms must describe the same placement.
  void World(int t, VisVector_cl* out) const {
    mesh->GetTriangle(t, out);
    for (int c = 0; c < 3; ++c) out[c] = rotation * out[c] + translation;
  }
  PHCollisionMesh* mesh = nullptr;
  float matrix[16];
  VisMatrix3x3_cl rotation;
  VisVector_cl translation;
};

TEST_F(QueryTree, OrientedBoxAndSphereQueriesFindWhatALoopFindsInAscendingOrder) {
  std::mt19937 random(9);
  std::uniform_real_distribution<float> position(-90.0f, 90.0f), extent(0.5f, 15.0f), angle(-3.0f, 3.0f);
  std::vector<int> found;
  for (int q = 0; q < 30; ++q) {
    // Shifted by the mesh's translation in x and y, so that the queries land around the placed
    // soup.
    const VisVector_cl centre(position(random) + 30, position(random) - 20, position(random) * 0.2f);
    const VisVector_cl half(extent(random), extent(random), extent(random));
    const VisMatrix3x3_cl axes = EulerToMatrix3(angle(random), angle(random), angle(random));
    // The vector is reused in each round and by the sphere query, so a query has to replace its
    // old content. The expected list is built in ascending order, so equality also rules out
    // duplicates and disorder.
    mesh->QueryOrientedBox(centre, half, axes, matrix, found);
    std::vector<int> expected;
    for (int t = 0; t < mesh->GetNumTriangles(); ++t) {
      VisVector_cl v[3];
      World(t, v);
      if (TriangleOverlapsOrientedBox(v[0], v[1], v[2], centre, half, axes)) expected.push_back(t);
    }
    EXPECT_EQ(found, expected);

    const float radius = extent(random);
    mesh->QuerySphere(centre, radius, matrix, found);
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
    for (int t = 0; t < mesh->GetNumTriangles(); ++t) {
      VisVector_cl v[3];
      World(t, v);
      // The nearest of points sampled over the triangle, and how far apart the samples lie.
      float best = 1e30f;
      for (int i = 0; i <= 12; ++i)
        for (int j = 0; i + j <= 12; ++j) {
          const VisVector_cl p = v[0] + (v[1] - v[0]) * (i / 12.0f) + (v[2] - v[0]) * (j / 12.0f);
          best = std::fmin(best, (p - centre).GetLength());
        }
      // No point of the triangle is farther than this from a sample. With radius 5 and edges up to
      // 12 the spacing is 1: a best of 4.9 must be found, one above 6 must not, and between them
      // either answer passes.
      const float spacing = std::fmax((v[1] - v[0]).GetLength(), (v[2] - v[0]).GetLength()) / 12.0f;
      const bool isFound = std::binary_search(found.begin(), found.end(), t);
      if (best < radius) {
        EXPECT_TRUE(isFound) << t;
      }
      if (best > radius + spacing) {
        EXPECT_FALSE(isFound) << t;
      }
    }
  }
}

// The ray parameter where the ray meets the triangle within the margin of its edges (a
// negative margin widens it), or -1.
float RayTriangle(const VisVector_cl& o, const VisVector_cl& d, const VisVector_cl* v, float margin) {
  const VisVector_cl e1 = v[1] - v[0], e2 = v[2] - v[0];
  const VisVector_cl h = d.Cross(e2);
  const float a = e1.Dot(h);
  // The ray runs parallel to the face or the face has no area; dividing by a would give
  // meaningless coordinates.
  if (std::fabs(a) < 1e-12f) return -1.0f;
  const VisVector_cl s = o - v[0];
  const float u = s.Dot(h) / a;
  const VisVector_cl q = s.Cross(e1);
  const float w = d.Dot(q) / a;
  // u and w are the weights of the second and third corner. With a margin of 0.0001 a hit at u
  // 0.00005 is rejected; with -0.0001 even u -0.00005 is accepted.
  if (u < margin || w < margin || u + w > 1.0f - margin) return -1.0f;
  // This can be negative for a face behind the origin, so callers must check the range themselves.
  return e2.Dot(q) / a;
}

TEST_F(QueryTree, TheRayFindsTheNearestFrontFaceALoopFinds) {
  std::mt19937 random(3);
  std::uniform_real_distribution<float> position(-110.0f, 110.0f);
  int hits = 0;
  for (int q = 0; q < 300; ++q) {
    const VisVector_cl start(position(random) + 30, position(random) - 20, position(random) * 0.3f);
    const VisVector_cl end(position(random) + 30, position(random) - 20, position(random) * 0.3f);
    // With a unit direction the ray parameter is a distance and can be compared with length.
    const VisVector_cl d = (end - start).GetNormalized();
    const float length = (end - start).GetLength();
    int face = -1;
    float t = 0.0f;
    const bool hit = mesh->CastRay(start, d, length, matrix, nullptr, nullptr, face, t);
    // The nearest front face clearly hit, and the nearest one that may be hit within rounding.
    float certain = length, possible = length;
    for (int f = 0; f < mesh->GetNumTriangles(); ++f) {
      VisVector_cl v[3];
      World(f, v);
      // Skips faces seen from behind or edge on, whose normal does not point against the ray.
      if (!((v[1] - v[0]).Cross(v[2] - v[0]).Dot(d) < 0.0f)) continue;
      const float tc = RayTriangle(start, d, v, 1e-4f), tp = RayTriangle(start, d, v, -1e-4f);
      if (tc >= 0.0f && tc <= length) certain = std::fmin(certain, tc);
      if (tp >= 0.0f && tp <= length) possible = std::fmin(possible, tp);
    }
    // A hit is demanded only where some face is struck clearly inside its edges. For a ray that
    // merely grazes an edge, hit and miss are both accepted.
    if (certain < length) {
      ASSERT_TRUE(hit) << q;
    }
    if (!hit) continue;
    ++hits;
    EXPECT_LE(t, certain + 1e-3f);
    // If the loop finds no possible face, possible is still the full length, so a hit invented by
    // the tree fails here unless it lies at the very end of the ray.
    EXPECT_GE(t, possible - 1e-3f);
  }
  // Misses skip the distance checks, so this makes sure that enough rays went through them.
  EXPECT_GT(hits, 50);
}

}  // namespace

// The decal: the grid mesh by size (cells of 64, the remainder last), its
// texture coordinates and normals over empty space, the copy, the map block
// by version with newer ones, counts beyond the bytes and indices beyond the
// vertices refused, and the save state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/vismeshbuffer.h"
#include "tests/world/areafixture.h"
#include "world/decal.h"

namespace decaltest {

class DecalTest : public AreaFixture {
 protected:
  // Size and position have to be set before BuildMesh, which computes the grid from them.
  Decal* Make(float width, float height, const VisVector_cl& position = VisVector_cl(0, 0, 0)) {
    Decal* decal = gScene->CreateDecal();
    decal->SetWidth(width);
    decal->SetHeight(height);
    decal->SetPosition(position);
    decal->BuildMesh();
    return decal;
  }
  // A version-257 or later block of a decal with the vertices and indices.
  // The block up to its counts: name, rotation 0, size 100 x 40, position
  // (10, 20, 0).
  static std::string Head(uint32_t version) {
    std::string s = AreaActorPart(ACTOR_DECAL, 21, "decal") + U32(version);
    // The texture name is 8-bit text before version 257 and wide text from then on.
    s += version >= 257 ? Wide16("mod:Textures/Decals/arrow.tga") : Narrow8("mod:Textures/Decals/arrow.tga");
    return s + F32(0) + F32(100) + F32(40) + F32(10) + F32(20) + F32(0);
  }
  static std::string Block(uint32_t version, int32_t vertices, int32_t indices, int32_t triangles,
                           const std::string& tail = "") {
    std::string s = Head(version) + I32(vertices) + I32(indices) + I32(triangles);
    // A vertex takes 32 bytes. The lower limit of 0 keeps a negative count from turning into a
    // huge size_t.
    s += std::string(size_t(std::max(vertices, 0)) * 32, '\0');
    // Indices are 16 bits wide and all 0 here, which is valid as soon as there is one vertex.
    for (int i = 0; i < indices; ++i) s += std::string("\0\0", 2);
    return s + tail;
  }
};

TEST_F(DecalTest, GridCountsBySize) {
  struct Case {
    float width, height;
    int columns, rows;
  };
  // 150 splits into 64 + 64 + 22, so three columns; with one row that makes 4 x 2 = 8 vertices, 6
  // triangles and 18 indices. At 64.5 the remainder of 0.5 adds no column, while the remainder of
  // 8 at 200 does.
  const Case cases[] = {{128, 128, 2, 2}, {100, 64, 2, 1},   {150, 64, 3, 1},
                        {32, 60, 1, 1},   {64.5f, 64, 1, 1}, {200, 10, 4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    Decal* decal = Make(c.width, c.height);
    EXPECT_EQ(int(decal->GetVertices().size()), (c.columns + 1) * (c.rows + 1));
    EXPECT_EQ(decal->GetTriangleCount(), 2 * c.columns * c.rows);
    EXPECT_EQ(int(decal->GetIndices().size()), 6 * c.columns * c.rows);
    EXPECT_EQ(decal->GetMeshBuffer()->GetVertexCount(), (c.columns + 1) * (c.rows + 1));
    EXPECT_EQ(decal->GetMeshBuffer()->GetPrimitiveCount(), 2 * c.columns * c.rows);
    for (uint16_t index : decal->GetIndices()) EXPECT_LT(index, decal->GetVertices().size());
    gScene->RemoveActor(decal);
  }
}

TEST_F(DecalTest, ColumnsEndOnTheFarEdgeWithTheirTextureCoordinates) {
  // The position is far out so that nothing lies beneath the decal and the grid stays flat.
  Decal* decal = Make(150, 64, VisVector_cl(-20000, -20000, 0));
  const std::vector<DecalVertex>& v = decal->GetVertices();
  ASSERT_EQ(v.size(), 8u);
  // Columns run from +75 down to -75 in steps of 64, 64 and 22. The texture coordinate falls with
  // the distance covered: after 64 of 150 it is about 0.573, after 128 about 0.147.
  const float xs[] = {75, 11, -53, -75};
  const float us[] = {1.0f, 1.0f - 64.0f / 150.0f, 1.0f - 128.0f / 150.0f, 0.0f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(v[i].position[0], xs[i], 1e-3f) << i;
    EXPECT_NEAR(v[i].uv[0], us[i], 1e-5f) << i;
    EXPECT_EQ(v[i].uv[1], 0.0f);
    EXPECT_EQ(v[4 + i].uv[1], 1.0f);
    EXPECT_NEAR(v[4 + i].position[1], -32.0f, 1e-3f);
  }
  // Over empty space: flat at the decal's height, normals up (or all zero
  // when the grid's faces point down).
  for (const DecalVertex& p : v) {
    EXPECT_EQ(p.position[2], 0.0f);
    EXPECT_NEAR(std::fabs(p.normal[2]), 1.0f, 1e-5f);
  }
  EXPECT_EQ(decal->GetMeshBoxMin().x, -75.0f);
  EXPECT_EQ(decal->GetMeshBoxMax().y, 32.0f);
  // Vertices and mesh box are relative to the decal, while mBox is in world space: -20000 - 75.
  EXPECT_EQ(decal->mBox.m_vMin.x, -20075.0f);
}

TEST_F(DecalTest, TheCopyTakesTextureSizeAndRotationNotPositionOrMesh) {
  Decal* source = Make(100, 40, VisVector_cl(500, 0, 0));
  source->SetRotation(0.5f);
  Decal copy(*source);
  EXPECT_EQ(copy.GetWidth(), 100.0f);
  EXPECT_EQ(copy.GetHeight(), 40.0f);
  EXPECT_EQ(copy.GetRotation(), 0.5f);
  // The source stands at x = 500, so the zero shows that the position was left behind. The copy
  // has to be placed and its mesh built before it has any geometry.
  EXPECT_EQ(copy.GetDecalPosition(), VisVector_cl(0, 0, 0));
  EXPECT_TRUE(copy.GetVertices().empty());
}

TEST_F(DecalTest, MapBlockByVersion) {
  // Version 256: an 8-bit name, no mesh box.
  Decal old;
  ASSERT_TRUE(ReadBytes(Block(256, 4, 6, 2), [&](BLFile* f) { return old.ReadFromMap(f); })) << console.All();
  EXPECT_EQ(old.GetTextureName(), BLWString(u"mod:Textures/Decals/arrow.tga"));
  EXPECT_EQ(old.GetMeshBoxMin(), VisVector_cl(-64, -64, 8));
  EXPECT_EQ(old.GetMeshBoxMax(), VisVector_cl(64, 64, 8));
  // The stored size wins over the texture's (32 x 32 pixels, 64 x 64).
  EXPECT_EQ(old.GetWidth(), 100.0f);
  EXPECT_EQ(old.GetHeight(), 40.0f);
  EXPECT_EQ(old.GetDecalPosition(), VisVector_cl(10, 20, 0));
  // The default mesh box moved by the position: -64 + 10 and -64 + 20, with the height kept at 8.
  EXPECT_EQ(old.mBox.m_vMin, VisVector_cl(-54, -44, 8));

  const std::string box = F32(-1) + F32(-2) + F32(-3) + F32(4) + F32(5) + F32(6);
  Decal current;
  ASSERT_TRUE(ReadBytes(Block(258, 4, 6, 2, box), [&](BLFile* f) { return current.ReadFromMap(f); }));
  EXPECT_EQ(current.GetMeshBoxMax(), VisVector_cl(4, 5, 6));
  // Written back the same behind the actor part (whose box is the mesh's).
  const size_t actor = AreaActorPart(ACTOR_DECAL, 21, "decal").size();
  EXPECT_TRUE(MapBlockOf(&current).substr(actor) == Block(258, 4, 6, 2, box).substr(actor));

  struct Refused {
    const char* name;
    std::string bytes;
    const char* message;
  };
  const Refused refused[] = {
      {"newer", Block(259, 4, 6, 2, box), "?Decal 21: block version 259 is newer than 258"},
      {"vertices beyond the bytes", Block(258, 4, 6, 2, box).substr(0, 200), nullptr},
      {"vertex count beyond the bound", Head(258) + I32(70000) + I32(0) + I32(0), nullptr},
      {"negative indices", Head(258) + I32(0) + I32(-6) + I32(0), nullptr},
      {"more triangles than indices", Block(258, 4, 6, 3, box), "3 triangles for 6 indices"},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.name);
    Decal decal;
    EXPECT_FALSE(ReadBytes(r.bytes, [&](BLFile* f) { return decal.ReadFromMap(f); }));
    if (r.message != nullptr) {
      EXPECT_TRUE(console.Mentions(r.message)) << console.All();
    }
    EXPECT_TRUE(decal.GetVertices().empty());
    // The name comes before the counts in the block, so its absence shows that a refused read
    // keeps nothing of what it had already taken in.
    EXPECT_TRUE(decal.GetTextureName().IsEmpty());
  }
  // An index beyond the vertices.
  std::string beyond = Block(258, 4, 6, 2, box);
  // Behind the first index lie the box and the 12 bytes of six 16-bit indices, counted from the
  // end. Setting its low byte to 4 points one past the vertices 0 to 3.
  const size_t indexAt = beyond.size() - box.size() - 12;
  beyond[indexAt] = 4;
  Decal decal;
  EXPECT_FALSE(ReadBytes(beyond, [&](BLFile* f) { return decal.ReadFromMap(f); }));
  EXPECT_TRUE(console.Mentions("index 4 beyond the 4 vertices")) << console.All();
  EXPECT_TRUE(decal.GetIndices().empty());
}

TEST_F(DecalTest, SaveStateRoundTrips) {
  Decal* decal = Make(128, 128, VisVector_cl(300, 300, 0));
  decal->SetTexture(BLWString(u"mod:Textures/Decals/stain.tga"));
  // The size is set again after the texture, so that the state holds 128 x 128 whatever size the
  // texture brings.
  decal->SetWidth(128);
  decal->SetHeight(128);
  Decal copy;
  ASSERT_TRUE(CopyState(decal, &copy));
  EXPECT_TRUE(StateOf(&copy) == StateOf(decal));
  // 128 / 64 gives two cells each way: 3 x 3 vertices and 8 triangles. The mesh buffer is there
  // after the read without a call to BuildMesh.
  EXPECT_EQ(copy.GetVertices().size(), 9u);
  EXPECT_EQ(copy.GetMeshBuffer()->GetPrimitiveCount(), 8);
  Decal kept;
  // Only the last 40 bits are missing, yet the target keeps neither vertices nor width.
  EXPECT_FALSE(ReadCutState(decal, &kept, StateBits(decal) - 40));
  EXPECT_TRUE(kept.GetVertices().empty());
  EXPECT_EQ(kept.GetWidth(), 0.0f);
}

}  // namespace decaltest

// What the glTF loader keeps of a file a modelling tool writes: vertex colours, every mesh and
// material with its base, normal and emissive pictures, the named nodes that are no bones and
// their animations, the bones of every skin; a file it cannot read is refused with a line naming
// it and what it lacks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/internal/visgltfloader.h"
#include "engine/model/vismodel.h"
#include "tests/engine/enginetestenv.h"

namespace {

// A buffer the test fills, and its base64 text for a data URI.
struct Bytes {
  std::vector<uint8_t> data;
  // Appends the values as raw 4-byte floats and returns the byte offset of the first, which
  // callers pass on as the accessor's offset.
  size_t Floats(std::initializer_list<float> values) {
    const size_t at = data.size();
    for (float f : values) {
      uint8_t b[4];
      std::memcpy(b, &f, 4);
      data.insert(data.end(), b, b + 4);
    }
    return at;
  }
  // Pads with zeros to a multiple of 4 so that floats added afterwards start on a 4-byte boundary.
  // The padding is not reported; the caller gives the accessor the unpadded length.
  size_t Raw(std::initializer_list<uint8_t> values) {
    const size_t at = data.size();
    data.insert(data.end(), values);
    while (data.size() % 4 != 0) data.push_back(0);
    return at;
  }
  std::string Base64() const {
    static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Three bytes become four characters. Missing bytes at the end count as zero and their
    // characters are written as '=', so 4 bytes give 8 characters, the last two of them "==".
    for (size_t i = 0; i < data.size(); i += 3) {
      const uint32_t n = (uint32_t(data[i]) << 16) | (i + 1 < data.size() ? uint32_t(data[i + 1]) << 8 : 0) |
                         (i + 2 < data.size() ? uint32_t(data[i + 2]) : 0);
      out += k[(n >> 18) & 63];
      out += k[(n >> 12) & 63];
      out += i + 1 < data.size() ? k[(n >> 6) & 63] : '=';
      out += i + 2 < data.size() ? k[n & 63] : '=';
    }
    return out;
  }
};

// An accessor over the buffer: one buffer view each.
struct Accessors {
  std::string views, accessors;
  // Each Add writes one view and one accessor, so this single number is the index of both.
  int count = 0;
  // Returns the index that the document uses to refer to the accessor. The length is in bytes and
  // elements counts whole vectors: three VEC3 floats are 3 * 12 = 36 bytes.
  int Add(size_t offset, size_t length, int component, int elements, const char* type, bool normalized = false) {
    if (count > 0) {
      views += ",";
      accessors += ",";
    }
    views +=
        "{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) + ",\"byteLength\":" + std::to_string(length) + "}";
    accessors += "{\"bufferView\":" + std::to_string(count) + ",\"componentType\":" + std::to_string(component) +
                 ",\"count\":" + std::to_string(elements) + ",\"type\":\"" + type + "\"" +
                 (normalized ? ",\"normalized\":true" : "") + "}";
    return count++;
  }
};

// The component type codes that glTF defines for 32-bit floats and unsigned bytes.
constexpr int kFloat = 5126, kUByte = 5121;

// Wraps the given members into a complete document with its single buffer embedded. The rest must
// be non-empty and must not end in a comma, since the commas around it are added here. Call it
// after all data has been added, as the offsets and the buffer length are written out now.
std::string Document(const Bytes& b, const Accessors& a, const std::string& rest) {
  return "{\"asset\":{\"version\":\"2.0\"}," + rest + ",\"bufferViews\":[" + a.views + "],\"accessors\":[" +
         a.accessors + "],\"buffers\":[{\"byteLength\":" + std::to_string(b.data.size()) +
         ",\"uri\":\"data:application/octet-stream;base64," + b.Base64() + "\"}]}";
}

// Loads from memory, without the engine's file manager; the name is only a label for the text.
bool Load(const std::string& text, VisGltfResult_t& out, std::string& error) {
  return VisLoadGltfMemory(reinterpret_cast<const uint8_t*>(text.data()), text.size(), "test.v3o", VIS_GLTF_MODEL, out,
                           error);
}

// A car: the body with baked shade in its vertex colours, a door and a wheel carrying an unnamed
// rim, two materials with normal and emissive pictures, and an animation of the door and the wheel.
std::string Vehicle(bool colourCountWrong = false) {
  Bytes b;
  Accessors a;
  // One triangle serves both meshes, so the position accessor is shared.
  const size_t tri = b.Floats({0, 0, 0, 100, 0, 0, 0, 100, 0});
  const int positions = a.Add(tri, 36, kFloat, 3, "VEC3");
  const size_t shade = b.Floats({1, 1, 1, 1, 0.5f, 0.5f, 0.5f, 1, 0.25f, 0.25f, 0.25f, 0.5f});
  // The wrong variant declares 2 colours in 32 bytes instead of 3 in 48. Length and count still
  // agree with each other, so the only mismatch is with the three positions.
  const int colours = a.Add(shade, colourCountWrong ? 32 : 48, kFloat, colourCountWrong ? 2 : 3, "VEC4");
  const size_t times = b.Floats({0, 1});
  const int keys = a.Add(times, 8, kFloat, 2, "SCALAR");
  // Two quaternions with w last: no turn, then a quarter turn about z, as 0.7071 is the sine and
  // cosine of 45 degrees.
  const size_t turns = b.Floats({0, 0, 0, 1, 0, 0, 0.7071f, 0.7071f});
  const int rotations = a.Add(turns, 32, kFloat, 2, "VEC4");
  const size_t moves = b.Floats({0, 0, 0, 0, 0, 50});
  const int translations = a.Add(moves, 24, kFloat, 2, "VEC3");
  const std::string p = std::to_string(positions);
  // Nodes by index: 0 is the body, 1 the door, 2 the wheel without a mesh, and 3 the unnamed rim
  // below it. The door and the rim both use mesh 1, and the animation channels refer to nodes 1
  // and 2.
  const std::string rest =
      "\"scene\":0,\"scenes\":[{\"nodes\":[0]}],"
      "\"nodes\":[{\"name\":\"body\",\"mesh\":0,\"children\":[1,2]},"
      "{\"name\":\"door_left\",\"mesh\":1,\"translation\":[10,0,0]},"
      "{\"name\":\"wheel\",\"children\":[3]},{\"mesh\":1}],"
      "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":" +
      p + ",\"COLOR_0\":" + std::to_string(colours) +
      "},\"material\":0}]},{\"primitives\":[{\"attributes\":{\"POSITION\":" + p +
      "},\"material\":1}]}],"
      "\"materials\":[{\"name\":\"Paint\",\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":0}},"
      "\"normalTexture\":{\"index\":1},\"emissiveTexture\":{\"index\":2},\"emissiveFactor\":[1,0.5,0]},"
      "{\"name\":\"Glass\",\"alphaMode\":\"BLEND\"}],"
      "\"textures\":[{\"source\":0},{\"source\":1},{\"source\":2}],"
      "\"images\":[{\"uri\":\"paint.dds\"},{\"uri\":\"paint_n.dds\"},{\"uri\":\"paint_e.dds\"}],"
      "\"animations\":[{\"name\":\"open\",\"samplers\":[{\"input\":" +
      std::to_string(keys) + ",\"output\":" + std::to_string(rotations) + "},{\"input\":" + std::to_string(keys) +
      ",\"output\":" + std::to_string(translations) +
      "}],\"channels\":[{\"sampler\":0,\"target\":{\"node\":1,\"path\":\"rotation\"}},"
      "{\"sampler\":1,\"target\":{\"node\":2,\"path\":\"translation\"}}]}]";
  return Document(b, a, rest);
}

TEST(GltfContents, VertexColoursMeshesMaterialsAndTheirPictures) {
  VisGltfResult_t r;
  std::string error;
  ASSERT_TRUE(Load(Vehicle(), r, error)) << error;
  const VisMeshData_t& m = r.mesh;
  // Three nodes carry a mesh of one triangle each, so there are 3 * 3 = 9 vertices and 3
  // submeshes, although the file defines only two meshes.
  ASSERT_EQ(m.GetVertexCount(), 9);
  ASSERT_EQ(m.m_SubMeshes.size(), 3u);
  // The body's colours as written (alpha included), the others white.
  ASSERT_EQ(m.m_Colors.size(), 9u * 4);
  // Colours are scaled to bytes and rounded: 0.5 * 255 = 127.5 becomes 128, and 0.25 * 255 = 63.75
  // becomes 64.
  const uint8_t body[12] = {255, 255, 255, 255, 128, 128, 128, 255, 64, 64, 64, 128};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(m.m_Colors[size_t(i)], body[i]) << i;
  // Once one mesh has colours, the array covers every vertex, so the door and the rim have to be
  // filled in.
  for (size_t i = 12; i < m.m_Colors.size(); ++i) EXPECT_EQ(m.m_Colors[i], 255) << i;
  // Two materials with their names and pictures; the submeshes keep theirs.
  ASSERT_EQ(r.materials.size(), 2u);
  EXPECT_EQ(r.materials[0].name, "Paint");
  EXPECT_EQ(r.materials[0].textureName, "paint.dds");
  EXPECT_EQ(r.materials[0].normalTextureName, "paint_n.dds");
  EXPECT_EQ(r.materials[0].emissiveTextureName, "paint_e.dds");
  EXPECT_FLOAT_EQ(r.materials[0].emissive[1], 0.5f);
  EXPECT_EQ(r.materials[1].name, "Glass");
  EXPECT_EQ(r.materials[1].transparency, VIS_TRANSP_ALPHA);
  EXPECT_EQ(m.m_SubMeshes[0].m_iSurface, 0);
  EXPECT_EQ(m.m_SubMeshes[1].m_iSurface, 1);
  // The door and the rim are separate submeshes but share the surface of mesh 1's material.
  EXPECT_EQ(m.m_SubMeshes[2].m_iSurface, 1);
  // A mesh without colours alone has none.
  Bytes b;
  Accessors a;
  const int positions = a.Add(b.Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}), 36, kFloat, 3, "VEC3");
  // Loads into the same r, which still holds the vehicle, so the empty colour array below also
  // shows that old contents do not survive a new load.
  ASSERT_TRUE(Load(Document(b, a,
                            "\"nodes\":[{\"mesh\":0}],\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":" +
                                std::to_string(positions) + "}}]}]"),
                   r, error))
      << error;
  EXPECT_TRUE(r.mesh.m_Colors.empty());
}

TEST(GltfContents, NamedNodesAndTheirAnimations) {
  VisGltfResult_t r;
  std::string error;
  ASSERT_TRUE(Load(Vehicle(), r, error)) << error;
  // The file has four nodes; the rim has no name and gets no entry.
  ASSERT_EQ(r.meshNodes.size(), 3u);
  const struct {
    const char* name;
    // parent indexes the list of named nodes, with -1 for none. The wheel has a count of 0 because
    // the mesh below it belongs to the unnamed rim and is not credited to it.
    int parent, first, count;
  } nodes[] = {{"body", -1, 0, 1}, {"door_left", 0, 1, 1}, {"wheel", 0, 0, 0}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(r.meshNodes[i].name, nodes[i].name);
    EXPECT_EQ(r.meshNodes[i].parent, nodes[i].parent) << nodes[i].name;
    EXPECT_EQ(r.meshNodes[i].firstSubMesh, nodes[i].first) << nodes[i].name;
    EXPECT_EQ(r.meshNodes[i].subMeshCount, nodes[i].count) << nodes[i].name;
  }
  // The body sits at the origin, so the door's world position equals its own translation.
  EXPECT_FLOAT_EQ(r.meshNodes[1].world.GetTranslation().x, 10.0f);
  // The door's turn and the wheel's move, on the named nodes; no bone animation of them.
  EXPECT_TRUE(r.sequences.empty());
  ASSERT_EQ(r.nodeAnimations.size(), 1u);
  const VisGltfNodeAnimation_t& open = r.nodeAnimations[0];
  EXPECT_EQ(open.name, "open");
  EXPECT_FLOAT_EQ(open.length, 1.0f);
  ASSERT_EQ(open.data.m_Tracks.size(), 2u);
  // The field holds a node index here and not a bone: 1 is the door, which has the same index in
  // the file and in meshNodes.
  EXPECT_EQ(open.data.m_Tracks[0].m_iBone, 1);
  EXPECT_EQ(open.data.m_Tracks[0].m_iPath, VIS_TRACK_ROTATION);
  EXPECT_EQ(open.data.m_Tracks[0].m_iComponents, 4);
  // Values lie key after key: the second key of a four-component track starts at 4, so its w is at
  // 4 + 3 = 7.
  EXPECT_FLOAT_EQ(open.data.m_Tracks[0].m_Values[7], 0.7071f);
  EXPECT_EQ(open.data.m_Tracks[1].m_iBone, 2);
  EXPECT_EQ(open.data.m_Tracks[1].m_iPath, VIS_TRACK_TRANSLATION);
  // Three components per key, so the z of the second key is at 3 + 2 = 5.
  EXPECT_FLOAT_EQ(open.data.m_Tracks[1].m_Values[5], 50.0f);
}

// A triangle on a two-bone skin, its vertices on the given bone slots with the given weights.
std::string SkinnedTriangle(std::initializer_list<uint8_t> joints, std::initializer_list<float> weights) {
  Bytes b;
  Accessors a;
  const int positions = a.Add(b.Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}), 36, kFloat, 3, "VEC3");
  // Takes exactly 12 joint bytes, four slots for each of the three vertices; the weights likewise
  // need 12 floats, which make 48 bytes. A slot counts within the skin's joint list, so only 0 and
  // 1 name a bone here.
  const int j = a.Add(b.Raw(joints), 12, kUByte, 3, "VEC4");
  const int w = a.Add(b.Floats(weights), 48, kFloat, 3, "VEC4");
  const std::string rest =
      "\"scene\":0,\"scenes\":[{\"nodes\":[0,2]}],"
      "\"nodes\":[{\"name\":\"hip\",\"children\":[1]},{\"name\":\"arm\",\"translation\":[0,0,100]},"
      "{\"name\":\"person\",\"mesh\":0,\"skin\":0}],"
      "\"skins\":[{\"joints\":[0,1]}],"
      "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":" +
      std::to_string(positions) + ",\"JOINTS_0\":" + std::to_string(j) + ",\"WEIGHTS_0\":" + std::to_string(w) +
      "}}]}]";
  return Document(b, a, rest);
}

TEST(GltfContents, EverySkinsBones) {
  // Two skins sharing the hip: skin 0 holds hip and arm, skin 1 tail and hip.
  Bytes b;
  Accessors a;
  const int positions = a.Add(b.Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}), 36, kFloat, 3, "VEC3");
  // The first vertex uses slot 0 and the second slot 1; the third splits its weight evenly over
  // two entries that both name slot 0. Both skinned nodes share this mesh, so the same slots have
  // to come out as different bones.
  const int joints = a.Add(b.Raw({0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}), 12, kUByte, 3, "VEC4");
  const int weights = a.Add(b.Floats({1, 0, 0, 0, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0}), 48, kFloat, 3, "VEC4");
  const std::string prim = "{\"attributes\":{\"POSITION\":" + std::to_string(positions) +
                           ",\"JOINTS_0\":" + std::to_string(joints) + ",\"WEIGHTS_0\":" + std::to_string(weights) +
                           "}}";
  const std::string rest =
      "\"scene\":0,\"scenes\":[{\"nodes\":[0,2,3,4]}],"
      "\"nodes\":[{\"name\":\"hip\",\"children\":[1]},{\"name\":\"arm\"},{\"name\":\"tail\"},"
      "{\"name\":\"person\",\"mesh\":0,\"skin\":0},{\"name\":\"dog\",\"mesh\":0,\"skin\":1}],"
      "\"skins\":[{\"joints\":[0,1]},{\"joints\":[2,0]}],"
      "\"meshes\":[{\"primitives\":[" +
      prim + "]}]";
  VisGltfResult_t r;
  std::string error;
  ASSERT_TRUE(Load(Document(b, a, rest), r, error)) << error;
  // The skins list four joints in all, but the shared hip may appear only once.
  ASSERT_EQ(r.bones.size(), 3u);
  // Looks bones up by name so that the test does not depend on their order. A missing name gives
  // -1, which the assertions below catch before it is used as an index.
  auto bone = [&](const char* name) {
    for (size_t i = 0; i < r.bones.size(); ++i)
      if (r.bones[i].m_sName == name) return int(i);
    return -1;
  };
  const int hip = bone("hip"), arm = bone("arm"), tail = bone("tail");
  ASSERT_GE(hip, 0);
  ASSERT_GE(arm, 0);
  ASSERT_GE(tail, 0);
  EXPECT_EQ(r.bones[size_t(arm)].m_iParent, hip);
  // The person's first vertex on skin 0's slot 0 (hip), the dog's on skin 1's slot 0 (tail);
  // their second vertices on slot 1: the arm and the hip.
  ASSERT_EQ(r.mesh.m_Joints.size(), 6u * 4);
  EXPECT_EQ(r.mesh.m_Joints[0], hip);
  EXPECT_EQ(r.mesh.m_Joints[4], arm);
  // Vertex n starts at 4 * n, so 12 is vertex 3, the dog's first, and 16 is its second.
  EXPECT_EQ(r.mesh.m_Joints[12], tail);
  EXPECT_EQ(r.mesh.m_Joints[16], hip);
  // The meshes' own nodes are named nodes; the bones are not.
  ASSERT_EQ(r.meshNodes.size(), 2u);
  EXPECT_EQ(r.meshNodes[0].name, "person");
  EXPECT_EQ(r.meshNodes[1].name, "dog");
}

// Needs the running engine, because these files go through the model loader and its error messages
// are what is checked.
class GltfRefusalTest : public EngineTest {};

TEST_F(GltfRefusalTest, AFileThatCannotBeReadIsNamedWithWhatItLacks) {
  // what labels the case when a check fails, and lacks is the text the error must contain. In the
  // joint case the second vertex names slot 2 of a two-bone skin. In the negative case the weights
  // 1.5 and -0.5 still add up to 1, so a check of the sum alone would let them pass.
  struct Case {
    const char* what;
    std::string text;
    const char* lacks;
  } cases[] = {
      {"colours short", Vehicle(true), "vertex colours do not match the positions"},
      {"no positions",
       "{\"asset\":{\"version\":\"2.0\"},\"nodes\":[{\"mesh\":0}],\"meshes\":[{\"primitives\":[{\"attributes\":{}}]}]}",
       "a primitive has no positions"},
      {"a missing normal picture",
       "{\"asset\":{\"version\":\"2.0\"},\"materials\":[{\"normalTexture\":{\"index\":4}}]}",
       "material 0 names a texture that does not exist"},
      {"a joint out of range",
       SkinnedTriangle({0, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}),
       "a vertex names a bone that does not exist"},
      {"a weight not a number",
       SkinnedTriangle({0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, NAN, 0, 0, 0, 1, 0, 0, 0}),
       "a bone weight is not a finite number of 0 or more"},
      {"a weight infinite",
       SkinnedTriangle({0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0.5f, INFINITY, 0, 0, 1, 0, 0, 0}),
       "a bone weight is not a finite number of 0 or more"},
      {"a weight negative",
       SkinnedTriangle({0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 1.5f, -0.5f, 0, 0, 1, 0, 0, 0}),
       "a bone weight is not a finite number of 0 or more"},
  };
  TempDir dir;
  int i = 0;
  for (const Case& c : cases) {
    // Each case has its own file name, so an error naming it cannot stem from another case.
    const std::string rel = "kv4_gltf_refused_" + std::to_string(i++) + ".v3o";
    WriteFile(dir.File(rel), c.text);
    // Drops the messages of the previous case, which could otherwise satisfy the checks below;
    // three cases expect the same text.
    msgs.Clear();
    VFolderStreamManager* mgr = new VFolderStreamManager(dir.Path().c_str());
    // The test takes no reference of its own, so mgr must not be used once the manager is replaced
    // at the end of the round.
    Vision::File.SetManager(mgr);
    EXPECT_EQ(VisModelInterface_cl::Load(rel.c_str()), nullptr) << c.what;
    EXPECT_TRUE(msgs.AnyErrorContains(rel)) << c.what;
    // On failure this prints the first error that was reported, or nothing if there was none.
    EXPECT_TRUE(msgs.AnyErrorContains(c.lacks)) << c.what << ": " << (msgs.errors.empty() ? "" : msgs.errors[0]);
    // Done in every round, so the engine no longer reads from the temporary folder when dir is
    // removed.
    Vision::File.SetManager(nullptr);
  }
}

}  // namespace

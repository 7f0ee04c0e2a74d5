/*
 * Turns a glTF 2 file, text or binary, into a VisGltfResult_t of materials, bones, one merged
 * mesh, nodes and animation tracks. VisLoadGltfFile reads the bytes and passes them to
 * VisLoadGltfMemory, which lets tinygltf parse them with file callbacks that go through the
 * engine's file layer, then runs a Converter over the parsed model. The Converter works in a fixed
 * order (hierarchy, materials, skins, meshes, animations), as later steps use index tables filled
 * by earlier ones. It gets vertex, index and key data through Reader, which checks an accessor
 * against its buffer before any element is read. The first failure leaves a message in the shared
 * error string, stops the load and empties the result.
 */
#include "engine/internal/visgltfloader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>  // tiny_gltf.h writes files with std::ofstream
#include <functional>

#include "engine/io/visfile.h"
#include "engine/core/visglobals.h"
#include "engine/internal/visstringutil.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-variable"
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>
#pragma GCC diagnostic pop

namespace {

// Limit for the merged mesh, tested before a primitive is appended: 16,777,216 vertices.
constexpr size_t kMaxVertices = 16u * 1024 * 1024;
// Limit for the merged index list, 50,331,648 entries. Locate also applies it to the element count
// of a single accessor, so a damaged count is refused before a caller sizes a vector by it.
constexpr size_t kMaxIndices = 48u * 1024 * 1024;
// Bounds the recursion of Walk and of the bone sort in Reorder, so a very deep hierarchy ends in
// an error message instead of using up the stack.
constexpr int kMaxNodeDepth = 256;

// --- file access for tinygltf (through the engine's file layer) ---

bool FsExists(const std::string& name, void*) { return Vision::File.Exists(name.c_str()); }
// Names go to the file layer unchanged; nothing such as "~" or a variable is expanded.
std::string FsExpand(const std::string& name, void*) { return name; }
// Reads a file the model refers to, such as an external .bin buffer. The reason for a failure is
// appended to tinygltf's error text, which VisLoadGltfMemory hands on to its caller.
bool FsRead(std::vector<unsigned char>* out, std::string* err, const std::string& name, void*) {
  if (Vision::File.ReadWholeFile(name.c_str(), *out)) return true;
  if (err) *err += "cannot read '" + name + "'\n";
  return false;
}
// Loading writes nothing, so every write request is answered with failure.
bool FsWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// Pictures stored in the file are kept as bytes; the texture manager decodes them.
bool KeepImageBytes(tinygltf::Image* image, const int, std::string*, std::string*, int, int, const unsigned char* bytes,
                    int size, void*) {
  // The bytes are copied in their encoded form, so width, height and pixel format stay unset.
  // TexturePicture later tells a stored picture from an external one by whether this array is
  // empty.
  image->image.assign(bytes, bytes + size);
  image->as_is = true;
  return true;
}

// --- accessors ---

struct Reader {
  // Held by reference, so the model must outlive the reader.
  const tinygltf::Model& m;
  // The same string the Converter reports into: a message set here reaches the caller of the load
  // unless the Converter replaces it with one of its own.
  std::string& err;

  // Element pointer table of an accessor after every bound check.
  bool Locate(int index, int wantType, std::vector<int> allowedComponents, const uint8_t*& base, size_t& stride,
              size_t& count, int& componentType, bool& normalized) {
    // Resolves accessor, buffer view and buffer in turn and checks each index before it is used.
    // The outputs are meaningful only when the result is true; on failure some of them may be
    // unset.
    if (index < 0 || static_cast<size_t>(index) >= m.accessors.size())
      return Fail(VisFormat("accessor %d does not exist", index));
    const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(index)];
    // A sparse accessor keeps replacement values in further buffer views. Reading its base data
    // alone would give wrong values, so it is refused.
    if (a.sparse.isSparse) return Fail(VisFormat("accessor %d is sparse (not supported)", index));
    if (a.type != wantType) return Fail(VisFormat("accessor %d has the wrong element type", index));
    bool ok = false;
    // No early exit is needed, as the list has at most five entries.
    for (int c : allowedComponents) ok |= c == a.componentType;
    if (!ok) return Fail(VisFormat("accessor %d has an unsupported component type %d", index, a.componentType));
    if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= m.bufferViews.size())
      return Fail(VisFormat("accessor %d has no valid buffer view", index));
    const tinygltf::BufferView& bv = m.bufferViews[static_cast<size_t>(a.bufferView)];
    if (bv.buffer < 0 || static_cast<size_t>(bv.buffer) >= m.buffers.size())
      return Fail(VisFormat("buffer view %d has no valid buffer", a.bufferView));
    const tinygltf::Buffer& buf = m.buffers[static_cast<size_t>(bv.buffer)];
    // The sum is formed in 64 bits so that two large 32-bit values cannot wrap round and pass the
    // test.
    if (static_cast<unsigned long long>(bv.byteOffset) + bv.byteLength > buf.data.size())
      return Fail(VisFormat("buffer view %d reaches past the end of its buffer", a.bufferView));
    const int compSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    const int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    if (compSize <= 0 || comps <= 0) return Fail(VisFormat("accessor %d is damaged", index));
    const size_t elem = size_t(compSize) * size_t(comps);
    // A stride of 0 means the elements are tightly packed: a VEC3 of floats then advances by 3 * 4
    // = 12 bytes.
    stride = bv.byteStride ? bv.byteStride : elem;
    count = a.count;
    // A stride below the element size would make neighbouring elements overlap. Capping the count
    // here also keeps the span product below small.
    if (stride < elem || count > kMaxIndices) return Fail(VisFormat("accessor %d is damaged", index));
    // An empty accessor is valid. Its base is null, which the readers never follow because their
    // loops run zero times.
    if (count == 0) {
      base = nullptr;
    } else {
      // The last element needs just its own bytes, not a whole stride. Three VEC3 floats with
      // stride 32 span 32 * 2 + 12 = 76 bytes, so interleaved data that ends right after its last
      // element is accepted.
      const unsigned long long span = static_cast<unsigned long long>(stride) * (count - 1) + elem;
      const unsigned long long inView = static_cast<unsigned long long>(a.byteOffset) + span;
      const unsigned long long inBuf = static_cast<unsigned long long>(bv.byteOffset) + inView;
      // The range must fit the view as well as the buffer; otherwise an accessor could read into a
      // neighbouring view's data.
      if (inView > bv.byteLength || inBuf > buf.data.size())
        return Fail(VisFormat("accessor %d reaches past the end of its buffer", index));
      base = buf.data.data() + bv.byteOffset + a.byteOffset;
    }
    componentType = a.componentType;
    normalized = a.normalized;
    return true;
  }

  // Returns false so that a check can report and leave in one statement. A later message replaces
  // an earlier one.
  bool Fail(std::string what) {
    err = std::move(what);
    return false;
  }

  // Converts one component to float. Values are copied out with memcpy because a stride or offset
  // from the file need not respect the type's alignment. Normalised unsigned values map to 0..1
  // and signed ones to -1..1; the signed minimum lies slightly outside (-128 / 127 = -1.008) and
  // is clamped to -1.
  static float Component(const uint8_t* p, int type, bool normalized) {
    switch (type) {
      // NaN and infinity become 0 so that they cannot spread through transforms, bounds and
      // normals. Callers that must refuse them instead have to look at the raw data, as
      // FiniteAndNotNegative does.
      case TINYGLTF_COMPONENT_TYPE_FLOAT: { float f; std::memcpy(&f, p, 4); return std::isfinite(f) ? f : 0.0f; }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? p[0] / 255.0f : p[0];
      case TINYGLTF_COMPONENT_TYPE_BYTE: { int8_t v; std::memcpy(&v, p, 1); return normalized ? std::fmax(v / 127.0f, -1.0f) : v; }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: { uint16_t v; std::memcpy(&v, p, 2); return normalized ? v / 65535.0f : v; }
      case TINYGLTF_COMPONENT_TYPE_SHORT: { int16_t v; std::memcpy(&v, p, 2); return normalized ? std::fmax(v / 32767.0f, -1.0f) : v; }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: { uint32_t v; std::memcpy(&v, p, 4); return float(v); }
      default: return 0.0f;
    }
  }

  // Reads a whole accessor into a flat array of count * comps floats. The caller's comps must
  // agree with wantType, since wantType is what the bounds were checked for. Without allowInts
  // anything but float components is refused.
  bool Floats(int index, int wantType, int comps, std::vector<float>& out, bool allowInts = false) {
    const uint8_t* base;
    size_t stride, count;
    int ct;
    bool norm;
    std::vector<int> allowed = {TINYGLTF_COMPONENT_TYPE_FLOAT};
    if (allowInts)
      allowed = {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                 TINYGLTF_COMPONENT_TYPE_BYTE, TINYGLTF_COMPONENT_TYPE_SHORT};
    if (!Locate(index, wantType, allowed, base, stride, count, ct, norm)) return false;
    // Integer forms are read as normalised whether or not the file sets the flag: a texture
    // coordinate stored as the byte 255 becomes 1.0, not 255.
    if (allowInts && ct != TINYGLTF_COMPONENT_TYPE_FLOAT) norm = true;
    const int cs = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(ct));
    out.resize(count * size_t(comps));
    // With stride 16, 4-byte components and comps 3, element 2 component 1 is read from byte 2 *
    // 16 + 4 = 36 and stored at out[7]. The source stride and the packed output are independent of
    // each other.
    for (size_t i = 0; i < count; ++i)
      for (int c = 0; c < comps; ++c) out[i * comps + c] = Component(base + i * stride + size_t(c) * cs, ct, norm);
    return true;
  }

  // Whether every float component of the accessor is a finite number of 0 or more (the
  // integer forms always are); Floats reads a non-finite one as 0.
  bool FiniteAndNotNegative(int index) const {
    // Accessors this test cannot judge count as passing, since reporting them is Locate's task.
    // Call it after Floats has succeeded on the same accessor: the buffer index and the byte range
    // are used below without another check.
    if (index < 0 || static_cast<size_t>(index) >= m.accessors.size()) return true;
    const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(index)];
    if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || a.bufferView < 0 ||
        static_cast<size_t>(a.bufferView) >= m.bufferViews.size())
      return true;
    const tinygltf::BufferView& bv = m.bufferViews[static_cast<size_t>(a.bufferView)];
    const tinygltf::Buffer& buf = m.buffers[static_cast<size_t>(bv.buffer)];
    const size_t comps = size_t(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type)));
    // Same packing rule as in Locate, with the component size fixed at 4 because just float
    // accessors get this far.
    const size_t stride = bv.byteStride ? bv.byteStride : comps * 4;
    const uint8_t* base = buf.data.data() + bv.byteOffset + a.byteOffset;
    for (size_t i = 0; i < a.count; ++i)
      for (size_t c = 0; c < comps; ++c) {
        float f;
        std::memcpy(&f, base + i * stride + c * 4, 4);
        // Both tests are needed: a comparison with NaN is false, so "f < 0" alone would let NaN
        // through. Negative zero passes.
        if (!std::isfinite(f) || f < 0.0f) return false;
      }
    return true;
  }

  // Integer counterpart of Floats for indices and joint numbers. Each value is widened to 32 bits
  // and keeps its whole number; the accessor's normalised flag is ignored.
  bool Uints(int index, int wantType, int comps, std::vector<uint32_t>& out) {
    const uint8_t* base;
    size_t stride, count;
    int ct;
    bool norm;
    if (!Locate(index, wantType,
                {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                 TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT},
                base, stride, count, ct, norm))
      return false;
    const int cs = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(ct));
    out.resize(count * size_t(comps));
    for (size_t i = 0; i < count; ++i)
      for (int c = 0; c < comps; ++c) {
        const uint8_t* p = base + i * stride + size_t(c) * cs;
        uint32_t v = 0;
        if (cs == 1) v = p[0];
        else if (cs == 2) { uint16_t s; std::memcpy(&s, p, 2); v = s; }
        else std::memcpy(&v, p, 4);
        out[i * comps + c] = v;
      }
    return true;
  }
};

// --- transforms ---

VisMatrix4x4_cl FromGltf(const std::vector<double>& m) {
  // glTF stores matrices by column, the engine's by row, so the copy transposes: the x translation
  // at m[12] lands in r.m[3]. The vector must hold 16 values.
  VisMatrix4x4_cl r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r.m[row * 4 + col] = static_cast<float>(m[size_t(col) * 4 + row]);
  return r;
}

// Expects a rotation matrix with unit-length columns; NodeTRS divides the scale out first. Each
// branch derives the component that is certain to be large from the diagonal and divides the
// others by it, which avoids dividing by a value near zero.
VisQuat_t QuatFromRotation(const VisMatrix3x3_cl& r) {
  VisQuat_t q;
  const float tr = r.m[0] + r.m[4] + r.m[8];
  // The identity has trace 3, so s = 4 and w = 1, with x, y and z at 0.
  if (tr > 0.0f) {
    float s = std::sqrt(tr + 1.0f) * 2.0f;
    q.w = 0.25f * s;
    q.x = (r.m[7] - r.m[5]) / s;
    q.y = (r.m[2] - r.m[6]) / s;
    q.z = (r.m[3] - r.m[1]) / s;
  } else if (r.m[0] > r.m[4] && r.m[0] > r.m[8]) {
    float s = std::sqrt(1.0f + r.m[0] - r.m[4] - r.m[8]) * 2.0f;
    q.w = (r.m[7] - r.m[5]) / s;
    q.x = 0.25f * s;
    q.y = (r.m[1] + r.m[3]) / s;
    q.z = (r.m[2] + r.m[6]) / s;
  } else if (r.m[4] > r.m[8]) {
    float s = std::sqrt(1.0f + r.m[4] - r.m[0] - r.m[8]) * 2.0f;
    q.w = (r.m[2] - r.m[6]) / s;
    q.x = (r.m[1] + r.m[3]) / s;
    q.y = 0.25f * s;
    q.z = (r.m[5] + r.m[7]) / s;
  } else {
    // Half a turn about z has the diagonal (-1, -1, 1). Its trace is -1 and m[8] is the largest
    // entry, so s = 4, z = 1 and w = 0; the first branch would have taken the root of 0 and
    // divided by it.
    float s = std::sqrt(1.0f + r.m[8] - r.m[0] - r.m[4]) * 2.0f;
    q.w = (r.m[3] - r.m[1]) / s;
    q.x = (r.m[2] + r.m[6]) / s;
    q.y = (r.m[5] + r.m[7]) / s;
    q.z = 0.25f * s;
  }
  return q;
}

// Gives a node's transform as translation, rotation and scale, the form bones keep their rest pose
// in. Parts the node does not state keep the defaults set in the first line.
VisBonePose_t NodeTRS(const tinygltf::Node& n) {
  VisBonePose_t p{{0, 0, 0}, VisQuat_t(), {1, 1, 1}};
  // A node with a matrix has it taken apart: the length of each column is the scale on that axis,
  // and the columns divided by their lengths give the rotation.
  if (n.matrix.size() == 16) {
    VisMatrix4x4_cl m = FromGltf(n.matrix);
    VisMatrix3x3_cl r = m.GetRotation();
    for (int c = 0; c < 3; ++c) {
      VisVector_cl col = r.GetColumn(c);
      float len = col.GetLength();
      // A column with almost no length counts as scale 1, which keeps the division below defined.
      p.s[c] = len > 1e-8f ? len : 1.0f;
      r.SetColumn(c, col / p.s[c]);
    }
    // In the row-major matrix the translation is the fourth column, entries 3, 7 and 11.
    p.t[0] = m.m[3];
    p.t[1] = m.m[7];
    p.t[2] = m.m[11];
    p.r = QuatFromRotation(r);
    return p;
  }
  if (n.translation.size() == 3)
    for (int i = 0; i < 3; ++i) p.t[i] = static_cast<float>(n.translation[size_t(i)]);
  if (n.rotation.size() == 4) {
    p.r = {static_cast<float>(n.rotation[0]), static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]),
           static_cast<float>(n.rotation[3])};
  }
  if (n.scale.size() == 3)
    for (int i = 0; i < 3; ++i) p.s[i] = static_cast<float>(n.scale[size_t(i)]);
  return p;
}

// A stored matrix is used directly and not rebuilt from NodeTRS, so shear, which translation,
// rotation and scale cannot express, is kept.
VisMatrix4x4_cl NodeLocal(const tinygltf::Node& n) {
  if (n.matrix.size() == 16) return FromGltf(n.matrix);
  return VisAnimEval::ComposeTRS(NodeTRS(n));
}

// A missing key, a value that is not a string and an object that is not an object type all give an
// empty string, so callers need one test to apply a default.
std::string ExtraString(const tinygltf::Value& obj, const char* key) {
  if (!obj.IsObject() || !obj.Has(key)) return std::string();
  const tinygltf::Value& v = obj.Get(key);
  return v.IsString() ? v.Get<std::string>() : std::string();
}

// Area-weighted vertex normals of a triangle list (+z for a vertex without area).
void ComputeNormals(const std::vector<float>& pos, const std::vector<uint32_t>& idx, std::vector<float>& nrm) {
  // nrm must come in with one zeroed entry per position, and the indices must already be checked
  // against the vertex count, as ReadTriangles does. The condition is written as t + 2 < size so
  // that a list shorter than one triangle does nothing.
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const float* a = &pos[idx[t] * 3];
    const float* b = &pos[idx[t + 1] * 3];
    const float* c = &pos[idx[t + 2] * 3];
    // The cross product's length is twice the triangle's area. Adding it without normalising is
    // what gives large triangles more influence on a shared vertex.
    VisVector_cl n = (VisVector_cl(b[0], b[1], b[2]) - VisVector_cl(a[0], a[1], a[2]))
                         .Cross(VisVector_cl(c[0], c[1], c[2]) - VisVector_cl(a[0], a[1], a[2]));
    for (int k = 0; k < 3; ++k) {
      float* d = &nrm[idx[t + size_t(k)] * 3];
      d[0] += n.x;
      d[1] += n.y;
      d[2] += n.z;
    }
  }
  // The sums become unit vectors once every triangle has been added; normalising earlier would
  // lose the weighting.
  for (size_t v = 0; v < nrm.size() / 3; ++v) {
    VisVector_cl n = VisGetVec3(nrm, v).GetNormalized();
    // Vertices used by no triangle, or by degenerate ones, would otherwise keep a zero normal.
    if (n.IsZero()) n.Set(0, 0, 1);
    VisSetVec3(nrm, v, n);
  }
}

// Rigid vertices of a skinned model follow bone 0 with full weight.
void PadSkin(VisMeshData_t& md, size_t vertexCount) {
  // Extends both arrays to four entries per vertex. Vertices already present keep their values, so
  // padding from 2 to 5 vertices adds 12 joints and 12 weights.
  md.m_Joints.resize(vertexCount * 4, 0);
  while (md.m_Weights.size() < vertexCount * 4) md.m_Weights.insert(md.m_Weights.end(), {1.0f, 0.0f, 0.0f, 0.0f});
}

// Converts one parsed model into the result in a single Run. It holds references to the model, the
// result and the error string, so those must outlive it. Node, bone, mesh node and material
// numbers are separate index spaces; the tables among its fields translate between them.
class Converter {
 public:
  Converter(const tinygltf::Model& m, const std::string& fileName, int purpose, VisGltfResult_t& out, std::string& err)
      : m_(m), file_(fileName), dir_(VisGetDirectory(fileName)), purpose_(purpose), out_(out), err_(err),
        rd_{m, err} {}

  // Runs the conversion steps in their required order. False means the error string is set and the
  // result may be partly filled; VisLoadGltfMemory then clears it.
  bool Run() {
    // Accepts "2" and "2.x". The second test looks for the dot, so "20" is refused although it
    // starts with a 2.
    if (m_.asset.version.empty() || m_.asset.version[0] != '2' ||
        (m_.asset.version.size() > 1 && m_.asset.version[1] != '.')) {
      return Fail("not a glTF 2 file (version '" + m_.asset.version + "')");
    }
    // Inverts the child lists. A node may be named as a child once at most: a second mention finds
    // parent_ already set and fails, as does a node that lists itself.
    parent_.assign(m_.nodes.size(), -1);
    for (size_t i = 0; i < m_.nodes.size(); ++i)
      for (int c : m_.nodes[i].children) {
        if (c < 0 || static_cast<size_t>(c) >= m_.nodes.size() || parent_[size_t(c)] != -1 || c == int(i))
          return Fail(VisFormat("node %zu has a damaged child list", i));
        parent_[size_t(c)] = int(i);
      }
    // Nodes the scene does not reach keep an identity matrix here and are passed over by the mesh
    // loop below.
    world_.assign(m_.nodes.size(), VisMatrix4x4_cl());
    reached_.assign(m_.nodes.size(), false);
    std::vector<int> roots;
    // Without a default scene the first one is used. A file without scenes, or with a default that
    // does not exist, falls back to every node that has no parent.
    int scene = m_.defaultScene >= 0 ? m_.defaultScene : 0;
    if (static_cast<size_t>(scene) < m_.scenes.size()) {
      roots = m_.scenes[size_t(scene)].nodes;
    } else {
      for (size_t i = 0; i < m_.nodes.size(); ++i)
        if (parent_[i] < 0) roots.push_back(int(i));
    }
    for (int r : roots) {
      if (r < 0 || static_cast<size_t>(r) >= m_.nodes.size()) return Fail("the scene names a node that does not exist");
      // Walk must come before everything below: it fills world_ and reached_, which the skin, mesh
      // and node steps read.
      if (!Walk(r, VisMatrix4x4_cl(), 0)) return false;
    }
    // Materials come first so that they keep the file's numbering; AppendPrimitive tests
    // primitives against that list and adds the default one behind it.
    if (!ConvertMaterials()) return false;
    // Bones must be final before meshes are read, because vertex joints are translated to bone
    // numbers, and before mesh nodes are collected, because bones are left out of those.
    if (!ConvertSkin()) return false;
    roots_ = roots;
    // Needs roots_ and must run before ConvertMesh, which reads meshNodeOf_ for its node whatever
    // the purpose is.
    CollectMeshNodes();
    // Nodes are visited in file order, not tree order, so submeshes follow the file's node list. A
    // mesh used by two nodes is converted twice, once for each placement.
    for (size_t i = 0; i < m_.nodes.size(); ++i) {
      if (!reached_[i]) continue;
      const tinygltf::Node& n = m_.nodes[i];
      if (n.mesh >= 0 && purpose_ != VIS_GLTF_ANIMSET && !ConvertMesh(int(i))) return false;
      if (purpose_ == VIS_GLTF_WORLD) ConvertNodeInfo(int(i));
    }
    // Animations follow the meshes because the number of morph targets is taken from the merged
    // mesh. An animation set converts no meshes, so its morph weight channels are skipped.
    if (purpose_ != VIS_GLTF_WORLD && !ConvertAnimations()) return false;
    VisMeshData_t& mesh = out_.mesh;
    // The box is built from the stored positions, after node transforms have been applied to
    // unskinned primitives; bone poses and morph offsets do not enlarge it.
    for (size_t v = 0; v < size_t(mesh.GetVertexCount()); ++v)
      mesh.m_Box.ExpandToInclude(VisGetVec3(mesh.m_Positions, v));
    if (mesh.IsSkinned()) PadSkin(mesh, size_t(mesh.GetVertexCount()));
    return true;
  }

 private:
  // Computes world matrices from the root down; the parent's matrix must be complete before its
  // children use it. The root has depth 0, so a chain of 257 nodes is the longest accepted.
  bool Walk(int node, const VisMatrix4x4_cl& parent, int depth) {
    if (depth > kMaxNodeDepth) return Fail("the node hierarchy is too deep");
    // Catches a node that is listed as a root and also hangs below another one, and ends the walk
    // if child lists form a loop.
    if (reached_[size_t(node)]) return Fail("a node is used twice in the scene");
    reached_[size_t(node)] = true;
    world_[size_t(node)] = parent * NodeLocal(m_.nodes[size_t(node)]);
    for (int c : m_.nodes[size_t(node)].children)
      if (!Walk(c, world_[size_t(node)], depth + 1)) return false;
    return true;
  }

  // The picture of a texture index: a file beside the model or the bytes stored in the file.
  bool TexturePicture(int texIndex, size_t material, std::string& name, std::vector<uint8_t>& embedded) {
    // No texture is not an error: name and bytes stay empty and the material goes without that
    // picture.
    if (texIndex < 0) return true;
    if (static_cast<size_t>(texIndex) >= m_.textures.size())
      return Fail(VisFormat("material %zu names a texture that does not exist", material));
    int src = m_.textures[size_t(texIndex)].source;
    if (src < 0 || static_cast<size_t>(src) >= m_.images.size())
      return Fail(VisFormat("texture %d names a picture that does not exist", texIndex));
    const tinygltf::Image& img = m_.images[size_t(src)];
    // A URI with no bytes loaded means a picture file, named relative to the model's directory.
    if (!img.uri.empty() && img.image.empty()) {
      name = dir_ + img.uri;
    } else {
      // Stored pictures need a name that is unique across models: picture 2 of "car.glb" becomes
      // "car.glb#image2".
      name = VisFormat("%s#image%d", file_.c_str(), src);
      embedded = img.image;
    }
    return true;
  }

  // Makes one output material per glTF material, in the same order, so a primitive's material
  // index can be used without translation.
  bool ConvertMaterials() {
    for (size_t i = 0; i < m_.materials.size(); ++i) {
      const tinygltf::Material& mat = m_.materials[i];
      VisGltfMaterial_t o;
      o.name = mat.name.empty() ? VisFormat("Material%zu", i) : mat.name;
      o.userData = ExtraString(mat.extras, "userdata");
      o.doubleSided = mat.doubleSided;
      // OPAQUE, and any mode not known here, leaves the material's default transparency.
      if (mat.alphaMode == "BLEND") o.transparency = VIS_TRANSP_ALPHA;
      else if (mat.alphaMode == "MASK") o.transparency = VIS_TRANSP_ALPHATEST;
      // Each factor is clamped to 0..1 and rounded by adding 0.5 before the cut to 8 bits: 0.5 *
      // 255 + 0.5 = 128. Without the clamp a factor above 1 would not fit the byte.
      const std::vector<double>& f = mat.pbrMetallicRoughness.baseColorFactor;
      if (f.size() == 4)
        o.color = VColorRef(uint8_t(std::clamp(f[0], 0.0, 1.0) * 255 + 0.5), uint8_t(std::clamp(f[1], 0.0, 1.0) * 255 + 0.5),
                            uint8_t(std::clamp(f[2], 0.0, 1.0) * 255 + 0.5), uint8_t(std::clamp(f[3], 0.0, 1.0) * 255 + 0.5));
      if (!TexturePicture(mat.pbrMetallicRoughness.baseColorTexture.index, i, o.textureName, o.embeddedImage) ||
          !TexturePicture(mat.normalTexture.index, i, o.normalTextureName, o.embeddedNormalImage) ||
          !TexturePicture(mat.emissiveTexture.index, i, o.emissiveTextureName, o.embeddedEmissiveImage))
        return false;
      // Emissive stays in floats. The double bound leaves missing components at their default.
      for (size_t k = 0; k < 3 && k < mat.emissiveFactor.size(); ++k)
        o.emissive[k] = float(std::clamp(mat.emissiveFactor[k], 0.0, 1.0));
      out_.materials.push_back(std::move(o));
    }
    return true;
  }

  // The bones of every skin: a node that is a joint of several skins is one bone; each skin's
  // joint list maps to the bones (jointBones_).
  bool ConvertSkin() {
    // Checks the skin index of every reached node up front; ReadSkin relies on this when it
    // indexes jointBones_. It stands before the early return, so a node naming a skin in a file
    // without skins also fails.
    for (size_t i = 0; i < m_.nodes.size(); ++i)
      if (reached_[i] && m_.nodes[i].skin >= 0 && static_cast<size_t>(m_.nodes[i].skin) >= m_.skins.size())
        return Fail("a node names a skin that does not exist");
    // Leaves boneOfNode_ empty, which is why its readers test for that before indexing it.
    if (m_.skins.empty()) return true;
    boneOfNode_.assign(m_.nodes.size(), -1);
    jointBones_.assign(m_.skins.size(), {});
    std::vector<int> boneNodes;
    // Inverse bind matrices per skin, 16 floats for each joint slot. An empty entry means the skin
    // gives none and its bones keep the default matrix.
    std::vector<std::vector<float>> ibms(m_.skins.size());
    for (size_t k = 0; k < m_.skins.size(); ++k) {
      const tinygltf::Skin& skin = m_.skins[k];
      if (skin.inverseBindMatrices >= 0) {
        if (!rd_.Floats(skin.inverseBindMatrices, TINYGLTF_TYPE_MAT4, 16, ibms[k])) return false;
        if (ibms[k].size() < skin.joints.size() * 16)
          return Fail("the skin has fewer inverse bind matrices than bones");
      }
      // Tracked per skin: the same node may be a joint of two skins, but twice within one is
      // refused.
      std::vector<bool> inThisSkin(m_.nodes.size(), false);
      for (size_t j = 0; j < skin.joints.size(); ++j) {
        int node = skin.joints[j];
        if (node < 0 || static_cast<size_t>(node) >= m_.nodes.size() || inThisSkin[size_t(node)])
          return Fail("the skin names a damaged bone");
        inThisSkin[size_t(node)] = true;
        // The first skin that names a node creates the bone. With joints {4, 5} in skin 0 and {5,
        // 6} in skin 1, nodes 4, 5 and 6 become bones 0, 1 and 2, and jointBones_[1] is {1, 2}.
        if (boneOfNode_[size_t(node)] < 0) {
          boneOfNode_[size_t(node)] = int(boneNodes.size());
          boneNodes.push_back(node);
          // Remembers where the bone's inverse bind matrix is found. In the example above bone 1
          // takes slot 1 of skin 0, not slot 0 of skin 1.
          boneSkin_.push_back({int(k), int(j)});
        }
        jointBones_[k].push_back(boneOfNode_[size_t(node)]);
      }
    }
    // The mesh stores bone numbers as 16-bit values, so AppendSkin's cast depends on this limit.
    if (boneNodes.size() > 65535) return Fail("the skins have too many bones");
    for (size_t j = 0; j < boneNodes.size(); ++j) {
      int node = boneNodes[j];
      const std::vector<float>& ibm = ibms[size_t(boneSkin_[j].first)];
      const size_t slot = size_t(boneSkin_[j].second);
      const tinygltf::Node& n = m_.nodes[size_t(node)];
      VisBoneData_t b;
      b.m_sName = n.name.empty() ? VisFormat("bone%zu", j) : n.name;
      VisBonePose_t p = NodeTRS(n);
      std::memcpy(b.m_RestT, p.t, sizeof b.m_RestT);
      b.m_RestR = p.r;
      std::memcpy(b.m_RestS, p.s, sizeof b.m_RestS);
      // Climbs past nodes that are no bones, so the parent is the nearest ancestor that is one.
      int par = parent_[size_t(node)];
      while (par >= 0 && boneOfNode_[size_t(par)] < 0) par = parent_[size_t(par)];
      b.m_iParent = par >= 0 ? boneOfNode_[size_t(par)] : -1;
      // A root bone below ordinary nodes keeps their combined transform in m_RootParent, because
      // no bone carries it.
      if (b.m_iParent < 0 && parent_[size_t(node)] >= 0) b.m_RootParent = world_[size_t(parent_[size_t(node)])];
      if (!ibm.empty()) {
        // Cuts this joint's 16 values out of the skin's array; they are still in column order,
        // which FromGltf expects.
        std::vector<double> col(ibm.begin() + long(slot * 16), ibm.begin() + long(slot * 16 + 16));
        b.m_InverseBind = FromGltf(col);
      }
      out_.bones.push_back(std::move(b));
    }
    // Parents must come before children for the pose evaluation.
    for (size_t j = 0; j < out_.bones.size(); ++j)
      if (out_.bones[j].m_iParent >= int(j)) return Reorder();
    return true;
  }

  // Sorts bones so that every parent precedes its children.
  bool Reorder() {
    // Renumbers bones by visiting each one's parent first. With parents {2, 0, none}, visiting
    // bone 0 places bone 2, then 0, then 1, so newIndex becomes {1, 2, 0}.
    const size_t n = out_.bones.size();
    std::vector<int> order, newIndex(n, -1);
    std::function<bool(int, int)> visit = [&](int b, int depth) -> bool {
      if (newIndex[size_t(b)] >= 0) return true;
      // Also ends the recursion when parents form a loop: no bone in it would ever get a number,
      // so the depth limit turns it into a failure.
      if (depth > kMaxNodeDepth) return false;
      int p = out_.bones[size_t(b)].m_iParent;
      if (p >= 0 && !visit(p, depth + 1)) return false;
      newIndex[size_t(b)] = int(order.size());
      order.push_back(b);
      return true;
    };
    for (size_t b = 0; b < n; ++b)
      if (!visit(int(b), 0)) return Fail("the bone hierarchy is damaged");
    std::vector<VisBoneData_t> sorted;
    for (int b : order) {
      VisBoneData_t bone = out_.bones[size_t(b)];
      // Parent numbers still refer to the old order and are translated while copying.
      if (bone.m_iParent >= 0) bone.m_iParent = newIndex[size_t(bone.m_iParent)];
      sorted.push_back(std::move(bone));
    }
    out_.bones.swap(sorted);
    // Animation channels look bones up through boneOfNode_, so it has to follow the new order.
    for (int& bn : boneOfNode_)
      if (bn >= 0) bn = newIndex[size_t(bn)];
    // jointBones_ keeps the old numbers; ReadSkin applies this table after it. Renumbering
    // jointBones_ as well would translate vertex joints twice.
    jointRemap_ = newIndex;
    return true;
  }

  // One triangle primitive of a mesh, read and checked, before it joins the model's mesh.
  struct PrimitiveData {
    // Added to the primitive's local indices when they join the shared index list.
    size_t base = 0;    // the model's vertex count before this primitive
    size_t vcount = 0;
    std::vector<float> pos, nrm, uv, wts;
    std::vector<uint8_t> colours;  // 4 per vertex, empty without
    // The node's skin, used to pick the joint list; it is looked up just for skinned primitives.
    int skin = -1;
    // Four bone numbers per vertex, already translated to the model's bones. Empty marks a
    // primitive without skin data.
    std::vector<uint32_t> joints;
    std::vector<uint32_t> tris;                // triangle list over this primitive's vertices
    // One array per target, each as long as pos.
    std::vector<std::vector<float>> deltas;    // morph targets
  };

  // Adds every triangle primitive of the node's mesh to the merged mesh, one submesh each. A
  // primitive is read and checked completely before any of it is appended.
  bool ConvertMesh(int nodeIndex) {
    const tinygltf::Node& node = m_.nodes[size_t(nodeIndex)];
    if (static_cast<size_t>(node.mesh) >= m_.meshes.size())
      return Fail(VisFormat("node %d names a mesh that does not exist", nodeIndex));
    const tinygltf::Mesh& mesh = m_.meshes[size_t(node.mesh)];
    // A node that names a skin counts as skinned only if the file produced bones.
    const bool skinned = node.skin >= 0 && !out_.bones.empty();
    const VisMatrix4x4_cl& world = world_[size_t(nodeIndex)];
    // Normals need the inverse transpose to stay at right angles to the surface under uneven
    // scale: with scale (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0) before it is
    // normalised. A matrix that cannot be inverted, such as one with a zero scale, falls back to
    // the identity.
    VisMatrix3x3_cl normalMat = world.GetRotation();
    if (!normalMat.Invert()) normalMat.Identity();
    normalMat = normalMat.GetTransposed();
    // Taken before the loop so that the named node below can record the run of submeshes it owns.
    const int firstSubMesh = int(out_.mesh.m_SubMeshes.size());
    for (const tinygltf::Primitive& prim : mesh.primitives) {
      if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != TINYGLTF_MODE_TRIANGLE_STRIP &&
          prim.mode != TINYGLTF_MODE_TRIANGLE_FAN) {
        continue;  // points and lines carry no surfaces
      }
      PrimitiveData p;
      p.skin = node.skin;
      if (!ReadVertices(prim, skinned, p) || !ReadTriangles(prim, p) || !ReadMorphTargets(prim, p)) return false;
      // Skinned vertices stay as stored, since their bones place them.
      if (!skinned) MoveToWorld(p, world, normalMat);
      // Weights given on the node take precedence over the mesh's own.
      AppendPrimitive(p, prim.material, !node.weights.empty() ? node.weights : mesh.weights);
      // One entry per appended submesh, so this list stays parallel to m_SubMeshes; skipped
      // primitives add to neither.
      out_.fanSubMeshes.push_back(prim.mode == TINYGLTF_MODE_TRIANGLE_FAN ? 1 : 0);
    }
    // Keep the morph arrays as long as the vertex list.
    for (auto& d : out_.mesh.m_MorphDeltas) d.resize(out_.mesh.m_Positions.size(), 0.0f);
    // Holds an index only for named nodes of a model load; for other purposes each entry is -1.
    if (meshNodeOf_[size_t(nodeIndex)] >= 0) {
      VisGltfMeshNode_t& named = out_.meshNodes[size_t(meshNodeOf_[size_t(nodeIndex)])];
      named.firstSubMesh = firstSubMesh;
      named.subMeshCount = int(out_.mesh.m_SubMeshes.size()) - firstSubMesh;
    }
    return true;
  }

  // Every named node of the scene that is no bone, parents before children.
  void CollectMeshNodes() {
    // Filled with -1 even when the purpose is not a model, because ConvertMesh indexes it
    // regardless.
    meshNodeOf_.assign(m_.nodes.size(), -1);
    if (purpose_ != VIS_GLTF_MODEL) return;
    // The parent passed down is a mesh node index, not a glTF node. Unnamed nodes and bones pass
    // on the one they received, so their children attach to the nearest named ancestor. The
    // recursion ends because Walk has already accepted this tree.
    std::function<void(int, int)> visit = [&](int node, int parent) {
      const tinygltf::Node& n = m_.nodes[size_t(node)];
      const bool bone = !boneOfNode_.empty() && boneOfNode_[size_t(node)] >= 0;
      if (!bone && !n.name.empty()) {
        VisGltfMeshNode_t o;
        o.name = n.name;
        o.parent = parent;
        o.world = world_[size_t(node)];
        meshNodeOf_[size_t(node)] = int(out_.meshNodes.size());
        // Read before the push, so both assignments hold the index the new entry is about to get;
        // the children then receive it as their parent.
        parent = int(out_.meshNodes.size());
        out_.meshNodes.push_back(std::move(o));
      }
      for (int c : n.children) visit(c, parent);
    };
    for (int r : roots_) visit(r, -1);
  }

  // Positions, normals, texture coordinates and (skinned) the bone indices and weights.
  bool ReadVertices(const tinygltf::Primitive& prim, bool skinned, PrimitiveData& p) {
    // Reads the attributes into p without touching the merged mesh. Positions come first, since
    // their count is what the other attributes are compared with.
    auto posIt = prim.attributes.find("POSITION");
    if (posIt == prim.attributes.end()) return Fail("a primitive has no positions");
    if (!rd_.Floats(posIt->second, TINYGLTF_TYPE_VEC3, 3, p.pos)) return false;
    p.vcount = p.pos.size() / 3;
    // Nothing has been appended yet, so this is where the primitive's first vertex will go.
    p.base = size_t(out_.mesh.GetVertexCount());
    if (p.base + p.vcount > kMaxVertices) return Fail("too many vertices");
    // The optional attributes share one pattern: absent is accepted, but one that cannot be read
    // or has another length fails. The message set here replaces the reader's more detailed one.
    auto it = prim.attributes.find("NORMAL");
    if (it != prim.attributes.end() &&
        (!rd_.Floats(it->second, TINYGLTF_TYPE_VEC3, 3, p.nrm) || p.nrm.size() != p.pos.size()))
      return Fail("normals do not match the positions");
    it = prim.attributes.find("TEXCOORD_0");
    if (it != prim.attributes.end() &&
        (!rd_.Floats(it->second, TINYGLTF_TYPE_VEC2, 2, p.uv, true) || p.uv.size() != p.vcount * 2))
      return Fail("texture coordinates do not match the positions");
    it = prim.attributes.find("COLOR_0");
    if (it != prim.attributes.end() && !ReadColours(it->second, p)) return false;
    return !skinned || ReadSkin(prim, p);
  }

  // Vertex colours of three or four channels; a missing alpha is opaque.
  bool ReadColours(int accessor, PrimitiveData& p) {
    // Checked here as well as in Locate, because the accessor's type is looked at before Locate
    // runs.
    if (accessor < 0 || static_cast<size_t>(accessor) >= m_.accessors.size())
      return Fail("vertex colours name an accessor that does not exist");
    // Anything that is not VEC3 is requested as VEC4, and Locate refuses it if it is neither.
    const int comps = m_.accessors[size_t(accessor)].type == TINYGLTF_TYPE_VEC3 ? 3 : 4;
    std::vector<float> c;
    if (!rd_.Floats(accessor, comps == 3 ? TINYGLTF_TYPE_VEC3 : TINYGLTF_TYPE_VEC4, comps, c, true) ||
        c.size() != p.vcount * size_t(comps))
      return Fail("vertex colours do not match the positions");
    p.colours.resize(p.vcount * 4);
    for (size_t v = 0; v < p.vcount; ++v)
      for (size_t k = 0; k < 4; ++k) {
        // A three-channel colour gets 1.0 as its fourth value, stored as 255.
        const float x = k < size_t(comps) ? c[v * size_t(comps) + k] : 1.0f;
        p.colours[v * 4 + k] = uint8_t(std::clamp(x, 0.0f, 1.0f) * 255.0f + 0.5f);
      }
    return true;
  }

  // A primitive that lacks either attribute is left rigid, which is not an error; AppendSkin binds
  // it to bone 0 if the mesh has skin data.
  bool ReadSkin(const tinygltf::Primitive& prim, PrimitiveData& p) {
    auto it = prim.attributes.find("JOINTS_0");
    auto wIt = prim.attributes.find("WEIGHTS_0");
    if (it == prim.attributes.end() || wIt == prim.attributes.end()) return true;
    if (!rd_.Uints(it->second, TINYGLTF_TYPE_VEC4, 4, p.joints) || p.joints.size() != p.vcount * 4)
      return Fail("bone indices do not match the positions");
    if (!rd_.Floats(wIt->second, TINYGLTF_TYPE_VEC4, 4, p.wts, true) || p.wts.size() != p.vcount * 4)
      return Fail("bone weights do not match the positions");
    // Floats turns NaN and infinity into 0, so they can no longer be seen in p.wts and the raw
    // data is tested. It comes after Floats because that call has checked the accessor's range.
    if (!rd_.FiniteAndNotNegative(wIt->second)) return Fail("a bone weight is not a finite number of 0 or more");
    const std::vector<int>& joints = jointBones_[size_t(p.skin)];
    // A vertex names a slot in its skin's joint list. The slot gives the bone's first number, and
    // jointRemap_ the final one if the bones were sorted: slot 0 giving bone 1 with the table {1,
    // 2, 0} ends as bone 2. The range test must come before the lookup.
    for (uint32_t& j : p.joints) {
      if (j >= joints.size()) return Fail("a vertex names a bone that does not exist");
      j = uint32_t(joints[j]);
      if (!jointRemap_.empty()) j = uint32_t(jointRemap_[j]);
    }
    return true;
  }

  // The indices (or the vertices in order) as a triangle list; strips and fans are unrolled.
  bool ReadTriangles(const tinygltf::Primitive& prim, PrimitiveData& p) {
    std::vector<uint32_t> idx;
    if (prim.indices >= 0) {
      if (!rd_.Uints(prim.indices, TINYGLTF_TYPE_SCALAR, 1, idx)) return false;
    } else {
      // Without an index list the vertices are used in order: 0, 1, 2 and so on.
      idx.resize(p.vcount);
      for (size_t i = 0; i < p.vcount; ++i) idx[i] = uint32_t(i);
    }
    // ComputeNormals and the merged index list depend on this check; neither looks at the range
    // again.
    for (uint32_t i : idx)
      if (i >= p.vcount) return Fail("an index names a vertex that does not exist");
    if (prim.mode == TINYGLTF_MODE_TRIANGLES) {
      // Whole division drops an incomplete last triangle: of 8 indices 6 are kept.
      p.tris.assign(idx.begin(), idx.begin() + long(idx.size() / 3 * 3));
    } else {
      // Each index from the third on closes one triangle, so fewer than three give none. A fan 0,
      // 1, 2, 3 becomes (0, 1, 2) and (0, 2, 3).
      for (size_t i = 2; i < idx.size(); ++i) {
        uint32_t a = prim.mode == TINYGLTF_MODE_TRIANGLE_FAN ? idx[0] : idx[i - 2];
        uint32_t b = idx[i - 1], c = idx[i];
        // Every second triangle of a strip runs the other way round. The swap gives them one
        // winding: 0, 1, 2, 3 becomes (0, 1, 2) and (2, 1, 3).
        if (prim.mode == TINYGLTF_MODE_TRIANGLE_STRIP && (i & 1)) std::swap(a, b);
        p.tris.insert(p.tris.end(), {a, b, c});
      }
    }
    if (out_.mesh.m_Indices.size() + p.tris.size() > kMaxIndices) return Fail("too many triangles");
    return true;
  }

  // Position offsets of each morph target; a target without positions moves nothing.
  bool ReadMorphTargets(const tinygltf::Primitive& prim, PrimitiveData& p) {
    for (const auto& target : prim.targets) {
      std::vector<float> d;
      auto t = target.find("POSITION");
      if (t != target.end()) {
        if (!rd_.Floats(t->second, TINYGLTF_TYPE_VEC3, 3, d) || d.size() != p.pos.size())
          return Fail("a morph target does not match the positions");
      } else {
        // The zeros keep the target's place, so that target k still belongs to weight k.
        d.assign(p.pos.size(), 0.0f);
      }
      p.deltas.push_back(std::move(d));
    }
    return true;
  }

  // An unskinned primitive is stored in model space: its node's transform is applied here.
  static void MoveToWorld(PrimitiveData& p, const VisMatrix4x4_cl& world, const VisMatrix3x3_cl& normalMat) {
    // Normals are scaled back to unit length, as the matrix may stretch them. Morph offsets are
    // differences between points, so they take the direction transform; a node's translation must
    // not be added to them.
    for (size_t v = 0; v < p.vcount; ++v) {
      VisSetVec3(p.pos, v, world.TransformPoint(VisGetVec3(p.pos, v)));
      if (!p.nrm.empty()) VisSetVec3(p.nrm, v, (normalMat * VisGetVec3(p.nrm, v)).GetNormalized());
      for (auto& d : p.deltas) VisSetVec3(d, v, world.TransformDirection(VisGetVec3(d, v)));
    }
  }

  // Adds the primitive to the model's mesh as one submesh; missing normals are computed, missing
  // texture coordinates are 0.
  void AppendPrimitive(PrimitiveData& p, int matIndex, const std::vector<double>& restWeights) {
    VisMeshData_t& md = out_.mesh;
    VisSubMesh_t sub;
    // A primitive without a valid material uses the shared default one, so m_iSurface names an
    // existing entry.
    if (matIndex < 0 || static_cast<size_t>(matIndex) >= out_.materials.size()) matIndex = DefaultMaterial();
    sub.m_iSurface = matIndex;
    // Taken before this primitive's indices are appended at the end.
    sub.m_iFirstIndex = uint32_t(md.m_Indices.size());
    sub.m_iIndexCount = uint32_t(p.tris.size());
    md.m_Positions.insert(md.m_Positions.end(), p.pos.begin(), p.pos.end());
    if (p.nrm.empty()) {
      p.nrm.assign(p.pos.size(), 0.0f);
      // Works on the primitive's own positions, so it must run while tris still holds local
      // indices.
      ComputeNormals(p.pos, p.tris, p.nrm);
    }
    md.m_Normals.insert(md.m_Normals.end(), p.nrm.begin(), p.nrm.end());
    if (p.uv.empty()) p.uv.assign(p.vcount * 2, 0.0f);
    md.m_UVs.insert(md.m_UVs.end(), p.uv.begin(), p.uv.end());
    // Once any primitive has colours, the others are white.
    if (!p.colours.empty() || !md.m_Colors.empty()) {
      // Fills the vertices of earlier primitives with white, so that the colours added next start
      // at this primitive's first vertex.
      md.m_Colors.resize(p.base * 4, 255);
      if (p.colours.empty()) p.colours.assign(p.vcount * 4, 255);
      md.m_Colors.insert(md.m_Colors.end(), p.colours.begin(), p.colours.end());
    }
    AppendSkin(p);
    AppendMorphTargets(p, restWeights);
    // Turns local indices into model ones: with 100 vertices before it, index 2 becomes 102.
    for (uint32_t& i : p.tris) i += uint32_t(p.base);
    md.m_Indices.insert(md.m_Indices.end(), p.tris.begin(), p.tris.end());
    md.m_SubMeshes.push_back(sub);
  }

  // Bone indices and weights (normalised to a sum of 1); once any primitive is skinned, the
  // vertices of the others are bound to bone 0.
  void AppendSkin(const PrimitiveData& p) {
    VisMeshData_t& md = out_.mesh;
    if (!p.joints.empty()) {
      // Earlier rigid vertices may have no skin data yet; without this the new entries would be
      // assigned to them.
      PadSkin(md, p.base);
      for (size_t v = 0; v < p.vcount; ++v) {
        float sum = p.wts[v * 4] + p.wts[v * 4 + 1] + p.wts[v * 4 + 2] + p.wts[v * 4 + 3];
        for (int k = 0; k < 4; ++k) {
          md.m_Joints.push_back(uint16_t(p.joints[v * 4 + size_t(k)]));
          // Weights 0.5, 0.5, 0.5 and 0.5 sum to 2 and become 0.25 each. When the sum is nearly 0
          // the first joint takes the full weight, which avoids the division.
          md.m_Weights.push_back(sum > 1e-6f ? p.wts[v * 4 + size_t(k)] / sum : (k == 0 ? 1.0f : 0.0f));
        }
      }
    } else if (md.IsSkinned()) {
      PadSkin(md, p.base + p.vcount);
    }
  }

  // Morph offsets per target over all vertices so far; a primitive with more targets than any
  // before sets the rest weights.
  void AppendMorphTargets(const PrimitiveData& p, const std::vector<double>& restWeights) {
    // The arrays may then be shorter than the vertex list; the resize at the end of ConvertMesh or
    // the next primitive with targets fills the gap with zeros.
    if (p.deltas.empty()) return;
    VisMeshData_t& md = out_.mesh;
    // When an earlier primitive had 2 targets and this one has 3, a third array is added and the
    // rest weights are overwritten from this node or mesh. Equal or fewer targets leave the
    // weights alone.
    if (md.m_MorphDeltas.size() < p.deltas.size()) {
      md.m_MorphDeltas.resize(p.deltas.size());
      md.m_RestWeights.resize(p.deltas.size(), 0.0f);
      for (size_t k = 0; k < p.deltas.size() && k < restWeights.size(); ++k) md.m_RestWeights[k] = float(restWeights[k]);
    }
    // Runs over the model's targets, not just this primitive's, so every array covers the same
    // vertices; targets this primitive lacks get zeros for its part.
    for (size_t k = 0; k < md.m_MorphDeltas.size(); ++k) {
      md.m_MorphDeltas[k].resize(p.base * 3, 0.0f);
      if (k < p.deltas.size())
        md.m_MorphDeltas[k].insert(md.m_MorphDeltas[k].end(), p.deltas[k].begin(), p.deltas[k].end());
      else
        md.m_MorphDeltas[k].resize((p.base + p.vcount) * 3, 0.0f);
    }
  }

  // Created at the first need and reused afterwards. It goes behind the file's materials, so their
  // indices do not shift.
  int DefaultMaterial() {
    if (defaultMaterial_ < 0) {
      VisGltfMaterial_t m;
      m.name = "Default";
      out_.materials.push_back(m);
      defaultMaterial_ = int(out_.materials.size()) - 1;
    }
    return defaultMaterial_;
  }

  // Used for worlds. One node can give two entries, a light and an entity, each with the node's
  // world matrix. A light index that does not fit is passed over without an error.
  void ConvertNodeInfo(int nodeIndex) {
    const tinygltf::Node& n = m_.nodes[size_t(nodeIndex)];
    auto ext = n.extensions.find("KHR_lights_punctual");
    if (ext != n.extensions.end() && ext->second.IsObject() && ext->second.Has("light")) {
      const tinygltf::Value& li = ext->second.Get("light");
      int l = li.IsNumber() ? li.GetNumberAsInt() : -1;
      if (l >= 0 && static_cast<size_t>(l) < m_.lights.size()) {
        const tinygltf::Light& light = m_.lights[size_t(l)];
        VisGltfNode_t o;
        o.name = n.name;
        o.world = world_[size_t(nodeIndex)];
        o.isLight = true;
        o.lightType = light.type == "directional" ? VIS_LIGHT_DIRECTED
                      : light.type == "spot"      ? VIS_LIGHT_SPOTLIGHT
                                                  : VIS_LIGHT_POINT;
        // Colour is limited to 0..1, while intensity and range are taken as the file states them.
        for (size_t k = 0; k < 3 && k < light.color.size(); ++k) o.color[k] = float(std::clamp(light.color[k], 0.0, 1.0));
        o.intensity = float(light.intensity);
        o.range = float(light.range);
        out_.nodes.push_back(o);
      }
    }
    // Entities come from an "entity" object in the node's extras. An entity without a class
    // becomes a VisBaseEntity_cl, and one without a key takes the node's name.
    if (n.extras.IsObject() && n.extras.Has("entity") && n.extras.Get("entity").IsObject()) {
      const tinygltf::Value& e = n.extras.Get("entity");
      VisGltfNode_t o;
      o.name = n.name;
      o.world = world_[size_t(nodeIndex)];
      o.isEntity = true;
      o.entityClass = ExtraString(e, "class");
      if (o.entityClass.empty()) o.entityClass = "VisBaseEntity_cl";
      o.entityModel = ExtraString(e, "model");
      o.entityKey = ExtraString(e, "key");
      if (o.entityKey.empty()) o.entityKey = n.name;
      o.entityParams = ExtraString(e, "params");
      out_.nodes.push_back(o);
    }
  }

  // Splits each glTF animation into up to three results of the same name: bone tracks, morph
  // weight tracks and tracks of named nodes. A channel becomes one track; channels whose target is
  // not kept are skipped, while damaged ones fail the load.
  bool ConvertAnimations() {
    int morphTargets = int(out_.mesh.m_MorphDeltas.size());
    for (size_t a = 0; a < m_.animations.size(); ++a) {
      const tinygltf::Animation& anim = m_.animations[a];
      VisGltfSequence_t skel, muscle;
      VisGltfNodeAnimation_t nodes;
      skel.name = muscle.name = nodes.name = anim.name.empty() ? VisFormat("anim%zu", a) : anim.name;
      skel.kind = VIS_MODELANIM_SKELETAL;
      muscle.kind = VIS_MODELANIM_MUSCLE;
      for (const tinygltf::AnimationChannel& ch : anim.channels) {
        if (ch.sampler < 0 || static_cast<size_t>(ch.sampler) >= anim.samplers.size())
          return Fail("an animation channel names a sampler that does not exist");
        if (ch.target_node < 0 || static_cast<size_t>(ch.target_node) >= m_.nodes.size())
          return Fail("an animation channel names a node that does not exist");
        const tinygltf::AnimationSampler& s = anim.samplers[size_t(ch.sampler)];
        VisTrack_t tr;
        tr.m_bStep = s.interpolation == "STEP";
        const bool cubic = s.interpolation == "CUBICSPLINE";
        if (!rd_.Floats(s.input, TINYGLTF_TYPE_SCALAR, 1, tr.m_Times)) return false;
        // Equal neighbouring times are accepted; just a step backwards is refused.
        for (size_t k = 1; k < tr.m_Times.size(); ++k)
          if (tr.m_Times[k] < tr.m_Times[k - 1]) return Fail("animation key times go backwards");
        std::vector<float> vals;
        int comps;
        if (ch.target_path == "weights") {
          if (morphTargets == 0) continue;
          // Each key holds one weight per target of the merged mesh, so a channel with another
          // number of weights fails the size test below.
          comps = morphTargets;
          if (!rd_.Floats(s.output, TINYGLTF_TYPE_SCALAR, 1, vals, true)) return false;
          tr.m_iPath = VIS_TRACK_WEIGHTS;
        } else {
          int bone = boneOfNode_.empty() ? -1 : boneOfNode_[size_t(ch.target_node)];
          const int named = meshNodeOf_.empty() ? -1 : meshNodeOf_[size_t(ch.target_node)];
          if (bone < 0 && named < 0) continue;  // bones and named nodes are animated
          // The number means a bone or a mesh node depending on which list the track ends up in; a
          // node that is a bone is never also a mesh node.
          tr.m_iBone = bone >= 0 ? bone : named;
          if (bone < 0) tr.m_iComponents = -1;  // marks a named node's track until it is filed
          if (ch.target_path == "translation") { comps = 3; tr.m_iPath = VIS_TRACK_TRANSLATION; }
          else if (ch.target_path == "rotation") { comps = 4; tr.m_iPath = VIS_TRACK_ROTATION; }
          else if (ch.target_path == "scale") { comps = 3; tr.m_iPath = VIS_TRACK_SCALE; }
          else continue;
          if (!rd_.Floats(s.output, comps == 4 ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3, comps, vals, comps == 4))
            return false;
        }
        // The marker is read before the real component count overwrites it.
        const bool nodeTrack = tr.m_iComponents == -1;
        tr.m_iComponents = comps;
        const size_t keys = tr.m_Times.size();
        // A cubic key stores three values in place of one: 5 rotation keys need 5 * 4 * 3 = 60
        // floats.
        const size_t perKey = size_t(comps) * (cubic ? 3 : 1);
        if (vals.size() != keys * perKey) return Fail("animation values do not match the key times");
        if (cubic) {
          // Keep the value of each (in-tangent, value, out-tangent) triple.
          tr.m_Values.resize(keys * size_t(comps));
          // Skips the in-tangent at the start of each triple: for key 1 with 3 components, vals[1
          // * 9 + 3] is copied to m_Values[3].
          for (size_t k = 0; k < keys; ++k)
            std::memcpy(&tr.m_Values[k * size_t(comps)], &vals[k * perKey + size_t(comps)], sizeof(float) * size_t(comps));
        } else {
          tr.m_Values.swap(vals);
        }
        // A track without keys is dropped here, because back() below needs at least one.
        if (keys == 0) continue;
        if (nodeTrack) {
          // The longest track sets the length: last keys at 1.5 and 2.0 give 2.0.
          nodes.length = std::max(nodes.length, tr.m_Times.back());
          nodes.data.m_Tracks.push_back(std::move(tr));
          continue;
        }
        VisGltfSequence_t& seq = tr.m_iPath == VIS_TRACK_WEIGHTS ? muscle : skel;
        seq.length = std::max(seq.length, tr.m_Times.back());
        seq.keys = std::max(seq.keys, int(keys));
        seq.data.m_Tracks.push_back(std::move(tr));
      }
      // Only kinds that received tracks are returned, so an animation with no usable channel
      // leaves nothing behind.
      if (!skel.data.m_Tracks.empty()) out_.sequences.push_back(std::move(skel));
      if (!muscle.data.m_Tracks.empty()) out_.sequences.push_back(std::move(muscle));
      if (!nodes.data.m_Tracks.empty()) out_.nodeAnimations.push_back(std::move(nodes));
    }
    return true;
  }

  bool Fail(std::string what) {
    err_ = std::move(what);
    return false;
  }

  const tinygltf::Model& m_;
  // dir_ is put in front of picture URIs; file_ names pictures stored in the model.
  std::string file_, dir_;
  int purpose_;
  VisGltfResult_t& out_;
  std::string& err_;
  // Built with the same error string as err_.
  Reader rd_;
  // Per node: the node that lists it as a child, or -1.
  std::vector<int> parent_;
  // Per node: its model-space matrix, set by Walk for the nodes it reaches.
  std::vector<VisMatrix4x4_cl> world_;
  std::vector<bool> reached_;
  // Per node: its bone number or -1, renumbered by Reorder. Empty when the file has no skins.
  std::vector<int> boneOfNode_;
  std::vector<std::vector<int>> jointBones_;   // per skin: its joints' bones
  std::vector<std::pair<int, int>> boneSkin_;  // per bone: the skin and joint slot that made it
  std::vector<int> meshNodeOf_;                // per node: its index among the mesh nodes, or -1
  std::vector<int> roots_;
  // Old to new bone number; empty when the bones were already in order.
  std::vector<int> jointRemap_;
  int defaultMaterial_ = -1;
};

}  // namespace

// Entry point for bytes already in memory. fileName is not opened; it supplies the directory for
// referenced files and the name of stored pictures, and may be null.
bool VisLoadGltfMemory(const uint8_t* data, size_t size, const char* fileName, int purpose, VisGltfResult_t& out,
                       std::string& error) {
  // Clears what an earlier load left, so the returns below already leave an empty result.
  out = VisGltfResult_t();
  error.clear();
  if (!data || size == 0) {
    error = "the file is empty";
    return false;
  }
  // Keeps the size within what the cast to unsigned int below can carry.
  if (size > 0x7fffffff) {
    error = "the file is too large";
    return false;
  }
  std::string name = fileName ? fileName : "";
  std::string dir = VisGetDirectory(name);
  // Covers parsing and conversion, so an exception such as a failed allocation is reported as a
  // damaged file and does not leave this function.
  try {
    tinygltf::TinyGLTF loader;
    tinygltf::FsCallbacks fs{&FsExists, &FsExpand, &FsRead, &FsWrite, nullptr};
    loader.SetFsCallbacks(fs);
    loader.SetImageLoader(&KeepImageBytes, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    bool ok;
    // Binary files start with the four characters "glTF"; everything else is parsed as JSON text.
    // The size test keeps the comparison inside the data.
    if (size >= 4 && std::memcmp(data, "glTF", 4) == 0)
      ok = loader.LoadBinaryFromMemory(&model, &err, &warn, data, static_cast<unsigned int>(size), dir);
    else
      ok = loader.LoadASCIIFromString(&model, &err, &warn, reinterpret_cast<const char*>(data),
                                      static_cast<unsigned int>(size), dir);
    // Line ends and spaces are cut from tinygltf's message so that it can be used within a line of
    // text.
    if (!ok) {
      while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
      error = err.empty() ? "not a glTF file" : err;
      return false;
    }
    Converter conv(model, name, purpose, out, error);
    if (!conv.Run()) {
      // Run may have filled part of the result; the caller gets either a complete one or an empty
      // one.
      out = VisGltfResult_t();
      return false;
    }
  } catch (const std::exception& e) {
    out = VisGltfResult_t();
    error = std::string("damaged file (") + e.what() + ")";
    return false;
  } catch (...) {
    out = VisGltfResult_t();
    error = "damaged file";
    return false;
  }
  return true;
}

// The file name is passed on, so buffers and pictures beside the model are found. An unreadable
// file also leaves the result empty.
bool VisLoadGltfFile(const char* fileName, int purpose, VisGltfResult_t& out, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!Vision::File.ReadWholeFile(fileName, bytes)) {
    out = VisGltfResult_t();
    error = "file not found";
    return false;
  }
  return VisLoadGltfMemory(bytes.data(), bytes.size(), fileName, purpose, out, error);
}

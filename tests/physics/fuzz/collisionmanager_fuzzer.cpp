// Feeds arbitrary triangle soups, face values and shapes to the collision manager: every geom
// class through CollideGeom, the object-mode capsule and the sphere checks, the volume counts,
// the mesh's own box, sphere and ray queries and the segment traces, on an array mesh or a
// callback mesh, in world coordinates or placed by a partner. Contacts go into arrays of
// exactly the room given; every count must stay within that room, every contact must be
// finite, and every query result a face of the mesh.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "physics/phbody.h"
#include "physics/phcollisioninfo.h"
#include "physics/phcollisionmanager.h"
#include "physics/phcollisionmesh.h"
#include "physics/phcollisionobject.h"
#include "physics/phgeom.h"
#include "physics/phoverflowlog.h"
#include "physics/phprimitives.h"
#include "physics/phworld.h"

namespace {

// Reads the input front to back; past its end every read gives zero.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
  uint8_t Byte() { return mPos < mSize ? mData[mPos++] : 0; }
  int Short() {
    const int lo = Byte(), hi = Byte();
    return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
  }
  float RawFloat() {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(Byte()) << (8 * i);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  // A coordinate of a few hundred units in steps of 1/16, or any bit pattern in raw mode.
  float Coordinate(bool raw) { return raw ? RawFloat() : static_cast<float>(Short()) / 16.0f; }
  VisVector_cl Point(bool raw) {
    const float x = Coordinate(raw), y = Coordinate(raw);
    return VisVector_cl(x, y, Coordinate(raw));
  }
  // An angle in radians of a full turn.
  float Angle() { return static_cast<float>(Byte()) * (6.2831853f / 256.0f); }
  // A size from 0 to 64 in steps of 1/4, or any bit pattern in raw mode.
  float Size(bool raw) { return raw ? RawFloat() : static_cast<float>(Byte()) / 4.0f; }

 private:
  const uint8_t* mData;
  size_t mSize;
  size_t mPos = 0;
};

// The faces of a soup served through the callback interface: every face, as many as asked.
struct Soup {
  std::vector<float> corners;
  std::vector<int> faces;
  static void Source(void* user, int triangle, float* nine) {
    const Soup* soup = static_cast<const Soup*>(user);
    std::memcpy(nine, &soup->corners[static_cast<size_t>(triangle) * 9], 9 * sizeof(float));
  }
  static void Query(void* user, const float*, const int** list, int* count) {
    const Soup* soup = static_cast<const Soup*>(user);
    *list = soup->faces.data();
    const int n = static_cast<int>(soup->faces.size());
    *count = n < *count ? n : *count;
  }
};

bool Finite(const VisVector_cl& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Contacts in an array of exactly the room; a count beyond it or a non-finite contact aborts.
void CheckContacts(const PHCollisionContact* contacts, int capacity, int count) {
  if (count < 0 || count > capacity) std::abort();
  for (int i = 0; i < count; ++i) {
    const PHCollisionContact& c = contacts[i];
    if (!Finite(c.position) || !Finite(c.normal) || !std::isfinite(c.depth) || !std::isfinite(c.friction) ||
        !std::isfinite(c.bounce) || !std::isfinite(c.bounceVelocity))
      std::abort();
  }
}

void CheckFaces(const std::vector<int>& faces, int count, int triangles) {
  if (count != static_cast<int>(faces.size())) std::abort();
  for (size_t i = 0; i < faces.size(); ++i) {
    if (faces[i] < 0 || faces[i] >= triangles) std::abort();
    if (i > 0 && faces[i] <= faces[i - 1]) std::abort();  // ascending, each once
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  Input in(data, size);
  const uint8_t flags = in.Byte();
  const bool raw = (flags & 1) != 0;            // coordinates and sizes as raw float bits
  const bool keepMaterials = (flags & 2) != 0;  // per-face values
  const bool callback = (flags & 4) != 0;       // faces through the callback interface
  const bool placed = (flags & 8) != 0;         // the mesh placed by a partner's matrix
  const bool firstContact = (flags & 16) != 0;
  const bool noResponse = (flags & 32) != 0;
  const int materialMode = (flags & 64) != 0 ? PHCollisionMesh::kMaterialModeDirect : PHCollisionMesh::kMaterialModePrimitive;
  const int triangles = (in.Byte() | (in.Byte() << 8)) % 700;  // beyond the 512 of the buffers

  PHNextOverflowFrame();
  PHCollisionManager manager;
  // A few primitives have surfaces, some of them with damaged values.
  manager.SetSurfaceLookup([](int primitive, PHFaceSurface& surface, int& mode) {
    if (primitive < 0 || primitive % 3 != 0) return false;
    surface.friction = primitive % 2 == 0 ? 10.0f : NAN;
    surface.bounce = 0.2f;
    surface.bounceVelocity = 0.1f;
    mode = primitive % 9 - 1;
    return true;
  });

  Soup soup;
  std::unique_ptr<PHCollisionMesh> mesh;
  if (callback) {
    for (int t = 0; t < triangles; ++t) {
      for (int k = 0; k < 9; ++k) soup.corners.push_back(in.Coordinate(raw));
      soup.faces.push_back(t);
    }
    mesh = std::make_unique<PHCollisionMesh>(0, "fuzz", false, false, nullptr);
    mesh->SetExternal(true);
    mesh->SetTriangleSource(&Soup::Source, &soup, triangles);
    mesh->SetQueryCallback(&Soup::Query, &soup);
  } else {
    mesh = std::make_unique<PHCollisionMesh>(triangles, "fuzz", keepMaterials, false, nullptr);
    mesh->SetMaterialMode(materialMode);
    for (int t = 0; t < triangles; ++t) {
      float nine[9];
      for (float& f : nine) f = in.Coordinate(raw);
      mesh->AddTriangle(nine, static_cast<int>(in.Byte() % 10) - 1);
    }
    mesh->Finish();
    mesh->BuildModel();
  }
  const int meshTriangles = mesh->GetNumTriangles();

  PHCollisionObject partner;
  if (noResponse) partner.SetCollisionMode(PHYSIC_COLLISION_NORESPONSE);
  if (placed) {
    const VisVector_cl at = in.Point(raw);
    partner.SetMeshMatrix(EulerToMatrix3(in.Angle(), in.Angle(), in.Angle()), at);
  }
  PHCollisionInfo infos[2];
  infos[0].mesh = mesh.get();
  infos[0].collisionPartner = placed || noResponse ? &partner : nullptr;
  infos[1] = infos[0];
  const int infoCount = 1 + (in.Byte() & 1);

  // Shapes until the input runs out (at most a few dozen).
  for (int shape = 0; shape < 24 && in.Byte() != 0; ++shape) {
    const int kind = in.Byte() % 8;
    const VisVector_cl p = in.Point(raw);
    const VisMatrix3x3_cl R = EulerToMatrix3(in.Angle(), in.Angle(), in.Angle());
    const float a = in.Size(raw), b = in.Size(raw), c = in.Size(raw);
    const int capacity = 1 + (in.Byte() | (in.Byte() << 8)) % 600;
    std::unique_ptr<PHCollisionContact[]> contacts(new PHCollisionContact[static_cast<size_t>(capacity)]);
    int n = 0;
    switch (kind) {
      case 0:
      case 1:
      case 2:
      case 3: {
        // A rigid-body geom of each class on its body.
        PHBody* body = PHWorld::CreateBody();
        PHGeom* geom = nullptr;
        if (kind == 0) {
          auto* box = static_cast<PHBoxGeom*>(PHWorld::CreateBoxGeom());
          box->SetSize(a, b, c);
          geom = box;
        } else if (kind == 1) {
          auto* sphere = static_cast<PHSphereGeom*>(PHWorld::CreateSphereGeom());
          sphere->SetRadius(a);
          geom = sphere;
        } else if (kind == 2) {
          auto* cylinder = static_cast<PHCylinderGeom*>(PHWorld::CreateCylinderGeom());
          cylinder->SetSize(a, b);
          geom = cylinder;
        } else {
          auto* capsule = static_cast<PHCapsuleGeom*>(PHWorld::CreateCapsuleGeom());
          capsule->SetSize(a, b);
          geom = capsule;
        }
        body->AddGeom(geom);
        body->SetPosition(p);
        body->SetRotation(R);
        manager.CollideGeom(infos, infoCount, geom, body->GetGeomWorldPosition(0), body->GetGeomWorldRotation(0),
                            contacts.get(), capacity, n);
        CheckContacts(contacts.get(), capacity, n);
        if (!std::isfinite(geom->GetImmersionRatio())) std::abort();
        delete body;
        break;
      }
      case 4: {
        // A collision object's own capsule and sphere.
        int material = 0;
        float water = 0.0f;
        manager.CheckCapsule(infos, infoCount, p, R, a, b, contacts.get(), capacity, n, &material, nullptr, &water,
                             firstContact);
        CheckContacts(contacts.get(), capacity, n);
        manager.CheckSphere(infos, infoCount, p, a, contacts.get(), capacity, n, nullptr);
        CheckContacts(contacts.get(), capacity, n);
        break;
      }
      case 5: {
        // The volume counts.
        const VisVector_cl half(a, b, c);
        const float box[6] = {p.x - a, p.y - b, p.z - c, p.x + a, p.y + b, p.z + c};
        manager.IsBoxBlocked(infos, infoCount, p - half, p + half, box, R);
        int material = -1;
        manager.CountCapsuleBoxFaces(infos, infoCount, p, R, a, b, &material, box);
        break;
      }
      case 6: {
        // The mesh's own queries.
        if (callback) break;
        std::vector<int> faces;
        const float* matrix = placed ? partner.GetMeshMatrix() : nullptr;
        CheckFaces(faces, mesh->QueryOrientedBox(p, VisVector_cl(a, b, c), R, matrix, faces), meshTriangles);
        CheckFaces(faces, mesh->QuerySphere(p, a, matrix, faces), meshTriangles);
        int face = -1;
        float distance = -1.0f;
        const VisVector_cl direction = R * VisVector_cl(0.0f, 0.0f, 1.0f);
        if (mesh->CastRay(p, direction, b, matrix, nullptr, nullptr, face, distance) &&
            (face < 0 || face >= meshTriangles || !std::isfinite(distance)))
          std::abort();
        break;
      }
      case 7: {
        // Segment traces.
        const VisVector_cl end = p + R * VisVector_cl(0.0f, 0.0f, -(a + b + c));
        PHTraceTriangle triangle;
        VisVector_cl hit;
        float distSq = -1.0f;
        PHTraceMaterial material;
        manager.SetTraceFilter((flags & 128) != 0, true, firstContact);
        bool found;
        if (callback) {
          const float box[6] = {std::fmin(p.x, end.x), std::fmin(p.y, end.y), std::fmin(p.z, end.z),
                                std::fmax(p.x, end.x), std::fmax(p.y, end.y), std::fmax(p.z, end.z)};
          found = manager.TraceMeshFaces(p, end, mesh.get(), box, &triangle, &hit, &distSq);
        } else {
          found = manager.TraceMesh(p, end, mesh.get(), placed ? partner.GetMeshMatrix() : nullptr, &triangle, &hit,
                                    &distSq, &material);
        }
        if (found && (!Finite(hit) || !std::isfinite(distSq))) std::abort();
        break;
      }
    }
  }
  return 0;
}

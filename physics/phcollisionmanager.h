#pragma once
// PHCollisionManager: the physics world's own collider for everything that touches a collision
// mesh. One belongs to each world. It makes the contacts of rigid-body geoms (box, sphere,
// cylinder, capsule) and of collision objects' own capsules and spheres against the meshes of
// a list of collision infos, face by face with the faces' collision modes, water and floating
// volumes; and it answers the segment and volume queries of the world's traces and motion.
// Every check writes plain contact records into the caller's array, never more than the room
// the caller gives.
#include <vector>

#include "engine/math/vismatrix3x3.h"
#include "physics/phcollisioncontact.h"
#include "physics/phprimitives.h"

class PHBody;
class PHCollisionMesh;
class PHCollisionObject;
class PHGeom;
class PHObject;
class PHPhysicsObject;
struct PHCollisionInfo;

// A face's surface: friction (already a tenth of the surface's), bounce, bounce velocity.
struct PHFaceSurface {
  float friction = 0.0f;
  float bounce = 0.0f;
  float bounceVelocity = 0.0f;
};

// The mesh triangle a trace hit: its world corners and plane.
struct PHTraceTriangle {
  VisVector_cl corners[3];
  PHPlane plane;
};

// A mesh face's stored value (-1 when none) and a flag byte.
struct PHTraceMaterial {
  int value = -1;
  unsigned char flag = 0;
};

class PHCollisionManager {
 public:
  static constexpr int kContactCapacity = 256;
  // The box check's candidate buffer and the cylinder check's triangles.
  static constexpr int kCandidateCapacity = 512;
  // The capsule check takes no further face once a call holds more contacts than this.
  static constexpr int kCapsuleContactStop = 30;

  // Face collision modes.
  static constexpr int kModeSolid = 1;
  static constexpr int kModeReported = 5;
  static constexpr int kModeWater = 6;
  static constexpr int kModeTraceOnly = 7;

  // The surface of an engine primitive and its collision mode; false (outputs unchanged) when
  // the primitive has none. The default reads the engine layer's world surfaces.
  using SurfaceLookup = bool (*)(int primitive, PHFaceSurface& surface, int& mode);

  PHCollisionManager();  // friction a tenth of ph_defaultfriction, bounce 0.2, bounce velocity 0.1
  ~PHCollisionManager();
  PHCollisionManager(const PHCollisionManager&) = delete;
  PHCollisionManager& operator=(const PHCollisionManager&) = delete;

  void SetDebugDraw(bool on) { mDebugDraw = on; }
  bool GetDebugDraw() const { return mDebugDraw; }

  void SetDefaultSurface(float friction, float bounce, float bounceVelocity);
  float GetDefaultFriction() const { return mDefault.friction; }
  float GetDefaultBounce() const { return mDefault.bounce; }
  float GetDefaultBounceVelocity() const { return mDefault.bounceVelocity; }

  void SetTraceFilter(bool first, bool second, bool third);
  bool GetTraceFilter(int index) const { return index >= 0 && index < 3 && mTraceFilter[index]; }

  // Null restores the engine layer's surfaces.
  void SetSurfaceLookup(SurfaceLookup lookup);

  // While set, the shape checks leave the touched flags of collision infos alone.
  bool suppressTouched = false;

  // --- faces ---
  // The collision mode of a face's stored value: the value itself in a mesh of final values,
  // else the collision mode of that primitive's surface (0 without one).
  int GetFaceCollisionMode(const PHCollisionMesh* mesh, int value) const;
  // The face's surface: the primitive's in a mesh of primitive values, else the defaults.
  PHFaceSurface GetFaceSurface(const PHCollisionMesh* mesh, int value) const;

  // --- shape contacts (each writes at most capacity contacts from index 0 and returns their
  // number, also stored in outCount; infos is an array of count records) ---
  // The contacts of one rigid-body geom at the body's pose; a class other than 1 to 4 leaves
  // outCount untouched.
  void CollideGeom(PHCollisionInfo* infos, int count, PHGeom* geom, const VisVector_cl& position,
                   const VisMatrix3x3_cl& rotation, PHCollisionContact* contacts, int capacity, int& outCount);
  // A capsule of radius r whose straight part of length L runs along R's z axis through p.
  // reportedMaterial and waterDepth may be null.
  int CheckCapsule(PHCollisionInfo* infos, int count, const VisVector_cl& p, const VisMatrix3x3_cl& R, float r, float L,
                   PHCollisionContact* contacts, int capacity, int& outCount, int* reportedMaterial,
                   const float* geomBox, float* waterDepth, bool firstContact);
  int CheckSphere(PHCollisionInfo* infos, int count, const VisVector_cl& c, float r, PHCollisionContact* contacts,
                  int capacity, int& outCount, const float* geomBox);
  // sizes: full width, height, length; corners: the eight world corners, or null to compute them.
  int CheckBox(PHCollisionInfo* infos, int count, const VisVector_cl& p, const VisVector_cl& sizes,
               const VisMatrix3x3_cl& R, const VisVector_cl* corners, PHCollisionContact* contacts, int capacity,
               int& outCount, const float* geomBox);
  // A flat-ended cylinder of radius r and length L along R's z axis.
  int CheckCylinder(PHCollisionInfo* infos, int count, const VisVector_cl& p, const VisMatrix3x3_cl& R, float r,
                    float L, PHCollisionContact* contacts, int capacity, int& outCount, const float* geomBox);

  // --- inside test ---
  // Whether the point lies inside the partner's closed mesh; tested only for partners that do
  // not respond, carry water faces or float things.
  bool CheckInside(PHObject* partner, PHCollisionMesh* mesh, const VisVector_cl& point);
  bool IsInsideMesh(PHObject* partner, PHCollisionMesh* mesh, const VisVector_cl& point);

  // --- segments (start to end) ---
  static bool RayFaceFilter(int face, void* manager);
  // Against a mesh placed by the matrix (PHObject::GetMeshMatrix layout; null: world
  // coordinates); the nearest face whose normal points against the segment and that the trace
  // filter passes.
  bool TraceMesh(const VisVector_cl& start, const VisVector_cl& end, PHCollisionMesh* mesh, const float* meshMatrix,
                 PHTraceTriangle* outTriangle, VisVector_cl* outHit, float* outDistSq, PHTraceMaterial* outMaterial);
  // Against a callback mesh's faces around the query box (six floats), in world coordinates.
  bool TraceMeshFaces(const VisVector_cl& start, const VisVector_cl& end, PHCollisionMesh* mesh, const float* queryBox,
                      PHTraceTriangle* outTriangle, VisVector_cl* outHit, float* outDistSq);
  // Against a box (local minimum and maximum corners) at position + modelTranslation turned by
  // rotation, then its mesh when one is given.
  bool TraceBox(const VisVector_cl& start, const VisVector_cl& end, const float* box,
                const VisVector_cl& modelTranslation, const VisVector_cl& position, const VisMatrix3x3_cl& rotation,
                PHCollisionMesh* mesh, const float* meshMatrix, bool meshRequired, PHTraceTriangle* outTriangle,
                VisVector_cl* outHit, VisVector_cl* outMeshHit, float* outDistSq, float* outMeshDistSq,
                PHTraceMaterial* outMaterial);
  bool TraceSphere(const VisVector_cl& start, const VisVector_cl& end, const VisVector_cl& centre, float radius,
                   PHCollisionMesh* mesh, const float* meshMatrix, bool meshRequired, PHTraceTriangle* outTriangle,
                   VisVector_cl* outHit, VisVector_cl* outMeshHit, float* outDistSq, float* outMeshDistSq,
                   PHTraceMaterial* outMaterial);
  // What follows a hit of TraceBox's or TraceSphere's shape: the mesh when one is given; a
  // required mesh that is missed turns the hit into a miss.
  bool TraceShapeMesh(const VisVector_cl& start, const VisVector_cl& end, PHCollisionMesh* mesh,
                      const float* meshMatrix, bool meshRequired, PHTraceTriangle* outTriangle,
                      VisVector_cl* outMeshHit, float* outDistSq, float* outMeshDistSq, PHTraceMaterial* outMaterial);
  // outHit: where the segment meets the object's mesh, or its box when it has none.
  bool TraceCollisionObject(const VisVector_cl& start, const VisVector_cl& end, PHCollisionObject* object,
                            PHTraceTriangle* outTriangle, VisVector_cl* outHit, float* outMeshDistSq,
                            PHTraceMaterial* outMaterial);
  // outGeomHit, outGeomDistSq, outHitGeom: the nearest geom box hit; the mesh outputs when the
  // object's mesh is hit (outMeshFlag 1).
  bool TracePhysicsObject(const VisVector_cl& start, const VisVector_cl& end, PHPhysicsObject* object,
                          bool meshRequired, PHTraceTriangle* outTriangle, VisVector_cl* outGeomHit,
                          float* outGeomDistSq, VisVector_cl* outMeshHit, float* outMeshDistSq, PHGeom** outHitGeom,
                          unsigned char* outMeshFlag, PHTraceMaterial* outMaterial, bool useInterpolated);

  // --- volumes ---
  // Whether faces that block (modes 0, 1 and 6, or any face of a mesh without values) overlap
  // the box of world corners minimum and maximum turned by the rotation around its centre.
  bool IsBoxBlocked(PHCollisionInfo* infos, int count, const VisVector_cl& minimum, const VisVector_cl& maximum,
                    const float* filterBox, const VisMatrix3x3_cl& rotation);
  // The faces of modes 0, 1 and 5 (any face without values) in the box of an upright capsule;
  // a mode-5 face sets outMaterial to its value.
  int CountCapsuleBoxFaces(PHCollisionInfo* infos, int count, const VisVector_cl& position,
                           const VisMatrix3x3_cl& rotation, float radius, float length, int* outMaterial,
                           const float* filterBox);

 private:
  // One candidate face, ready for a shape test.
  struct Face {
    int index = -1;
    VisVector_cl v[3];  // world corners
    PHPlane plane;
    int value = -1;  // the stored value, -1 without one
    int mode = -1;   // the collision mode, -1 without values
    PHFaceSurface surface;
    VisVector_cl local[3];  // the box check: the corners in the box's frame
    int info = 0;
  };
  // The query volume of a check: an oriented box (axes as rows) or a sphere, and for callback
  // meshes the geom's world box with the optional filter.
  struct Volume {
    bool sphere = false;
    VisVector_cl centre;
    VisVector_cl half;
    VisMatrix3x3_cl axes;
    float radius = 0.0f;
    const float* geomBox = nullptr;
    bool filter = false;
    float filterBox[6] = {};
    VisMatrix3x3_cl filterAxes;
  };

  // The query volume of a capsule at p with radius r and a segment of length L along R's z axis.
  static Volume CapsuleVolume(const VisVector_cl& p, const VisMatrix3x3_cl& R, float r, float L,
                              const float* geomBox);
  // The candidate faces of a mesh for the volume, in their test order.
  int Candidates(PHCollisionInfo& info, const Volume& volume, const int** faces);
  // The candidate faces over all infos that count(mode, value) takes; every candidate of a mesh
  // without materials counts.
  template <class Count>
  int CountCandidates(PHCollisionInfo* infos, int count, const Volume& volume, Count countFace);
  // Steps of the face pipeline before the faces: false when the info takes no face. candidates
  // is their number; touchOnCandidates sets touched as soon as there are any.
  bool BeginInfo(PHCollisionInfo& info, int candidates, const VisVector_cl& centre, bool touchOnCandidates);
  // The face's world triangle, plane, value and surface; false for a degenerate or damaged one.
  bool LoadFace(const PHCollisionInfo& info, int face, Face& out) const;
  // Geom-mode handling of a face's mode: false when the geom takes no contact from it.
  bool AcceptGeomFace(const PHCollisionInfo& info, const Face& face);
  void HandleWaterFace(const Face& face);
  void Touch(PHCollisionInfo& info) const;
  // Appends a contact unless the array is full (then false, with one log line per frame) or its
  // normal or depth is unusable (then dropped).
  bool Emit(PHCollisionContact* contacts, int capacity, int& count, const Face& face, int info,
            const VisVector_cl& position, const VisVector_cl& normal, float depth);
  bool AnyContactNear(const PHCollisionContact* contacts, int count, const VisVector_cl& point) const;

  bool mDebugDraw = false;
  PHFaceSurface mDefault;
  bool mTraceFilter[3] = {false, true, false};
  SurfaceLookup mLookup = nullptr;
  PHBody* mCurrentBody = nullptr;
  PHGeom* mCurrentGeom = nullptr;
  const PHCollisionMesh* mRayMesh = nullptr;
  // Box planes of the box check and the segment-against-box test: -x, +x, -y, +y, -z, +z.
  PHPlane mBoxPlanes[6];
  // Scratch kept for the manager's life.
  std::vector<int> mCandidates;
  std::vector<Face> mBoxFaces;
  std::vector<Face> mCylinderFaces;
};

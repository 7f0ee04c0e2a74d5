#pragma once
// A box with its own axes: a centre, a rotation and three half extents, with
// an overlap test by separating axes and a cached world-axis-aligned box
// around its corners. Saved in save games (typed archive values) and in map
// blocks (88 raw bytes, no version).
#include "baselib/streams/serializable.h"
#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"

class Archive;
class BLFile;

class OrientedBox : public Serializable {
 public:
  // Every float 0 (the rotation too); the enclosing box is not valid.
  OrientedBox();
  // Copies the three values and computes the radii and the enclosing box.
  OrientedBox(const VisVector_cl& extents, const VisVector_cl& centre, const VisMatrix3x3_cl& rotation);
  OrientedBox(const OrientedBox&) = default;
  OrientedBox& operator=(const OrientedBox&) = default;
  ~OrientedBox() override;

  // Extents, centre, rotation, the enclosing box and the radius. The read
  // recomputes the XY radius and leaves the enclosing box to be recomputed;
  // false when the stream ended early (fields not read stay as they were).
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  // The same fields as raw little-endian floats. False (nothing changed by
  // the read) when the file is null or the bytes did not all go out or come.
  virtual bool ReadFromMap(BLFile* file);
  virtual bool WriteToMap(BLFile* file);

  // The setters clear the enclosing-box cache.
  void SetCentre(const VisVector_cl& centre);
  void SetRotation(const VisMatrix3x3_cl& rotation);
  void SetCentreAndRotation(const VisVector_cl& centre, const VisMatrix3x3_cl& rotation);
  // Also recomputes both radii.
  void SetExtents(const VisVector_cl& extents);
  // Recomputes the enclosing box of the eight corners and marks it valid.
  void UpdateWorldBox();

  // 1 when the point lies inside (up to 0.0001 outside a face counts), else 0.
  int Contains(const VisVector_cl& point) const;
  // The same on the local axes 0 and 1 only.
  int ContainsXY(const VisVector_cl& point) const;
  // From the nearest point of the box to the point, in world axes; zero inside.
  VisVector_cl GetDistanceVector(const VisVector_cl& point) const;
  // Sphere rejection, then the fifteen separating axes; touching boxes overlap.
  bool Intersects(const OrientedBox& other) const;
  // The face whose axis points most nearly up (|z| above the threshold):
  // 0 or 5 across axis 2, 1 or 3 across axis 1, 2 or 4 across axis 0; -1 for none.
  int GetTopFace(float threshold) const;
  // The area of that face, -1 for none.
  float GetTopFaceArea(float threshold) const;
  // The twelve edges as debug lines.
  void Draw(int r, int g, int b) const;

  // The corner (+-ex, +-ey, +-ez) in world coordinates; bit 0 of the index
  // picks +ex, bit 1 +ey, bit 2 +ez.
  VisVector_cl GetCorner(int index) const;

  VisVector_cl mExtents;
  VisVector_cl mCentre;
  VisMatrix3x3_cl mRotation;
  VisVector_cl mWorldBoxMin;
  VisVector_cl mWorldBoxMax;
  bool mWorldBoxValid = false;
  float mRadius = 0.0f;
  float mRadiusXY = 0.0f;

 private:
  void ComputeRadii();
  // The point in local coordinates: axis i . (point - centre).
  VisVector_cl ToLocal(const VisVector_cl& point) const;
};

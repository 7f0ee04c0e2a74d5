#pragma once
// The script API's value type of three floats.

namespace ScriptApi {

class Vector {
 public:
  Vector();
  Vector(float x_, float y_, float z_);
  Vector(const Vector& V_);
  ~Vector();

  const Vector& operator=(const Vector& V_);
  Vector operator+(const Vector& V_);
  Vector operator-(const Vector& V_);
  Vector operator*(const float& f_);
  void Set(float x_, float y_, float z_);
  float GetLen();
  // The vector divided by its length; (0, 0, 0) for a length up to 0.000001.
  Vector GetNormal();

  float x;
  float y;
  float z;
};

// (0, 0, 0): the default of members that take an optional position.
extern const Vector NULLVECTOR;

}  // namespace ScriptApi

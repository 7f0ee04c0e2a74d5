/*
 * Plain arithmetic on three floats: the operators return new vectors and leave their operands
 * unchanged, while Set and assignment write into the object itself.
 */
#include "Scripting/vector.h"

#include <cmath>

namespace ScriptApi {

const Vector NULLVECTOR(0.0f, 0.0f, 0.0f);

Vector::Vector() : x(0.0f), y(0.0f), z(0.0f) {}

Vector::Vector(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

Vector::Vector(const Vector& V_) : x(V_.x), y(V_.y), z(V_.z) {}

Vector::~Vector() {}

const Vector& Vector::operator=(const Vector& V_) {
  if (this != &V_) {
    x = V_.x;
    y = V_.y;
    z = V_.z;
  }
  return *this;
}

Vector Vector::operator+(const Vector& V_) { return Vector(x + V_.x, y + V_.y, z + V_.z); }

Vector Vector::operator-(const Vector& V_) { return Vector(x - V_.x, y - V_.y, z - V_.z); }

Vector Vector::operator*(const float& f_) { return Vector(x * f_, y * f_, z * f_); }

void Vector::Set(float x_, float y_, float z_) {
  x = x_;
  y = y_;
  z = z_;
}

// Euclidean length: (3, 4, 0) gives sqrt(9 + 16 + 0) = 5.
float Vector::GetLen() { return std::sqrt(x * x + y * y + z * z); }

Vector Vector::GetNormal() {
  float length = GetLen();
  // Keeps the division below away from zero. For (3, 4, 0) the inverse is 0.2 and the result (0.6,
  // 0.8, 0).
  if (length > 0.000001f) {
    float inverse = 1.0f / length;
    return Vector(x * inverse, y * inverse, z * inverse);
  }
  return Vector(0.0f, 0.0f, 0.0f);
}

}  // namespace ScriptApi

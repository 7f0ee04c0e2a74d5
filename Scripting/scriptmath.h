#pragma once
// The script API's static class of arithmetic: scalar functions on 32-bit
// floats, the game's random numbers, text conversions, distances and 3x3
// matrices given as nine floats in row order (element (r, c) at 3r + c).

namespace ScriptApi {

class Math {
 public:
  static constexpr int RANDMAX = 32767;

  static float sqrt(float f);
  static int sqrti(int i);
  static float sqr(float f);
  static float VectorLen(float x, float y, float z);
  static void NormalizeVector(float& x, float& y, float& z);
  // The game's generator (0 to RANDMAX), so a game replays alike.
  static int rand();
  static int abs(int i);
  static float acos(float f);
  static float asin(float f);
  static float atan(float f);
  static float atan2(float f, float g);
  static float cos(float f);
  static float cosh(float f);
  static float exp(float f);
  static float fabs(float f);
  static float fmod(float f, float g);
  static float log(float f);
  static float log10(float f);
  static float pow(float f, float g);
  static float sin(float f);
  static float sinh(float f);
  static float tan(float f);
  static float tanh(float f);
  static float atof(const char* s);
  static int atoi(const char* s);
  static float ceil(float f);
  static float floor(float f);
  static float dist2(float x0, float y0, float x1, float y1);
  static float dist(float x0, float y0, float x1, float y1);
  static float dist2(float x0, float y0, float z0, float x1, float y1, float z1);
  static float dist(float x0, float y0, float z0, float x1, float y1, float z1);
  static void RotateVector(float& vectorx_, float& vectory_, float& vectorz_, const float* matrix3x3_);
  static void CrossProduct(float x, float y, float z, float& cx, float& cy, float& cz);
  static void EulerToMatrix(float yaw, float pitch, float roll, float* matrix3x3_);
  static void MultiplyMatrices(float* mat1_, const float* mat2_);
};

}  // namespace ScriptApi

/*
 * Moves vectors and matrices as one block of floats per call, copying the memory layout directly
 * and counting a short transfer as failure.
 */
#include "baselib/filesystem/blfilevector.h"

#include <cstring>

#include "baselib/filesystem/blfile.h"

bool WriteVector(BLFile* file, float x, float y, float z) {
  if (file == nullptr) return false;
  const float v[3] = {x, y, z};
  return file->Write(v, sizeof v) == static_cast<int32_t>(sizeof v);
}

bool ReadVector(BLFile* file, float& x, float& y, float& z) {
  if (file == nullptr) return false;
  // Read into a local first, so a short read leaves the caller's values unchanged.
  float v[3];
  if (file->Read(v, sizeof v) != static_cast<int32_t>(sizeof v)) return false;
  x = v[0];
  y = v[1];
  z = v[2];
  return true;
}

bool WriteMatrix(BLFile* file, const float (&matrix)[9]) {
  if (file == nullptr) return false;
  // The parameter is a reference to an array, so sizeof gives all 36 bytes; a pointer parameter
  // would give the pointer's size.
  return file->Write(matrix, sizeof matrix) == static_cast<int32_t>(sizeof matrix);
}

bool ReadMatrix(BLFile* file, float (&matrix)[9]) {
  if (file == nullptr) return false;
  float m[9];
  if (file->Read(m, sizeof m) != static_cast<int32_t>(sizeof m)) return false;
  std::memcpy(matrix, m, sizeof m);
  return true;
}

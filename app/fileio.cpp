/*
 * Moves vectors and matrices between memory and an open file as raw floats, and reports a null
 * file or a short transfer as false.
 */
#include "app/fileio.h"

#include <cstring>

#include "baselib/filesystem/blfile.h"
#include "engine/math/vismatrix3x3.h"

bool FileWriteVector(BLFile* file, const VisVector_cl& vector) {
  // The array fixes the order x, y, z in the file, independent of the vector class's own layout.
  const float values[3] = {vector.x, vector.y, vector.z};
  return file != nullptr && file->Write(values, sizeof values) == int32_t(sizeof values);
}

bool FileReadVector(BLFile* file, VisVector_cl& vector) {
  float values[3];
  if (file == nullptr || file->Read(values, sizeof values) != int32_t(sizeof values)) return false;
  vector.Set(values[0], values[1], values[2]);
  return true;
}

bool FileWriteMatrix(BLFile* file, const VisMatrix3x3_cl& matrix) {
  return file != nullptr && file->Write(matrix.m, sizeof matrix.m) == int32_t(sizeof matrix.m);
}

bool FileReadMatrix(BLFile* file, VisMatrix3x3_cl& matrix) {
  // The nine floats must match the size of matrix.m, which the copy overwrites.
  float values[9];
  if (file == nullptr || file->Read(values, sizeof values) != int32_t(sizeof values)) return false;
  std::memcpy(matrix.m, values, sizeof values);
  return true;
}

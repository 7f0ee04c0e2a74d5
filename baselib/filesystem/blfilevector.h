#pragma once
// Vectors and 3x3 matrices written to and read from an open file as raw
// little-endian floats: x, y, z (12 bytes), or the nine floats of a matrix
// row by row (36 bytes). Each is true when every byte went out or came in; a
// null file gives false.
class BLFile;

bool WriteVector(BLFile* file, float x, float y, float z);
bool ReadVector(BLFile* file, float& x, float& y, float& z);
bool WriteMatrix(BLFile* file, const float (&matrix)[9]);
bool ReadMatrix(BLFile* file, float (&matrix)[9]);

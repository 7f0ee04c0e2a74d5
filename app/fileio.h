#pragma once
// Vectors and matrices as raw little-endian floats on an open file, for the
// map blocks: three floats x, y, z; nine floats in storage order.
class BLFile;
class VisMatrix3x3_cl;
class VisVector_cl;

// True when all 12 (36) bytes went out or came; a short read leaves the
// value as it was.
bool FileWriteVector(BLFile* file, const VisVector_cl& vector);
bool FileReadVector(BLFile* file, VisVector_cl& vector);
bool FileWriteMatrix(BLFile* file, const VisMatrix3x3_cl& matrix);
bool FileReadMatrix(BLFile* file, VisMatrix3x3_cl& matrix);

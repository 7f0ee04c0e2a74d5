/*
 * Adds limit checks to the plain block reads; a refused value ends in Fail with its field name and
 * a false result. Callers must stop using the value then, as Count has already stored what it
 * read.
 */
#include "units/roleblockreader.h"

#include <cmath>

#include "engine/math/vismatrix3x3.h"
#include "units/evehicle.h"

namespace {

BLString BlockName(const EVehicle& vehicle, const char* controller) {
  BLString name;
  name.Format("%s of vehicle %d", controller, vehicle.mID);
  return name;
}

}  // namespace

RoleBlockReader::RoleBlockReader(Archive& archive, const EVehicle& vehicle, const char* controller)
    : ArchiveBlockReader(archive, BlockName(vehicle, controller)) {}

bool RoleBlockReader::Matrix(VisMatrix3x3_cl& m, const char* field) { return Scalar<VisMatrix3x3_cl>(m, field); }

bool RoleBlockReader::Count(int32_t& count, int32_t bound, int32_t entryBytes, const char* field) {
  if (!Int(count, field)) return false;
  const int64_t left = mArchive.GetBytesLeft();
  // The bytes left are taken after the count itself. The product is 64 bits wide: 1,000,000
  // entries of 4,000 bytes would overflow an int32.
  if (count < 0 || count > bound || int64_t(count) * entryBytes > left)
    return Fail("%d %s (at most %d, %lld bytes left)", count, field, bound, static_cast<long long>(left));
  return true;
}

bool RoleBlockReader::TwinFloat(float& own, float* twin, const char* field) {
  float received = 0.0f;
  if (!Float(received, field)) return false;
  // Checked before anything is stored, so a refusal leaves both values alone.
  if (!std::isfinite(received)) return Fail("%s is not a number", field);
  if (twin != nullptr) {
    // With own 2, twin 5 and 7 received, own becomes 5 and the twin 7; the order matters.
    own = *twin;
    *twin = received;
  } else {
    own = received;
  }
  return true;
}

/*
 * Builds the prototype's file name with or without a patient by adding or cutting a suffix on the
 * name part of the path.
 */
#include "actions/stretcherteamname.h"

#include "baselib/strings/blfilepath.h"

namespace {

constexpr const char16_t* kPatientSuffix = u"injured";
// Must equal the suffix's length, as both the test and the cut count by it.
constexpr int kPatientSuffixLength = 7;

bool NameEndsWithPatient(const BLWString& name) {
  const int length = name.Length();
  if (length < kPatientSuffixLength) return false;
  return name.Right(kPatientSuffixLength) == BLWString(kPatientSuffix);
}

}  // namespace

BLWString StretcherTeamPrototypeName(const BLWString& fileName, bool withPatient) {
  BLWFilePath path(fileName);
  BLWString name = path.mName;
  // A name already in the wanted form stays unchanged, so the suffix is not doubled.
  if (withPatient) {
    if (!NameEndsWithPatient(name)) name += BLWString(kPatientSuffix);
  } else if (NameEndsWithPatient(name)) {
    name = name.Left(name.Length() - kPatientSuffixLength);
  }
  BLWString file = path.mDevice;
  file += path.mDirectory;
  file += name;
  file += BLWString(u".z4p");
  return file;
}

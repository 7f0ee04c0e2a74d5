#pragma once
// The stretcher team's two prototypes: "paramedics.z4p" carries nobody,
// "paramedicsinjured.z4p" carries a patient. The name of either from the
// file name of the other, split as a path.
#include "baselib/strings/blwstring.h"

// The file name with the patient ("injured" added) or without it ("injured"
// cut off the end of the name), always with the extension ".z4p".
BLWString StretcherTeamPrototypeName(const BLWString& fileName, bool withPatient);

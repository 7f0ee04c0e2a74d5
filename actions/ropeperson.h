#pragma once
// What the helicopters' rescue actions share: a person taken off the rope
// and set down at a point, on a free place around it.
#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"

class EPerson;

void SetRopePersonDown(EPerson& person, const VisVector_cl& point, const VisMatrix3x3_cl& rotation);

#pragma once
// The exposure pass of the contamination sources: every person the route
// finder files in the square of the range around the source, not in a
// vehicle, not carried and not yet contaminated, within the range in space,
// is exposed to the kind (a fresh draw every step).
class EGenericObject;

void ExposeAroundSource(EGenericObject& source, int kind, float range);

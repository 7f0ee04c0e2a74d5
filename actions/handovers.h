#pragma once
// What the hand-over actions share: the information panel shown again for
// the unit when it is the local player's only selection.
class EGenericObject;

void RefreshHandOverInfo(EGenericObject& unit);

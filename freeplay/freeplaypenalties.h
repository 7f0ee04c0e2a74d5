#pragma once
// The calls of the persons and spawn points into the running free play,
// for the world's link: each does nothing while no free play runs.
class EActor;
class EGenericObject;

void FreeplayPenalizeInnocentKilled(EGenericObject* victim, EGenericObject* killer, int cause);
void FreeplayPenalizeInnocentWounded(EGenericObject* victim, EActor* shooter, int cause);
void FreeplayApplyCivilInjuredPenalty();
void FreeplayRecordBlockedSpawn();

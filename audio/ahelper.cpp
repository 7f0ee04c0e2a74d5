#include "audio/ahelper.h"

AHelper::AHelper() = default;

AHelper::~AHelper() = default;

// The configuration variables of the volumes are written by the sound
// manager's own settings code; here the levels are only kept.
void AHelper::Set2DVolume(float volume, bool) { m2DVolume = volume; }
void AHelper::Set3DVolume(float volume, bool) { m3DVolume = volume; }
void AHelper::SetThirdVolume(float volume, bool) { mThirdVolume = volume; }

// No sound plays yet.
void AHelper::ReleaseAll() {}

#pragma once
// The sound player's volume settings and its playing sounds.
#include "baselib/core/singleton.h"

class AHelper : public Singleton<AHelper> {
 public:
  AHelper();
  ~AHelper() override;

  // Each volume setter sets the level; store tells whether the setting is
  // also kept in the configuration.
  void Set2DVolume(float volume, bool store);
  void Set3DVolume(float volume, bool store);
  void SetThirdVolume(float volume, bool store);
  float Get2DVolume() const { return m2DVolume; }
  float Get3DVolume() const { return m3DVolume; }
  float GetThirdVolume() const { return mThirdVolume; }
  // Releases every playing sound.
  void ReleaseAll();

 private:
  float m2DVolume = 1.0f;
  float m3DVolume = 1.0f;
  float mThirdVolume = 1.0f;
};

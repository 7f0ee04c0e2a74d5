#pragma once
// The music player: soundtracks and their levels.
#include "baselib/core/singleton.h"

class MusicManager : public Singleton<MusicManager> {
 public:
  MusicManager();
  ~MusicManager() override;
};

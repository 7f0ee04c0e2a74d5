#pragma once
// The microphone's recording mixer.
#include "baselib/core/singleton.h"

class MicrophoneMixer : public Singleton<MicrophoneMixer> {
 public:
  MicrophoneMixer();
  ~MicrophoneMixer() override;
};

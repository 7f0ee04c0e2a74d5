#pragma once
// The microphone's recording mixer.
#include "baselib/singleton.h"

class MicrophoneMixer : public Singleton<MicrophoneMixer> {
 public:
  MicrophoneMixer();
  ~MicrophoneMixer() override;
};

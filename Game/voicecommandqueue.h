#pragma once
// The queue of recognised voice commands.
#include "baselib/core/singleton.h"

class VoiceCommandQueue : public Singleton<VoiceCommandQueue> {
 public:
  VoiceCommandQueue();
  ~VoiceCommandQueue() override;

  int GetCount() const { return 0; }
};

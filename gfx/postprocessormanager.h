#pragma once
// The post processors of the frame; at most one is active.
#include "baselib/core/singleton.h"

class PostProcessorManager : public Singleton<PostProcessorManager> {
 public:
  PostProcessorManager();
  ~PostProcessorManager() override;

  bool HasActiveProcessor() const { return false; }
  void DeactivateProcessor();
  // The per-frame step.
  void Update();
};

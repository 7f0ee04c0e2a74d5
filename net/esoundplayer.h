#pragma once
// The player of the sounds that reach the network's peers.
#include "baselib/core/singleton.h"

class ESoundPlayer : public Singleton<ESoundPlayer> {
 public:
  ESoundPlayer();
  ~ESoundPlayer() override;
};

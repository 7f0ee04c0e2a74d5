#pragma once
// The supervisor comment player; exists while a game exists.
#include "baselib/core/singleton.h"

class ECommentPlayer : public Singleton<ECommentPlayer> {
 public:
  ECommentPlayer();
  ~ECommentPlayer() override;

};

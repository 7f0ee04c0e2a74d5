#include "Game/ecommentplayer.h"

ECommentPlayer::ECommentPlayer() = default;

ECommentPlayer::~ECommentPlayer() = default;

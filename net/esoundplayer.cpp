#include "net/esoundplayer.h"

ESoundPlayer::ESoundPlayer() = default;

ESoundPlayer::~ESoundPlayer() = default;

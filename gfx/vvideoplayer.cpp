#include "gfx/vvideoplayer.h"

void VVideoPlayer::Update() {}
bool VVideoPlayer::IsPlaying() { return false; }

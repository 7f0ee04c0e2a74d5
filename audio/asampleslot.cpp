#include "audio/asampleslot.h"

ASampleSlot::ASampleSlot() = default;

ASampleSlot::~ASampleSlot() { Stop(); }

// No decoder is wired yet: nothing can be loaded or played.
bool ASampleSlot::LoadSample(const char*, int) { return false; }
void ASampleSlot::Stop() {}

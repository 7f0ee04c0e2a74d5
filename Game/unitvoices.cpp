#include "Game/unitvoices.h"

// The voice tables are not read yet.
bool UnitVoices::LoadCommandVoices(const char*) { return false; }
bool UnitVoices::LoadReasonVoices(const char*) { return false; }

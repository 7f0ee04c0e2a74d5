#include "Gui/cvi3transevacmenu.h"

// The table is not read yet.
bool CVi3TransevacMenu::ReloadTransportAid(const char*) { return false; }

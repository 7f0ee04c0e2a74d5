#include "Gui/showchatmessage.h"

// The chat window has no layout yet.
void ShowChatMessage(const char16_t*, const char16_t*) {}

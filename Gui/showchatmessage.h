#pragma once
// The chat line of the game screens.

// Shows a chat line from the sender (U+0001 alone: a system notice).
void ShowChatMessage(const char16_t* sender, const char16_t* text);

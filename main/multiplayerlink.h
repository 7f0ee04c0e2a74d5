#pragma once
// The sends from below the game session into its multiplayer queues: the sound front-end's
// mirrored plays and stops become events for the clients.

// Fills ESoundPlayer's mirror with the game session's entries.
void InstallSoundMirror();

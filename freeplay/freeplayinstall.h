#pragma once
// Free play's entries in the game session (its factory, start, pause, save
// and the scores of the players' commands) and its four console commands,
// installed once by the program's start-up.
void InstallFreeplay();
// Whether a free-play controller exists (a free play runs).
bool FreeplayControllerExists();
struct FreeplayParameters;
// The running free play's parameters; null while none runs.
const FreeplayParameters* RunningFreeplayParameters();

#pragma once
// The multiplayer screens' entries of the ScreenServices: the lobby's slots, ready states,
// welcome and state for the clients, the matchmaking screen's search answers.
struct ScreenServices;

void FillMultiplayerScreenServices(ScreenServices& services);

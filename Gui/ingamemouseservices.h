#pragma once
// The in-game windows' answers to the game's mouse pass: the command panel, the radar, the
// navigator's command row and the info bar's hint line.
struct MouseScreenServices;

void FillIngameMouseServices(MouseScreenServices& services);

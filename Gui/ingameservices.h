#pragma once
// The in-game windows' entries of the game session's screen services and of the scene's link,
// which the program's start-up fills in with these.
struct ScreenServices;
struct SceneLink;
struct OrderScreenServices;

void FillIngameScreenServices(ScreenServices& services);
void FillIngameSceneLink(SceneLink& link);
// The in-game map's entries of the order stack's screen services.
void FillIngameOrderScreenServices(OrderScreenServices& services);

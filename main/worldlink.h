#pragma once
// Installs what the world asks of the game session and the editor (the
// scene's link table) and fills the world's console commands.
void InstallWorldLink();

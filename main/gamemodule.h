#pragma once
// The game module's global objects: created once by the start-up
// (GameModuleInit) and deleted in a fixed order by the shutdown
// (GameModuleShutdown).
class ModFSDevice;

void GameModuleInit();
void GameModuleShutdown();

// The modification file device; null outside the game module.
extern ModFSDevice* gModFSDevice;

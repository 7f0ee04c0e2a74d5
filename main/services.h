#pragma once
// The wiring of the services into the hook tables that the lower libraries
// own: physics, graphics and input into the engine layer's, the screens into
// the game's, the object core's floor into the picking functions', the action
// classes into the registrations', the world into the route finder's. The
// program installs them before anything else runs, the registrations included.
void InstallServices();

#pragma once
// The game's engine module: the engine types of the game's entity classes,
// and their plug-in descriptors.
class VModule;
struct PluginDescriptor;

// The module that carries the game's engine types.
VModule* GetGameEngineModule();

// Adds the plug-in descriptors of the six game entity classes to the engine,
// once: VBaseCameraEntity, VCamEntity, GameEntity_cl, Emitter_cl,
// BaseGameEntity_cl and TargetEntity_cl.
void RegisterGameEngineClasses();

// The descriptor of one of the six classes by name, or null.
PluginDescriptor* GetGameEngineDescriptor(const char* className);

#pragma once
// The application's console commands (engine profiling and counters, game
// and editor start and stop, interface visibility, the prototype flag report,
// string tables, modifications, quit) and the change handlers of the two
// detail settings. InstallAppCommands fills their slots.
#include <cstdint>

#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class ConfigVar;

void InstallAppCommands();

// One line of the "listflags" report: the path after its first "/", the
// name, then "ok", "unnötig" or "-" for each of the six flag columns.
BLString ListFlagsLine(const BLWString& filePath, const BLWString& name, uint32_t flags);
// The particle detail factor of a z4_particledetail value: 1 gives 2, 2 gives 4, others 1.
int ParticleDetailFactor(int value);

bool ListFlagsCommand(const BLString& args);
bool OnParticleDetailChange(ConfigVar& var, int phase, const BLString& text);
bool OnDetailLevelChange(ConfigVar& var, int phase, const BLString& text);

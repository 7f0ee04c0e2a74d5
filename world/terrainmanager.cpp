#include "world/terrainmanager.h"

TerrainManager::TerrainManager() = default;

TerrainManager::~TerrainManager() = default;

bool TerrainManager::Load() { return false; }

void TerrainManager::Clear() {}

#include "world/scenegrid.h"

SceneGrid::SceneGrid() = default;

SceneGrid::~SceneGrid() = default;

float SceneGrid::GetFloorHeight(const VisVector_cl&) const { return 0.0f; }

#include "gfx/postprocessormanager.h"

PostProcessorManager::PostProcessorManager() = default;

PostProcessorManager::~PostProcessorManager() = default;

// No post processor exists yet.
void PostProcessorManager::DeactivateProcessor() {}
void PostProcessorManager::Update() {}

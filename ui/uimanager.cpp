#include "ui/uimanager.h"

UIManager::UIManager() = default;

UIManager::~UIManager() = default;

// No elements exist yet.
void UIManager::Render() {}

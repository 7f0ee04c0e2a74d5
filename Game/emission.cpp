#include "Game/emission.h"

EMission* gMission = nullptr;

EMission::EMission() = default;

EMission::~EMission() = default;

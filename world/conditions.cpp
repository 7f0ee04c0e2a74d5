#include "world/conditions.h"

Conditions::Conditions() = default;

Conditions::~Conditions() = default;

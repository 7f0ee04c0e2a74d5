#pragma once
// The program tests' fixture lives with the other test helpers.
#include "tests/support/kv4program.h"

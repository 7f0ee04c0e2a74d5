#pragma once
// The shared pool of 32-byte blocks behind every bit stream (see
// net/bitmessage.h for why it lives in the base library).
#include "baselib/streams/blockpool.h"

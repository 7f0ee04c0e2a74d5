#include "baselib/blringbuffer.h"

#include <cstdio>

// Stand-in until the console exists: the warning goes to stderr from here.
void BLRingBufferWarnNotEmpty() { std::fputs("!BLRingBuffer::SetMaxSize: Buffer not empty\n", stderr); }

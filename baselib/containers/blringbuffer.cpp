#include "baselib/containers/blringbuffer.h"

#include "baselib/console/console.h"

void BLRingBufferWarnNotEmpty() { LogPrintf("!BLRingBuffer::SetMaxSize: Buffer not empty"); }

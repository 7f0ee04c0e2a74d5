/*
 * Logs the warning about setting a ring buffer's size while it holds entries.
 */
#include "baselib/blringbuffer.h"

#include "baselib/console.h"

void BLRingBufferWarnNotEmpty() { LogPrintf("!BLRingBuffer::SetMaxSize: Buffer not empty"); }

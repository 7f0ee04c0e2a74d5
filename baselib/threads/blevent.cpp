/*
 * Forwards each call to a platform event that starts out not signalled.
 */
#include "baselib/threads/blevent.h"

BLEvent::BLEvent() : mEvent(false, false) {}

BLEvent::~BLEvent() = default;

void BLEvent::Set() { mEvent.Set(); }

void BLEvent::Reset() { mEvent.Reset(); }

void BLEvent::Wait() { mEvent.Wait(); }

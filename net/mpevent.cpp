/*
 * Defines the virtual destructor that lets events be deleted through MPEvent.
 */
#include "net/mpevent.h"

MPEvent::~MPEvent() = default;

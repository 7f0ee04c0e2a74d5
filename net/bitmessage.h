#pragma once
// BitMessage: the network's name for the base library's bit stream, the type of
// every payload the network layer carries (frames, coded payloads, memory
// archives). Its core lives in the base library, whose memory archive is built
// on it and which must not depend on this folder; the network's coder is
// installed with BitStream::SetCoder.
#include "baselib/streams/bitstream.h"

using BitMessage = BitStream;

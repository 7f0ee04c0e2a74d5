#pragma once
// The network's bit stream. Its core lives in the base library, whose memory
// archive is built on it and which must not depend on this folder; the
// network code reaches it here. The network's coder is installed with
// BitStream::SetCoder.
#include "baselib/streams/bitstream.h"

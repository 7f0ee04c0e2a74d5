#include "audio/microphonemixer.h"

MicrophoneMixer::MicrophoneMixer() = default;

MicrophoneMixer::~MicrophoneMixer() = default;

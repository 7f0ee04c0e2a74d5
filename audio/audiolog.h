#pragma once
// The error lines of the decoders and the sample manager: printed to the console and the log
// only while s_debuglevel is at least 1.

void AudioErrorPrintf(const char* format, ...);

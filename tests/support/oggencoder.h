#pragma once
// A small Ogg Vorbis encoder over libvorbisenc: 16-bit PCM in, the bytes of an Ogg file out.
// The bundled music is made with it, and the tests make their Ogg files in-process.
#include <cstddef>
#include <cstdint>
#include <string>

// Interleaved frames of the channels (1 or 2) at the rate; quality -0.1 .. 1.0. The stream's
// serial number is fixed, so the same input gives the same bytes. Empty on failure.
std::string EncodeOggVorbis(const int16_t* pcm, size_t frames, int channels, int rate, float quality);

#pragma once
// The units' spoken replies: command voices and reason voices.
class UnitVoices {
 public:
  // "mod:/Specs/audiocommands.xml"; false when nothing was read.
  static bool LoadCommandVoices(const char* file);
  // "mod:/Specs/audioscreams.xml"; false when nothing was read.
  static bool LoadReasonVoices(const char* file);
};

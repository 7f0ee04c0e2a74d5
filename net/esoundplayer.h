#pragma once
// The game's sound front-end. Every play takes the next call number n: sounds that every player
// of a multiplayer game hears get the even handle 2n, and a host hands them on to its clients
// under that handle; sounds for this machine only get the odd handle 2n + 1 and never travel.
// Its reset makes the sound player's own automatic handles run negative. It also plays the
// units' voices.
#include "baselib/core/singleton.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

class ESoundPlayer : public Singleton<ESoundPlayer> {
 public:
  // What the front-end asks of the game session above it; the program fills it. Without a game
  // broadcast plays play nothing; an empty gameExists entry counts as a game, empty others
  // mirror nothing.
  struct Mirror {
    bool (*gameExists)() = nullptr;
    bool (*hostSession)() = nullptr;  // a host with a live session
    void (*play2d)(const BLWString& file, bool looping, int handle) = nullptr;
    void (*play3d)(const BLWString& file, float x, float y, float z, bool looping, int handle) = nullptr;
    void (*play3dByRef)(int handle, float x, float y, float z, bool looping) = nullptr;
    void (*play3dAndReplace)(const BLWString& file, const BLWString& followUp, float x, float y, float z,
                             int handle) = nullptr;
    void (*stop)(int handle) = nullptr;
  };
  static void SetMirror(const Mirror& mirror);
  static const Mirror& GetMirror();

  ESoundPlayer();
  ~ESoundPlayer() override;

  // Broadcast plays: the sound player's handle (even), or 0 on failure or without a game.
  int PlaySample(const BLWString& file, bool looping);
  int PlaySample3D(const BLWString& file, float x, float y, float z, bool looping);
  // Plays the sample of an earlier handle again at the position: the handle, or 0.
  int PlaySample3DByRef(int handle, float x, float y, float z, bool looping);
  // Once, then the follow-up sample replaces it.
  int PlaySample3DAndReplace(const BLWString& file, const BLWString& followUp, float x, float y, float z);
  // Stops the handle here; a host tells its clients when the handle is a broadcast one.
  void StopSample(int handle);

  // Local plays (odd handles, or 0), never mirrored and needing no game.
  int PlayLocalSample(const BLWString& file, bool looping);
  int PlayLocalSequence2(const BLWString& first, const BLWString& second);
  int PlayLocalSequence3(const BLWString& first, const BLWString& second, const BLWString& third);
  int PlayLocalSequence4(const BLWString& first, const BLWString& second, const BLWString& third,
                         const BLWString& fourth);
  int PlayLocalSample3D(const BLWString& file, float x, float y, float z, bool looping);
  int PlayLocalSample3DAndReplace(const BLWString& file, const BLWString& followUp, float x, float y, float z);
  int PlayLocalSample3DByRef(int handle, float x, float y, float z, bool looping);
  void StopLocalSample(int handle);

  // Call numbers start again at 1; the player's automatic handles continue at -999.
  void Reset();
  static bool IsBroadcastHandle(int handle) { return handle % 2 == 0; }

  // The units' voices play through this front-end.
  static void InstallVoicePlayer();

 private:
  int NextBroadcast() { return 2 * mCount++; }
  int NextLocal() { return 2 * mCount++ + 1; }
  static bool Mirrored();

  int mCount = 1;
};

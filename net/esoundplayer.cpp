#include "net/esoundplayer.h"

#include "audio/ahelper.h"
#include "audio/unitvoices.h"

namespace {

AHelper* Helper() { return AHelper::GetExisting(); }

int VoiceLocal(const BLWString& file, bool looping) {
  ESoundPlayer* player = ESoundPlayer::GetInstance();
  return player != nullptr ? player->PlayLocalSample(file, looping) : 0;
}

int Voice3D(const BLWString& file, float x, float y, float z, bool looping) {
  ESoundPlayer* player = ESoundPlayer::GetInstance();
  return player != nullptr ? player->PlaySample3D(file, x, y, z, looping) : 0;
}

}  // namespace

ESoundPlayer::ESoundPlayer() = default;

ESoundPlayer::~ESoundPlayer() = default;

int ESoundPlayer::PlayLocalSample(const BLWString& file, bool looping) {
  AHelper* helper = Helper();
  if (helper == nullptr) return 0;
  const int handle = 2 * mLocalCount + 1;
  if (helper->PlaySample(file, looping, handle) == 0) return 0;
  ++mLocalCount;
  return handle;
}

void ESoundPlayer::StopLocalSample(int handle) {
  if (AHelper* helper = Helper()) helper->StopSample(handle);
}

int ESoundPlayer::PlaySample3D(const BLWString& file, float x, float y, float z, bool looping) {
  AHelper* helper = Helper();
  if (helper == nullptr) return 0;
  const int handle = 2 * (m3DCount + 1);
  if (helper->PlaySample3D(file, x, y, z, looping, handle) == 0) return 0;
  ++m3DCount;
  return handle;
}

void ESoundPlayer::StopSample(int handle) {
  if (handle == 0) return;
  if (AHelper* helper = Helper()) helper->StopSample(handle);
}

void ESoundPlayer::Reset() {
  mLocalCount = 0;
  m3DCount = 0;
  if (AHelper* helper = Helper()) helper->ResetHandleCounter();
}

void ESoundPlayer::InstallVoicePlayer() {
  UnitVoices::Player player;
  player.playLocal = VoiceLocal;
  player.play3D = Voice3D;
  UnitVoices::SetPlayer(player);
}

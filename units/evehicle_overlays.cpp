// EVehicle: the siren, the own siren file, the brake lights' timer and the
// unit-number badge.
#include "audio/ahelper.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfilesystem.h"
#include "gfx/screenoverlays.h"
#include "net/esoundplayer.h"
#include "units/evehicle.h"
#include "units/vehicletype.h"
#include "world/scenelink.h"

namespace {

bool StartsWithFolded(const char16_t* text, const char* prefix) {
  for (; *prefix != 0; ++text, ++prefix) {
    char16_t c = *text;
    if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
    if (c != char16_t(*prefix)) return false;
  }
  return true;
}

// Inside "mod:" or "base:", no "..", no absolute path after the device.
bool SirenNameSafe(const BLWString& name) {
  const char16_t* text = name.c_str();
  int start = 0;
  if (StartsWithFolded(text, "mod:"))
    start = 4;
  else if (StartsWithFolded(text, "base:"))
    start = 5;
  else
    return false;
  const int length = name.Length();
  if (start < length && (text[start] == u'/' || text[start] == u'\\') && start + 1 < length &&
      (text[start + 1] == u'/' || text[start + 1] == u'\\'))
    return false;
  for (int i = start; i < length; ++i) {
    if (text[i] == u':' ) return false;
    if (text[i] == u'.' && i + 1 < length && text[i + 1] == u'.') return false;
  }
  return true;
}

}  // namespace

void EVehicle::SetSirenFile(const BLWString& file) {
  if (file.Length() == 0 || SirenNameSafe(file)) {
    mSirenFile = file;
    return;
  }
  LogPrintf("?Vehicle %d: the siren file \"%S\" lies outside mod: and base:; the type's siren is used", mID,
            file.c_str());
  mSirenFile = BLWString(u"");
}

BLWString EVehicle::SirenFileToPlay() const {
  BLFileSystem* fs = BLFileSystem::GetInstance();
  if (mSirenFile.Length() > 0 && fs != nullptr && fs->Exists(mSirenFile)) return mSirenFile;
  bool onlyIfPresent = false;
  const char* siren = vehicletype::SirenFile(GetVehicleType(), &onlyIfPresent);
  if (siren == nullptr) return BLWString(u"");
  const BLWString file(siren);
  if (onlyIfPresent && (fs == nullptr || !fs->Exists(file))) return BLWString(u"");
  return file;
}

void EVehicle::PlaySiren() {
  if (mSiren > 0 || !IsBlueLightEnabled()) return;
  const BLWString file = SirenFileToPlay();
  if (file.Length() == 0) return;
  if (ESoundPlayer* player = ESoundPlayer::GetInstance()) {
    const int handle = player->PlaySample3D(file, mPosition.x, mPosition.y, mPosition.z, false);
    if (handle > 0) mSiren = handle;
  }
}

void EVehicle::UpdateSirenPosition() {
  if (mSiren <= 0) return;
  AHelper* sounds = AHelper::GetExisting();
  if (sounds == nullptr || !sounds->IsSamplePlaying(mSiren)) {
    mSiren = -1;
    return;
  }
  sounds->SetSamplePosition(mSiren, mPosition.x, mPosition.y, mPosition.z, false);
}

int EVehicle::StartAttachedSound(const char* file, bool looping) {
  ESoundPlayer* player = ESoundPlayer::GetInstance();
  if (player == nullptr) return -1;
  const int handle = player->PlaySample3D(BLWString(file), mPosition.x, mPosition.y, mPosition.z, looping);
  if (handle == 0) return -1;
  AttachSound(handle);
  return handle;
}

void EVehicle::StopTrainSound() {
  if (mTrainSound == -1) return;
  UnattachSound(mTrainSound);
  if (AHelper* sounds = AHelper::GetExisting()) sounds->StopSample(mTrainSound);
  mTrainSound = -1;
}

void EVehicle::ReleaseOverlays() {
  for (ScreenIconQuad*& icon : mNumberIcons) {
    delete icon;
    icon = nullptr;
  }
  delete mVoiceIcon;
  mVoiceIcon = nullptr;
  delete mBadgeFrame;
  mBadgeFrame = nullptr;
  delete mEnergyBarFill;
  mEnergyBarFill = nullptr;
  delete mEnergyBarFrame;
  mEnergyBarFrame = nullptr;
}

void EVehicle::SetUnitNumber(int32_t number) {
  if (number == mVoiceNumber) return;
  mVoiceNumber = number;
  for (ScreenIconQuad*& icon : mNumberIcons) {
    delete icon;
    icon = nullptr;
  }
  delete mVoiceIcon;
  mVoiceIcon = nullptr;
  delete mBadgeFrame;
  mBadgeFrame = nullptr;
}

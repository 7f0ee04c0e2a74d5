/*
 * Drives the microphone once a frame: Pump picks Stop or Update by the console variable, Update
 * starts the device on demand, and the bytes read are widened, fed to the recogniser and issued as
 * lines. A failed start stays latched in mFailed until Pump sees the variable off.
 */
#include "Game/voiceinput.h"

#include "app/registrations/appregistrations.h"
#include "audio/microphonedevices.h"
#include "audio/openalcapture.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfssettings.h"

namespace {
// The instance while one exists: switching voice control off must not make one.
VoiceInput* gVoiceInputMade = nullptr;
}  // namespace

VoiceInput::VoiceInput() { gVoiceInputMade = this; }
VoiceInput::~VoiceInput() {
  Stop();
  if (gVoiceInputMade == this) gVoiceInputMade = nullptr;
}

void VoiceInput::Pump() {
  if (!cvar::z4_voiceactive().GetBool()) {
    if (gVoiceInputMade != nullptr) {
      gVoiceInputMade->Stop();
      gVoiceInputMade->mFailed = false;
    }
    return;
  }
  if (VoiceInput* input = GetInstance()) input->Update();
}

// Stop closes a running device before its object is replaced; the next Update opens the new one
// unless a failure is still latched.
void VoiceInput::SetCapture(std::unique_ptr<MicrophoneCapture> capture) {
  Stop();
  mCapture = std::move(capture);
}

bool VoiceInput::Start() {
  if (mRunning) return true;
  if (mFailed) return false;
  // Stop leaves the recogniser open, so a later start skips the grammar files.
  if (!mRecognizer.IsOpen() && !mRecognizer.OpenFiles(BLWString(BLFSSettings::Language()).ToNarrow().Text())) {
    mFailed = true;
    return false;
  }
  if (mCapture == nullptr) mCapture = std::make_unique<OpenAlCapture>();
  if (!mCapture->Open(VoiceRecognizer::kSampleRate, kCaptureFrames) || !mCapture->Start()) {
    LogPrintf("?Voice control: the microphone could not be opened");
    mCapture->Close();
    mFailed = true;
    return false;
  }
  mRunning = true;
  return true;
}

int VoiceInput::Update() {
  if (!Start()) return 0;
  mBytes.resize(kCaptureFrames);
  int issued = 0;
  for (;;) {
    const int read = mCapture->Read(mBytes.data(), static_cast<int>(mBytes.size()));
    if (read <= 0) break;
    // 8-bit unsigned to 16-bit signed.
    mSamples.resize(static_cast<size_t>(read));
    // Byte 128 becomes 0, 0 becomes -32768 and 255 becomes 32512, so the product fits 16 bits.
    for (int i = 0; i < read; ++i) mSamples[static_cast<size_t>(i)] = static_cast<int16_t>((int(mBytes[static_cast<size_t>(i)]) - 128) * 256);
    for (const VoiceRecognizer::Result& result : mRecognizer.Feed(mSamples.data(), mSamples.size()))
      issued += VoiceRecognizer::IssueLines(result.lines);
    // A full buffer may have left more behind, so only then is another read made.
    if (read < static_cast<int>(mBytes.size())) break;
  }
  return issued;
}

void VoiceInput::Stop() {
  if (!mRunning) return;
  mCapture->Stop();
  mCapture->Close();
  mRunning = false;
}

/*
 * Ties console commands and sound settings to the sound system. Install and Uninstall share one
 * function that sets or clears the handlers, so both cover the same set. Handlers look up their
 * target when they run instead of keeping pointers, so they cope with parts that are not there.
 * Commands that need the device first check for the sound-off state, then for an initialized mixer
 * or the object they use.
 */
#include "audio/audiocommands.h"

#include "app/registrations/serviceregistrations.h"
#include "audio/ahelper.h"
#include "audio/amanager.h"
#include "audio/ambientsoundmanager.h"
#include "audio/amixer.h"
#include "audio/audio.h"
#include "audio/musicmanager.h"
#include "baselib/commands/commandargs.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/console/configvar.h"
#include "baselib/console/console.h"

namespace audiocommands {

namespace {

AHelper* Helper() { return AHelper::GetExisting(); }
AMixer* Mixer() { return AMixer::GetExisting(); }
// A mixer may exist without being initialized, so both are tested.
bool DeviceReady() {
  AMixer* mixer = Mixer();
  return mixer != nullptr && mixer->IsInitialized();
}

// The answer of a command that needs the device while there is none.
bool AnswerSoundOff() {
  ConPrintf("%s", Audio::kSoundOffLine);
  // True marks the command as handled: a missing device gets an answer, not a failure.
  return true;
}

bool On2DVolume(ConfigVar& var, int phase, const BLString&) {
  // Acts in the after phase alone; any other phase changes nothing and returns true, as does a
  // call without a helper.
  if (phase == ConfigVar::kAfter)
    if (AHelper* helper = Helper()) helper->Set2DVolume(var.GetFloat(), false);
  return true;
}

bool On3DVolume(ConfigVar& var, int phase, const BLString&) {
  if (phase == ConfigVar::kAfter)
    if (AHelper* helper = Helper()) helper->Set3DVolume(var.GetFloat(), false);
  return true;
}

bool OnMusicVolume(ConfigVar& var, int phase, const BLString&) {
  if (phase == ConfigVar::kAfter)
    if (AHelper* helper = Helper()) helper->SetMusicVolume(var.GetFloat(), false);
  return true;
}

bool OnVideoVolume(ConfigVar& var, int phase, const BLString&) {
  if (phase == ConfigVar::kAfter)
    if (AHelper* helper = Helper()) helper->SetVideoVolume(var.GetFloat());
  return true;
}

struct Command {
  const char* name;
  ConsoleCommand::Handler handler;
};

// SetHandlers walks this table both ways, so a new entry here is installed and removed without
// further code.
constexpr Command kCommands[] = {
    {"restartaudio", RestartAudio},  {"reloadsamples", ReloadSamples},  {"playsample", PlaySample},
    {"z4_pausesounds", PauseSounds}, {"z4_resumesounds", ResumeSounds}, {"z4_pausemusic", PauseMusic},
    {"z4_resumemusic", ResumeMusic}, {"z4_pauseambient", PauseAmbient}, {"z4_resumeambient", ResumeAmbient},
};

void SetHandlers(bool install) {
  CommandManager* commands = CommandManager::GetInstance();
  // A null handler detaches the command on the way out; the settings below are detached the same
  // way.
  for (const Command& c : kCommands) commands->SetHandler(c.name, install ? c.handler : nullptr);
  cvar::a_2dvolume().SetChangeHandler(install ? On2DVolume : nullptr);
  cvar::a_3dvolume().SetChangeHandler(install ? On3DVolume : nullptr);
  cvar::a_musicvolume().SetChangeHandler(install ? OnMusicVolume : nullptr);
  cvar::a_videovolume().SetChangeHandler(install ? OnVideoVolume : nullptr);
  // The three mixing settings share one handler, chosen once here.
  const ConfigVar::ChangeHandler mixer = install ? AMixer::OnMixerSettingChanged : nullptr;
  cvar::a_mixchannels().SetChangeHandler(mixer);
  cvar::a_mixfrequency().SetChangeHandler(mixer);
  cvar::a_mixbitrate().SetChangeHandler(mixer);
}

}  // namespace

void Install() { SetHandlers(true); }

void Uninstall() { SetHandlers(false); }

bool RestartAudio(const BLString&) {
  // Tested before the mixer, so running without a device gives the answer line, while a missing
  // mixer returns false.
  if (Audio::IsSoundOff()) return AnswerSoundOff();
  AMixer* mixer = Mixer();
  return mixer != nullptr && mixer->SetupMixer();
}

bool ReloadSamples(const BLString&) {
  if (Audio::IsSoundOff()) return AnswerSoundOff();
  AManager* manager = AManager::GetExisting();
  // Reloading needs a working device as well as the manager; if either is missing the command
  // fails without touching a sample.
  if (!DeviceReady() || manager == nullptr) return false;
  manager->RestoreAll();
  return true;
}

bool PlaySample(const BLString& args) {
  if (Audio::IsSoundOff()) return AnswerSoundOff();
  if (!DeviceReady()) return false;
  const CommandArgs a(args.Text());
  AHelper* helper = Helper();
  // The file name is required. Arguments after the first are ignored.
  if (helper == nullptr || a.GetCount() == 0) return false;
  // A zero result from the helper means failure, so it becomes false.
  return helper->PlaySample(a.GetArg(0).ToWide(), false, -1) != 0;
}

// The pause and resume commands skip the device test and return true even when their target does
// not exist, so they can be given at any time.
bool PauseSounds(const BLString&) {
  if (AHelper* helper = Helper()) helper->PauseAll(true);
  return true;
}

bool ResumeSounds(const BLString&) {
  if (AHelper* helper = Helper()) helper->PauseAll(false);
  return true;
}

bool PauseMusic(const BLString&) {
  if (MusicManager* music = MusicManager::GetInstance()) music->Pause();
  return true;
}

bool ResumeMusic(const BLString&) {
  if (MusicManager* music = MusicManager::GetInstance()) music->Resume();
  return true;
}

bool PauseAmbient(const BLString&) {
  // With no current ambient manager there is nothing to pause, and the command still succeeds.
  if (AmbientSoundManager* ambient = AmbientSoundManager::GetCurrent()) ambient->PauseAll();
  return true;
}

bool ResumeAmbient(const BLString&) {
  if (AmbientSoundManager* ambient = AmbientSoundManager::GetCurrent()) ambient->ResumeAll();
  return true;
}

}  // namespace audiocommands

/*
 * BLInit seeds the random numbers, has InitGlobals create the services and then opens the window;
 * BLFrameStep pumps messages and runs the update chain until one of them, or a quit request, ends
 * the loop. BLExit hands over to DestroyGlobals, which saves the configuration while the file
 * system still exists. The pointers and flags below are shared by all these steps. The order
 * inside InitGlobals and DestroyGlobals matters, because later steps use what earlier ones set up.
 */
#include "baselib/core/blinit.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "baselib/core/blapplication.h"
#include "baselib/core/blerror.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsdevicearchive.h"
#include "baselib/filesystem/blfssettings.h"
#include "baselib/core/blscreen.h"
#include "baselib/core/classregistry.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"
#include "baselib/console/console.h"
#include "baselib/threads/exceptionfilter.h"
#include "baselib/filesystem/fsdevicebasefolder.h"
#include "baselib/filesystem/fsdevicelanguage.h"
#include "baselib/filesystem/fsdevicelocal.h"
#include "baselib/core/gamerandom.h"
#include "baselib/console/logfilewriter.h"
#include "baselib/console/nullconsole.h"
#include "baselib/threads/timermanager.h"
#include "baselib/threads/updatechain.h"
#include "platform/clock.h"
#include "platform/instancelock.h"
#include "platform/process.h"

namespace {

bool gRunning = false;
// Set only by BLRequestQuit. A loop ended by a quit message or by the update chain clears gRunning
// but leaves this false.
bool gQuitRequested = false;
BLServiceHooks gHooks;
platform::InstanceLock gInstanceLock;
Console* gConsole = nullptr;  // the console the start-up made
FSDeviceLocal* gLocalDevice = nullptr;
FSDeviceBaseFolder* gBaseDevice = nullptr;
FSDeviceLanguage* gLanguageDevice = nullptr;
BLFSDeviceArchive* gArchiveDevice = nullptr;

// Null for an unknown name, which the callers test before use.
ConfigVar* Var(const char* name) { return ConfigVarManager::GetInstance()->Find(name); }

// The executable's folder and name, the current folder, and the one instance.
void TakeIdentity() {
  const std::string path = platform::ExecutablePath();
  const std::string folder = platform::ExecutableFolder();
  if (ConfigVar* execdir = Var("fs_execdir"); execdir != nullptr && !folder.empty())
    execdir->SetWString(BLWString(folder.c_str()).c_str());
  // Without a slash find_last_of gives npos, and adding 1 wraps to 0, so the whole path is the
  // name. "/opt/game/run.bin" becomes "run.bin" and, below, "run".
  std::string name = path.substr(path.find_last_of('/') + 1);
  const size_t dot = name.find_last_of('.');
  // A dot in first place is part of the name: ".tool" stays whole.
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  if (ConfigVar* module = Var("s_modulename")) module->SetWString(BLWString(name.c_str()).c_str());
  if (!folder.empty()) platform::SetCurrentFolder(folder.c_str());

  // A second instance of the same executable ends here, with one line on the
  // terminal and in the log of the running one.
  if (!name.empty() && !gInstanceLock.Acquire(name)) {
    // The leading '?' marks an error line in the log; the terminal output skips it with Text() +
    // 1.
    const BLString line =
        BLString::Printf("?Another instance of %s of this user is running (its lock is %s); this one ends",
                         name.c_str(), platform::InstanceLock::LockFilePath(name).c_str());
    std::fprintf(stderr, "%s\n", line.Text() + 1);  // the terminal shows no error marker
    LogFileWriter::AppendLine(line.Text());
    // This happens before the configuration is loaded, and DestroyGlobals is not run, so the
    // second instance does not save over the first one's settings.
    std::exit(-1);
  }

  std::string text;
  if (ConfigVar* user = Var("s_username"); user != nullptr && platform::UserName(text)) user->SetString(text.c_str());
  if (ConfigVar* box = Var("s_boxname"); box != nullptr && platform::HostName(text)) box->SetString(text.c_str());
}

// The language of the player's locale, German for a German one and English otherwise, unless the
// configuration file that is read next names another.
void LanguageFromLocale() {
  ConfigVar* language = Var("s_language");
  if (language == nullptr) return;
  const std::string code = platform::MessageLanguage();
  language->SetWString(code == "de" ? u"de" : u"en");
}

// A language chosen in the options for the next start takes its place now.
void TakeNextLanguage() {
  ConfigVar* next = Var("s_nextlanguage");
  ConfigVar* language = Var("s_language");
  // An empty s_nextlanguage means that no change is waiting; it is emptied again once the choice
  // is taken.
  if (next == nullptr || language == nullptr || next->GetWString()[0] == 0) return;
  language->SetWString(next->GetWString());
  next->SetWString(u"");
}

// The file system is created before its devices and destroyed after them. The archive device
// exists only when the settings enable it, so its pointer may stay null.
void CreateFileSystem() {
  LogPrintf("Init Filesystem...");
  BLFileSystem::GetInstance();
  gLocalDevice = new (std::nothrow) FSDeviceLocal();
  gBaseDevice = new (std::nothrow) FSDeviceBaseFolder();
  gLanguageDevice = new (std::nothrow) FSDeviceLanguage();
  if (BLFSSettings::ArchiveDeviceEnabled()) gArchiveDevice = new (std::nothrow) BLFSDeviceArchive();
  // An operation with fallback on a base name is tried again in the language folder.
  BLFileSystem::GetInstance()->AddMapping(u"base:", u"lang:");
}

void DestroyFileSystem() {
  LogPrintf("Destroy Filesystem...");
  // Deleting a null pointer does nothing, so a device that was not created needs no test.
  delete gArchiveDevice;
  gArchiveDevice = nullptr;
  delete gLanguageDevice;
  gLanguageDevice = nullptr;
  delete gBaseDevice;
  gBaseDevice = nullptr;
  delete gLocalDevice;
  gLocalDevice = nullptr;
  BLFileSystem::Destroy();
}

void CreateConsole() {
  const ConfigVar* startup = Var("s_startupconsole");
  Console* previous = Console::GetCurrent();
  Console* console = nullptr;
  if (startup != nullptr && startup->GetBool()) {
    if (gHooks.createWindowConsole != nullptr) console = gHooks.createWindowConsole();
    if (console != nullptr)
      console->CopyFrom(*previous);
    else
      LogPrintf("!s_startupconsole: no console window can be shown here");
  }
  // Reached with null both when no console window was asked for and when none could be made.
  if (console == nullptr) console = new (std::nothrow) NullConsole();
  if (console == nullptr) {
    BLError("Out of memory", 1, "globals", 207);
    // The console that was current before stays in place.
    return;
  }
  gConsole = console;
  Console::SetCurrent(console);
}

}  // namespace

// The structure is copied. Set it before BLInit, since InitGlobals calls the creation hooks.
void BLSetServiceHooks(const BLServiceHooks& hooks) { gHooks = hooks; }

void InitGlobals(BLApplication* application) {
  ExceptionFilter::GetInstance();
  TakeIdentity();
  // The application gets its turn after the identity variables are set but before the file system
  // exists and the configuration is loaded.
  if (application != nullptr) application->OnInit();
  CreateFileSystem();
  ClassRegistry::GetInstance();
  // Each of these three steps can override the one before. With a German locale, "en" in the
  // configuration and "de" waiting in s_nextlanguage, the language ends as "de".
  LanguageFromLocale();
  ConfigVarManager::GetInstance()->Load();
  TakeNextLanguage();
  // Null when archives are disabled or the device could not be allocated.
  if (gArchiveDevice != nullptr) gArchiveDevice->Scan();
  CreateConsole();
  LogPrintf("Init UpdateChain...");
  UpdateChain::GetInstance();
  LogPrintf("Init Timer...");
  TimerManager::GetInstance();
  if (UpdateChain* chain = UpdateChain::GetExisting()) chain->Add(TimerManager::UpdateCallback);
  LogPrintf("Init Screen...");
  BLScreen::GetInstance();
  if (ConfigVar* appName = Var("s_appname")) appName->SetChangeHandler(BLScreen::OnAppNameChange);
  LogPrintf("Init Scriptscheduler...");
  if (gHooks.createScriptScheduler != nullptr) gHooks.createScriptScheduler();
}

void DestroyGlobals() {
  LogPrintf("Destroy Scriptscheduler...");
  if (gHooks.destroyScriptScheduler != nullptr) gHooks.destroyScriptScheduler();
  LogPrintf("Destroy Timer...");
  // The callback leaves the chain before the timer manager goes, since the chain itself lives on
  // for a few more steps.
  if (UpdateChain* chain = UpdateChain::GetExisting()) chain->Remove(TimerManager::UpdateCallback);
  TimerManager::Destroy();
  LogPrintf("Destroy Screen...");
  // Only the handler installed by InitGlobals is removed; one that replaced it stays.
  if (ConfigVar* appName = Var("s_appname"); appName != nullptr &&
                                               appName->GetChangeHandler() == BLScreen::OnAppNameChange)
    appName->SetChangeHandler(nullptr);
  BLScreen::Destroy();
  LogPrintf("Destroy UpdateChain...");
  UpdateChain::Destroy();
  LogPrintf("Destroy Console...");
  // The console is detached before it is deleted, so the current console does not point at freed
  // memory.
  Console::SetCurrent(nullptr);
  delete gConsole;
  gConsole = nullptr;
  // Saving comes before DestroyFileSystem and before the variables themselves are destroyed.
  ConfigVarManager::GetInstance()->Save();
  DestroyFileSystem();
  CommandManager::Destroy();
  ExceptionFilter::Destroy();
  ConfigVarManager::Destroy();
  // The log outlives the other services here, so their "Destroy ..." lines can still be written.
  LogFileWriter::Destroy();
  // Released last: a new instance cannot take the lock while this one is still saving or logging.
  gInstanceLock.Release();
}

bool BLInit(BLApplication* application) {
  if (gRunning) return false;
  GameSRand(static_cast<unsigned>(platform::ClockTicks() / 1000000));
  // Both flags are set before InitGlobals, so a quit requested during OnInit is kept and the first
  // BLFrameStep returns false.
  gRunning = true;
  gQuitRequested = false;
  InitGlobals(application);
  // The result is ignored: without a window the library still counts as started.
  if (BLScreen* screen = BLScreen::GetExisting()) screen->Create();
  return true;
}

bool BLFrameStep() {
  BLScreen* screen = BLScreen::GetExisting();
  if (screen != nullptr && !screen->PumpMessages()) {
    gRunning = false;
    return false;
  }
  UpdateChain* chain = UpdateChain::GetExisting();
  // A result of 1 from the chain ends the main loop.
  if (chain != nullptr && chain->Run() == 1) {
    gRunning = false;
    return false;
  }
  // Closing the window calls BLRequestQuit inside the message pump. If the pump still returns
  // true, the chain runs once more and the loop ends here.
  return gRunning;
}

void BLRequestQuit() {
  gRunning = false;
  gQuitRequested = true;
}

bool BLIsQuitRequested() { return gQuitRequested; }
// Forgets the request only; gRunning is not set again.
void BLClearQuitRequest() { gQuitRequested = false; }

bool BLIsRunning() { return gRunning; }

bool BLExit() {
  DestroyGlobals();
  // With this cleared, BLInit can start the library again.
  gRunning = false;
  return true;
}

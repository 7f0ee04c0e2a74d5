// The program's run: reads the command line, brings every service up, runs
// the main loop until it is told to quit and shuts the services down again.
// With s_startupconsole set, command lines typed on standard input run as
// console commands, unless the caller reads the input itself. An interrupt or a
// termination signal quits as the console command "quit" does.
#include "main/programrun.h"

#include <csignal>
#include <new>

#include "Game/game.h"
#include "Scripting/scriptbindingregistry.h"
#include "Scripting/scripthostservices.h"
#include "Scripting/scriptscheduler.h"
#include "app/commandline.h"
#include "app/gfxfeatureflags.h"
#include "main/gameapplication.h"
#include "main/services.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/constanttexts.h"
#include "app/registrations/registerall.h"
#include "app/screenbackend.h"
#include "app/scriptservices.h"
#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"
#include "baselib/console/console.h"
#include "baselib/console/terminalconsole.h"
#include "baselib/core/blinit.h"
#include "baselib/core/blscreen.h"
#include "baselib/threads/updatechain.h"
#include "input/inputmanager.h"
#include "main/scripthostlink.h"
#include "main/multiplayerlink.h"
#include "net/esoundplayer.h"
#include "physics/phcontrol.h"
#include "platform/log.h"

namespace {


TerminalConsole* gTerminal = nullptr;
volatile std::sig_atomic_t gQuitSignal = 0;

// An interrupt or a termination request ends the program as closing its
// window does: after the frame, through the normal shutdown.
void OnQuitSignal(int) { gQuitSignal = 1; }

int CheckQuitSignal() { return gQuitSignal != 0 ? 1 : 0; }

void PlatformLogLine(const char* line) { LogPrintf("%s", line); }

// What the sound, window and video libraries print of their own goes to the
// log; the console (and with it the terminal) shows it only with s_debug set.
void LibraryLogLine(const char* library, const char* line) {
  if (Console::IsDebugEnabled())
    LogPrintf("%s: %s", library, line);
  else
    Console::GetCurrent()->LogOnly("%s: %s", library, line);
}

// Runs the command lines waiting on standard input, once per frame; also while the console
// window of the tool layer is the program's console (it passes every line on to the terminal).
int PollTerminal() {
  if (gTerminal != nullptr) gTerminal->Poll();
  return 0;
}

ProgramHooks gHooks;

// The console "window" of a terminal: standard input and output (or the caller's).
Console* CreateTerminalConsole() {
  if (gHooks.createConsole != nullptr) {
    gTerminal = static_cast<TerminalConsole*>(gHooks.createConsole());
    return gTerminal;
  }
  gTerminal = new (std::nothrow) TerminalConsole();
  return gTerminal;
}

// The caller's frame step in place of the terminal's own reading.
int RunFrameHook() { return gHooks.frame != nullptr ? gHooks.frame() : 0; }

// The script runtime: its scheduler lives inside the base library's start
// and end, its OnThink hooks run in the engine application's step, and the
// script API reads the graphics card's texts and sets the feature flags here.
void CreateScriptScheduler() { Scriptscheduler::Create(); }
void DestroyScriptScheduler() { Scriptscheduler::Destroy(); }

void RunScriptThinkHooks() {
  if (ScriptBindingRegistry* bindings = ScriptBindingRegistry::GetInstance()) bindings->RunThinkHooks();
}

// The scheduler while it is there.
Scriptscheduler* Scheduler() { return Scriptscheduler::IsDestroyed() ? nullptr : Scriptscheduler::GetInstance(); }

int RunScriptProcess(const char16_t* path, int priority, bool cached) {
  Scriptscheduler* scheduler = Scheduler();
  if (scheduler == nullptr || path == nullptr) return 0;
  return cached ? scheduler->RunCachedScript(path, 1, priority) : scheduler->RunScriptW(path, 1, priority);
}

bool KillScriptProcess(int pid) {
  Scriptscheduler* scheduler = Scheduler();
  return scheduler != nullptr && scheduler->Kill(pid);
}

int ScriptInstanceProcess(const void* instance) {
  Scriptscheduler* scheduler = Scheduler();
  if (scheduler == nullptr || instance == nullptr) return 0;
  const ScriptProcess* process = scheduler->FindProcessByInstance(static_cast<const ScriptInstance*>(instance));
  return process != nullptr ? process->mPid : 0;
}

void TickScripts() {
  if (Scriptscheduler* scheduler = Scheduler()) scheduler->Tick();
}

const char* GfxVendor() { return constanttexts::GfxVendorString().c_str(); }
const char* GfxRenderer() { return constanttexts::GfxRendererString().c_str(); }
const char* GfxExtensions() { return constanttexts::GfxExtensionsString().c_str(); }

bool ScriptKeyDown(int virtualKey) {
  InputManager* input = InputManager::GetInstance();
  return input != nullptr && input->IsKeyDown(virtualKey);
}

void InstallScriptRuntime(BLServiceHooks& hooks) {
  hooks.createScriptScheduler = CreateScriptScheduler;
  hooks.destroyScriptScheduler = DestroyScriptScheduler;
  ScriptServices services;
  services.runOnThink = RunScriptThinkHooks;
  services.runScript = RunScriptProcess;
  services.killProcess = KillScriptProcess;
  services.instanceProcess = ScriptInstanceProcess;
  services.tick = TickScripts;
  SetScriptServices(services);
  ScriptHostServices& host = GetScriptHostServices();
  host.gfxVendor = GfxVendor;
  host.gfxRenderer = GfxRenderer;
  host.gfxExtensions = GfxExtensions;
  host.setGfxFeatureFlag = GfxFeatureFlags::Set;
  host.keyDown = ScriptKeyDown;
  InstallScriptHostEntries();
}

}  // namespace

TerminalConsole* ProgramTerminal() { return gTerminal; }


int RunProgram(int argc, char** argv, const ProgramHooks& programHooks) {
  gHooks = programHooks;
  InstallServices();
  RegisterAll();
  // Before the configuration file is read, so that its ph_ values reach the world.
  InstallPhysicsHandlers();
  if (ConfigVarManager* vars = ConfigVarManager::GetInstance())
    if (ConfigVar* speed = vars->Find("z4_gamespeed")) speed->SetChangeHandler(VI3::Game::OnGameSpeedChange);
  platform::SetLogHook(PlatformLogLine);
  platform::SetLibraryLogHook(LibraryLogLine);
  BLServiceHooks hooks;
  hooks.createWindowConsole = CreateTerminalConsole;
  InstallScriptRuntime(hooks);
  BLSetServiceHooks(hooks);
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);

  // The main window's messages come from the engine's event pump.
  static ScreenBackend screenBackend;
  BLScreen::SetBackend(&screenBackend);
  // The units' voices reach the other players through the network's sound front-end.
  ESoundPlayer::InstallVoicePlayer();
  InstallSoundMirror();

  GameApplication application(CommandLine::Parse(argc, argv));
  cvar::s_appname().SetString("Kovrak 4");
  application.Init();
  // Its change handler now titles the main window, which exists.
  cvar::s_appname().Assign(cvar::s_appname());
  if (UpdateChain* chain = UpdateChain::GetExisting()) {
    chain->Add(gHooks.frame != nullptr ? RunFrameHook : PollTerminal);
    chain->Add(CheckQuitSignal);
  }
  GameApplication::SetFrameDrawnHook(gHooks.frameDrawn);
  if (gHooks.started != nullptr) gHooks.started();

  application.Run();

  if (gHooks.ending != nullptr) gHooks.ending();
  GameApplication::SetFrameDrawnHook(nullptr);

  if (UpdateChain* chain = UpdateChain::GetExisting()) {
    chain->Remove(CheckQuitSignal);
    chain->Remove(gHooks.frame != nullptr ? RunFrameHook : PollTerminal);
  }
  application.Shutdown();
  BLScreen::SetBackend(nullptr);
  gTerminal = nullptr;
  gHooks = ProgramHooks();
  platform::SetLibraryLogHook(nullptr);
  platform::SetLogHook(nullptr);
  return 0;
}

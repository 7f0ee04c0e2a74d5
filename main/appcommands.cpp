/*
 * Supplies the functions behind the application's console commands and the change handlers of two
 * detail settings. InstallAppCommands attaches them by name to the command manager and the config
 * variables; after that they run when a command is typed or a value changes. Most commands pass
 * straight on to the profiler, the user interface or the game start code and ignore their
 * arguments. The exception here is listflags, which walks all prototypes and writes a
 * semicolon-separated report through ListFlagsLine.
 */
#include "main/appcommands.h"

#include "Gui/frontcontroller.h"
#include "main/gamestart.h"
#include "main/modmanager.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/stringsmetalist.h"
#include "baselib/commands/commandargs.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/console/configvar.h"
#include "baselib/console/console.h"
#include "baselib/core/blinit.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsdevice.h"
#include "baselib/strings/blwstring.h"
#include "engine/core/vision.h"
#include "gfx/particlemanager.h"
#include "gfx/scenerenderloop.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/prototype.h"

namespace {

bool ProfilingCommand(const BLString&) {
  Vision::Profiling.Show(true);
  return true;
}

bool NextProfCommand(const BLString&) {
  Vision::Profiling.NextPage();
  return true;
}

bool PrevProfCommand(const BLString&) {
  Vision::Profiling.PreviousPage();
  return true;
}

bool VulpOpenCommand(const BLString&) {
  Vision::Profiling.OpenDebugConsole();
  return true;
}

bool VulpCloseCommand(const BLString&) {
  Vision::Profiling.CloseDebugConsole();
  return true;
}

bool ResetProfCommand(const BLString&) {
  Vision::Profiling.ResetProfilingMaxValues();
  return true;
}

bool PrintVisCountCommand(const BLString&) {
  LogPrintf("Num MeshbufferObjects: %i", CountMeshBufferObjects());
  LogPrintf("Num VisibilityObjects: %i", CountVisibilityObjects());
  return true;
}

bool HideUICommand(const BLString&) {
  HideIngameGui();
  return true;
}

bool ShowUICommand(const BLString&) {
  ResumeIngameGui();
  return true;
}

bool DestroyInterfaceCommand(const BLString&) {
  ShutdownUserInterface();
  return true;
}

// No further typed line runs once the end is requested.
bool QuitCommand(const BLString&) {
  BLRequestQuit();
  if (Console* console = Console::GetCurrent()) console->EnableInput(false);
  return true;
}

// The name string is the only link between a command and its function, so it has to match what the
// user types.
void Fill(const char* name, ConsoleCommand::Handler handler) { CommandManager::GetInstance()->SetHandler(name, handler); }

}  // namespace

// Maps the setting to a factor that doubles per step: 0 gives 1, 1 gives 2 and 2 gives 4. Values
// outside that range, such as 3 or -1, also give 1.
int ParticleDetailFactor(int value) {
  if (value == 1) return 2;
  if (value == 2) return 4;
  return 1;
}

bool OnParticleDetailChange(ConfigVar& var, int phase, const BLString&) {
  // Acts only after the change, because var still holds the old value before it.
  if (phase == ConfigVar::kAfter)
    if (ParticleManager* particles = ParticleManager::GetInstance()) particles->SetDetailLevel(ParticleDetailFactor(var.GetInt()));
  return true;
}

bool OnDetailLevelChange(ConfigVar& var, int phase, const BLString&) {
  // Before a change the value still held decides: one outside 0..2 is refreshed away.
  if (phase == ConfigVar::kBefore && var.GetInt() >= 0 && var.GetInt() <= 2) return true;
  // A change from 1 to 2 refreshes once, in the later call; a change from 5 to 1 refreshes in
  // both. Without a scene there is nothing to refresh.
  if (gScene != nullptr) gScene->RefreshDetailObjects();
  return true;
}

// Builds one report row. The path loses everything up to its first slash, so "a/b/c.xml" becomes
// "b/c.xml"; a path without a slash stays whole.
BLString ListFlagsLine(const BLWString& filePath, const BLWString& name, uint32_t flags) {
  const int slash = filePath.Find(u'/');
  const BLWString after = slash >= 0 ? filePath.Mid(slash + 1, filePath.Length() - slash - 1) : filePath;
  BLString line = BLString::Printf("%S;%S;", after.Text(), name.Text());
  // Each column has two bits, column and 16 + column, and the upper one wins when both are set.
  // Flags 0x00010002 give "ok" in column 0 through bit 16, "unnötig" in column 1 through bit 1,
  // and "-" in the other four.
  for (int column = 0; column < 6; ++column) {
    if (flags & (1u << (16 + column)))
      line += "ok";
    else if (flags & (1u << column))
      line += "unnötig";
    else
      line += "-";
    line += ";";
  }
  return line;
}

bool ListFlagsCommand(const BLString& args) {
  const CommandArgs arguments(args.Text());
  if (arguments.GetCount() < 1 || arguments.GetArg(0).IsEmpty()) {
    ConPrintf("Usage: LISTFLAGS <filename>");
    return true;
  }
  const BLWString argument = arguments.GetArg(0).ToWide();
  // The full path is built before the name is checked, so that the refusal message can show it.
  const BLWString path = BLWString(cvar::fs_execdir().GetWString()) + argument;
  // The report goes into the program's folder and nowhere else.
  if (!BLFSDevice::IsPlainName(argument)) {
    LogPrintf("?Could not open file %S for writing", path.c_str());
    return true;
  }
  BLFileSystem* fs = BLFileSystem::GetExisting();
  BLFile* file = fs != nullptr ? fs->Open(path, BLFM_WRITE, true, 0) : nullptr;
  if (file == nullptr) {
    LogPrintf("?Could not open file %S for writing", path.c_str());
    return true;
  }
  // Two leading headings and six flag headings match the two names and six columns of
  // ListFlagsLine; change them together. The row is written even when there is no prototype
  // manager.
  file->WriteText("File;Prototype;Physics;Childred;Lights;Fire;Traits;General;\n");
  if (EPrototypeManager* prototypes = EPrototypeManager::GetInstance()) {
    for (int category = 0; category < EPrototypeManager::kCategoryCount; ++category) {
      for (int index = 0; index < prototypes->GetNumFolders(category); ++index) {
        const BLWString folder = prototypes->GetFolderName(category, index);
        for (int i = 0; i < prototypes->GetNumPrototypes(category, folder); ++i) {
          const Prototype* prototype = prototypes->GetPrototypeAt(category, folder, i);
          if (prototype == nullptr) continue;
          const BLString line = ListFlagsLine(prototype->GetFileName(), prototype->GetName(),
                                              static_cast<uint32_t>(prototype->mEditingNotes));
          file->WriteText(line.c_str());
          file->WriteText("\n");
        }
      }
    }
  }
  // An open file implies that fs is not null, so no second test is needed.
  fs->Close(file);
  LogPrintf("Prototype editing flags written to %S", path.c_str());
  return true;
}

void InstallAppCommands() {
  Fill("profiling", ProfilingCommand);
  Fill("nextprof", NextProfCommand);
  Fill("prevprof", PrevProfCommand);
  Fill("vulpopen", VulpOpenCommand);
  Fill("vulpclose", VulpCloseCommand);
  Fill("resetprof", ResetProfCommand);
  Fill("printviscount", PrintVisCountCommand);
  Fill("starteditor", StartEditorCommand);
  Fill("quiteditor", QuitEditorCommand);
  Fill("startgame", StartGameCommand);
  Fill("quitgame", QuitGameCommand);
  Fill("hideui", HideUICommand);
  Fill("DestroyInterface", DestroyInterfaceCommand);
  Fill("showui", ShowUICommand);
  Fill("listflags", ListFlagsCommand);
  Fill("reloadstrings", StringsMetaList::ReloadCommand);
  Fill("switchmod", ModManager::SwitchModCommand);
  Fill("quit", QuitCommand);
  cvar::z4_particledetail().SetChangeHandler(OnParticleDetailChange);
  cvar::z4_detaillevel().SetChangeHandler(OnDetailLevelChange);
}

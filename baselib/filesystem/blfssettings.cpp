/*
 * Reads the file-system settings from the console variables, with a built-in default for a
 * variable that does not exist. Nothing is cached, so a changed variable takes effect at the next
 * call.
 */
#include "baselib/filesystem/blfssettings.h"

#include <cstdarg>

#include "baselib/strings/blformat.h"
#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"
#include "baselib/console/console.h"

namespace {

const ConfigVar* Find(const char* name) {
  ConfigVarManager* vars = ConfigVarManager::GetInstance();
  return vars != nullptr ? vars->Find(name) : nullptr;
}

BLWString Text(const char* name, const char16_t* fallback) {
  const ConfigVar* var = Find(name);
  if (var == nullptr) return BLWString(fallback);
  const char16_t* text = var->GetWString();
  // The fallback is for a missing variable only; one that exists without a text gives an empty
  // string.
  return BLWString(text != nullptr ? text : u"");
}

}  // namespace

namespace BLFSSettings {

BLWString ExecDir() { return Text("fs_execdir", u"./"); }
BLWString BasePath() { return Text("fs_basepath", u"base/"); }
BLWString LangPath() { return Text("fs_langpath", u"lang/"); }
BLWString SavePath() { return Text("fs_savepath", u"save/"); }
BLWString ModPath() { return Text("fs_modpath", u"mods/"); }
BLWString ArchiveExt() { return Text("fs_archiveext", u"spk"); }
BLWString Language() { return Text("s_language", u"de"); }
BLWString NoMissingMsg() { return Text("fs_nomissingmsg", u".v3s"); }
BLWString ActiveMod() { return Text("z4_mod", u""); }

bool ArchiveDeviceEnabled() {
  const ConfigVar* var = Find("fs_archdeviceenabled");
  // Without the variable the archive device counts as disabled.
  return var != nullptr && var->GetBool();
}

int DebugLevel() {
  const ConfigVar* var = Find("s_debuglevel");
  // The default of 2 passes the test in BLFSGatedPrintf, so its messages appear unless the
  // variable lowers the level below 1.
  return var != nullptr ? var->GetInt() : 2;
}

}  // namespace BLFSSettings

void BLFSGatedPrintf(const char* format, ...) {
  if (BLFSSettings::DebugLevel() < 1) return;
  char text[1024];
  va_list args;
  va_start(args, format);
  BLVFormat(text, sizeof text, format, args);
  va_end(args);
  // The finished text is passed as an argument, not as the format, so a percent sign in a file
  // name is not interpreted again.
  LogPrintf("%s", text);
}

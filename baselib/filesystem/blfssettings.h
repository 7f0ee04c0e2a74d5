#pragma once
// The settings the devices of the file system read, taken from the
// configuration variables at every call so that a change takes effect with
// the next one. A variable that is not registered gives its default.
#include "baselib/strings/blwstring.h"

namespace BLFSSettings {

BLWString ExecDir();        // fs_execdir, "./"
BLWString BasePath();       // fs_basepath, "base/"
BLWString LangPath();       // fs_langpath, "lang/"
BLWString SavePath();       // fs_savepath, "save/"
BLWString ModPath();        // fs_modpath, "mods/"
BLWString ArchiveExt();     // fs_archiveext, "spk"
BLWString Language();       // s_language, "de"
BLWString NoMissingMsg();   // fs_nomissingmsg, ".v3s"
BLWString ActiveMod();      // z4_mod, empty: no modification
bool ArchiveDeviceEnabled();  // fs_archdeviceenabled, false
int DebugLevel();           // s_debuglevel, 2

}  // namespace BLFSSettings

// The messages of the file objects and of the file system's open: printed to
// console and log only while s_debuglevel is 1 or more.
void BLFSGatedPrintf(const char* format, ...);

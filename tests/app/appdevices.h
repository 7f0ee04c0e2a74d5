#pragma once
// The program's file devices over the folder in fs_execdir: local, base with
// the language folder mapped under it, save (when asked for) and mod. They
// go in the reverse order.
#include <memory>

#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsdevicebase.h"
#include "baselib/filesystem/fsdevicebasefolder.h"
#include "baselib/filesystem/fsdevicelanguage.h"
#include "baselib/filesystem/fsdevicelocal.h"
#include "baselib/filesystem/modfsdevice.h"

struct AppDevices {
  explicit AppDevices(bool withSave) {
    local = std::make_unique<FSDeviceLocal>();
    base = std::make_unique<FSDeviceBaseFolder>();
    lang = std::make_unique<FSDeviceLanguage>();
    if (withSave) save = std::make_unique<BLFSDeviceBase>();
    BLFileSystem::GetInstance()->AddMapping(u"base:", u"lang:");
    mod = std::make_unique<ModFSDevice>();
  }

  std::unique_ptr<FSDeviceLocal> local;
  std::unique_ptr<FSDeviceBaseFolder> base;
  std::unique_ptr<FSDeviceLanguage> lang;
  std::unique_ptr<BLFSDeviceBase> save;
  std::unique_ptr<ModFSDevice> mod;
};

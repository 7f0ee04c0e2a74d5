#pragma once
// The rendering helpers started for a benchmark or fuzzer program: every registration, a
// temporary program folder whose base/ is the bundled data, the devices over it and the graphics
// services on the null backend with an 800 x 600 mode. Such programs end through exit(): the
// services are taken down by an exit handler that runs before the engine's static objects go; it
// is registered after a warm-up that has made the function-local statics of the paths these
// programs take, so that those too outlive it.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/registerall.h"
#include "app/vulpinewrapper.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/render/visscreenmask.h"
#include "engine/render/visvisibilityobject.h"
#include "gfx/bitmapmanager.h"
#include "gfx/lightobject.h"
#include "gfx/particleeffect.h"
#include "gfx/particlemanager.h"
#include "gfx/shaderselection.h"
#include "gfx/textmanager.h"
#include "baselib/console/nullconsole.h"
#include "engine/core/vision.h"
#include "gfx/gfx.h"
#include "tests/app/appdevices.h"
#include "tests/support/bundledbase.h"
#include "tests/support/files.h"

struct GfxBenchEnvironment {
  GfxBenchEnvironment() {
    setenv("KV4_VIDEO", "null", 1);
    Console::SetCurrent(&console);
    RegisterAll();
    LinkBundledBase(dir.File("base"));
    std::error_code ignored;
    std::filesystem::create_directories(dir.File("save"), ignored);
    cvar::fs_logfile().SetWString(u"");
    cvar::fs_execdir().SetWString(BLWString(dir.Path().c_str()).c_str());
    cvar::r_xres().SetInt(800);
    cvar::r_yres().SetInt(600);
    cvar::r_fullscreen().SetBool(false);
    devices = std::make_unique<AppDevices>(true);
    InitGFX(nullptr);
    if (VulpineWrapper* wrapper = VulpineWrapper::GetExisting()) wrapper->Start();
    ok = Vision::Video.IsModeSet();
  }
  NullConsole console;
  TempDir dir;
  std::unique_ptr<AppDevices> devices;
  bool ok = false;
};

inline void GfxBenchTearDown() {
  ParticleManager::Destroy();
  TextManager::Destroy();
  DestroyGFX();
  BitmapManager::Destroy();
}

inline GfxBenchEnvironment& GfxBench() {
  static GfxBenchEnvironment* env = [] {
    auto* e = new GfxBenchEnvironment();
    auto* mask = new VisScreenMask_cl();
    mask->Unload();
    VisMBVertexDescriptor_t d;
    d.m_iStride = 12;
    d.m_iPosOfs = 0;
    auto* buffer = new VisMeshBuffer_cl(d, 3, VIS_MB_TRIANGLELIST, 0, 1, 0, 2);
    buffer->AddRef();
    auto* object = new VisMeshBufferObject_cl(buffer);
    object->AddRef();
    object->Release();
    buffer->Release();
    auto* vis = new VisVisibilityObject_cl();
    vis->AddRef();
    vis->Release();
    {
      PrototypeLight definition;
      LightObject light(&definition);
      light.Update();
    }
    ParticleManager::GetInstance()->DestroyEffect(ParticleManager::GetInstance()->CreateEffect("fire01"));
    TextManager::GetInstance()->DrawLineAt(0, 0, 1, "warm-up");
    TextManager::GetInstance()->UpdateScreenMasks();
    ShaderSelection::GetInstance()->GetEffect(1, 0x10000000u);
    std::atexit(&GfxBenchTearDown);
    return e;
  }();
  return *env;
}

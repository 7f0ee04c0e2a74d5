#pragma once
// The engine layer's singletons after a test run, in the order the program
// ends them: cameras, world, gamma ramp, the wrapper with the engine, the
// event dispatcher, and the file system's devices.
#include "app/cameramanager.h"
#include "app/engineeventdispatcher.h"
#include "app/gammaramp.h"
#include "app/vulpinewrapper.h"
#include "app/vworld.h"
#include "engine/core/vision.h"

inline void ShutDownEngineLayer() {
  CameraManager::Destroy();
  VWorld::Destroy();
  GammaRamp::Destroy();
  VulpineWrapper::Destroy();
  EngineEventDispatcher::Destroy();
  Vision::File.Reset();
}

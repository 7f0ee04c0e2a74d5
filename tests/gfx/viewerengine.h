#pragma once
// The engine of the viewer programs: the start on a program folder (file devices, graphics, an
// empty world, a scene, input), the frame pump on a simulated clock and the shutdown. Each
// program keeps its own interface, what it opens and what it prints.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "baselib/console/nullconsole.h"
#include "baselib/core/blscreen.h"
#include "platform/clock.h"
#include "tests/app/appdevices.h"

class IVisApp_cl;
class VisionScene_cl;

// The console of a viewer: every line to standard error as it is (markers included).
class ViewerConsole : public NullConsole {
 public:
  void AddLine(const BLString& line) override { std::fprintf(stderr, "%s\n", line.Text()); }
};

// The registrations and the configuration of a windowed program of the given size on the folder.
void SetViewerCvars(const std::filesystem::path& folder, int width, int height);

// The picture of the last frame, rows from the top; empty when it cannot be read.
std::vector<uint8_t> ReadViewerScreen(int width, int height);

class ViewerEngine {
 public:
  ViewerEngine(int width, int height) : mWidth(width), mHeight(height) {}

  // Starts the engine; false (with "<program>: the engine did not start" on standard error) when
  // the mode or the empty world is missing. The scene and the input are made either way.
  bool Start(const char* program);
  // Gives the input its context name and takes the devices.
  void AcquireInput(const char* contextName = nullptr);
  // One step of the clock and the input: records to the screen, the devices polled.
  void PumpInput(platform::ManualTimeSource& clock);
  // The main render context and the scene updated, rendered and finished.
  void RenderScene();
  // A whole frame of the interface: the input, the timers, uiFrame, the screen masks, the scene,
  // the picture (when kept) and the screen update.
  void Frame(platform::ManualTimeSource& clock, void (*uiFrame)(), bool keepPicture);
  // The scene and the application released, graphics destroyed.
  void Stop();

  bool Window() const { return mWindow; }
  BLScreen& Screen() { return *mScreen; }
  VisionScene_cl* Scene() const { return mScene; }
  const std::vector<uint8_t>& Picture() const { return mPicture; }

 private:
  std::unique_ptr<AppDevices> mDevices;
  std::unique_ptr<BLScreen> mScreen;
  IVisApp_cl* mApp = nullptr;
  VisionScene_cl* mScene = nullptr;
  int mWidth, mHeight;
  bool mWindow = false;
  std::vector<uint8_t> mPicture;
};

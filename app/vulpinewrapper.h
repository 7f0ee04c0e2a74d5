#pragma once
// VulpineWrapper: the one object through which the program starts,
// configures and stops the 3-D engine. It fills the engine's start-up record
// from the render settings, plugs the system's file-stream manager into the
// engine, opens the screen mode, classifies the graphics card into a tag
// string that selects shader variants, routes the engine's messages into the
// console and log, and keeps the render settings and the depth fog in step
// with the engine.
#include <cstdint>

#include "baselib/core/colour.h"
#include "baselib/core/singleton.h"
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"
#include "engine/math/vcolorref.h"

class IVFileStreamManager;
class VVFileManager;
struct VisConfig3_t;

class VulpineWrapper : public Singleton<VulpineWrapper> {
 public:
  // Graphics vendor kinds.
  enum VendorKind { kVendorATI = 0, kVendorNVIDIA = 1, kVendorSiS = 2, kVendorIntel = 3, kVendor3Dlabs = 4,
                    kVendorMatrox = 5, kVendorOther = 6 };

  // Fills the handler slots of the render settings and of the commands
  // "restartvideo" and "createentity".
  VulpineWrapper();
  // Restores the gamma ramp, then stops the engine.
  ~VulpineWrapper() override;

  // The wrapper while it exists; never creates it.
  static VulpineWrapper* GetExisting() { return sExisting; }

  // Starts the engine; always true.
  bool InitVision();
  // Opens the video device and sets the first screen mode.
  bool Start();
  // Applies r_xres, r_yres, r_colorbits, r_depthbits and r_fullscreen (only
  // the resolution and the full-screen flag once a mode is set).
  bool ChangeScreenMode();
  // Stops the engine (when started).
  void DestroyVision();
  // Rebuilds the vendor kind and the renderer string from the engine's
  // screen information.
  void DetectGraphicsCard();
  // The graphics card's texts through a hidden window, before the engine
  // starts; false (outputs untouched) when no context can be made.
  static bool ProbeOpenGL(BLString& vendor, BLString& renderer, BLString& extensions);
  // Red in the low byte, then green, blue, alpha; pushes the colour to the
  // engine through r_clearscreen's handler.
  void SetClearColor(uint32_t packed);
  // The r_df_ settings into the engine (while started, with a screen mode and
  // a loaded map).
  void ApplyDepthFog();
  // The sky's zenith and horizon colours at an hour of the day (0..24): night, dawn, day, dusk.
  static void SkyColoursAt(float hours, VColorRef& zenith, VColorRef& horizon);
  // Shows the sky of the hour behind the main view; the depth fog of the settings takes the
  // horizon's colour so that the ground fades into it. Only while live.
  void SetSkyTime(float hours);
  // No sky: the clear colour alone behind the view (the menus' world); the fog takes the
  // settings' colour again.
  void HideSky();
  // The depth fog, then the corona settings.
  void ApplyCoronaSettings();
  // Loads the engine world of the name; true when the engine has a world.
  bool LoadWorldFile(const BLWString& name);
  bool LoadShaderAssignments(const BLWString& name, int flag);
  void UpdateScreen();

  // The current screen size in pixels: the engine's mode once one is set, else r_xres x r_yres.
  static int GetScreenWidth();
  static int GetScreenHeight();
  static float GetScreenWidthF() { return static_cast<float>(GetScreenWidth()); }
  static float GetScreenHeightF() { return static_cast<float>(GetScreenHeight()); }

  bool IsStarted() const { return mStarted; }
  bool IsScreenModeSet() const { return mScreenModeSet; }
  // Started and with a screen mode: the render settings reach the engine.
  bool IsLive() const { return mStarted && mScreenModeSet; }
  const BLString& GetRendererString() const { return mRendererString; }
  int GetVendorKind() const { return mVendorKind; }
  const Colour& GetClearColor() const { return mClearColour; }
  VVFileManager* GetFileManager() const { return mGameFileManager; }

  // The engine start-up record from the render settings.
  static void BuildStartRecord(VisConfig3_t& record);
  // Vendor kind and tags of a vendor and renderer text; the tags stay as they
  // were for a vendor of kind "other".
  static void ClassifyGraphicsCard(const char* vendor, const char* renderer, int& kind, BLString& tags);

  // The engine's messages into console and log; always 0.
  static int OnEngineMessage(const char* text, int type, void* userData);
  static double EngineClockSeconds(void* userData);
  // Console commands.
  static bool RestartVideoCommand(const BLString& args);
  static bool CreateEntityCommand(const BLString& args);

 private:
  bool mStarted = false;
  bool mScreenModeSet = false;
  IVFileStreamManager* mEngineFileManager = nullptr;  // one reference held
  VVFileManager* mGameFileManager = nullptr;          // one reference held
  BLString mRendererString;
  // The horizon colour the depth fog is tinted with once a sky is shown.
  bool mSkyShown = false;
  VColorRef mSkyHorizon{255, 255, 255, 255};
  Colour mClearColour{uint8_t(255), uint8_t(255), uint8_t(255), uint8_t(255)};
  int mVendorKind = kVendorOther;

  static inline VulpineWrapper* sExisting = nullptr;
};

/*
 * Brings the engine up in two stages and takes it down again. InitVision() fills the start record,
 * starts the engine and installs the game's file manager; Start() then opens the video device and
 * hands over to ChangeScreenMode(), which also serves later mode changes. The flags mStarted and
 * mScreenModeSet record how far this has come, and sky and fog calls do nothing until both are
 * set. Sky and fog share the horizon colour: SetSkyTime() stores it, ApplyDepthFog() multiplies
 * the fog settings by it, and linear fog passes the result on as the clear colour. Card detection
 * turns the driver's texts into tags by means of ordered pattern tables.
 */
#include "app/vulpinewrapper.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "app/cameramanager.h"
#include "app/engineeventdispatcher.h"
#include "app/gameenginemodule.h"
#include "app/graphicsservices.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/rendersettings.h"
#include "app/vcamera.h"
#include "app/vvfilemanager.h"
#include "app/vworld.h"
#include "baselib/core/blscreen.h"
#include "baselib/commands/commandargs.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/console/console.h"
#include "engine/core/vision.h"
#include "engine/render/vvideo.h"
#include "platform/clock.h"

namespace {

// A size the window has is no change that asks for a restart of the video.
void SetWithoutHint(ConfigVar& var, int value) {
  // The handler is taken off for the write and put back afterwards, so the new value is stored
  // without the handler running.
  const ConfigVar::ChangeHandler handler = var.GetChangeHandler();
  var.SetChangeHandler(nullptr);
  var.SetInt(value);
  var.SetChangeHandler(handler);
}

// A wide name as 8-bit text of at most 1,023 characters.
BLString EngineName(const BLWString& name) {
  BLString text(name.Text());
  // A longer name is cut, not refused: of 1,500 characters the first 1,023 remain.
  if (text.Length() > 1023) text = text.Left(1023);
  return text;
}


// The patterns and vendor names compared below are written in lower case, so driver texts must
// pass through here first.
BLString Lower(const char* text) {
  BLString out(text);
  out.ToLower();
  return out;
}

// A plain substring test: the part may stand anywhere in the text, even inside a longer word or
// number.
bool Contains(const BLString& text, const char* part) { return std::strstr(text.Text(), part) != nullptr; }

// Model tables: the first row with a pattern in the renderer text gives its tag.
struct ModelRow {
  // Slots a row does not fill are null, and ModelTag() skips them.
  const char* patterns[8];
  const char* tag;
};

// Row order matters because the first match wins. "geforce fx 5200" contains both "geforce fx 52"
// and "geforce fx"; the narrower pattern stands in the earlier row, so the card gets ";GF;GF4",
// while "geforce fx 5900" falls through to ";GF;GF5". A new narrow pattern must likewise go above
// the wider one it overlaps.
const ModelRow kNvidiaRows[] = {
    {{"riva 128"}, ";R128"},
    {{"riva tnt"}, ";TNT"},
    {{"geforce 256", "quadro/", "quadro dcc", "quadro nvs"}, ";GF;GF1"},
    {{"geforce2", "quadro2", "geforce4 mx", "geforce4 420", "geforce4 440", "geforce4 460", "geforce4 480"}, ";GF;GF2"},
    {{"geforce3"}, ";GF;GF3"},
    {{"geforce4 ti", "quadro4", "geforce fx 52", "geforce 62"}, ";GF;GF4"},
    {{"geforce fx", "quadro fx"}, ";GF;GF5"},
    {{"geforce 6600", "geforce 6800"}, ";GF;GF6"},
};

// A tag holds the family and then the generation: "radeon 9800 pro" gives ";RD;RD9". A Radeon that
// no row names, such as "radeon 9550", gets the fallback ";RD;RDN" from the caller.
const ModelRow kAtiRows[] = {
    {{"rage"}, ";RAGE"},
    {{"radeon ddr", "radeon ve ddr"}, ";RD;RD6"},
    {{"radeon 7000", "radeon 7200", "radeon 7500"}, ";RD;RD7"},
    {{"radeon 8500", "8800", "8x00", "radeon 9000", "radeon 9100", "radeon 9200"}, ";RD;RD8"},
    {{"radeon 9500", "radeon 9600", "radeon 9700", "radeon 9800"}, ";RD;RD9"},
    {{"radeon x300", "radeon x600", "radeon x700", "radeon x800", "radeon x850"}, ";RD;RDX"},
};

// The array is taken by reference so that N follows the table's length; rows can be added without
// keeping a count. The text "none" is returned when no row matches.
template <size_t N>
const char* ModelTag(const ModelRow (&rows)[N], const BLString& renderer, const char* none) {
  for (const ModelRow& row : rows)
    for (const char* pattern : row.patterns)
      if (pattern != nullptr && Contains(renderer, pattern)) return row.tag;
  return none;
}

}  // namespace

VulpineWrapper::VulpineWrapper() {
  // The command handlers are static functions; RestartVideoCommand() finds the object through this
  // pointer.
  sExisting = this;
  InstallRenderSettingHandlers();
  CommandManager* commands = CommandManager::GetInstance();
  // Without a command manager the wrapper still works, but the two console commands get no
  // handler.
  if (commands != nullptr) {
    commands->SetHandler("restartvideo", &VulpineWrapper::RestartVideoCommand);
    commands->SetHandler("createentity", &VulpineWrapper::CreateEntityCommand);
  }
}

VulpineWrapper::~VulpineWrapper() {
  VVideo::RestoreGamma();
  DestroyVision();
  // Cleared only if it still points here, so destroying one wrapper does not hide another that was
  // constructed after it.
  if (sExisting == this) sExisting = nullptr;
}

void VulpineWrapper::BuildStartRecord(VisConfig3_t& r) {
  // The whole record is reset first, so words not assigned below hold the record's own initial
  // values and nothing from the caller's earlier use.
  r = VisConfig3_t();
  auto b = [](ConfigVar& v) { return v.GetBool() ? 1 : 0; };
  // The record's words are integers, so the fraction of the clip distance is dropped: 5000.7
  // becomes 5000.
  r.Word(VISCFG_CLIPFAR) = static_cast<int32_t>(cvar::r_clipfar().GetFloat());
  r.Word(VISCFG_PERSPECTIVE) = cvar::r_fov().GetInt();
  r.Word(VISCFG_CLEARSCREEN) = cvar::r_clearscreen().GetInt() != 0 ? 1 : 0;
  r.Word(VISCFG_TEXDETAIL) = cvar::r_tex_detail().GetInt();
  r.Word(VISCFG_OBJDETAIL) = cvar::r_obj_detail().GetInt();
  r.Word(VISCFG_DEBUG) = b(cvar::r_debug());
  r.Word(VISCFG_CS_ENABLED) = b(cvar::r_cs_enabled());
  r.Word(VISCFG_CS_DETAIL) = cvar::r_cs_detail().GetInt();
  r.Word(VISCFG_CS_LIGHTINGDETAIL) = cvar::r_cs_lightingdetail().GetInt();
  r.Word(VISCFG_CS_MORPHING) = b(cvar::r_cs_morphing());
  r.Word(VISCFG_CS_COLLISIONACCURACY) = cvar::r_cs_collisionaccuracy().GetInt();
  r.Word(VISCFG_HF_USELOD) = b(cvar::r_hf_uselod());
  r.Word(VISCFG_HF_DETAIL) = cvar::r_hf_detail().GetInt();
  r.Word(VISCFG_HF_COLLISIONACCURACY) = cvar::r_hf_collisionaccuracy().GetInt();
  r.Word(VISCFG_OBJ_SHADOWS) = b(cvar::r_obj_shadows());
  r.Word(VISCFG_WORLD_SHADOWS) = b(cvar::r_world_shadows());
  r.Word(VISCFG_OBJ_SHADOWING) = b(cvar::r_obj_shadowing());
  r.Word(VISCFG_OBJ_SELFSHADOWING) = b(cvar::r_obj_selfshadowing());
  r.Word(VISCFG_OBJ_SHADOWDETAIL) = cvar::r_obj_shadowdetail().GetInt();
  r.Word(VISCFG_LIGHT_VOLUMETRIC) = b(cvar::r_light_volumetric());
  // Both debug words follow the one setting r_debug.
  r.Word(VISCFG_DEBUG2) = b(cvar::r_debug());
  r.Word(VISCFG_LIGHT_SPECULAR) = b(cvar::r_light_specular());
  r.Word(VISCFG_WORLDLIGHT_PERPIXEL) = b(cvar::r_worldlight_perpixel());
  r.Word(VISCFG_MODELLIGHT_PERPIXEL) = b(cvar::r_modellight_perpixel());
  r.Word(VISCFG_TEX_COMPRESSION) = b(cvar::r_tex_compression());
  r.Word(VISCFG_STENCIL) = b(cvar::r_stencil());
  r.Word(VISCFG_RESERVED_ONE) = 1;
  r.Word(VISCFG_GEOMEM_KIND) = rendersettings::GeometryMemoryKind(cvar::r_geomem_loc().GetInt());
  // The setting counts units of 1,048,576 bytes and the record wants bytes: 32 becomes 33,554,432.
  // The largest setting whose product fits a 32-bit int is 2047.
  r.Word(VISCFG_GEOMEM_SIZE) = cvar::r_geomem_size().GetInt() * 1048576;
}

// The engine's frame timer reads the program's clock (the platform's installable source), so that a
// simulated clock paces the animations as it paces the game.
double VulpineWrapper::EngineClockSeconds(void*) { return platform::ClockSeconds(); }

// The first character marks the kind of message: "!" a warning, "?" an error, "|" anything else.
// Warnings and errors are logged regardless of settings; the rest appear only with s_visionlog on.
int VulpineWrapper::OnEngineMessage(const char* text, int type, void*) {
  // A null pointer must not reach the "%s" below, so it becomes an empty text.
  if (text == nullptr) text = "";
  if (type == VIS_MSG_WARNING)
    LogPrintf("!%s", text);
  else if (type == VIS_MSG_ERROR)
    LogPrintf("?%s", text);
  else if (cvar::s_visionlog().GetBool())
    LogPrintf("|%s", text);
  return 0;
}

bool VulpineWrapper::InitVision() {
  mClearColour = Colour(uint8_t(0), uint8_t(0), uint8_t(0), uint8_t(255));
  // Removing the callback before adding it keeps a repeated InitVision() from registering it
  // twice, which would log each message twice.
  Vision::Error.RemoveCallback(&VulpineWrapper::OnEngineMessage, nullptr);
  Vision::Error.AddCallback(&VulpineWrapper::OnEngineMessage, nullptr);

  VisConfig3_t record;
  BuildStartRecord(record);
  LogPrintf("Init Vision...");
  if (cvar::s_debug().GetBool()) Vision::Error.SetOutput(1, 0, 1, 0, 1, 0, "vision.log");
  Vision::Error.SetReportStatus(0);

  // The two settings are joined as they stand; a separator between them has to come from the
  // settings themselves.
  const BLWString dataPath = BLWString::Printf(u"%s%s", cvar::fs_execdir().GetWString(), cvar::fs_basepath().GetWString());
  const BLString dataPath8 = EngineName(dataPath);
  // The file system and the plugin directory receive the data path before Vision::Init() runs.
  VFileSystemManager::Init(dataPath8.Text());
  Vision::AddPluginDirectory(dataPath8.Text());
  Vision::Init(&record);
  Vision::Timer.SetClock(&VulpineWrapper::EngineClockSeconds, nullptr);

  // The manager the engine has after its own start is kept with a reference, because
  // DestroyVision() puts it back. A pair left from an earlier call is released on the way.
  IVFileStreamManager* previous = Vision::File.GetManager();
  if (mEngineFileManager != nullptr) mEngineFileManager->Release();
  mEngineFileManager = previous;
  if (mEngineFileManager != nullptr) mEngineFileManager->AddRef();
  if (mGameFileManager != nullptr) mGameFileManager->Release();
  // The game's manager also receives the previous one and holds its own reference to it.
  mGameFileManager = new VVFileManager(previous);
  mGameFileManager->AddRef();
  Vision::File.SetManager(mGameFileManager);
  Vision::File.SetDataDirectory("base:", "base:basedata\\");

  Vision::World.SetCacheHeightfieldTesselationOnDisk(false);
  Vision::Renderer.SetUseHardwareOcclusion(cvar::r_hwocclusion().GetBool());
  Vision::Renderer.SetSpecularity(cvar::r_light_specular().GetBool(), cvar::r_light_specdetail().GetInt(), 0);
  Vision::Renderer.SetSortTranslucentPrimitives(true);
  Vision::Renderer.SetInternalTextureColorBits(cvar::r_tex_bits().GetInt());
  Vision::Renderer.SetTextureLODBias(cvar::r_tex_mipbias().GetFloat());
  Vision::Renderer.SetMaxAnisotropy(cvar::r_tex_anisotropic().GetFloat());
  Vision::Renderer.SetModelLightingDetail(cvar::r_modellight_detail().GetInt());
  Vision::Renderer.SetUseAnimationBoundingBoxes(true);

  RegisterGameEngineClasses();
  Vision::GetTypeManager()->RegisterModule(GetGameEngineModule());
  // Adds one bit to the trace-line settings and leaves the others as the engine set them.
  Vision::CollisionToolkit.SetTraceLineSettings(Vision::CollisionToolkit.GetTraceLineSettings() | 0x10);
  // From here on DestroyVision() has an engine to stop. IsLive() stays false until a screen mode
  // is set as well.
  mStarted = true;
  Vision::Timer.SetSlowMotion(true);
  // Slow motion is switched on with a scale of 1, so time runs at its normal rate for now.
  Vision::Timer.SetSlowMotionTimeScale(1.0f);
  return true;
}

bool VulpineWrapper::Start() {
  // An existing screen object without a window creates one before the video device is initialised.
  if (BLScreen* screen = BLScreen::GetExisting(); screen != nullptr && !screen->HasWindow()) screen->Create();
  const char* title = cvar::s_appname().GetString();
  const int result = Vision::Video.Init(title, title, nullptr);
  // Only these two results end the start here; any other goes on to the screen mode, whose outcome
  // decides what Start() returns.
  if (result == VERR_NOWINDOW) {
    LogPrintf("?VulpineWrapper::Start(): VERR_NOWINDOW - Could not create a window");
    return false;
  }
  if (result == VERR_NOOPENGL) {
    LogPrintf("?VulpineWrapper::Start(): VERR_NOOPENGL - Could not load OpenGL32.dll");
    return false;
  }
  return ChangeScreenMode();
}

bool VulpineWrapper::ChangeScreenMode() {
  int result;
  if (!mScreenModeSet)
    result = Vision::Video.SetMode(cvar::r_xres().GetInt(), cvar::r_yres().GetInt(), cvar::r_colorbits().GetInt(),
                                   cvar::r_depthbits().GetInt(), cvar::r_fullscreen().GetBool(), 0, nullptr, 0);
  else
    result = Vision::Video.ChangeScreenResolution(cvar::r_xres().GetInt(), cvar::r_yres().GetInt(),
                                                  cvar::r_fullscreen().GetBool(), 0);
  // Dropped before the result is examined, so each failing return below leaves the wrapper without
  // a mode. IsLive() is then false, and the next call takes the full SetMode() path instead of a
  // mere change of resolution.
  mScreenModeSet = false;
  switch (result) {
    case VERR_NOWINDOW:
      LogPrintf("?VulpineWrapper::ChangeScreenMode(): VERR_NOWINDOW - Could not create a window");
      return false;
    case VERR_NOGLCONTEXT:
      LogPrintf("?VulpineWrapper::ChangeScreenMode(): VERR_NOGLCONTEXT - Could not associate the window with an "
                "OpenGL rendering context");
      return false;
    case VERR_CHANGERESTART:
      LogPrintf("?VulpineWrapper::ChangeScreenMode(): VERR_CHANGERESTART - You need to restart windows to get this "
                "screen mode");
      return false;
    case VERR_NOSCREENMODE:
      LogPrintf("?VulpineWrapper::ChangeScreenMode(): VERR_NOSCREENMODE - Screen mode could not be set");
      return false;
    case VERR_WRONGMODE:
      // The screens are laid out for the size the window really has.
      LogPrintf(
          "?VulpineWrapper::ChangeScreenMode(): VERR_WRONGMODE - Mode differs from the requested mode "
          "(%dx%d asked for, the window has %dx%d)",
          cvar::r_xres().GetInt(), cvar::r_yres().GetInt(), Vision::Video.GetXRes(), Vision::Video.GetYRes());
      // A differing mode counts as success, and the settings adopt the real size. If 1920x1080 was
      // asked for and the window has 1904x1001, r_xres and r_yres become 1904 and 1001. This must
      // precede the setScreenSize call below, which reads them.
      SetWithoutHint(cvar::r_xres(), Vision::Video.GetXRes());
      SetWithoutHint(cvar::r_yres(), Vision::Video.GetYRes());
      break;
    case VERR_ERROR:
      LogPrintf("?VulpineWrapper::ChangeScreenMode(): VERR_ERROR");
      return false;
    default:
      break;
  }
  mScreenModeSet = true;
  // Detection comes before the shader exclusion, which works on the tag string it builds.
  DetectGraphicsCard();
  rendersettings::ApplyShaderExclusion(mRendererString, cvar::r_shader_exclusion().GetString());
  if (GetGraphicsServices().setScreenSize != nullptr)
    GetGraphicsServices().setScreenSize(static_cast<float>(cvar::r_xres().GetInt()),
                                        static_cast<float>(cvar::r_yres().GetInt()));
  // Listeners are told last, when the mode flag, the card's tags and the screen size are already
  // up to date.
  if (EngineEventDispatcher* events = EngineEventDispatcher::GetInstance())
    events->Notify(EngineEventDispatcher::kScreenModeChanged, nullptr);
  return true;
}

void VulpineWrapper::DestroyVision() {
  if (mStarted) {
    // The engine gets its own manager back while the game's manager is still referenced; released
    // first, the game's manager could vanish while still installed.
    Vision::File.SetManager(mEngineFileManager);
    if (mEngineFileManager != nullptr) mEngineFileManager->Release();
    mEngineFileManager = nullptr;
    if (mGameFileManager != nullptr) mGameFileManager->Release();
    mGameFileManager = nullptr;
    LogPrintf("Destroy Vision...");
    // The shaders go first, then the engine, then the video device; the game's type module is
    // unregistered only after all three.
    Vision::Shaders.DeInit();
    Vision::DeInit();
    Vision::Video.DeInit();
    Vision::GetTypeManager()->UnregisterModule(GetGameEngineModule());
  }
  // Both flags fall even when nothing was running, and a second call then skips the block above.
  mStarted = false;
  mScreenModeSet = false;
}

// Works on its arguments alone, so it needs no running engine. For example, "NVIDIA Corporation"
// with "GeForce FX 5200" gives kVendorNVIDIA and "NVIDIA;GF;GF4". Vendor names must match in full
// except Matrox's, which may be part of a longer text. Null texts count as empty and end in
// kVendorOther.
void VulpineWrapper::ClassifyGraphicsCard(const char* vendorText, const char* rendererText, int& kind, BLString& tags) {
  const BLString vendor = Lower(vendorText != nullptr ? vendorText : "");
  const BLString renderer = Lower(rendererText != nullptr ? rendererText : "");
  const char* v = vendor.Text();
  if (std::strcmp(v, "ati") == 0 || std::strcmp(v, "ati technologies inc.") == 0) {
    kind = kVendorATI;
    tags = "ATI";
    tags += ModelTag(kAtiRows, renderer, ";RD;RDN");
    return;
  }
  if (std::strcmp(v, "nvidia corporation") == 0) {
    kind = kVendorNVIDIA;
    tags = "NVIDIA";
    tags += ModelTag(kNvidiaRows, renderer, ";GF;GFN");
  } else if (std::strcmp(v, "sis") == 0) {
    kind = kVendorSiS;
    tags = "SIS";
  } else if (std::strcmp(v, "intel") == 0) {
    kind = kVendorIntel;
    tags = "INTEL";
  } else if (std::strcmp(v, "3dlabs") == 0) {
    kind = kVendor3Dlabs;
    tags = "3DLABS";
  } else if (Contains(vendor, "matrox graphics inc.")) {
    kind = kVendorMatrox;
    tags = "MATROX";
  } else {
    kind = kVendorOther;
  }
}

void VulpineWrapper::DetectGraphicsCard() {
  VisScreenInfo_t info;
  Vision::Video.GetGLScreenInfo(info);
  // Both texts are needed to classify. If either is missing, the tags are emptied and the vendor
  // kind keeps its last value.
  if (info.m_sVendor.empty() || info.m_sRenderer.empty()) {
    mRendererString = "";
    return;
  }
  LogPrintf("OpenGL vendor: %s", info.m_sVendor.c_str());
  LogPrintf("OpenGL renderer: %s", info.m_sRenderer.c_str());
  ClassifyGraphicsCard(info.m_sVendor.c_str(), info.m_sRenderer.c_str(), mVendorKind, mRendererString);
  LogPrintf("renderer-string: %s", mRendererString.Text());
}

bool VulpineWrapper::ProbeOpenGL(BLString& vendor, BLString& renderer, BLString& extensions) {
  VisScreenInfo_t info;
  if (!VisVideo_cl::ProbeGLScreenInfo(info)) return false;
  // The driver's text is passed as an argument and not as the format, so a percent sign in it is
  // copied literally.
  vendor.Format("%s", info.m_sVendor.c_str());
  renderer.Format("%s", info.m_sRenderer.c_str());
  extensions.Format("%s", info.m_sExtensions.c_str());
  return true;
}

// For 0xFF804020 this sets red 0x20, green 0x40, blue 0x80 and alpha 0xFF; each cast keeps the
// lowest eight bits of the shifted value.
void VulpineWrapper::SetClearColor(uint32_t packed) {
  mClearColour.SetRed(static_cast<uint8_t>(packed));
  mClearColour.SetGreen(static_cast<uint8_t>(packed >> 8));
  mClearColour.SetBlue(static_cast<uint8_t>(packed >> 16));
  mClearColour.SetAlpha(static_cast<uint8_t>(packed >> 24));
  ConfigVar& clear = cvar::r_clearscreen();
  clear.SetBool(clear.GetBool());
}

namespace {

// One point of the day's colour curve; the colours are red, green, blue in 0..255.
struct SkyKey {
  float hour;
  uint8_t zenith[3], horizon[3];
};
// Hours must rise strictly from 0 to 24, since SkyColoursAt() divides by the gap between
// neighbours. The first and last rows are equal, so the colour does not jump at midnight. Two
// equal neighbours hold a colour: the day stays constant from 10 to 16, the night from 21.5 round
// to 4.5.
constexpr SkyKey kSkyKeys[] = {
    {0.0f, {6, 8, 22}, {20, 26, 46}},         {4.5f, {6, 8, 22}, {20, 26, 46}},
    {6.0f, {64, 84, 150}, {232, 150, 104}},   {8.0f, {70, 128, 210}, {182, 206, 230}},
    {10.0f, {58, 118, 214}, {176, 206, 236}}, {16.0f, {58, 118, 214}, {176, 206, 236}},
    {18.5f, {56, 76, 148}, {238, 142, 84}},   {20.0f, {28, 32, 78}, {118, 72, 74}},
    {21.5f, {6, 8, 22}, {20, 26, 46}},        {24.0f, {6, 8, 22}, {20, 26, 46}},
};

// Blends linearly: weight 0 gives a, 1 gives b. The added 0.5 rounds to the nearest value, since
// the cast alone would cut. With a weight in 0..1 the result stays between the two bytes and fits.
VColorRef Mix(const uint8_t* a, const uint8_t* b, float w) {
  auto channel = [&](int i) { return static_cast<uint8_t>(a[i] + (b[i] - a[i]) * w + 0.5f); };
  return VColorRef(channel(0), channel(1), channel(2), 255);
}

}  // namespace

void VulpineWrapper::SkyColoursAt(float hours, VColorRef& zenith, VColorRef& horizon) {
  // Wraps the hour into one day: 25.5 becomes 1.5 and -1 becomes 23. An infinite or undefined hour
  // counts as noon.
  const float h = std::isfinite(hours) ? hours - 24.0f * std::floor(hours / 24.0f) : 12.0f;
  // Finds the last key not later than the hour, stopping at the last but one so that i + 1 stays
  // inside the table.
  size_t i = 0;
  while (i + 2 < std::size(kSkyKeys) && kSkyKeys[i + 1].hour <= h) ++i;
  const SkyKey& a = kSkyKeys[i];
  const SkyKey& b = kSkyKeys[i + 1];
  // At hour 7 the keys are 6 and 8 and the weight is 0.5, which gives zenith (67, 106, 180) and
  // horizon (207, 178, 167).
  const float w = std::clamp((h - a.hour) / (b.hour - a.hour), 0.0f, 1.0f);
  zenith = Mix(a.zenith, b.zenith, w);
  horizon = Mix(a.horizon, b.horizon, w);
}

void VulpineWrapper::SetSkyTime(float hours) {
  if (!IsLive()) return;
  VColorRef zenith, horizon;
  SkyColoursAt(hours, zenith, horizon);
  Vision::Renderer.SetSkyGradient(true, zenith, horizon);
  // The fog depends on the sky only through the horizon, so it is renewed only when that colour
  // changes or the sky first appears. Between 10 and 16 repeated calls leave it alone.
  const bool changed = !mSkyShown || horizon.GetPacked() != mSkyHorizon.GetPacked();
  // Both fields must be stored before ApplyDepthFog() runs, because it takes its tint from them.
  mSkyShown = true;
  mSkyHorizon = horizon;
  if (changed && cvar::r_df_type().GetInt() >= 1 && cvar::r_df_type().GetInt() <= 3) ApplyDepthFog();
}

void VulpineWrapper::HideSky() {
  if (!mSkyShown) return;
  // Cleared before the fog is applied again, so that the tint falls back to white.
  mSkyShown = false;
  VColorRef zenith, horizon;
  // The current colours are read and handed back, so only the on/off flag changes.
  Vision::Renderer.GetSkyGradient(zenith, horizon);
  Vision::Renderer.SetSkyGradient(false, zenith, horizon);
  if (cvar::r_df_type().GetInt() >= 1 && cvar::r_df_type().GetInt() <= 3) ApplyDepthFog();
}

void VulpineWrapper::ApplyDepthFog() {
  if (!IsLive()) return;
  VWorld* world = VWorld::GetInstance();
  if (world == nullptr || !world->IsMapLoaded()) return;
  // The settings' colour, tinted by the sky's horizon when a sky is shown.
  const VColorRef tint = mSkyShown ? mSkyHorizon : VColorRef(255, 255, 255, 255);
  // Scales one channel in whole numbers: a setting of 200 under a sky value of 118 gives 23600 /
  // 255 = 92. Settings are expected in 0..255, as the result is cut to a byte.
  auto fog = [](int setting, uint8_t sky) { return static_cast<uint8_t>(setting * sky / 255); };
  const VColorRef colour(fog(cvar::r_df_red().GetInt(), tint.r), fog(cvar::r_df_green().GetInt(), tint.g),
                         fog(cvar::r_df_blue().GetInt(), tint.b), 255);
  switch (cvar::r_df_type().GetInt()) {
    case 1:
      Vision::World.EnableLinearDepthFog(static_cast<float>(cvar::r_df_start().GetInt()),
                                         static_cast<float>(cvar::r_df_end().GetInt()), colour);
      // Linear fog is complete at its end distance, so the background takes the same colour and
      // distant geometry merges into it. The exponential types leave the clear colour alone.
      SetClearColor(colour.GetPacked());
      break;
    case 2:
      Vision::World.EnableExpDepthFog(cvar::r_df_exp().GetFloat(), colour);
      break;
    case 3:
      Vision::World.EnableExp2DepthFog(cvar::r_df_exp().GetFloat(), colour);
      break;
    // Any other type turns the fog off, after first giving it a distant white range.
    default:
      Vision::World.EnableLinearDepthFog(10000.0f, 20000.0f, VColorRef(255, 255, 255, 255));
      Vision::World.DisableDepthFog();
      break;
  }
}

void VulpineWrapper::ApplyCoronaSettings() {
  ApplyDepthFog();
  Vision::Renderer.EnableCoronaDistanceScale(cvar::r_cr_distscale().GetBool());
  Vision::Renderer.SetCoronaFadeOutDistance(cvar::r_cr_distfade().GetBool(), cvar::r_cr_distfadestart().GetFloat(),
                                            cvar::r_cr_distfadeend().GetFloat());
}

bool VulpineWrapper::LoadWorldFile(const BLWString& name) {
  // The load is judged by whether the engine has a container entity afterwards.
  Vision::LoadWorld(EngineName(name).Text());
  return Vision::Game.GetContainerEntity() != nullptr;
}

bool VulpineWrapper::LoadShaderAssignments(const BLWString& name, int flag) {
  return Vision::Shaders.LoadAssignmentFile(EngineName(name).Text(), flag);
}

void VulpineWrapper::UpdateScreen() { Vision::Video.UpdateScreen(); }

bool VulpineWrapper::RestartVideoCommand(const BLString&) {
  // The outcome of the mode change goes to the log only; the command answers true either way.
  if (VulpineWrapper* wrapper = GetExisting()) wrapper->ChangeScreenMode();
  return true;
}

bool VulpineWrapper::CreateEntityCommand(const BLString& args) {
  const CommandArgs arguments(args.Text());
  if (arguments.GetCount() < 2) {
    ConPrintf("Usage: createentity <classname> <modelfile>\n");
    return false;
  }
  BLString model;
  for (int i = 1; i < arguments.GetCount(); ++i) model += arguments.GetArg(i);
  CameraManager* cameras = CameraManager::GetInstance();
  VCamera* camera = cameras != nullptr ? cameras->GetActiveCamera() : nullptr;
  const VisVector_cl position = camera != nullptr ? camera->GetPosition() : VisVector_cl();
  VWorld* world = VWorld::GetInstance();
  VisBaseEntity_cl* entity =
      world != nullptr ? world->CreateEntity(arguments.GetArg(0).Text(), position, nullptr, model.Text(), nullptr)
                       : nullptr;
  if (entity != nullptr && camera != nullptr) {
    const VisVector_cl& o = camera->GetOrientation();
    // The camera's x angle is turned by 90 degrees and its y and z change places: (30, 10, 0)
    // becomes (120, 0, 10).
    entity->SetOrientation(o.x + 90.0f, o.z, o.y);
  }
  // False is kept for a call with too few arguments; an entity that could not be created still
  // answers true.
  return true;
}

// Asks the engine's video object and not mScreenModeSet, so it works without a wrapper.
int VulpineWrapper::GetScreenWidth() {
  if (Vision::Video.IsModeSet()) return Vision::Video.GetXRes();
  return cvar::r_xres().GetInt();
}

int VulpineWrapper::GetScreenHeight() {
  if (Vision::Video.IsModeSet()) return Vision::Video.GetYRes();
  return cvar::r_yres().GetInt();
}

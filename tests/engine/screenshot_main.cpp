// Draws a tiny world (a textured ground, box models, the sun) and one screen mask with the window
// backend and compares the picture with the stored reference. Runs under xvfb-run (see
// run_screenshot.sh); KV4_UPDATE_REFERENCE=1 writes a new reference.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/input/visinput.h"
#include "engine/io/vispngwriter.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "tests/support/screenshotreference.h"
#include "enginetestenv.h"

namespace {

constexpr int kW = 320, kH = 240;

// Draws the frames of a scene and gives the last one's picture (rows from the bottom).
std::vector<uint8_t> DrawFrames(int frames) {
  std::vector<uint8_t> rgb(size_t(kW) * kH * 3);
  VisionScene_cl* scene = new VisionScene_cl();
  scene->AddRef();
  for (int frame = 0; frame < frames; ++frame) {
    scene->OnUpdateScene();
    scene->OnRenderScene();
    scene->OnFinishScene();
    if (frame == frames - 1) {
      EXPECT_TRUE(Vision::Game.WriteScreenToBuffer(0, 0, kW, kH, rgb.data()));
    }
    Vision::Video.UpdateScreen();
  }
  scene->Release();
  return rgb;
}

std::vector<uint8_t> RenderScene() {
  setenv("KV4_VIDEO", "window", 1);
  EXPECT_TRUE(Vision::Init());
  EXPECT_STREQ(Vision::GetBackendName(), "window");
  VFileSystemManager::Init(EngineDataDir().c_str());
  std::vector<uint8_t> rgb(size_t(kW) * kH * 3);
  if (Vision::Video.Init("screenshot", "screenshot", nullptr) != VIS_VIDEO_OK) {
    ADD_FAILURE() << "no video";
    return {};
  }
  const int mode = Vision::Video.SetMode(kW, kH, 32, 24, false);
  if (mode != VIS_VIDEO_OK) {
    ADD_FAILURE() << "no screen mode: " << mode;
    return {};
  }
  VisScreenInfo_t info;
  Vision::Video.GetGLScreenInfo(info);
  std::printf("OpenGL: %s / %s\n", info.m_sVendor.c_str(), info.m_sRenderer.c_str());

  EXPECT_TRUE(Vision::LoadWorld("ground"));
  VisBaseEntity_cl* box = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0, 250, 0), nullptr, "box.v3o");
  EXPECT_NE(box, nullptr);
  if (box) box->SetOrientation(30, 0, 0);
  Vision::Renderer.SetScreenBlanking(true, true, VColorRef(90, 120, 170, 255));
  const VisVector_cl eye(-900, -600, 500);
  Vision::Camera.SetPosition(eye);
  Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, VisVector_cl(0, 0, 0)));
  VisScreenMask_cl* mask = new VisScreenMask_cl("mask.png");
  mask->SetPos(10, 10);
  mask->SetTransparency(VIS_TRANSP_ALPHA, 1.0f);
  Vision::Timer.SetForcedFrameRate(20);

  rgb = DrawFrames(3);
  Vision::DeInit();
  Vision::File.Reset();
  // Rows from the top.
  std::vector<uint8_t> top(rgb.size());
  for (int y = 0; y < kH; ++y)
    std::copy(&rgb[size_t(kH - 1 - y) * kW * 3], &rgb[size_t(kH - y) * kW * 3], &top[size_t(y) * kW * 3]);
  return top;
}

const uint8_t* At(const std::vector<uint8_t>& img, int x, int y) { return &img[(size_t(y) * kW + x) * 3]; }

TEST(EngineScreenshot, TinyWorldMatchesTheReference) {
  std::vector<uint8_t> img = RenderScene();
  ASSERT_EQ(img.size(), size_t(kW) * kH * 3);
  const char* out = std::getenv("KV4_SCREENSHOT_OUT");
  if (out && *out) VisPNGWriter::WriteFile(out, img.data(), kW, kH, 3);

  // What must be there whatever the reference: the sky colour at the top right, the mask's
  // colour at its place, a green ground at the bottom, and something red or white (the boxes).
  const uint8_t* sky = At(img, kW - 5, 3);
  EXPECT_NEAR(sky[0], 90, 2);
  EXPECT_NEAR(sky[1], 120, 2);
  EXPECT_NEAR(sky[2], 170, 2);
  const uint8_t* m = At(img, 10 + 20, 10 + 5);  // mask pixel (20, 5) = (100, 80, 190) at alpha 200
  EXPECT_NEAR(m[0], (100 * 200 + 90 * 55) / 255, 6);
  EXPECT_NEAR(m[2], (190 * 200 + 170 * 55) / 255, 6);
  const uint8_t* ground = At(img, kW / 2, kH - 5);
  EXPECT_GT(ground[1], ground[0]);
  EXPECT_GT(ground[1], ground[2]);
  int reddish = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint8_t* p = At(img, x, y);
      if (p[0] > 120 && p[0] > p[1] + 60 && p[0] > p[2] + 60) ++reddish;
    }
  EXPECT_GT(reddish, 50);

  const std::string refPath = EngineDataDir() + "/screenshot_reference.png";
  ExpectMatchesReference(img, kW, kH, refPath);
}

// A bundled person walking, seen from the side, drawn with the window backend: the picture at
// the quarter of the step and the one at three quarters.
struct WalkFrames {
  std::vector<uint8_t> first, second;
};

WalkFrames RenderWalkingPerson() {
  WalkFrames frames;
  setenv("KV4_VIDEO", "window", 1);
  EXPECT_TRUE(Vision::Init());
  VFileSystemManager::Init(SourcePath("data/base").c_str());
  if (Vision::Video.Init("walk", "walk", nullptr) != VIS_VIDEO_OK ||
      Vision::Video.SetMode(kW, kH, 32, 24, false) != VIS_VIDEO_OK) {
    ADD_FAILURE() << "no video";
    return frames;
  }
  VisBaseEntity_cl* person = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0, 0, 0), nullptr,
                                                       "Models/Persons/Fire Department/firefighter.V3O");
  VisSkeletalAnimationSet_cl* set = VisSkeletalAnimationSet_cl::Load("Models/Persons/adult_anim.v3a");
  VisAnimation_cl* anim = nullptr;
  if (person && set && person->GetModel()->AddSkeletalAnimationSet(set)) {
    VisModelInterface_cl* model = person->GetModel();
    const int id = model->GetAvailableSequenceID();
    anim = model->RegisterSequence(id, "walk", VIS_MODELANIM_SKELETAL)
               ? person->CreateAnimComponent(VIS_MODELANIM_SKELETAL)
               : nullptr;
    if (anim && !anim->Start(id, VANIM_LOOP)) anim = nullptr;
  }
  if (!anim) {
    ADD_FAILURE() << "the person or its walk did not load";
    Vision::DeInit();
    Vision::File.Reset();
    return frames;
  }
  VisLightSource_cl* sun = Vision::Game.CreateLight(VisVector_cl(0, 0, 0), VIS_LIGHT_DIRECTED, 0.0f);
  sun->SetOrientation(-30, -50, 0);
  Vision::Renderer.SetScreenBlanking(true, true, VColorRef(90, 120, 170, 255));
  const VisVector_cl eye(0, -200, 100);  // from his right: he faces +X
  Vision::Camera.SetPosition(eye);
  Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, VisVector_cl(0, 0, 95)));
  VisionScene_cl* scene = new VisionScene_cl();
  scene->AddRef();
  for (int frame = 0; frame < 2; ++frame) {
    anim->SetCurTime(frame == 0 ? 0.25f : 0.75f);
    std::vector<uint8_t> rgb(size_t(kW) * kH * 3);
    scene->OnUpdateScene();
    scene->OnRenderScene();
    scene->OnFinishScene();
    EXPECT_TRUE(Vision::Game.WriteScreenToBuffer(0, 0, kW, kH, rgb.data()));
    Vision::Video.UpdateScreen();
    std::vector<uint8_t>& top = frame == 0 ? frames.first : frames.second;
    top.resize(rgb.size());
    for (int y = 0; y < kH; ++y)
      std::copy(&rgb[size_t(kH - 1 - y) * kW * 3], &rgb[size_t(kH - y) * kW * 3], &top[size_t(y) * kW * 3]);
  }
  scene->Release();
  Vision::DeInit();
  Vision::File.Reset();
  return frames;
}

// Pixels that are not the sky, in rows [y0, y1).
int Drawn(const std::vector<uint8_t>& img, int y0, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint8_t* p = At(img, x, y);
      n += std::abs(p[0] - 90) + std::abs(p[1] - 120) + std::abs(p[2] - 170) > 12;
    }
  return n;
}

// Pixels that differ between the two pictures, in rows [y0, y1).
int Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int y0, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint8_t *p = At(a, x, y), *q = At(b, x, y);
      n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24;
    }
  return n;
}

TEST(EngineScreenshot, ABundledPersonWalksWithMovingLimbs) {
  const WalkFrames f = RenderWalkingPerson();
  ASSERT_EQ(f.first.size(), size_t(kW) * kH * 3);
  ASSERT_EQ(f.second.size(), f.first.size());
  if (const char* out = std::getenv("KV4_SCREENSHOT_OUT"); out && *out) {
    const std::string base(out);
    VisPNGWriter::WriteFile((base + ".walk1.png").c_str(), f.first.data(), kW, kH, 3);
    VisPNGWriter::WriteFile((base + ".walk2.png").c_str(), f.second.data(), kW, kH, 3);
  }
  // The person stands in the middle, head to feet; the screen's middle row is about his waist.
  const int head = Drawn(f.first, 0, kH / 3), legs = Drawn(f.first, kH / 2, kH);
  EXPECT_GT(head, 200);
  EXPECT_GT(legs, 500);
  EXPECT_LT(Drawn(f.first, 0, kH), kW * kH / 3);
  // Between the two steps the legs and arms have swung; the head has stayed.
  EXPECT_GT(Changed(f.first, f.second, kH / 2, kH), legs / 4);
  EXPECT_LT(Changed(f.first, f.second, 0, kH / 5), 40);
}

// The terrain on the window backend: seen whole from above, each of its 16 x 16 sectors asks the
// callback once and is drawn with the texture it answers (red on the low-x half, green on the
// other).
struct SectorColours {
  VTextureObject* red = nullptr;
  VTextureObject* green = nullptr;
  std::vector<int> asked;
  static VTextureObject* Pick(void* user, int sector) {
    auto* c = static_cast<SectorColours*>(user);
    c->asked.push_back(sector);
    return (sector - 1) % 16 < 8 ? c->red : c->green;
  }
};

VTextureObject* Plain(const char* name, uint8_t r, uint8_t g, uint8_t b) {
  VTextureObject* t = Vision::TextureManager.CreateEmpty(name, 4, 4);
  std::vector<uint8_t> px;
  for (int i = 0; i < 16; ++i) px.insert(px.end(), {r, g, b, 255});
  VisColorMapUpdate_t u;
  u.m_pData = px.data();
  u.m_iWidth = u.m_iHeight = 4;
  if (t) Vision::TextureManager.UpdateColorMap(t, u);
  return t;
}

TEST(EngineScreenshot, TerrainSectorsDrawWithTheCallbacksTextures) {
  setenv("KV4_VIDEO", "window", 1);
  ASSERT_TRUE(Vision::Init());
  VFileSystemManager::Init(EngineDataDir().c_str());
  ASSERT_EQ(Vision::Video.Init("terrain", "terrain", nullptr), VIS_VIDEO_OK);
  ASSERT_EQ(Vision::Video.SetMode(kW, kH, 32, 24, false), VIS_VIDEO_OK);
  std::vector<float> h(257 * 257);
  for (int j = 0; j < 257; ++j)
    for (int i = 0; i < 257; ++i) h[size_t(j) * 257 + size_t(i)] = 200.0f * std::sin(float(i) * 0.05f);
  ASSERT_TRUE(Vision::HeightField.Set(257, 257, -16384.0f, -16384.0f, 128.0f, h.data()));
  SectorColours colours;
  colours.red = Plain("terrain_red", 255, 0, 0);
  colours.green = Plain("terrain_green", 0, 255, 0);
  Vision::HeightField.SetSectorTextureCallback(&SectorColours::Pick, &colours);
  Vision::Renderer.SetScreenBlanking(true, true, VColorRef(0, 0, 255, 255));
  const VisVector_cl eye(0, -100, 22000);  // within the far plane
  Vision::Camera.SetPosition(eye);
  Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, VisVector_cl(0, 0, 0)));
  std::vector<uint8_t> rgb(size_t(kW) * kH * 3);
  VisionScene_cl* scene = new VisionScene_cl();
  scene->AddRef();
  scene->OnUpdateScene();
  scene->OnRenderScene();
  scene->OnFinishScene();
  EXPECT_TRUE(Vision::Game.WriteScreenToBuffer(0, 0, kW, kH, rgb.data()));
  Vision::Video.UpdateScreen();
  scene->Release();
  Vision::DeInit();
  Vision::File.Reset();

  EXPECT_EQ(colours.asked.size(), 256u);
  EXPECT_EQ(std::set<int>(colours.asked.begin(), colours.asked.end()).size(), 256u);
  int red = 0, green = 0, sky = 0;
  for (size_t i = 0; i < rgb.size(); i += 3) {
    const int r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
    if (r > g + 40 && r > b + 40) ++red;
    else if (g > r + 40 && g > b + 40) ++green;
    else if (b > r + 40 && b > g + 40) ++sky;
  }
  // The map fills the middle of the picture, half red, half green, and its ground goes on beyond
  // its edge in the colours of the sectors there: no sky shows below the horizon.
  EXPECT_GT(red, kW * kH / 8);
  EXPECT_GT(green, kW * kH / 8);
  EXPECT_NEAR(double(red) / double(green), 1.0, 0.25);
  EXPECT_EQ(sky, 0) << "the ground ends inside the picture";
}

// Two ground layers meeting in the middle of a flat field seen from straight above: grass on
// the left, asphalt on the right and a band between where the one runs into the other; drawn
// plainly and through an effect whose pass neither blends nor leaves the depth alone.
std::vector<uint8_t> RenderGroundLayers(bool effect) {
  TempDir dir;
  EXPECT_FALSE(dir.Path().empty());
  EXPECT_TRUE(WriteFile(dir.File("ground.vert"),
                        "#version 120\n"
                        "varying vec2 v_uv;\n"
                        "varying vec4 v_colour;\n"
                        "void main() { v_uv = gl_MultiTexCoord0.xy; v_colour = gl_Color;\n"
                        "  gl_Position = ftransform(); }\n"));
  EXPECT_TRUE(WriteFile(dir.File("ground.frag"),
                        "#version 120\n"
                        "uniform sampler2D s_stage0;\n"
                        "varying vec2 v_uv;\n"
                        "varying vec4 v_colour;\n"
                        "void main() { gl_FragColor = texture2D(s_stage0, v_uv) * v_colour; }\n"));
  setenv("KV4_VIDEO", "window", 1);
  EXPECT_TRUE(Vision::Init());
  VFileSystemManager::Init(dir.Path().c_str());
  std::vector<uint8_t> rgb(size_t(kW) * kH * 3);
  if (Vision::Video.Init("layers", "layers", nullptr) != VIS_VIDEO_OK ||
      Vision::Video.SetMode(kW, kH, 32, 24, false) != VIS_VIDEO_OK) {
    ADD_FAILURE() << "no video";
    return {};
  }
  std::vector<float> h(257 * 257, 0.0f);
  EXPECT_TRUE(Vision::HeightField.Set(257, 257, -16384.0f, -16384.0f, 128.0f, h.data()));
  Vision::HeightField.SetDefaultTexture(Plain("layers_base", 200, 60, 200));
  // Grass to column 124 (x = -512), asphalt from column 132 (x = 512), between them both
  // running linearly into each other.
  std::vector<uint8_t> grass(257 * 257), asphalt(257 * 257);
  for (int j = 0; j < 257; ++j)
    for (int i = 0; i < 257; ++i) {
      const int w = std::clamp((132 - i) * 255 / 8, 0, 255);
      grass[size_t(j) * 257 + size_t(i)] = uint8_t(w);
      asphalt[size_t(j) * 257 + size_t(i)] = uint8_t(255 - w);
    }
  EXPECT_TRUE(Vision::HeightField.SetLayer(0, Plain("layers_grass", 60, 170, 40), 256.0f, grass.data(), grass.size()));
  EXPECT_TRUE(
      Vision::HeightField.SetLayer(1, Plain("layers_asphalt", 80, 80, 90), 256.0f, asphalt.data(), asphalt.size()));
  if (effect) {
    EXPECT_NE(Vision::Shaders.LoadShaderFXLibFromText("layers.fxlib",
                                                      "kv4fxlib 1\n"
                                                      "program ground ground.vert ground.frag\n"
                                                      "effect Ground\n pass\n  program ground\n  blend none\n"
                                                      "  depthwrite on\n  stage 0 base\nend\n"),
              nullptr);
    VisCompiledEffect_cl* ground = Vision::Shaders.CreateEffect("Ground", nullptr);
    EXPECT_NE(ground, nullptr);
    Vision::HeightField.SetEffect(ground);
  }
  Vision::Renderer.SetScreenBlanking(true, true, VColorRef(0, 0, 255, 255));
  const VisVector_cl eye(0, -1, 2400);
  Vision::Camera.SetPosition(eye);
  Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, VisVector_cl(0, 0, 0)));
  rgb = DrawFrames(2);
  Vision::DeInit();
  Vision::File.Reset();
  return rgb;
}

TEST(EngineScreenshot, TwoGroundLayersMeetBlended) {
  for (const bool effect : {false, true}) {
    const std::vector<uint8_t> img = RenderGroundLayers(effect);
    ASSERT_EQ(img.size(), size_t(kW) * kH * 3);
    const char* out = std::getenv("KV4_SCREENSHOT_OUT");
    if (out && *out)
      VisPNGWriter::WriteFile((std::string(out) + (effect ? ".layers_effect.png" : ".layers.png")).c_str(), img.data(),
                              kW, kH, 3);
    // Where x = 0 shows: the middle column of the picture; 1,024 units across take a band
    // around it. Left of it grass, right of it asphalt, the base nowhere.
    const uint8_t* left = At(img, 10, kH / 2);
    const uint8_t* right = At(img, kW - 10, kH / 2);
    // (The plain draw is lit by the ambient light alone: darker than the textures.)
    EXPECT_GT(left[1], 2 * left[0]) << "grass on the left";
    EXPECT_GT(left[1], 2 * left[2]) << "grass on the left";
    EXPECT_LT(std::abs(right[0] - right[1]), 1 + right[1] / 8) << "asphalt on the right";
    EXPECT_GE(right[2], right[1]) << "asphalt on the right";
    EXPECT_LT(2 * right[1], left[1] + 4) << "asphalt on the right";
    int base = 0;
    for (size_t i = 0; i < img.size(); i += 3)
      if (img[i] > img[i + 1] + 60 && img[i + 2] > img[i + 1] + 60) ++base;
    EXPECT_EQ(base, 0) << "the base texture shows through";
    // Across the band the green falls step by step from the grass's to the asphalt's, and its
    // middle lies half way.
    int previous = 255, steps = 0;
    for (int x = 10; x < kW - 10; x += 4) {
      const int g = At(img, x, kH / 2)[1];
      EXPECT_LE(g, previous + 3) << x;
      if (g < previous - 1 && g > right[1] + 4 && g < left[1] - 4) ++steps;
      previous = std::min(previous, g);
    }
    EXPECT_GE(steps, 4) << "the layers change over at once";
    const uint8_t* middle = At(img, kW / 2, kH / 2);
    EXPECT_NEAR(middle[1], (left[1] + right[1]) / 2, 14);
    EXPECT_NEAR(middle[0], (left[0] + right[0]) / 2, 14);
    // No band of the base or the sky along the picture's rows (the layers fight with nothing).
    for (int y = 20; y < kH - 20; y += 10) {
      EXPECT_NEAR(At(img, 10, y)[1], left[1], 4) << y;
      EXPECT_NEAR(At(img, kW - 10, y)[1], right[1], 4) << y;
    }
  }
}

// A frame clipped to a rectangle starts from the frame kept and changes only inside the
// rectangle: outside it the window shows the last frame even where a whole frame would differ.
TEST(EngineScreenshot, AClippedFrameChangesOnlyItsRectangle) {
  setenv("KV4_VIDEO", "window", 1);
  ASSERT_TRUE(Vision::Init());
  VFileSystemManager::Init(EngineDataDir().c_str());
  ASSERT_EQ(Vision::Video.Init("clip", "clip", nullptr), VIS_VIDEO_OK);
  ASSERT_EQ(Vision::Video.SetMode(kW, kH, 32, 24, false), VIS_VIDEO_OK);
  auto draw = [](VColorRef clear) {
    Vision::Renderer.SetScreenBlanking(true, true, clear);
    VisionScene_cl scene;
    scene.OnRenderScene();
    scene.OnFinishScene();
  };
  VisScreenMask_cl* red = new VisScreenMask_cl();
  red->SetPos(10, 10);
  red->SetTargetSize(40, 40);
  red->SetColor(VColorRef(255, 0, 0));
  VisScreenMask_cl* green = new VisScreenMask_cl();
  green->SetPos(200, 100);
  green->SetTargetSize(40, 40);
  green->SetColor(VColorRef(0, 255, 0));
  // Without a kept frame there is nothing to start from.
  EXPECT_FALSE(Vision::Video.ClipFrame(0, 0, 10, 10));
  Vision::Video.SetKeepFrames(true);
  draw(VColorRef(0, 0, 255));
  Vision::Video.UpdateScreen();

  green->SetPos(220, 100);
  ASSERT_TRUE(Vision::Video.ClipFrame(200, 100, 60, 40));
  draw(VColorRef(255, 255, 0));
  std::vector<uint8_t> rgb(size_t(kW) * kH * 3);
  ASSERT_TRUE(Vision::Game.WriteScreenToBuffer(0, 0, kW, kH, rgb.data()));
  Vision::Video.UpdateScreen();
  Vision::Video.SetKeepFrames(false);
  EXPECT_FALSE(Vision::Video.ClipFrame(0, 0, 10, 10)) << "no frame kept any more";
  Vision::DeInit();
  Vision::File.Reset();

  // Rows from the bottom in the buffer.
  auto at = [&](int x, int y) { return &rgb[(size_t(kH - 1 - y) * kW + x) * 3]; };
  auto is = [&](int x, int y, int r, int g, int b) {
    const uint8_t* p = at(x, y);
    return std::abs(p[0] - r) < 8 && std::abs(p[1] - g) < 8 && std::abs(p[2] - b) < 8;
  };
  EXPECT_TRUE(is(30, 30, 255, 0, 0)) << "the red mask outside the clip stays";
  EXPECT_TRUE(is(300, 200, 0, 0, 255)) << "the old clear colour outside the clip";
  EXPECT_TRUE(is(150, 50, 0, 0, 255));
  EXPECT_TRUE(is(250, 120, 0, 255, 0)) << "the moved mask";
  EXPECT_TRUE(is(205, 120, 255, 255, 0)) << "the new clear colour where the mask was";
}

// A full screen takes a mode of the display; when that is another size than the one asked for,
// the video says so and gives the size the window has. A window takes the size asked for.
TEST(EngineScreenshot, TheVideoGivesTheSizeTheWindowHas) {
  int desktopWidth = 0, desktopHeight = 0;
  ASSERT_TRUE(VisVideo_cl::ProbeDesktopSize(desktopWidth, desktopHeight));
  EXPECT_EQ(desktopWidth, 1024);
  EXPECT_EQ(desktopHeight, 768);
  setenv("KV4_VIDEO", "window", 1);
  ASSERT_TRUE(Vision::Init());
  ASSERT_EQ(Vision::Video.Init("modes", "modes", nullptr), VIS_VIDEO_OK);
  ASSERT_EQ(Vision::Video.SetMode(kW, kH, 32, 24, false), VIS_VIDEO_OK);
  EXPECT_EQ(Vision::Video.ChangeScreenResolution(640, 480, false), VIS_VIDEO_OK);
  EXPECT_EQ(Vision::Video.GetXRes(), 640);
  EXPECT_EQ(Vision::Video.GetYRes(), 480);
  // The virtual screen mostly offers only its own size; the window system may also switch to the
  // size asked for (seen on a busy machine). Either way the video gives the size the window has.
  const int full = Vision::Video.ChangeScreenResolution(kW, kH, true);
  ASSERT_TRUE(full == VERR_WRONGMODE || full == VIS_VIDEO_OK) << full;
  EXPECT_EQ(Vision::Video.GetXRes(), full == VIS_VIDEO_OK ? kW : desktopWidth);
  EXPECT_EQ(Vision::Video.GetYRes(), full == VIS_VIDEO_OK ? kH : desktopHeight);
  EXPECT_EQ(Vision::Video.ChangeScreenResolution(kW, kH, false), VIS_VIDEO_OK);
  EXPECT_EQ(Vision::Video.GetXRes(), kW);
  EXPECT_EQ(Vision::Video.GetYRes(), kH);
  Vision::DeInit();
}

// A pass that samples more stages than its effect names reads white there, whatever an earlier
// pass of the same program left bound: a box drawn with one stage beside a box whose second stage
// is nearly black keeps its own colours.
TEST(EngineScreenshot, AStageAPassDoesNotNameReadsWhite) {
  TempDir dir;
  ASSERT_FALSE(dir.Path().empty());
  for (const char* name : {"box.v3o", "box.dds"})
    std::filesystem::copy_file(EngineDataDir() + "/" + name, dir.File(name));
  ASSERT_TRUE(WriteFile(dir.File("two.vert"), "#version 120\n"
                                              "varying vec2 v_uv;\n"
                                              "void main() { v_uv = gl_MultiTexCoord0.xy; gl_Position = ftransform(); }\n"));
  ASSERT_TRUE(WriteFile(dir.File("two.frag"), "#version 120\n"
                                              "uniform sampler2D s_stage0;\n"
                                              "uniform sampler2D s_stage1;\n"
                                              "varying vec2 v_uv;\n"
                                              "void main() { gl_FragColor = texture2D(s_stage0, v_uv) * texture2D(s_stage1, v_uv); }\n"));
  // A 4 x 4 uncompressed true-colour picture, nearly black.
  std::string tga(18, '\0');
  tga[2] = 2;
  tga[12] = 4;
  tga[14] = 4;
  tga[16] = 24;
  for (int i = 0; i < 16; ++i) tga += std::string(3, char(8));
  ASSERT_TRUE(WriteFile(dir.File("dark.tga"), tga));

  setenv("KV4_VIDEO", "window", 1);
  ASSERT_TRUE(Vision::Init());
  VFileSystemManager::Init(dir.Path().c_str());
  ASSERT_EQ(Vision::Video.Init("stages", "stages", nullptr), VIS_VIDEO_OK);
  ASSERT_EQ(Vision::Video.SetMode(kW, kH, 32, 24, false), VIS_VIDEO_OK);
  ASSERT_NE(Vision::Shaders.LoadShaderFXLibFromText("stages.fxlib", "kv4fxlib 1\n"
                                                    "program two two.vert two.frag\n"
                                                    "effect Dark\n pass\n  program two\n  stage 0 base\n"
                                                    "  stage 1 texture dark.tga\nend\n"
                                                    "effect Own\n pass\n  program two\n  stage 0 base\nend\n"),
            nullptr);
  VisCompiledEffect_cl* dark = Vision::Shaders.CreateEffect("Dark", nullptr);
  VisCompiledEffect_cl* own = Vision::Shaders.CreateEffect("Own", nullptr);
  ASSERT_TRUE(dark != nullptr && own != nullptr);
  // The dark box on the left, its neighbour on the right (seen from the front).
  VisBaseEntity_cl* left = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(-160, 0, 0), nullptr, "box.v3o");
  VisBaseEntity_cl* right = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(160, 0, 0), nullptr, "box.v3o");
  ASSERT_TRUE(left != nullptr && right != nullptr);
  left->SetEffect(dark);
  right->SetEffect(own);
  Vision::Renderer.SetScreenBlanking(true, true, VColorRef(90, 120, 170, 255));
  const VisVector_cl eye(0, -900, 150);
  Vision::Camera.SetPosition(eye);
  Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, VisVector_cl(0, 0, 50)));
  Vision::Timer.SetForcedFrameRate(20);
  // Over three frames each box is drawn after the other at least once.
  const std::vector<uint8_t> rgb = DrawFrames(3);
  Vision::DeInit();
  Vision::File.Reset();
  // Pixels of a box: neither the sky's colour nor black; the dark box gives almost none.
  const auto boxPixels = [&](int x0, int x1) {
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint8_t* p = &rgb[(size_t(y) * kW + x) * 3];
        const bool sky = std::abs(p[0] - 90) < 6 && std::abs(p[1] - 120) < 6 && std::abs(p[2] - 170) < 6;
        if (!sky && p[0] + p[1] + p[2] > 120) ++n;
      }
    return n;
  };
  EXPECT_LT(boxPixels(0, kW / 2), 20) << "the box with the dark stage is dark";
  EXPECT_GT(boxPixels(kW / 2, kW), 300) << "the box with one stage shows its own colours";
}

// The night sky shows stars above the horizon; the day sky none.
TEST(EngineScreenshot, TheNightSkyShowsStars) {
  setenv("KV4_VIDEO", "window", 1);
  ASSERT_TRUE(Vision::Init());
  VFileSystemManager::Init(EngineDataDir().c_str());
  ASSERT_EQ(Vision::Video.Init("stars", "stars", nullptr), VIS_VIDEO_OK);
  ASSERT_EQ(Vision::Video.SetMode(kW, kH, 32, 24, false), VIS_VIDEO_OK);
  Vision::Renderer.SetScreenBlanking(true, true, VColorRef(0, 0, 0, 255));
  const VisVector_cl eye(0, 0, 100);
  Vision::Camera.SetPosition(eye);
  Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, VisVector_cl(1000, 0, 700)));
  Vision::Timer.SetForcedFrameRate(20);
  const auto brightPixels = [&](const VColorRef& zenith, const VColorRef& horizon) {
    Vision::Renderer.SetSkyGradient(true, zenith, horizon);
    const std::vector<uint8_t> rgb = DrawFrames(1);
    const char* out = std::getenv("KV4_SCREENSHOT_OUT");
    if (out != nullptr && *out != '\0' && zenith.b < 100)
      VisPNGWriter::WriteFile((std::string(out) + ".stars.png").c_str(), rgb.data(), kW, kH, 3);
    // The sky's rows are even from side to side: a star is a point brighter than the sky two
    // pixels to its left and to its right.
    const auto sum = [&](int x, int y) {
      const uint8_t* p = &rgb[(size_t(y) * kW + x) * 3];
      return p[0] + p[1] + p[2];
    };
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 2; x + 2 < kW; ++x)
        if (sum(x, y) > sum(x - 2, y) + 60 && sum(x, y) > sum(x + 2, y) + 60) ++n;
    return n;
  };
  EXPECT_GT(brightPixels(VColorRef(6, 8, 22, 255), VColorRef(20, 26, 46, 255)), 15) << "stars at night";
  EXPECT_EQ(brightPixels(VColorRef(58, 118, 214, 255), VColorRef(176, 206, 236, 255)), 0) << "none by day";
  Vision::Renderer.SetSkyGradient(false, VColorRef(), VColorRef());
  Vision::DeInit();
  Vision::File.Reset();
}

// A scene drawn with the bundled lit program (copied with the fixtures into a folder of its own),
// under effects written for the test: "Plain" and "Shiny" (the sun's highlight), both with a
// uniform gradient of the given grey as the time-of-day light.
struct LitScene {
  TempDir dir;
  VisCompiledEffect_cl* plain = nullptr;
  VisCompiledEffect_cl* shiny = nullptr;

  bool Start(const char* title, uint8_t gradientGrey) {
    if (dir.Path().empty()) return false;
    for (const char* name : {"box.v3o", "box.dds"})
      std::filesystem::copy_file(EngineDataDir() + "/" + name, dir.File(name));
    for (const char* name : {"lit.vert", "lit.frag"})
      std::filesystem::copy_file(SourcePath(std::string("data/base/Shaders/") + name), dir.File(name));
    std::string tga(18, '\0');
    tga[2] = 2;
    tga[12] = 4;
    tga[14] = 4;
    tga[16] = 24;
    for (int i = 0; i < 16; ++i) tga += std::string(3, char(gradientGrey));
    if (!WriteFile(dir.File("gradient.tga"), tga)) return false;
    setenv("KV4_VIDEO", "window", 1);
    if (!Vision::Init()) return false;
    VFileSystemManager::Init(dir.Path().c_str());
    if (Vision::Video.Init(title, title, nullptr) != VIS_VIDEO_OK) return false;
    if (Vision::Video.SetMode(kW, kH, 32, 24, false) != VIS_VIDEO_OK) return false;
    const char* lib =
        "kv4fxlib 1\n"
        "program lit lit.vert lit.frag\n"
        "effect Plain\n pass\n  program lit\n  stage 0 base\n  stage 2 texture gradient.tga\nend\n"
        "effect Shiny\n pass\n  program lit\n  stage 0 base\n  stage 2 texture gradient.tga\n  specular 0.6 32\nend\n";
    if (Vision::Shaders.LoadShaderFXLibFromText("lit.fxlib", lib) == nullptr) return false;
    plain = Vision::Shaders.CreateEffect("Plain", nullptr);
    shiny = Vision::Shaders.CreateEffect("Shiny", nullptr);
    Vision::Timer.SetForcedFrameRate(20);
    return plain != nullptr && shiny != nullptr;
  }
  static void Stop() {
    Vision::DeInit();
    Vision::File.Reset();
  }
};

// The mean colour of the square of half size r about (x, y) of a picture whose rows run from the
// bottom.
std::array<double, 3> MeanAround(const std::vector<uint8_t>& rgb, int x, int y, int r) {
  std::array<double, 3> sum = {0, 0, 0};
  int n = 0;
  for (int j = std::max(0, y - r); j <= std::min(kH - 1, y + r); ++j)
    for (int i = std::max(0, x - r); i <= std::min(kW - 1, x + r); ++i) {
      const uint8_t* p = &rgb[(size_t(kH - 1 - j) * kW + size_t(i)) * 3];
      for (int k = 0; k < 3; ++k) sum[size_t(k)] += p[k];
      ++n;
    }
  for (double& v : sum) v /= std::max(n, 1);
  return sum;
}

// At night a point light (a fire's) makes the ground and a model near it brighter and more
// orange; the ground beyond its radius stays as it was.
TEST(EngineScreenshot, APointLightLightsTheGroundAndAModelNearItAtNight) {
  LitScene scene;
  ASSERT_TRUE(scene.Start("pointlight", 30));
  std::vector<float> h(129 * 129, 0.0f);
  ASSERT_TRUE(Vision::HeightField.Set(129, 129, -4096.0f, -4096.0f, 64.0f, h.data()));
  Vision::HeightField.SetEffect(scene.plain);
  VisBaseEntity_cl* box = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(-350, 0, 0), nullptr, "box.v3o");
  ASSERT_NE(box, nullptr);
  box->SetEffect(scene.plain);
  Vision::Renderer.SetScreenBlanking(true, true, VColorRef(10, 12, 30, 255));
  const VisVector_cl eye(0, -1800, 1500);
  Vision::Camera.SetPosition(eye);
  Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, VisVector_cl(0, 0, 0)));
  const std::vector<uint8_t> dark = DrawFrames(2);
  VisLightSource_cl* fire = Vision::Game.CreateLight(VisVector_cl(0, 0, 150), VIS_LIGHT_POINT, 700.0f);
  ASSERT_NE(fire, nullptr);
  fire->SetColor(VColorRef(255, 150, 60, 255));
  fire->SetIntensity(1.5f);
  const std::vector<uint8_t> lit = DrawFrames(2);
  float fx = 0, fy = 0, bx = 0, by = 0, ox = 0, oy = 0;
  const bool seen = Vision::Game.Project2D(VisVector_cl(150, 0, 0), fx, fy) &&
                    Vision::Game.Project2D(box->GetPosition(), bx, by) &&
                    Vision::Game.Project2D(VisVector_cl(2200, 1500, 0), ox, oy);
  const char* out = std::getenv("KV4_SCREENSHOT_OUT");
  if (out != nullptr && *out != '\0') {
    std::vector<uint8_t> top(lit.size());
    for (int y = 0; y < kH; ++y)
      std::copy(&lit[size_t(kH - 1 - y) * kW * 3], &lit[size_t(kH - y) * kW * 3], &top[size_t(y) * kW * 3]);
    VisPNGWriter::WriteFile((std::string(out) + ".pointlight.png").c_str(), top.data(), kW, kH, 3);
  }
  LitScene::Stop();
  ASSERT_TRUE(seen);
  // Project2D counts rows from the top.
  const auto at = [](const std::vector<uint8_t>& img, float x, float y) {
    return MeanAround(img, int(x), kH - 1 - int(y), 3);
  };
  const auto groundDark = at(dark, fx, fy), groundLit = at(lit, fx, fy);
  EXPECT_GT(groundLit[0] + groundLit[1] + groundLit[2], groundDark[0] + groundDark[1] + groundDark[2] + 120)
      << "the ground beside the light is brighter";
  EXPECT_GT(groundLit[0] - groundLit[2], groundDark[0] - groundDark[2] + 60) << "and more orange";
  const auto boxDark = at(dark, bx, by), boxLit = at(lit, bx, by);
  EXPECT_GT(boxLit[0] + boxLit[1] + boxLit[2], boxDark[0] + boxDark[1] + boxDark[2] + 30) << "the model is lit";
  const auto farDark = at(dark, ox, oy), farLit = at(lit, ox, oy);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(farLit[size_t(k)], farDark[size_t(k)], 2.0) << "beyond the radius";
}

// A pass with a specular strength shows the sun's highlight where the sun mirrors towards the eye;
// the same model under a pass without it does not.
TEST(EngineScreenshot, AShinyPassShowsTheSunsHighlight) {
  LitScene scene;
  ASSERT_TRUE(scene.Start("specular", 110));
  VisBaseEntity_cl* left = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(-160, 0, 0), nullptr, "box.v3o");
  VisBaseEntity_cl* right = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(160, 0, 0), nullptr, "box.v3o");
  ASSERT_TRUE(left != nullptr && right != nullptr);
  left->SetEffect(scene.plain);
  right->SetEffect(scene.shiny);
  // The sun behind the boxes, as high as the eye: the top faces mirror it towards the eye.
  VisLightSource_cl* sun = Vision::Game.CreateLight(VisVector_cl(), VIS_LIGHT_DIRECTED, 0.0f);
  ASSERT_NE(sun, nullptr);
  const VisVector_cl toSun = VisVector_cl(0, 1, 1).GetNormalized();
  VisMatrix3x3_cl r;
  r.SetColumn(0, VisVector_cl(1, 0, 0));
  r.SetColumn(1, toSun.Cross(VisVector_cl(1, 0, 0)));
  r.SetColumn(2, toSun);
  sun->SetRotationMatrix(r);
  sun->SetColor(VColorRef(255, 250, 240, 255));
  Vision::Renderer.SetScreenBlanking(true, true, VColorRef(90, 120, 170, 255));
  const VisVector_cl eye(0, -900, 1000);
  Vision::Camera.SetPosition(eye);
  Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, VisVector_cl(0, 0, 0)));
  const std::vector<uint8_t> rgb = DrawFrames(2);
  LitScene::Stop();
  // The brightest pixel of each half that is not the sky.
  const auto brightest = [&](int x0, int x1) {
    int best = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint8_t* p = &rgb[(size_t(y) * kW + x) * 3];
        const bool sky = std::abs(p[0] - 90) < 6 && std::abs(p[1] - 120) < 6 && std::abs(p[2] - 170) < 6;
        if (!sky) best = std::max(best, p[0] + p[1] + p[2]);
      }
    return best;
  };
  const int plain = brightest(0, kW / 2), shiny = brightest(kW / 2, kW);
  EXPECT_GT(plain, 60) << "the plain box is drawn";
  EXPECT_GT(shiny, plain + 200) << "the shiny box shows the highlight";
}

// Far off, where a pixel covers many texels, the ground's texture shows its average (the mip
// levels' grey), not a shimmer of its single black and white texels.
TEST(EngineScreenshot, AFarTextureShowsItsAverage) {
  setenv("KV4_VIDEO", "window", 1);
  ASSERT_TRUE(Vision::Init());
  VFileSystemManager::Init(EngineDataDir().c_str());
  ASSERT_EQ(Vision::Video.Init("mipmaps", "mipmaps", nullptr), VIS_VIDEO_OK);
  ASSERT_EQ(Vision::Video.SetMode(kW, kH, 32, 24, false), VIS_VIDEO_OK);
  std::vector<float> h(257 * 257, 0.0f);
  ASSERT_TRUE(Vision::HeightField.Set(257, 257, -16384.0f, -16384.0f, 128.0f, h.data()));
  // Checks of one texel, black and white.
  constexpr int kSize = 512;
  VTextureObject* checks = Vision::TextureManager.CreateEmpty("checks", kSize, kSize);
  ASSERT_NE(checks, nullptr);
  std::vector<uint8_t> px;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const uint8_t v = (x + y) % 2 ? 255 : 0;
      px.insert(px.end(), {v, v, v, 255});
    }
  VisColorMapUpdate_t u;
  u.m_pData = px.data();
  u.m_iWidth = u.m_iHeight = kSize;
  Vision::TextureManager.UpdateColorMap(checks, u);
  struct One {
    VTextureObject* t;
    static VTextureObject* Pick(void* user, int) { return static_cast<One*>(user)->t; }
  } one{checks};
  Vision::HeightField.SetSectorTextureCallback(&One::Pick, &one);
  // The sun straight down: the ground shows its texture at full strength.
  VisLightSource_cl* sun = Vision::Game.CreateLight(VisVector_cl(0, 0, 10000), VIS_LIGHT_DIRECTED, 0.0f);
  ASSERT_NE(sun, nullptr);
  sun->SetColor(VColorRef(255, 255, 255, 255));
  Vision::Renderer.SetScreenBlanking(true, true, VColorRef(0, 0, 255, 255));
  const VisVector_cl eye(0, -16000, 600);
  Vision::Camera.SetPosition(eye);
  Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, VisVector_cl(0, 0, 0)));
  Vision::Timer.SetForcedFrameRate(20);
  const std::vector<uint8_t> rgb = DrawFrames(1);
  const char* out = std::getenv("KV4_SCREENSHOT_OUT");
  if (out != nullptr && *out != '\0')
    VisPNGWriter::WriteFile((std::string(out) + ".mipmaps.png").c_str(), rgb.data(), kW, kH, 3);
  Vision::DeInit();
  Vision::File.Reset();
  // The ground far off: the rows just below the horizon (the picture's rows run from the bottom),
  // the middle half of each.
  int horizon = -1;
  for (int y = kH - 1; y >= 0 && horizon < 0; --y) {
    const uint8_t* p = &rgb[(size_t(y) * kW + kW / 2) * 3];
    if (!(p[2] > 200 && p[0] < 40)) horizon = y;
  }
  ASSERT_GT(horizon, kH / 2) << "the ground reaches into the upper half";
  double sum = 0, squares = 0;
  int n = 0;
  for (int y = horizon - 30; y <= horizon - 5; ++y)
    for (int x = kW / 4; x < kW * 3 / 4; ++x) {
      const double v = rgb[(size_t(y) * kW + x) * 3 + 1];
      sum += v;
      squares += v * v;
      ++n;
    }
  const double mean = sum / n, spread = std::sqrt(std::max(0.0, squares / n - mean * mean));
  EXPECT_NEAR(mean, 127.5, 25.0) << "the average of black and white";
  EXPECT_LT(spread, 20.0) << "an even grey, not single texels";
}

// The mouse is held inside a window only while the window is shown: a confinement to a window the
// window system has not placed ended the program with an X error on a busy machine.
// A quad of coloured vertices (position, colour) as a mesh buffer object: the ground (opaque)
// or a particle quad (alpha-blended, of the particle layers' kind).
struct ColouredVertex {
  float pos[3];
  uint8_t colour[4];
};

VisMeshBufferObject_cl* ColouredQuad(const VisVector_cl (&corners)[4], const uint8_t colour[4], bool particle,
                                     int order) {
  VisMBVertexDescriptor_t d;
  d.m_iStride = sizeof(ColouredVertex);
  d.m_iColorOfs = 12;
  auto* mb = new VisMeshBuffer_cl(d, 4, VIS_MB_INDEXEDTRIANGLESTRIP, 4);
  auto* v = static_cast<ColouredVertex*>(mb->LockVertices());
  for (int k = 0; k < 4; ++k) {
    v[k].pos[0] = corners[k].x, v[k].pos[1] = corners[k].y, v[k].pos[2] = corners[k].z;
    std::memcpy(v[k].colour, colour, 4);
  }
  mb->UnLockVertices();
  uint16_t* idx = mb->LockIndices();
  const uint16_t strip[4] = {0, 1, 3, 2};
  std::memcpy(idx, strip, sizeof strip);
  mb->UnLockIndices();
  mb->SetPrimitiveCount(2);
  if (particle) {
    mb->SetTransparency(VIS_TRANSP_ALPHA);
    mb->SetDepthWrite(false);
    mb->SetParticleQuads(true);
  }
  auto* o = new VisMeshBufferObject_cl(mb);
  o->AddRef();
  o->SetOrder(order);
  return o;
}

// The bundled soft particle effect, read from the bundled library with its programs.
VisCompiledEffect_cl* BundledSoftParticleEffect(const TempDir& dir) {
  for (const char* name : {"unlit.vert", "softparticle.frag"})
    std::filesystem::copy_file(SourcePath(std::string("data/base/Shaders/") + name), dir.File(name));
  const std::string lib = ReadFile(SourcePath("data/base/Shaders/kv4.fxlib"));
  const size_t from = lib.find("effect \"SoftParticle\"");
  const size_t to = lib.find("\nend\n", from);
  if (from == std::string::npos || to == std::string::npos) return nullptr;
  const std::string text = "kv4fxlib 1\nprogram softparticle unlit.vert softparticle.frag\n" +
                           lib.substr(from, to + 5 - from);
  if (Vision::Shaders.LoadShaderFXLibFromText("soft.fxlib", text) == nullptr) return nullptr;
  return Vision::Shaders.CreateEffect("SoftParticle", nullptr);
}

// A white particle quad standing on a grey ground (its lower half under it), seen from the front
// and a little above: soft, its pixels just above the line where it meets the ground show mostly
// the ground; hard (the feature off, or no effect), the particle's white as higher up.
TEST(EngineScreenshot, AParticleQuadFadesWhereItMeetsTheGroundOnlyWhenSoft) {
  TempDir dir;
  ASSERT_FALSE(dir.Path().empty());
  setenv("KV4_VIDEO", "window", 1);
  ASSERT_TRUE(Vision::Init());
  VFileSystemManager::Init(dir.Path().c_str());
  ASSERT_EQ(Vision::Video.Init("soft", "soft", nullptr), VIS_VIDEO_OK);
  ASSERT_EQ(Vision::Video.SetMode(kW, kH, 32, 24, false), VIS_VIDEO_OK);
  VisCompiledEffect_cl* soft = BundledSoftParticleEffect(dir);
  ASSERT_NE(soft, nullptr);
  soft->AddRef();
  const uint8_t grey[4] = {60, 60, 60, 255}, white[4] = {250, 250, 250, 255};
  VisMeshBufferObject_cl* ground = ColouredQuad(
      {VisVector_cl(-2000, -2000, 0), VisVector_cl(2000, -2000, 0), VisVector_cl(2000, 2000, 0),
       VisVector_cl(-2000, 2000, 0)}, grey, false, 1);
  VisMeshBufferObject_cl* particle = ColouredQuad(
      {VisVector_cl(-150, 0, -100), VisVector_cl(150, 0, -100), VisVector_cl(150, 0, 200),
       VisVector_cl(-150, 0, 200)}, white, true, 100);
  // The sun lights the particle's colour in full.
  VisLightSource_cl* sun = Vision::Game.CreateLight(VisVector_cl(0, 0, 0), VIS_LIGHT_DIRECTED, 0.0f);
  ASSERT_NE(sun, nullptr);
  sun->SetColor(VColorRef(255, 255, 255, 255));
  sun->SetIntensity(1.0f);
  sun->SetOrientation(0, -60, 0);
  Vision::Renderer.SetScreenBlanking(true, true, VColorRef(90, 120, 170, 255));
  const VisVector_cl eye(0, -350, 250);
  Vision::Camera.SetPosition(eye);
  Vision::Camera.SetRotationMatrix(VisMath_cl::MatrixLookAt(eye, VisVector_cl(0, 0, 60)));
  Vision::Timer.SetForcedFrameRate(20);

  // Where the quad meets the ground, and a point of it well above the ground.
  float lineX = 0, lineY = 0, highX = 0, highY = 0;
  ASSERT_TRUE(Vision::Game.Project2D(VisVector_cl(0, 0, 0), lineX, lineY));
  ASSERT_TRUE(Vision::Game.Project2D(VisVector_cl(0, 0, 150), highX, highY));
  const int x = int(lineX), line = int(lineY), high = int(highY);
  ASSERT_GT(line - high, 40) << "the quad stands tall on the screen";
  // The picture's rows run from the bottom.
  const auto luma = [&](const std::vector<uint8_t>& rgb, int px, int py) {
    const uint8_t* p = &rgb[(size_t(kH - 1 - py) * kW + size_t(px)) * 3];
    return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
  };
  struct Case {
    const char* name;
    bool on;
    VisCompiledEffect_cl* effect;
    bool faded;
  };
  for (const Case& c : {Case{"soft", true, soft, true}, Case{"off", false, soft, false},
                        Case{"without an effect", true, nullptr, false}}) {
    SCOPED_TRACE(c.name);
    Vision::Renderer.SetSoftParticles(c.on);
    Vision::Renderer.SetSoftParticleEffect(c.effect);
    const std::vector<uint8_t> rgb = DrawFrames(2);
    ASSERT_EQ(rgb.size(), size_t(kW) * kH * 3);
    const int top = luma(rgb, x, high), floor = luma(rgb, x, line + 6), near = luma(rgb, x, line - 2);
    EXPECT_GT(top, 200) << "the particle well above the ground, in the sun";
    EXPECT_LT(floor, 75) << "the ground in front of the quad's lower half";
    if (c.faded) EXPECT_LT(near, floor + (top - floor) / 2) << "faded next to the ground";
    else EXPECT_GT(near, top - 6) << "drawn hard next to the ground";
  }
  Vision::Renderer.SetSoftParticleEffect(nullptr);
  particle->Release();
  ground->Release();
  soft->Release();
  Vision::DeInit();
  Vision::File.Reset();
}

TEST(EngineScreenshot, AHiddenWindowDoesNotHoldTheMouse) {
  setenv("KV4_VIDEO", "window", 1);
  ASSERT_TRUE(Vision::Init());
  ASSERT_EQ(Vision::Video.Init("confine", "confine", nullptr), VIS_VIDEO_OK);
  ASSERT_EQ(Vision::Video.SetMode(kW, kH, 32, 24, false), VIS_VIDEO_OK);
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  SDL_HideWindow(window);
  SDL_PumpEvents();
  EXPECT_FALSE(VisInput_cl::ClipPointerToWindow(2));
  VisInput_cl::UnclipPointer();
  Vision::DeInit();
}

// A request the window system refuses is logged and the program goes on (Xlib's own handler ended
// the program on a refused mouse confinement).
TEST(EngineScreenshot, ARefusedWindowSystemRequestDoesNotEndTheProgram) {
  setenv("KV4_VIDEO", "window", 1);
  ASSERT_TRUE(Vision::Init());
  ASSERT_EQ(Vision::Video.Init("refused", "refused", nullptr), VIS_VIDEO_OK);
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) {
    Vision::DeInit();
    GTEST_SKIP() << "not on X (" << (driver != nullptr ? driver : "no video driver") << ")";
  }
  void* x11 = SDL_LoadObject("libX11.so.6");
  ASSERT_NE(x11, nullptr);
  using Open = void* (*)(const char*);
  using Map = int (*)(void*, unsigned long);
  using Sync = int (*)(void*, int);
  using Close = int (*)(void*);
  auto open = reinterpret_cast<Open>(SDL_LoadFunction(x11, "XOpenDisplay"));
  auto map = reinterpret_cast<Map>(SDL_LoadFunction(x11, "XMapWindow"));
  auto sync = reinterpret_cast<Sync>(SDL_LoadFunction(x11, "XSync"));
  auto close = reinterpret_cast<Close>(SDL_LoadFunction(x11, "XCloseDisplay"));
  ASSERT_TRUE(open && map && sync && close);
  void* display = open(nullptr);
  ASSERT_NE(display, nullptr);
  map(display, 1);  // no such window: the server answers with an error
  sync(display, 0);
  close(display);
  SDL_UnloadObject(x11);
  Vision::DeInit();
  SUCCEED() << "still running";
}

}  // namespace

// The hidden-window probe reads the device's texts before any engine start.
TEST(EngineScreenshot, ProbeReadsTheDeviceTexts) {
  ASSERT_FALSE(Vision::IsInitialized());
  VisScreenInfo_t info;
  ASSERT_TRUE(VisVideo_cl::ProbeGLScreenInfo(info));
  EXPECT_FALSE(info.m_sVendor.empty());
  EXPECT_FALSE(info.m_sRenderer.empty());
  EXPECT_FALSE(Vision::IsInitialized());
}

/*
 * Draws one light of the world as additive geometry: a glowing quad, a corona that faces the
 * camera and flat lit polygons, shaped by a LightDefinition. The buffers hold the vertices and
 * stay while the light is dark; the objects that place them in the scene exist just while it is
 * shown. Update settles through Decide whether the light is shown, works out the brightness from
 * flash, fade and the hour's level, and lets dirty flags choose which Build method refills its
 * buffer. Textures must be loaded before the buffers are rebuilt, because the buffers take them
 * into their channels. Write and Read share one fixed field order.
 */
#include "gfx/lightobject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "app/loadtimeprofiler.h"
#include "app/registrations/renderregistrations.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "engine/core/vision.h"
#include "engine/render/visshaderfxlib.h"
#include "gfx/gfxservices.h"
#include "gfx/lightingmanager.h"
#include "gfx/renderrandom.h"
#include "gfx/shaderselection.h"

namespace {

constexpr float kLightPi = 3.14159265f;
// Bytes per vertex: position in 0 to 11, colour in 12 to 15, texture coordinates in 16 to 23.
// Descriptor and PutVertex both spell out this layout and must change together.
constexpr int kStride = 24;

// One sequence shared by all lights, created on first use, so the numbers a light draws depend on
// which lights drew before it.
RenderRandom& LightRandom() {
  static RenderRandom random(3);
  return random;
}

VisMBVertexDescriptor_t Descriptor() {
  VisMBVertexDescriptor_t d;
  d.m_iStride = kStride;
  d.m_iPosOfs = 0;
  d.m_iColorOfs = 12;
  d.m_iTexCoordOfs = 16;
  return d;
}

// Vertex i starts at byte i * 24, so vertex 2 starts at 48. Float index 4 is byte 16, just past
// the four colour bytes. The caller must have locked room for at least i + 1 vertices.
void PutVertex(uint8_t* base, int i, const VisVector_cl& p, uint8_t r, uint8_t g, uint8_t b, uint8_t a, float u, float v) {
  uint8_t* vert = base + static_cast<size_t>(i * kStride);
  float* f = reinterpret_cast<float*>(vert);
  f[0] = p.x, f[1] = p.y, f[2] = p.z;
  vert[12] = r, vert[13] = g, vert[14] = b, vert[15] = a;
  f[4] = u, f[5] = v;
}

// A texture below the folder; names that leave it are refused.
VTextureObject* FolderTexture(const char* folder, const BLString& name) {
  if (name.IsEmpty()) return nullptr;
  // Definitions can come out of a save block, so the name is checked before it is joined to the
  // folder. A refused name gives null, as an empty one does.
  if (!VisIsSafeRelativeName(name.Text())) {
    LogPrintf("?LightObject: texture name '%s' refused", name.Text());
    return nullptr;
  }
  const BLString file = BLString::Printf("%s%s", folder, name.Text());
  return Vision::Shaders.LoadShaderTexture(file.Text(), 1, 1, 0, nullptr, 0.0f);
}

// Takes the pointer by reference and clears it, so releasing the same slot twice does nothing the
// second time.
void ReleaseObject(VisMeshBufferObject_cl*& o) {
  if (o != nullptr) o->Release();
  o = nullptr;
}

// The object comes back with one reference held, which ReleaseObject gives back. When the effect
// is not found the buffer keeps the one it has.
VisMeshBufferObject_cl* MakeObject(VisMeshBuffer_cl* buffer, int effect, int order, int subOrder) {
  if (buffer == nullptr) return nullptr;
  auto* o = new VisMeshBufferObject_cl(buffer);
  o->AddRef();
  o->SetOrder(order, subOrder);
  if (VisCompiledEffect_cl* e = ShaderSelection::GetInstance()->GetEffect(effect, 0)) buffer->SetEffect(e);
  return o;
}

// Ear clipping in x and y: a triangle is an ear when no other point lies inside it.
void Triangulate(const std::vector<VisVector_cl>& points, std::vector<VisVector_cl>& out) {
  // The work is done on indices, so the points stay untouched. Only x and y decide the cuts, while
  // z is carried along into the output. n points give n - 2 triangles, written as loose vertices:
  // a square gives 2 triangles and 6 vertices, fewer than three points give none.
  std::vector<int> idx(points.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
  // Sums twice the signed area: positive for counter-clockwise points, negative for clockwise
  // ones. The unit square (0,0), (1,0), (1,1), (0,1) sums to 2.
  float area = 0.0f;
  for (size_t i = 0; i < points.size(); ++i) {
    const VisVector_cl& a = points[i];
    const VisVector_cl& b = points[(i + 1) % points.size()];
    area += a.x * b.y - b.x * a.y;
  }
  // The tests below read a positive cross product as a convex corner, which holds only for
  // counter-clockwise order, so clockwise outlines are walked backwards.
  if (area < 0.0f) std::reverse(idx.begin(), idx.end());
  auto cross = [](const VisVector_cl& o, const VisVector_cl& a, const VisVector_cl& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  // Upper bound on the rounds, so that the loop ends whatever the outline. Each successful round
  // removes one index.
  int guard = static_cast<int>(idx.size()) * static_cast<int>(idx.size()) + 8;
  while (idx.size() > 2 && guard-- > 0) {
    bool cut = false;
    for (size_t i = 0; i < idx.size() && !cut; ++i) {
      const int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      const VisVector_cl &a = points[size_t(ia)], &b = points[size_t(ib)], &c = points[size_t(ic)];
      // A reflex corner, or one whose three points lie on a line, cannot be an ear.
      if (cross(a, b, c) <= 0.0f) continue;
      bool ear = true;
      for (int k : idx) {
        if (k == ia || k == ib || k == ic) continue;
        const VisVector_cl& p = points[size_t(k)];
        // Points on an edge count as inside. A second point at the same place as one of the
        // triangle's corners therefore blocks the cut too.
        if (cross(a, b, p) >= 0.0f && cross(b, c, p) >= 0.0f && cross(c, a, p) >= 0.0f) ear = false;
      }
      if (!ear) continue;
      out.push_back(a), out.push_back(b), out.push_back(c);
      idx.erase(idx.begin() + static_cast<long>(i));
      cut = true;
    }
    // No ear left, as can happen with outlines that cross themselves or repeat points. The
    // triangles found so far stay in the output, so the polygon is then filled only in part.
    if (!cut) break;
  }
}

bool LightFinite(const VisVector_cl& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// The definition is borrowed: the destructor deletes only the copy made by Read, so the caller
// must keep this one alive as long as the light uses it. Null is allowed; the light then loads
// default textures, but Update and Decide do nothing.
LightObject::LightObject(const LightDefinition* definition) : mDefinition(definition) {
  GetLoadTimeProfiler().Begin("Light()");
  if (mDefinition != nullptr) {
    mRadiate = mDefinition->mRadiate;
    mCorona = mDefinition->mCorona;
    mBillboard = mDefinition->mBillboard;
    mPolygon = mDefinition->mPolygon;
    mOffset = VisVector_cl(mDefinition->mOffset[0], mDefinition->mOffset[1], mDefinition->mOffset[2]);
    mLastColour = mDefinition->mColour;
  }
  // A random wait of at least 60 keeps randomly switching lights from toggling together.
  mToggleCountdown = 60.0f + static_cast<float>(LightRandom().Next() % 100);
  // The corona is tested on every fifth update; a random start spreads the tests of many lights
  // over different frames.
  mOcclusionCounter = LightRandom().Next() % 5;
  // RebuildBuffers puts the loaded textures into the buffer channels, so this order matters.
  LoadTextures();
  RebuildBuffers();
  GetLoadTimeProfiler().End("Light()");
}

LightObject::LightObject() : LightObject(nullptr) {}

LightObject::~LightObject() {
  // AddCoronaTest was handed this pointer, so the request is withdrawn before the light goes away.
  gfxservice::RemoveCoronaTest(this);
  ReleaseObjects();
  if (mQuadBuffer != nullptr) mQuadBuffer->Release();
  if (mCoronaBuffer != nullptr) mCoronaBuffer->Release();
  for (VisMeshBuffer_cl* b : mPolygonBuffers) b->Release();
  delete mOwnedDefinition;
}

// Takes the names from the definition, or fixed defaults without one. Buffers made earlier still
// carry the old textures until RebuildBuffers runs.
void LightObject::LoadTextures() {
  const BLString lightMap = mDefinition != nullptr ? mDefinition->mLightMap : BLString("lightmap0_nos3tc.tga");
  const BLString corona = mDefinition != nullptr ? mDefinition->mCoronaTexture : BLString("corona0.tga");
  GetLoadTimeProfiler().Begin("Texture1");
  mLightMapTexture = FolderTexture("mod:/Textures/lightmaps/", lightMap);
  mLightMapName = lightMap;
  GetLoadTimeProfiler().End("Texture1");
  GetLoadTimeProfiler().Begin("Texture2");
  mCoronaTextureObject = FolderTexture("mod:/Textures/coronas/", corona);
  mCoronaName = corona;
  GetLoadTimeProfiler().End("Texture2");
  GetLoadTimeProfiler().Begin("Texture3");
  // One entry per lit polygon, null included when a texture is missing, so that index i matches
  // both mLitPolygons and mPolygonBuffers.
  mPolygonTextures.clear();
  if (mDefinition != nullptr)
    for (const LightPolygon* p : mDefinition->mLitPolygons)
      mPolygonTextures.push_back(FolderTexture("mod:/Textures/lightmaps/", p->mTexture));
  GetLoadTimeProfiler().End("Texture3");
}

// Makes all buffers anew and, if the light was shown, its objects too, since the old objects refer
// to the old buffers. It reads mShown, mPolygon and the textures, so these must be settled before
// the call.
void LightObject::RebuildBuffers() {
  const bool shown = mShown != 0;
  ReleaseObjects();
  if (mQuadBuffer != nullptr) mQuadBuffer->Release();
  if (mCoronaBuffer != nullptr) mCoronaBuffer->Release();
  for (VisMeshBuffer_cl* b : mPolygonBuffers) b->Release();
  mPolygonBuffers.clear();
  mQuadBuffer = new VisMeshBuffer_cl(Descriptor(), 8, VIS_MB_TRIANGLESTRIP, 0, 2, 0, 2);
  mQuadBuffer->AddRef();
  mQuadBuffer->SetTransparency(VIS_TRANSP_ADDITIVE);
  mQuadBuffer->SetDepthWrite(false);
  for (int c = 0; c < VisMeshBuffer_cl::MAX_CHANNELS; ++c) mQuadBuffer->SetChannelTexture(c, mLightMapTexture);
  mCoronaBuffer = new VisMeshBuffer_cl(Descriptor(), 4, VIS_MB_TRIANGLESTRIP, 0, 2, 0, 2);
  mCoronaBuffer->AddRef();
  mCoronaBuffer->SetTransparency(VIS_TRANSP_ADDITIVE);
  mCoronaBuffer->SetDepthWrite(false);
  for (int c = 0; c < VisMeshBuffer_cl::MAX_CHANNELS; ++c) mCoronaBuffer->SetChannelTexture(c, mCoronaTextureObject);
  if (mDefinition != nullptr && mPolygon) {
    for (size_t i = 0; i < mDefinition->mLitPolygons.size(); ++i) {
      // Starts without vertices: the count is known only after triangulation, so BuildPolygons
      // allocates them.
      auto* b = new VisMeshBuffer_cl(Descriptor(), 0, VIS_MB_TRIANGLELIST, 0, -1, 0, 2);
      b->AddRef();
      b->SetTransparency(VIS_TRANSP_ADDITIVE);
      b->SetDepthWrite(false);
      if (i < mPolygonTextures.size())
        for (int c = 0; c < VisMeshBuffer_cl::MAX_CHANNELS; ++c) b->SetChannelTexture(c, mPolygonTextures[i]);
      mPolygonBuffers.push_back(b);
    }
  }
  mShown = 0;
  if (shown) {
    CreateObjects();
    mShown = 1;
  }
  // The new buffers hold no vertices yet; the flags make the next Update of a shown light fill
  // them.
  mDirtyQuad = mDirtyCorona = mDirtyPolygons = true;
}

void LightObject::ReleaseObjects() {
  ReleaseObject(mQuadObjects[0]);
  ReleaseObject(mQuadObjects[1]);
  ReleaseObject(mCoronaObject);
  for (VisMeshBufferObject_cl*& o : mPolygonObjects) ReleaseObject(o);
  mPolygonObjects.clear();
}

// Makes objects only for the parts this light has; the other slots stay null. It leaves mShown
// alone, so the caller sets it.
void LightObject::CreateObjects() {
  ReleaseObjects();
  if (mRadiate) {
    mQuadObjects[0] = mBillboard ? MakeObject(mQuadBuffer, 25, 0x8000, 42) : MakeObject(mQuadBuffer, 25, 8, -22000);
    mQuadObjects[1] = MakeObject(mQuadBuffer, 26, 32, -21999);
  }
  if (mPolygon)
    for (VisMeshBuffer_cl* b : mPolygonBuffers) {
      // For a textured polygon 45 is provisional: BuildPolygons replaces it with 46 once it runs.
      const int effect = mDefinition != nullptr && mDefinition->mDarkLight ? 47 : 45;
      mPolygonObjects.push_back(MakeObject(b, effect, 32, -22001));
    }
  if (mCorona) mCoronaObject = MakeObject(mCoronaBuffer, 27, mCoronaOnTop ? 0x20000 : 32, -21998);
  ApplyPlacement();
}

// The offset turns with the light, so it is given in the light's own axes. The quad and the corona
// sit here, while the polygons are placed at mPosition.
VisVector_cl LightObject::WorldPosition() const { return mPosition + mRotation * mOffset; }

// Each part has its own space. Quad corners are relative to WorldPosition and polygon points to
// mPosition; the corona's corners are already in world space, so its object stays at the origin
// without a rotation.
void LightObject::ApplyPlacement() {
  const VisVector_cl p = WorldPosition();
  for (VisMeshBufferObject_cl* o : mQuadObjects) {
    if (o == nullptr) continue;
    o->SetPosition(p);
    o->SetRotationMatrix(mBillboard ? mBillboardRotation : mRotation);
  }
  for (VisMeshBufferObject_cl* o : mPolygonObjects) {
    if (o == nullptr) continue;
    o->SetPosition(mPosition);
    o->SetRotationMatrix(mRotation);
  }
  if (mCoronaObject != nullptr) mCoronaObject->SetPosition(VisVector_cl());
}

void LightObject::SetPosition(const VisVector_cl& position) {
  mPosition = position;
  ApplyPlacement();
}

// Angles and matrix are kept in step here and in SetMatrix. Drawing uses the matrix, while the
// save block stores both.
void LightObject::SetRotation(const VisVector_cl& angles) {
  mAngles = angles;
  mRotation = VisMath_cl::EulerToMatrix(angles);
  ApplyPlacement();
}

void LightObject::SetMatrix(const VisMatrix3x3_cl& rotation) {
  mRotation = rotation;
  mAngles = VisMath_cl::MatrixToEuler(rotation);
  ApplyPlacement();
}

// This shift is added to the quad's corners before rotation and leaves mOffset alone, so the
// corona and the polygons do not move with it.
void LightObject::SetOffset(const VisVector_cl& offset) {
  mExtraOffset = offset;
  mDirtyQuad = true;
  BuildQuad();
}

void LightObject::SetCoronaOnTop(bool onTop) {
  if (onTop == mCoronaOnTop) return;
  mCoronaOnTop = onTop;
  if (mCoronaObject != nullptr) mCoronaObject->SetOrder(onTop ? 0x20000 : 32, -21998);
}

// mCoronaVisibility is both the answer to the occlusion test and a factor of the corona's size: at
// 0 BuildCorona shrinks it to a point. It must therefore be rebuilt when it becomes visible again.
void LightObject::SetCoronaVisible(bool visible) {
  mCoronaVisibility = visible ? 1.0f : 0.0f;
  if (mCoronaObject != nullptr) mCoronaObject->SetVisibleBitmask(visible && mShown ? 0xffffffffu : 0u);
  if (visible) mDirtyCorona = true;
}

// mEnabled changes first because Decide returns at once for a disabled light.
void LightObject::SetOn(bool on) {
  if (on == mEnabled) return;
  mEnabled = on;
  RebuildBuffers();
  ApplyPlacement();
  if (on) {
    Decide(true);
  } else if (mShown) {
    // Decide and Update do nothing for a disabled light, so the objects have to be released here
    // or they would stay in the scene.
    ReleaseObjects();
    mShown = 0;
  }
}

// Day is strictly between the off and on times; both end points count as night. With off at
// 6:00:00 (21600) and on at 20:00:00 (72000), noon (43200) is day and 6:00:00 exactly is still
// night. If on is not later than off, the whole day is night. Without a manager the clock stands
// at 12:00:00.
bool LightObject::IsNight() const {
  const VSceneClock clock = gLightingManager != nullptr ? gLightingManager->GetClock() : VSceneClock();
  // In 64 bits: times read from a damaged block may lie far beyond a day.
  auto seconds = [](int64_t h, int64_t m, int64_t s) { return h * 3600 + m * 60 + s; };
  const int64_t now = seconds(clock.hours, clock.minutes, clock.seconds);
  const int64_t off = seconds(mOff[0], mOff[1], mOff[2]), on = seconds(mOn[0], mOn[1], mOn[2]);
  return !(off < now && now < on);
}

// The rule without side effects: everything it needs comes in as arguments. Unknown types and
// visibilities keep the present state.
bool LightObject::Decide(int type, int visibility, bool shownBefore, bool night, bool s1, bool s2, bool s3, bool s4,
                         int v1, int v2) {
  switch (type) {
    case 0:
      if (visibility == 0) return true;
      if (visibility == 1) return night;
      // Keeps the state through the night and puts the light out by day. The timed toggling for
      // this case is done in the other Decide, which does not call this one for it.
      if (visibility == 2) return night && shownBefore;
      return shownBefore;
    case 1: return s1;
    case 2: return s2;
    case 3: return night && s4;
    case 4: return s3;
    case 5: return v1 == 1;
    case 6: return v1 == 2;
    case 7: return v1 == 3;
    // The value 3 satisfies this type and the next one, so both can be lit at once; 1 lights only
    // type 8 and 2 only type 9.
    case 8: return v2 == 1 || v2 == 3;
    case 9: return v2 == 2 || v2 == 3;
    default: return shownBefore;
  }
}

// A sine wave moved into 0 to 1, with a period of 2 / frequency. With frequency 2 and no phase or
// offset, t = 0 gives 0.5, t = 0.25 gives 1 and t = 0.75 gives 0.
float LightObject::FlashValue(float t, float phase, float frequency, float offset) {
  return (std::sin(((t + phase) * frequency + offset) * kLightPi) + 1.0f) * 0.5f;
}

// Compares the wanted state with mShown and creates or releases objects only on a change. With
// random switching each call at night also uses up one frame of the countdown, so a second call in
// a frame would make it run faster.
void LightObject::Decide(bool forced) {
  (void)forced;
  if (mDefinition == nullptr || !mEnabled) return;
  const bool night = IsNight();
  bool shown = mShown != 0;
  const int type = mDefinition->mLightType, visibility = mDefinition->mLightVisibility;
  if (type == 0 && visibility == 2) {
    if (night) {
      mToggleCountdown -= Vision::Timer.GetTimeDifference();  // the frame time (the game runs on it too)
      if (mToggleCountdown <= 0.0f) {
        mToggleCountdown = 60.0f + static_cast<float>(LightRandom().Next() % 100);
        shown = !shown;
      }
    } else {
      // The countdown stands still by day and goes on from the same value the next night.
      shown = false;
    }
  } else {
    shown = Decide(type, visibility, shown, night, mS1, mS2, mS3, mS4, mV1, mV2);
  }
  // The editor modes come last so that they override every rule above.
  if (mEditorMode == 1) shown = false;
  if (mEditorMode == 2) shown = true;
  if (shown && !mShown) {
    CreateObjects();
    for (VisMeshBufferObject_cl* o : mQuadObjects)
      if (o != nullptr) o->SetVisibleBitmask(0xffffffffu);
    for (VisMeshBufferObject_cl* o : mPolygonObjects) o->SetVisibleBitmask(0xffffffffu);
    if (type == 9)
      for (VisMeshBufferObject_cl* o : mPolygonObjects) o->SetVisibleBitmask(0xffffffffu);
    mShown = 1;
    // Nothing is rebuilt while the light is dark, so colour, level and placement may have changed
    // since the buffers were last filled.
    mDirtyQuad = mDirtyCorona = mDirtyPolygons = true;
  } else if (!shown && mShown) {
    ReleaseObjects();
    mShown = 0;
  }
}

// Call once per frame. The order matters: visibility first, then intensity and level, then the
// buffers, which bake those values into their vertices.
void LightObject::Update() {
  if (!mEnabled || mDefinition == nullptr) return;
  const LightDefinition& d = *mDefinition;
  if (d.mColour != mLastColour) {
    mLastColour = d.mColour;
    // The lit polygons carry their own colours, so a change of this one does not concern them.
    mDirtyQuad = mDirtyCorona = true;
  }
  // Runs once, on the first night update with the flag set: the draw may light the lamp at once,
  // so that not every such light starts dark and waits for its countdown. It must come before
  // Decide, which takes the state from mShown.
  if (d.mLightType == 0 && d.mLightVisibility == 2 && mRandomStartPending && IsNight()) {
    mRandomStartPending = 0;
    mToggleCountdown = 60.0f + static_cast<float>(LightRandom().Next() % 100);
    if (LightRandom().Next() > 16384) {
      CreateObjects();
      mShown = 1;
    }
  }
  Decide(false);
  if (!mShown) return;
  if (d.mFlashFrequency > 0.001f) {
    const float t = gfxservice::GameRunning() ? gfxservice::GameTime() : static_cast<float>(Vision::Timer.GetTime());
    const float c = FlashValue(t, mFlashPhase, d.mFlashFrequency, d.mFlashOffset);
    // Below the limit the quads and the corona are hidden for this part of the wave. The early
    // return leaves the dirty flags set, so pending changes are built on a later update.
    if (d.mCapIntensity && c < d.mIntensityLimit) {
      for (VisMeshBufferObject_cl* o : mQuadObjects)
        if (o != nullptr) o->SetVisibleBitmask(0);
      if (mCoronaObject != nullptr) mCoronaObject->SetVisibleBitmask(0);
      return;
    }
    for (VisMeshBufferObject_cl* o : mQuadObjects)
      if (o != nullptr) o->SetVisibleBitmask(0xffffffffu);
    // Back from a capped beat: the corona again as its last occlusion test left it.
    if (mCoronaObject != nullptr) mCoronaObject->SetVisibleBitmask(mCoronaVisibility > 0.0f ? 0xffffffffu : 0u);
    // Base 200 at c = 0.5 and full fade gives 100. The value is cut to a whole number, so the quad
    // is refilled only when the visible step changes.
    const int intensity = static_cast<int>(static_cast<float>(mBaseIntensity) * c * mFade);
    if (intensity != mIntensity) mDirtyQuad = true;
    mIntensity = intensity;
  } else {
    const int intensity = static_cast<int>(static_cast<float>(mBaseIntensity) * mFade);
    if (intensity != mIntensity) mDirtyQuad = true;
    mIntensity = intensity;
  }
  // Without a manager the light burns at full level. Bright lights follow the sun's level of the
  // hour and the others the lamps'.
  const int level = gLightingManager == nullptr ? 255
                    : d.mBrightLight            ? gLightingManager->GetSunLevel()
                                               : gLightingManager->GetLampLevel();
  bool colours = false;
  // The threshold is 12.75 cut to 12, so from 100 a level of 112 is ignored and 113 is taken. This
  // spares refills while the hour's level drifts slowly. A negative mLastLevel means none was
  // taken yet and must be accepted whatever the difference.
  if (std::abs(level - mLastLevel) > static_cast<int>(0.05f * 255.0f) || mLastLevel < 0) {
    mLastLevel = level;
    mDirtyQuad = true;
    colours = true;
  }
  VisContextCamera_cl* camera = Vision::Camera.GetMainCamera();
  const VisVector_cl cam = camera != nullptr ? camera->GetPosition() : VisVector_cl();
  if (mBillboard) {
    mBillboardRotation = VisMath_cl::MatrixLookAt(cam, WorldPosition());
    // The corners do not change with the camera, but the quad's world bounding box is computed
    // from the billboard rotation in BuildQuad.
    mDirtyQuad = true;
    ApplyPlacement();
  }
  if (mCorona) {
    if (++mOcclusionCounter >= 5) {
      mOcclusionCounter = 0;
      if (cvar::z4_use_zbr().GetBool()) {
        gfxservice::AddCoronaTest(this);
      } else if (camera != nullptr) {
        VisVector_cl target = WorldPosition();
        // Pulls the end of the ray 32 units back against the camera's viewing axis, so that the
        // surface the lamp is mounted on does not hide its own corona. Looking along +x at a light
        // at x = 500, the ray ends at x = 468.
        target += camera->GetRotation().GetColumn(0) * -32.0f;
        VisTraceLineInfo_t info;
        // A result of 0 means that something blocks the line.
        const bool hit = Vision::CollisionToolkit.TraceLine(cam, target, 0xffffffffu, 0xffffffffu, nullptr, nullptr, &info) == 0;
        mCoronaVisibility = hit ? 0.0f : 1.0f;
        if (mCoronaObject != nullptr) mCoronaObject->SetVisibleBitmask(hit ? 0u : 0xffffffffu);
      }
    }
    // The corners are in world space and depend on the camera's position and rotation, so they are
    // rebuilt on every update that gets this far.
    mDirtyCorona = true;
  }
  if (mDirtyQuad) BuildQuad();
  if (mDirtyCorona) BuildCorona();
  if (mDirtyPolygons || colours) BuildPolygons(!mDirtyPolygons && colours);
}

// The speed is added once per UpdateFade call, not per second; 0 holds the value.
void LightObject::SetFade(float value, float speed) {
  mFade = std::clamp(value, 0.0f, 1.0f);
  mFadeSpeed = speed;
}

// Stops by itself at either end. From 0 with speed 0.25 the fade reaches 1 on the fourth call and
// the speed becomes 0. The new value shows at the next Update, through the intensity.
void LightObject::UpdateFade() {
  if (mFadeSpeed == 0.0f) return;
  mFade += mFadeSpeed;
  if (mFade <= 0.0f || mFade >= 1.0f) {
    mFade = std::clamp(mFade, 0.0f, 1.0f);
    mFadeSpeed = 0.0f;
  }
}

void LightObject::BuildQuad() {
  mDirtyQuad = false;
  if (mQuadBuffer == nullptr || mDefinition == nullptr) return;
  const LightDefinition& d = *mDefinition;
  const int level = mLastLevel < 0 ? 255 : mLastLevel;
  // Level and intensity both run from 0 to 255: level 128 with intensity 200 gives 100, and a full
  // colour channel then becomes 100. With additive blending the darker colour is the dimming, so
  // alpha stays 255.
  const int e = level * mIntensity / 255;
  const uint8_t r = static_cast<uint8_t>(((d.mColour >> 16) & 0xff) * e / 255);
  const uint8_t g = static_cast<uint8_t>(((d.mColour >> 8) & 0xff) * e / 255);
  const uint8_t b = static_cast<uint8_t>((d.mColour & 0xff) * e / 255);
  VisMatrix3x3_cl turn;
  // The quarter turn about y swaps the roles of x and z, so corners laid out in x and y stand
  // across the x axis before the billboard rotation is applied.
  if (mBillboard) turn = VisMath_cl::MatrixFromAxisAngle(VisVector_cl(0, 1, 0), 90.0f);
  // The definition's corners are taken in this order to form a triangle strip; uv belongs to the
  // written order, not to the corner number.
  const int order[4] = {1, 0, 2, 3};
  const float uv[4][2] = {{1, 0}, {0, 0}, {1, 1}, {0, 1}};
  auto* base = static_cast<uint8_t*>(mQuadBuffer->LockVertices(1, 0, -1));
  VisBoundingBox_cl box;
  for (int i = 0; i < 4 && base != nullptr; ++i) {
    VisVector_cl p = d.mCorners[order[i]] + mExtraOffset;
    if (mBillboard) p = turn * p;
    PutVertex(base, i, p, r, g, b, 255, uv[i][0], uv[i][1]);
    box.ExpandToInclude(p);
  }
  mQuadBuffer->UnLockVertices();
  mQuadBuffer->SetPrimitiveCount(2);
  mQuadMin = box.m_vMin;
  mQuadMax = box.m_vMax;
  const VisMatrix3x3_cl rot = mBillboard ? mBillboardRotation : mRotation;
  // The vertices are local, but the visibility box must be in world space, so it gets the same
  // rotation and position as the objects in ApplyPlacement.
  const VisBoundingBox_cl world = box.Transformed(rot, WorldPosition());
  for (VisMeshBufferObject_cl* o : mQuadObjects)
    if (o != nullptr) o->SetVisibilityBoundingBox(world);
}

void LightObject::BuildCorona() {
  mDirtyCorona = false;
  if (mCoronaBuffer == nullptr || mDefinition == nullptr) return;
  VisContextCamera_cl* camera = Vision::Camera.GetMainCamera();
  if (camera == nullptr) return;
  const VisVector_cl cam = camera->GetPosition();
  const VisMatrix3x3_cl rot = camera->GetRotation();
  const VisVector_cl p = WorldPosition();
  // Growing with the distance keeps the corona about the same size on the screen. Size 100 at
  // distance 1000 and full visibility gives a half width of 40.
  const float half = mCoronaVisibility * mDefinition->mCoronaSize * (p - cam).GetLength() * 0.0004f;
  // The angle in radians follows the x and y of camera and light, so the corona slowly turns as
  // the camera moves: 1000 units along x turn it by one radian.
  const float a = (cam.x + cam.y + p.y + p.x) * 0.001f;
  const VisVector_cl left = rot.GetColumn(1), up = rot.GetColumn(2);
  const VisVector_cl s = (left * std::cos(a) + up * std::sin(a)) * half;
  const VisVector_cl t = (up * std::cos(a) - left * std::sin(a)) * half;
  const VisVector_cl corners[4] = {p + t + s, p + t - s, p - t + s, p - t - s};
  const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  // As bright as the light's quad: its intensity by the lamp (or sun) level of the hour.
  const int level = mLastLevel < 0 ? 255 : mLastLevel;
  // The corona's vertices are white and its brightness lies in alpha, unlike the quad, which is
  // dimmed through its colour.
  const uint8_t alpha = static_cast<uint8_t>(std::clamp(level * mIntensity / 255, 0, 255));
  auto* base = static_cast<uint8_t*>(mCoronaBuffer->LockVertices(1, 0, -1));
  VisBoundingBox_cl box;
  for (int i = 0; i < 4 && base != nullptr; ++i) {
    PutVertex(base, i, corners[i], 255, 255, 255, alpha, uv[i][0], uv[i][1]);
    box.ExpandToInclude(corners[i]);
  }
  mCoronaBuffer->UnLockVertices();
  mCoronaBuffer->SetPrimitiveCount(2);
  mCoronaMin = box.m_vMin;
  mCoronaMax = box.m_vMax;
  if (mCoronaObject != nullptr) mCoronaObject->SetVisibilityBoundingBox(box);
}

// Refills every polygon buffer, since the level is baked into the vertex colours. It also collects
// all triangles in mPolygonVertices, which Write stores.
void LightObject::BuildPolygons(bool coloursOnly) {
  (void)coloursOnly;
  mDirtyPolygons = false;
  if (mDefinition == nullptr || !mPolygon) return;
  // Dark lights ignore the hour and keep their full colour.
  const int level = mDefinition->mDarkLight ? 255 : (mLastLevel < 0 ? 255 : mLastLevel);
  mPolygonVertices.clear();
  for (size_t i = 0; i < mDefinition->mLitPolygons.size() && i < mPolygonBuffers.size(); ++i) {
    const LightPolygon& poly = *mDefinition->mLitPolygons[i];
    std::vector<VisVector_cl> points = poly.mPoints;
    if (poly.mTextured && !points.empty()) {
      VisVector_cl centre;
      for (const VisVector_cl& p : points) centre += p;
      centre /= static_cast<float>(points.size());
      // Grows a textured polygon by a third about the mean of its points: a point 3 units from the
      // centre moves to 4.
      for (VisVector_cl& p : points) p = centre + (p - centre) * 1.3333334f;
    }
    std::vector<VisVector_cl> triangles;
    Triangulate(points, triangles);
    VisMeshBuffer_cl* b = mPolygonBuffers[i];
    VisMBVertexDescriptor_t d = Descriptor();
    b->AllocateVertices(d, static_cast<int>(triangles.size()));
    auto* base = static_cast<uint8_t*>(b->LockVertices(1, 0, -1));
    const uint8_t r = static_cast<uint8_t>(((poly.mColour >> 16) & 0xff) * level / 255);
    const uint8_t g = static_cast<uint8_t>(((poly.mColour >> 8) & 0xff) * level / 255);
    const uint8_t bl = static_cast<uint8_t>((poly.mColour & 0xff) * level / 255);
    VisBoundingBox_cl box;
    // The box must be complete before any texture coordinate can be computed, hence two passes
    // over the same vertices.
    for (size_t k = 0; k < triangles.size() && base != nullptr; ++k) {
      box.ExpandToInclude(triangles[k]);
      mPolygonVertices.emplace_back(triangles[k], VisVector_cl(0, 0, 1));
    }
    const VisVector_cl ext = box.IsValid() ? box.GetExtent() : VisVector_cl(1, 1, 1);
    for (size_t k = 0; k < triangles.size() && base != nullptr; ++k) {
      // Spreads the texture once over the box in x and y: with x from -10 to 30, a vertex at 10
      // gets u = 0.5. A box without width gives 0 instead of dividing by zero.
      const float u = ext.x > 0 ? (triangles[k].x - box.m_vMin.x) / ext.x : 0.0f;
      const float v = ext.y > 0 ? (triangles[k].y - box.m_vMin.y) / ext.y : 0.0f;
      PutVertex(base, static_cast<int>(k), triangles[k], r, g, bl, 255, u, v);
    }
    b->UnLockVertices();
    const int effect = mDefinition->mDarkLight ? 47 : poly.mTextured ? 46 : 45;
    if (VisCompiledEffect_cl* e = ShaderSelection::GetInstance()->GetEffect(effect, 0)) b->SetEffect(e);
    if (i < mPolygonObjects.size() && mPolygonObjects[i] != nullptr && box.IsValid())
      mPolygonObjects[i]->SetVisibilityBoundingBox(box.Transformed(mRotation, mPosition));
  }
}

// --- the save-game block ---

namespace {

// Field order and widths are the format of the save block: ReadDefinition must match it step by
// step. Each list is preceded by its count.
void WriteDefinition(Archive& ar, const LightDefinition& d) {
  ar.Write(d.mId);
  ar.Write(static_cast<unsigned char>(d.mRadiate)), ar.Write(static_cast<unsigned char>(d.mCorona));
  ar.Write(static_cast<unsigned char>(d.mBillboard));
  ar.Write(d.mFlashFrequency), ar.Write(d.mFlashOffset), ar.Write(d.mCoronaSize);
  ar.Write(static_cast<unsigned int>(d.mColour));
  ar.Write(VisVector_cl(d.mOffset[0], d.mOffset[1], d.mOffset[2]));
  for (const VisVector_cl& p : d.mCorners) ar.Write(p);
  ar.Write(d.mLightMap);
  ar.Write(d.mCoronaTexture);
  ar.Write(static_cast<unsigned char>(d.mCapIntensity));
  ar.Write(d.mIntensityLimit);
  ar.Write(d.mLightType);
  ar.Write(d.mLightVisibility);
  ar.Write(static_cast<unsigned char>(d.mPolygon));
  ar.Write(static_cast<unsigned int>(d.mLitPolygons.size()));
  for (const LightPolygon* p : d.mLitPolygons) {
    ar.Write(static_cast<unsigned int>(p->mPoints.size()));
    for (const VisVector_cl& v : p->mPoints) ar.Write(v);
    ar.Write(static_cast<unsigned int>(p->mColour));
    ar.Write(static_cast<unsigned char>(p->mTextured));
    ar.Write(p->mTexture);
  }
  ar.Write(static_cast<unsigned char>(d.mBrightLight));
  ar.Write(static_cast<unsigned char>(d.mDarkLight));
}

// Reads with a sticky error flag: after the first failure the later reads are skipped, so a caller
// can read a long run of fields and check ok once at the end. Numbers that are not finite count as
// failures too.
struct Reader {
  Archive& ar;
  bool ok = true;
  void Byte(bool& v) {
    unsigned char b = 0;
    ok = ok && ar.Read(b) > 0;
    v = b != 0;
  }
  void Byte(uint8_t& v) { ok = ok && ar.Read(v) > 0; }
  void Int(int32_t& v) {
    int i = 0;
    ok = ok && ar.Read(i) > 0;
    v = i;
  }
  void UInt(uint32_t& v) {
    unsigned int u = 0;
    ok = ok && ar.Read(u) > 0;
    v = u;
  }
  void Float(float& v) {
    ok = ok && ar.Read(v) > 0 && std::isfinite(v);
  }
  void Vector(VisVector_cl& v) { ok = ok && ar.Read(v) > 0 && LightFinite(v); }
  void Matrix(VisMatrix3x3_cl& m) {
    ok = ok && ar.Read(m) > 0;
    for (float f : m.m) ok = ok && std::isfinite(f);
  }
  void Name(BLString& s) {
    ok = ok && ar.Read(s) > 0 && s.Length() < 1024;
  }
  // Checks the count against its limit before a loop uses it. On failure n keeps the value read,
  // so the loops must test ok as well.
  void Count(uint32_t& n, uint32_t max) {
    UInt(n);
    ok = ok && n <= max;
  }
};

bool ReadDefinition(Reader& r, LightDefinition& d) {
  r.Int(d.mId);
  r.Byte(d.mRadiate), r.Byte(d.mCorona), r.Byte(d.mBillboard);
  r.Float(d.mFlashFrequency), r.Float(d.mFlashOffset), r.Float(d.mCoronaSize);
  r.UInt(d.mColour);
  VisVector_cl offset;
  r.Vector(offset);
  d.mOffset[0] = offset.x, d.mOffset[1] = offset.y, d.mOffset[2] = offset.z;
  for (VisVector_cl& p : d.mCorners) r.Vector(p);
  r.Name(d.mLightMap);
  r.Name(d.mCoronaTexture);
  r.Byte(d.mCapIntensity);
  r.Float(d.mIntensityLimit);
  r.Int(d.mLightType);
  r.Int(d.mLightVisibility);
  r.Byte(d.mPolygon);
  uint32_t polygons = 0;
  r.Count(polygons, LightObject::kMaxPolygons);
  d.ClearLitPolygons();
  for (uint32_t i = 0; i < polygons && r.ok; ++i) {
    auto* p = new LightPolygon();
    // The polygon joins the list before its fields are read, so one left half filled by a failure
    // is still reachable through d.
    d.mLitPolygons.push_back(p);
    uint32_t points = 0;
    r.Count(points, LightObject::kMaxPoints);
    for (uint32_t k = 0; k < points && r.ok; ++k) {
      VisVector_cl v;
      r.Vector(v);
      p->mPoints.push_back(v);
    }
    r.UInt(p->mColour);
    r.Byte(p->mTextured);
    r.Name(p->mTexture);
  }
  r.Byte(d.mBrightLight);
  r.Byte(d.mDarkLight);
  return r.ok;
}

}  // namespace

// The order must match Read exactly, since the block carries no field names or version.
void LightObject::Write(Archive& ar) const {
  ar.Write(static_cast<unsigned char>(mEnabled));
  ar.Write(mDefinition != nullptr);
  if (mDefinition != nullptr) WriteDefinition(ar, *mDefinition);
  ar.Write(mBaseIntensity);
  ar.Write(mIntensity);
  ar.Write(mCoronaVisibility);
  ar.Write(static_cast<unsigned char>(mRadiate)), ar.Write(static_cast<unsigned char>(mCorona));
  ar.Write(static_cast<unsigned char>(mBillboard)), ar.Write(static_cast<unsigned char>(mPolygon));
  ar.Write(static_cast<unsigned char>(mS1)), ar.Write(static_cast<unsigned char>(mS2));
  ar.Write(static_cast<unsigned char>(mS3)), ar.Write(static_cast<unsigned char>(mS4));
  ar.Write(mV1);
  ar.Write(mPosition), ar.Write(mAngles), ar.Write(mOffset), ar.Write(mSpare);
  ar.Write(mLightMapName), ar.Write(mCoronaName);
  ar.Write(mRotation), ar.Write(mBillboardRotation);
  ar.Write(mQuadMin), ar.Write(mQuadMax);
  ar.Write(mLastLevel);
  for (int v : mOff) ar.Write(v);
  for (int v : mOn) ar.Write(v);
  ar.Write(mToggleCountdown);
  ar.Write(static_cast<unsigned char>(mShown));
  // The state is stored twice; Read takes both bytes and uses the first.
  ar.Write(static_cast<unsigned char>(mShown));
  ar.Write(static_cast<unsigned int>(mPolygonVertices.size()));
  for (const auto& v : mPolygonVertices) {
    ar.Write(v.first);
    ar.Write(v.second);
  }
  ar.Write(mFlashPhase);
  ar.Write(mCoronaMin), ar.Write(mCoronaMax);
  ar.Write(mSpare2);
  ar.Write(mOcclusionCounter);
  ar.Write(mV2);
  ar.Write(static_cast<unsigned char>(mCoronaOnTop));
  ar.Write(static_cast<unsigned int>(mSaveCounter));
}

// Reads everything into locals and changes the light only when the whole block has been accepted,
// so a damaged one leaves no half-loaded light.
bool LightObject::Read(Archive& ar) {
  Reader r{ar};
  bool enabled = false, hasDefinition = false;
  r.Byte(enabled);
  // Write stores this flag as a bool and not as an unsigned char, so it is read through the
  // archive's bool overload instead of Reader::Byte.
  r.ok = r.ok && ar.Read(hasDefinition) > 0;
  LightDefinition definition;
  if (r.ok && hasDefinition) ReadDefinition(r, definition);
  int32_t base = 0, intensity = 0, v1 = 0, v2 = 0, last = 0, counter = 0;
  float corona = 0, toggle = 0, phase = 0;
  bool radiate = false, hasCorona = false, billboard = false, polygon = false, s1 = false, s2 = false, s3 = false,
       s4 = false, onTop = false;
  uint8_t shown = 0, shown2 = 0;
  VisVector_cl position, angles, offset, spare, spare2, qmin, qmax, cmin, cmax;
  BLString lightMap, coronaName;
  VisMatrix3x3_cl rotation, billboardRotation;
  int32_t off[3] = {0, 0, 0}, on[3] = {0, 0, 0};
  uint32_t vertices = 0, saveCounter = 0;
  std::vector<std::pair<VisVector_cl, VisVector_cl>> polygonVertices;
  r.Int(base), r.Int(intensity), r.Float(corona);
  r.Byte(radiate), r.Byte(hasCorona), r.Byte(billboard), r.Byte(polygon);
  r.Byte(s1), r.Byte(s2), r.Byte(s3), r.Byte(s4);
  r.Int(v1);
  r.Vector(position), r.Vector(angles), r.Vector(offset), r.Vector(spare);
  // The names are read to keep the place in the block. LoadTextures sets them again from the
  // definition or the defaults.
  r.Name(lightMap), r.Name(coronaName);
  r.Matrix(rotation), r.Matrix(billboardRotation);
  r.Vector(qmin), r.Vector(qmax);
  r.Int(last);
  for (int32_t& v : off) r.Int(v);
  for (int32_t& v : on) r.Int(v);
  r.Float(toggle);
  r.Byte(shown);
  r.Byte(shown2);
  r.Count(vertices, kMaxPolygonVertices);
  for (uint32_t i = 0; i < vertices && r.ok; ++i) {
    VisVector_cl a, b;
    r.Vector(a);
    r.Vector(b);
    polygonVertices.emplace_back(a, b);
  }
  r.Float(phase);
  r.Vector(cmin), r.Vector(cmax);
  r.Vector(spare2);
  r.Int(counter);
  r.Int(v2);
  r.Byte(onTop);
  r.UInt(saveCounter);
  if (!r.ok) {
    LogPrintf("?LightObject::Read(): damaged light block; the light stays as it was");
    return false;
  }
  ReleaseObjects();
  // A block without a definition leaves the present one in use. Otherwise the light owns a copy of
  // the one read, and the definition given to the constructor is only let go, not deleted.
  if (hasDefinition) {
    delete mOwnedDefinition;
    mOwnedDefinition = new LightDefinition(definition);
    mDefinition = mOwnedDefinition;
  }
  mEnabled = enabled;
  // The colour arithmetic divides by 255 and casts to bytes, so both intensities must stay in
  // range: 300 becomes 255 and -5 becomes 0.
  mBaseIntensity = std::clamp(base, 0, 255);
  mIntensity = std::clamp(intensity, 0, 255);
  mCoronaVisibility = corona;
  mRadiate = radiate, mCorona = hasCorona, mBillboard = billboard, mPolygon = polygon;
  mS1 = s1, mS2 = s2, mS3 = s3, mS4 = s4;
  mV1 = v1, mV2 = v2;
  mPosition = position, mAngles = angles, mOffset = offset, mSpare = spare, mSpare2 = spare2;
  mRotation = rotation, mBillboardRotation = billboardRotation;
  mQuadMin = qmin, mQuadMax = qmax, mCoronaMin = cmin, mCoronaMax = cmax;
  // A level is 0 to 255; any negative one means none was taken yet.
  mLastLevel = last < 0 ? -1 : std::min(last, 255);
  for (int i = 0; i < 3; ++i) mOff[i] = off[i], mOn[i] = on[i];
  mToggleCountdown = toggle;
  mPolygonVertices = polygonVertices;
  mFlashPhase = phase;
  mOcclusionCounter = counter;
  mCoronaOnTop = onTop;
  mSaveCounter = saveCounter;
  // Must follow the new definition and come before RebuildBuffers, which hands the textures to the
  // buffers.
  LoadTextures();
  // Cleared so that RebuildBuffers does not create objects for the state before loading; the state
  // read from the block decides below.
  mShown = 0;
  RebuildBuffers();
  ApplyPlacement();
  if (shown == 1) {
    CreateObjects();
    mShown = 1;
  }
  mDirtyQuad = mDirtyCorona = mDirtyPolygons = true;
  return true;
}

#pragma once
// LightObject: one light of a world object, drawn as engine mesh buffers: a radiating light-map
// quad, a corona facing the camera and lit polygons on the ground. Each update decides whether
// the light is shown (its light type, the time of day, switch inputs of its owner), how bright
// it is (flashing, the lamp or sun level) and, every fifth update, whether the corona is seen.
#include <cstdint>
#include <vector>

#include "baselib/strings/blstring.h"
#include "engine/math/vismatrix3x3.h"
#include "engine/render/vistextureobject.h"
#include "gfx/prototypelight.h"

class Archive;
class VisMeshBuffer_cl;
class VisMeshBufferObject_cl;

// The description of one light: the prototype's light record.
using LightDefinition = PrototypeLight;

class LightObject {
 public:
  static constexpr int kMaxPolygonVertices = 4096;
  // The most lit polygons, and points of one, that a save-game block may hold.
  static constexpr int kMaxPolygons = 64;
  static constexpr int kMaxPoints = 64;

  explicit LightObject(const LightDefinition* definition);
  // Before a save game's light block is read: the default textures, no definition.
  LightObject();
  ~LightObject();
  LightObject(const LightObject&) = delete;
  LightObject& operator=(const LightObject&) = delete;

  void SetOn(bool on);
  bool IsOn() const { return mEnabled; }
  void Update();
  void SetPosition(const VisVector_cl& position);
  void SetRotation(const VisVector_cl& angles);
  void SetMatrix(const VisMatrix3x3_cl& rotation);
  void SetOffset(const VisVector_cl& offset);
  void SetCoronaOnTop(bool onTop);
  void SetCoronaVisible(bool visible);
  void Write(Archive& archive) const;
  // False (the light as it was, reported) for a block that cannot be read or whose counts and
  // names are out of range.
  bool Read(Archive& archive);

  // The owner's switch inputs: S1, S2, S3, S4 (light types 1, 2, 4, 3), V1 (5, 6, 7), V2 (8, 9).
  void SetSwitches(bool s1, bool s2, bool s3, bool s4) { mS1 = s1, mS2 = s2, mS3 = s3, mS4 = s4; }
  void SetSwitchValues(int v1, int v2) { mV1 = v1, mV2 = v2; }
  // The editor's override: 1 forces the light hidden, 2 shown, 0 the decision.
  void SetEditorMode(int mode) { mEditorMode = mode; }
  // The fade 0..1 scales the light's intensity; the speed moves it once per game step (the
  // scene's light pass) until it reaches 0 or 1, where it stops.
  void SetFade(float value, float speed);
  void UpdateFade();
  float GetFade() const { return mFade; }
  float GetFadeSpeed() const { return mFadeSpeed; }

  // Whether the light type says shown now (night = the clock not strictly between the off and
  // on times); the state for types that keep it.
  static bool Decide(int type, int visibility, bool shownBefore, bool night, bool s1, bool s2, bool s3, bool s4,
                     int v1, int v2);
  // The flash value 0..1 at time t (seconds).
  static float FlashValue(float t, float phase, float frequency, float offset);

  bool IsShown() const { return mShown != 0; }
  int GetIntensity() const { return mIntensity; }
  float GetCoronaVisibility() const { return mCoronaVisibility; }
  const LightDefinition* GetDefinition() const { return mDefinition; }
  VisMeshBufferObject_cl* GetQuadObject(int i) const { return mQuadObjects[i]; }
  VisMeshBufferObject_cl* GetCoronaObject() const { return mCoronaObject; }
  int GetPolygonObjectCount() const { return static_cast<int>(mPolygonObjects.size()); }
  const VisVector_cl& GetPosition() const { return mPosition; }
  bool IsNight() const;
  float mToggleCountdown = 0.0f;

 private:
  void LoadTextures();
  void RebuildBuffers();
  void ReleaseObjects();
  void CreateObjects();
  void Decide(bool forced);
  void BuildQuad();
  void BuildCorona();
  void BuildPolygons(bool coloursOnly);
  void ApplyPlacement();
  VisVector_cl WorldPosition() const;

  bool mEnabled = true;
  const LightDefinition* mDefinition = nullptr;
  LightDefinition* mOwnedDefinition = nullptr;
  int32_t mBaseIntensity = 255, mIntensity = 255;
  float mCoronaVisibility = 1.0f;
  bool mRadiate = true, mCorona = true, mBillboard = true, mPolygon = false;
  bool mS1 = false, mS2 = false, mS3 = false, mS4 = true;
  int32_t mV1 = 0, mV2 = 0;
  VisVector_cl mPosition, mAngles, mOffset, mSpare, mSpare2, mExtraOffset;
  BLString mLightMapName, mCoronaName;
  VisMatrix3x3_cl mRotation, mBillboardRotation;
  VisVector_cl mQuadMin, mQuadMax, mCoronaMin, mCoronaMax;
  int32_t mLastLevel = -1;
  int32_t mOff[3] = {8, 0, 0}, mOn[3] = {20, 0, 0};
  uint8_t mShown = 0, mRandomStartPending = 1;
  std::vector<std::pair<VisVector_cl, VisVector_cl>> mPolygonVertices;
  float mFlashPhase = 0.0f;
  int32_t mOcclusionCounter = 0;
  bool mCoronaOnTop = false;
  uint32_t mLastColour = 0xFFFFFFFFu;
  uint32_t mSaveCounter = 0;
  int mEditorMode = 0;
  float mFade = 1.0f, mFadeSpeed = 0.0f;
  bool mDirtyQuad = true, mDirtyCorona = true, mDirtyPolygons = true;
  VTextureObjectPtr mLightMapTexture;
  VTextureObjectPtr mCoronaTextureObject;
  std::vector<VTextureObjectPtr> mPolygonTextures;
  VisMeshBuffer_cl* mQuadBuffer = nullptr;
  VisMeshBuffer_cl* mCoronaBuffer = nullptr;
  std::vector<VisMeshBuffer_cl*> mPolygonBuffers;
  VisMeshBufferObject_cl* mQuadObjects[2] = {nullptr, nullptr};
  VisMeshBufferObject_cl* mCoronaObject = nullptr;
  std::vector<VisMeshBufferObject_cl*> mPolygonObjects;
};

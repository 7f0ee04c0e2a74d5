#pragma once
// The scene's five weather objects: Rain (rain or hail: 1000 falling streaks
// or flakes in a box before the camera and a splash effect on the ground),
// Fog and Storm (full-screen gradient quads whose textures scroll with the
// camera), Snow (a particle effect that follows the camera) and Flash
// (lightning: a white screen that fades out). Each has an intensity 0 .. 1
// and a shown flag; the scene updates them once per frame with its camera.
#include <cstdint>

#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"

class Archive;
class ArchiveBlockReader;
class ParticleEffect;
class VisCompiledEffect_cl;
class VisMeshBuffer_cl;
struct Shader_t;
class VisMeshBufferObject_cl;

// The camera the weather follows this frame.
struct WeatherView {
  VisVector_cl mPosition;
  VisMatrix3x3_cl mRotation;  // columns: view direction, side, up
  float mFrameTime = 0.0f;    // seconds
  int64_t mNow = 0;           // milliseconds of the tick count
};

// One vertex of the weather meshes.
struct WeatherVertex {
  float mPosition[3];
  float mTexCoord[2];
  uint8_t mColour[4];
};

class WeatherObject {
 public:
  virtual ~WeatherObject();
  float GetIntensity() const { return mIntensity; }
  // Clamped to 0 .. 1; shown above 0.01, else hidden.
  virtual void SetIntensity(float intensity);
  bool IsVisible() const { return mShown; }
  // Nothing when unchanged.
  void SetVisible(bool shown);
  // The mesh object (null without one) and whether it is drawn.
  VisMeshBufferObject_cl* GetMeshObject() const { return mObject; }
  bool IsMeshShown() const;

 protected:
  WeatherObject() = default;
  virtual void OnVisibleChanged() { ShowMesh(mShown); }
  // A mesh of the vertex count, drawn in order 0x200000 + order.
  void CreateMesh(int vertices, int order, int primitiveType);
  void ShowMesh(bool shown);
  WeatherVertex* LockVertices();
  void UnlockVertices();

  float mIntensity = 0.0f;
  bool mShown = true;
  VisMeshBuffer_cl* mMesh = nullptr;
  VisMeshBufferObject_cl* mObject = nullptr;
};

class Rain : public WeatherObject {
 public:
  static constexpr int kDrops = 1000;
  Rain();
  ~Rain() override;
  void Update(const WeatherView& view);
  bool IsHail() const { return mHail; }
  void SetHail(bool hail);
  // The emission last given to the active splash effect (intensity x 400)
  // and whether the rain or the hail splash runs.
  float GetSplashEmission() const { return mSplashEmission; }
  bool IsRainSplashRunning() const { return mRainSplashRunning; }
  bool IsHailSplashRunning() const { return mHailSplashRunning; }
  // The number of drops drawn (alpha above 0) by the last mesh update.
  int GetVisibleDrops() const { return mVisibleDrops; }
  // The intensity last applied to the splash effect; once per program.
  static float& LastApplied();
  // The splashes' run state and their effects' states in a save stream. A read that meets
  // damaged values fails on the reader (with the reason) and leaves the flags as they were.
  bool WriteRunState(Archive& archive) const;
  bool ReadRunState(ArchiveBlockReader& in);
  ParticleEffect* GetSplashEffect(bool hail) const { return hail ? mHailSplash : mRainSplash; }

 protected:
  void OnVisibleChanged() override;

 private:
  struct Drop {
    float x, y, z, r4, r5;
  };
  void UpdateMesh(const WeatherView& view);
  void StartSplash(bool hail, bool on);

  bool mHail = false;
  Drop mDrops[kDrops] = {};
  ParticleEffect* mRainSplash = nullptr;
  ParticleEffect* mHailSplash = nullptr;
  bool mRainSplashRunning = false;
  bool mHailSplashRunning = false;
  float mSplashEmission = 0.0f;
  int mVisibleDrops = 0;
  static bool sDropsPlaced;
};

class Fog : public WeatherObject {
 public:
  Fog();
  void Update(const WeatherView& view);
  uint8_t GetColorChannel(int channel) const { return mColour[channel & 3]; }
  void SetColorChannel(int channel, uint8_t value) {
    if (channel >= 0 && channel < 3) mColour[channel] = value;
  }

 private:
  uint8_t mColour[4] = {255, 255, 255, 255};
};

class Snow : public WeatherObject {
 public:
  Snow();
  ~Snow() override;
  void Update(const WeatherView& view);
  float GetEmission() const { return mEmission; }
  bool IsRunning() const { return mRunning; }
  static float& LastApplied();
  // As the rain's.
  bool WriteRunState(Archive& archive) const;
  bool ReadRunState(ArchiveBlockReader& in);
  ParticleEffect* GetEffect() const { return mEffect; }

 protected:
  void OnVisibleChanged() override;

 private:
  ParticleEffect* mEffect = nullptr;
  bool mRunning = false;
  float mEmission = 0.0f;
};

class Storm : public WeatherObject {
 public:
  Storm();
  ~Storm() override;
  void Update(const WeatherView& view);
  float GetSpeed() const { return mSpeed; }
  void SetSpeed(float speed) { mSpeed = speed; }
  bool SerializeTo(Archive& archive) const;
  bool SerializeFrom(Archive& archive);
  // The cloud layer's texture scroll speeds (u, v) of its two passes, from
  // the published speed and the view direction.
  static void ScrollSpeeds(float speed, const VisVector_cl& viewDirection, float out[4]);
  static float PublishedSpeed();
  // The shader callback "ChangeScrollSpeed": a pass of the clouds' effect
  // moves its texture by its scroll speed (from the storm's speed and the
  // last view direction) over the frame time; other passes are left alone.
  static void ChangeScrollSpeed(Shader_t* pass, float dt);

 private:
  float mSpeed = 0.0f;
  VisVector_cl mViewDirection{1.0f, 0.0f, 0.0f};
  VisCompiledEffect_cl* mEffect = nullptr;  // the mesh's effect (the mesh holds the reference)
  static inline Storm* sCurrent = nullptr;  // the storm the callback serves
};

class Flash : public WeatherObject {
 public:
  static constexpr int kDefaultLength = 250;
  Flash();
  void Update(const WeatherView& view);
  // A flash of the length in milliseconds, whatever the intensity.
  void Start(int length, int64_t now);
  bool IsFlashing() const { return mFlashing; }
  int GetLength() const { return mLength; }
  bool SerializeTo(Archive& archive) const;
  bool SerializeFrom(Archive& archive);

 protected:
  void OnVisibleChanged() override;

 private:
  bool mFlashing = false;
  int64_t mStart = 0;
  int mLength = kDefaultLength;
};

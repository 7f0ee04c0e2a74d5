#pragma once
// Bloom: a glow around the bright parts of the frame. The frame is copied into textures, the
// effect "Glow" extracts the bright parts at half size, "Blur" blurs them in alternating
// horizontal and vertical passes, and the result is added over the frame. The settings are the
// bloom variables; the state travels in save games.
#include "engine/render/visrendercollection.h"
#include "engine/render/vistextureobject.h"

class Archive;
class VisScreenMask_cl;

class Bloom {
 public:
  Bloom();
  // Releases the masks.
  virtual ~Bloom();
  Bloom(const Bloom&) = delete;
  Bloom& operator=(const Bloom&) = delete;

  virtual void Write(Archive& archive) const;
  // False (nothing changed, reported) for a block that cannot be read or holds numbers that are
  // not finite; values outside their ranges are clamped.
  virtual bool Read(Archive& archive);

  // Above detail level 1 with the "Bloom" feature on.
  static bool IsAvailable();
  void SetEnabled(bool on);
  void Reinitialize();
  void ApplyParameters();
  void SetPasses(int passes);
  void SetBias(float bias);
  void SetExponent(float exponent);
  void SetScale(float scale);
  void SetOffset(float offset);
  void SetGlowParameters(float bias, float exponent, float scale);
  void SetBlurParameters(float offset);
  void Render();

  bool IsEnabled() const { return mEnabled; }
  int GetPasses() const { return mPasses; }
  float GetBias() const { return mBias; }
  float GetExponent() const { return mExponent; }
  float GetScale() const { return mScale; }
  float GetOffset() const { return mOffset; }
  int GetTextureWidth() const { return mTW; }
  int GetTextureHeight() const { return mTH; }
  int GetHalfWidth() const { return mW2; }
  int GetHalfHeight() const { return mH2; }
  int GetBlurWidth() const { return mBW; }
  int GetBlurHeight() const { return mBH; }
  VisScreenMask_cl* GetMask(int i) const { return mMasks[i]; }
  enum { MASK_SCREEN = 0, MASK_HBLUR = 1, MASK_VBLUR = 2, MASK_GLOW = 3, MASK_COMPOSITE = 4 };

 private:
  void ComputeSizes();
  void CreateResources();
  void ReleaseMasks();
  VisScreenMask_cl* MakeMask(int w, int h, VTextureObject* texture, float top, float right, float bottom);

  VTextureObjectPtr mScreenTex;
  VTextureObjectPtr mGlowTex;
  VTextureObjectPtr mBlurTex;
  VisScreenMask_cl* mMasks[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
  bool mEnabled = false;
  int mPasses = 1;
  float mBias = 0.0f, mExponent = 0.0f, mScale = 0.0f, mOffset = 0.0f;
  int mW = 800, mH = 600, mTW = 1024, mTH = 1024, mW2 = 400, mH2 = 300, mBW = 512, mBH = 512;
  VisScreenMaskCollection_cl mDraw;
};

// The scene's bloom (null without a scene).
extern Bloom* gBloom;

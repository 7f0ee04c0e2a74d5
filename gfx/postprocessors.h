#pragma once
// The three post processors: a picture over the whole screen (PerceptionCore), the previous
// frame blended over the new one (MotionBlur) and a tinted, brightened picture with a scrolling
// line pattern and a short trail (Nightvision).
#include <vector>

#include "gfx/vpostprocessor.h"

class VBitmap;
class VisScreenMask_cl;

// 0.5 ^ (the engine timer's last frame time / half-life), at most the maximum.
float PostProcessorFade(float halfLife, float maximum);

class VPPPerceptionCore : public VPostProcessor {
 public:
  VPPPerceptionCore();
  void InitVariables() override;
  bool OnLoad() override;
  void OnUnload() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnUpdate() override;
  void OnVariableChanged(const BLString& name) override;

 private:
  VBitmap* mBitmap = nullptr;
  float mAlpha = 1.0f;
};

class MotionBlur : public VPostProcessor {
 public:
  MotionBlur();
  void InitVariables() override;
  bool OnLoad() override;
  void OnUnload() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnUpdate() override;
  void OnPostRender() override;
  void OnVariableChanged(const BLString& name) override;
  VisScreenMask_cl* GetMask() const { return mMask; }

 private:
  VisScreenMask_cl* mMask = nullptr;
  int mWidth = 0, mHeight = 0;
  float mX = 0, mY = 0;
  float mMaxAlpha = 0.95f;
  float mHalfLife = 0.05f;
  int mPeriod = 2;
  int mCounter = 0;
};

class VPPNightvision : public VPostProcessor {
 public:
  VPPNightvision();
  void InitVariables() override;
  bool OnLoad() override;
  void OnUnload() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnUpdate() override;
  void OnPostRender() override;
  void OnVariableChanged(const BLString& name) override;

  VisScreenMask_cl* GetTrailMask() const { return mTrail; }
  int GetInterlacePhase() const { return mPhase; }
  void GetTint(uint8_t& r, uint8_t& g, uint8_t& b) const {
    r = mRed, g = mGreen, b = mBlue;
  }
  int GetBrightCount() const { return static_cast<int>(mBright.size()); }
  VBitmap* GetBright(int i) const { return mBright[static_cast<size_t>(i)]; }
  VBitmap* GetInterlace() const { return mInterlace; }

 private:
  VisScreenMask_cl* mTrail = nullptr;
  int mWidth = 0, mHeight = 0;
  float mX = -1, mY = 1;
  float mHalfLife = 0.6f;
  int mPeriod = 2;
  int mCounter = 0;
  float mMaxAlpha = 0.95f;
  int mLightSteps = 2;
  std::vector<VBitmap*> mBright;
  VBitmap* mInterlace = nullptr;
  int mPhase = 0;
  uint8_t mRed = 255, mGreen = 255, mBlue = 255;
};

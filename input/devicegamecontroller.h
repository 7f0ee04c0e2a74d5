#pragma once
// A game controller: six axes as half-axis controls (values centred in their range), hats,
// sliders and up to 32 buttons, and one force-feedback effect that every acquisition starts.
#include <cstdint>
#include <memory>

#include "input/forcefeedbackeffect.h"
#include "input/inputdevice.h"

class ForceFeedbackDriver;

class DeviceGameController : public InputDevice {
 public:
  static constexpr int kAxisCount = 6;
  static constexpr int kHats = 8;
  static constexpr int kSliders = 8;
  static constexpr int kButtons = 32;

  // Without a driver the controller's force feedback goes to the engine's haptic device.
  explicit DeviceGameController(InputManager& manager, ForceFeedbackDriver* driver = nullptr);
  ~DeviceGameController() override;

  bool Init(const VisInputDeviceInfo_t& info) override;
  InputControl* GetPressedControl() override;
  void ReleaseAll() override;
  bool Poll() override;
  // Starts the effect once.
  void OnAcquired() override;

  ForceFeedbackEffect& GetEffect() { return mEffect; }
  ForceFeedbackDriver* GetForceFeedbackDriver() { return mDriver; }
  void SetForceFeedback(bool on) { mForceFeedback = on; }
  int GetDeflection(int axis) const { return axis >= 0 && axis < kAxisCount ? mDeflection[axis] : 0; }
  bool IsButtonDown(int button) const { return button >= 0 && button < kButtons && mButtons[button] != 0; }
  // The index of the effect to take from an effect file.
  int GetFileEffectIndex() const { return mFileEffectIndex; }
  void SetFileEffectIndex(int index) { mFileEffectIndex = index; }

 private:
  // The centre of an axis: its positive control's range start, 1 when that is 0.
  int Centre(int axis) const;

  int mDeflection[kAxisCount] = {};
  int mLastHat[kHats] = {};
  int mLastSlider[kSliders] = {};
  uint8_t mButtons[kButtons] = {};
  InputControl* mAxisNeg[kAxisCount] = {};
  InputControl* mAxisPos[kAxisCount] = {};
  InputControl* mHatNeg[kHats] = {};
  InputControl* mHatPos[kHats] = {};
  InputControl* mSliderNeg[kSliders] = {};
  InputControl* mSliderPos[kSliders] = {};
  InputControl* mButtonControls[kButtons] = {};
  int mHatCount = 0;
  int mSliderCount = 0;
  int mButtonCount = 0;
  int mFileEffectIndex = 0;
  ForceFeedbackEffect mEffect;
  std::unique_ptr<ForceFeedbackDriver> mOwnDriver;
  ForceFeedbackDriver* mDriver;
};

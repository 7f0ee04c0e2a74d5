#pragma once
// An input device: one of the engine's devices (the system keyboard, the system mouse, a game
// controller) with one InputControl per object it offers. Each poll reads the device's
// buffered data and turns every change of a control into a dispatch through the manager
// (unless the input mode is 1) followed by the control's hard handler.
#include "baselib/containers/maptree.h"
#include "baselib/strings/blstring.h"
#include "engine/input/visinputdevice.h"

class InputControl;
class InputManager;

enum InputDeviceType {
  IDT_UNKNOWN = 0,
  IDT_KEYBOARD = 1,
  IDT_MOUSE = 2,
  IDT_GAMECONTROLLER = 3,
  IDT_GENERIC = 5,
};

class InputDevice {
 public:
  // Counters of the object types, for the numbers in control names.
  enum ObjectCounter {
    kXAxis,
    kYAxis,
    kZAxis,
    kRxAxis,
    kRyAxis,
    kRzAxis,
    kButton,
    kKey,
    kPov,
    kSlider,
    kUnknown,
    kCounterCount
  };

  InputDevice(InputManager& manager, InputDeviceType type);
  // Deletes the controls; unacquires the engine device.
  virtual ~InputDevice();
  InputDevice(const InputDevice&) = delete;
  InputDevice& operator=(const InputDevice&) = delete;

  // Takes the engine device, names the device and makes its controls. False (with the
  // device's message) when the device cannot be used.
  virtual bool Init(const VisInputDeviceInfo_t& info);
  // The first control that is held or deflected, or null.
  virtual InputControl* GetPressedControl() { return nullptr; }
  virtual void SetMode(int mode);
  virtual bool Acquire();
  // Releases everything held, then gives the device up.
  virtual void Unacquire();
  // Every held key and button (and every deflection) goes back through the normal delivery.
  virtual void ReleaseAll() = 0;
  virtual bool Poll() = 0;
  // After a successful acquisition of a force-feedback device.
  virtual void OnAcquired() {}

  int GetId() const { return mId; }
  void SetId(int id) { mId = id; }
  const BLString& GetNamePrefix() const { return mNamePrefix; }
  const BLString& GetName() const { return mName; }
  InputDeviceType GetType() const { return mType; }
  int GetMode() const { return mMode; }
  bool IsAcquired() const { return mAcquired; }
  bool HasForceFeedback() const { return mForceFeedback; }
  // The engine's device id; -1 before Init.
  int GetEngineDevice() const { return mEngineDevice; }
  int GetControlCount() const { return mControls.GetCount(); }
  maptree<int, InputControl*>& GetControls() { return mControls; }
  // The device is the system keyboard (the engine's keyboard).
  bool IsSystemKeyboard() const { return mType == IDT_KEYBOARD && mEngineDevice == 0; }

 protected:
  // Names the device from its type and the manager's counter and makes one or two controls per
  // object of the engine device; they join the manager's list only when the device registers.
  void EnumerateControls(const VisInputDeviceInfo_t& info);
  // Dispatches (outside mode 1) and calls the hard handler.
  void Deliver(InputControl* control, float value);
  // Buffered records of the engine device into the shared buffer.
  static constexpr int kRecordsPerPoll = 1024;

  InputManager& mManager;
  int mId = -1;
  BLString mNamePrefix;
  int mCounters[kCounterCount] = {};
  int mMode = 0;
  bool mAcquired = false;
  int mEngineDevice = -1;
  BLString mName = "Generic";
  InputDeviceType mType;
  int mControlCount = 0;
  maptree<int, InputControl*> mControls;
  bool mForceFeedback = false;

 private:
  void AddControl(InputControl* control);
  void AddAxis(const char* word, int counter, int negativeKind, int positiveKind, const char* negativeId,
               const char* positiveId, const VisInputObject_t& object);
};

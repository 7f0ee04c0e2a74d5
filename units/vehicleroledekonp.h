#pragma once
// VehicleRoleDekonP: the decontamination vehicle (type 5). Each person put
// into its transport places starts a cycle of 10 s of game time again,
// with a looping sound and a small progress bar over the vehicle; at its end
// every transported person is clean of all three contaminations and gets
// out. A vehicle driving along a path holds the end back.
#include <cstdint>

#include "units/vehiclerole.h"

class ScreenRect;

class VehicleRoleDekonP : public VehicleRole {
 public:
  static constexpr int32_t kType = 5;
  static constexpr float kCycle = 10.0f;
  static constexpr int kDeconStatistic = 14;
  static constexpr const char* kSound = "mod:Audio/FX/Vehicles/decontaminate.wav";

  // The bar's frame and filled part around a screen point, for a cycle time.
  struct Bar {
    float frame[4];
    float fill[4];
  };
  static Bar BarAt(float x, float y, float cycleTime);

  VehicleRoleDekonP(EVehicle& owner, int32_t type);
  ~VehicleRoleDekonP() override;

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  bool Update() override;
  bool OnOwnerMoved() override;
  int WriteNetUpdate(MemoryArchive* stream, int mode) override;
  bool ReadNetUpdate(MemoryArchive* stream) override;

  void StartDecontamination();
  ScreenRect* GetBar() const { return mBar; }

  float mCycleTime = 0.0f;
  bool mDecontaminating = false;
  int32_t mSound = 0;

 private:
  void EndCycle();
  // The anchor over the vehicle on the screen; false when it is not on it.
  bool Anchor(float& x, float& y) const;
  void DrawBar(bool project);
  void ReleaseBar();
  void StopSound();
  int StartSound();

  ScreenRect* mBar = nullptr;    // owned
  ScreenRect* mFrame = nullptr;  // owned
};

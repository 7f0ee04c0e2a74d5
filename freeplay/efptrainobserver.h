#pragma once
// EFPObserverTrain: one train of the map. Every cycle it sends the train
// along its "train<suffix>" path, closes the railway crossings in front of
// it (gates, warning lights, road areas and the waiting triggers), reopens
// them once the train has left the map, and makes whatever the train hits
// explode or fall. A broken crossing stays open until a unit uses a gate.
#include <vector>

#include "baselib/strings/blwstring.h"
#include "engine/math/visvector.h"
#include "freeplay/efpobserver.h"

class EVehicle;

class EFPObserverTrain : public EFPObserver {
 public:
  static constexpr int kMaxCars = 10;
  static constexpr int kMaxCrossings = 10;
  static constexpr float kWaitingDistance = 8000.0f;
  static constexpr float kLeaveDistance = 5000.0f;
  static constexpr float kGateUseSeconds = 10.0f;
  static constexpr float kRunEnergy = 10000000.0f;

  struct Crossing {
    int32_t lightA = 0;
    int32_t lightB = 0;
    int32_t gateA = 0;
    int32_t gateB = 0;
    int32_t trigger1 = 0;
    int32_t trigger2 = 0;
    int32_t areaA = 0;
    int32_t areaB = 0;
    bool closedA = false;
    bool closedB = false;
    bool brokenA = false;
    bool brokenB = false;
    bool IsComplete() const { return gateA != 0 && gateB != 0; }
  };

  // The empty observer of the save-game loader.
  EFPObserverTrain();
  EFPObserverTrain(EVehicle* locomotive, const BLWString& suffix, float cycle);

  int Update() override;
  int OnPostAction(const char* action, const MissionActionInfo& info) override;
  int OnPreAction(const char* action, const MissionActionInfo& info) override;
  int OnPathFinished(EPath* path, EGenericObject* object) override;
  int OnCheckMoveCollision(EGenericObject* object, EActor* other) override;
  void OnCollision(EGenericObject* object, EGenericObject* other) override;
  void OnTrigger(const char* trigger, EActor* actor) override;
  bool WriteKindBlock(Archive& archive) override;
  bool ReadKindBlock(ArchiveBlockReader& in) override;

  // Breaks one free complete crossing drawn at random: its gate A, or null.
  EGenericObject* BreakCrossing();
  // The warning lights of the broken sides.
  void CollectBrokenLights(std::vector<int>& lights) const;

  const BLWString& GetSuffix() const { return mSuffix; }
  int GetCarCount() const { return mCarCount; }
  int GetCar(int i) const { return i >= 0 && i < kMaxCars ? mCars[i] : 0; }
  int GetCrossingCount() const { return mCrossingCount; }
  const Crossing& GetCrossing(int i) const { return mCrossings[i < 0 || i >= kMaxCrossings ? 0 : i]; }
  bool IsRunning() const { return mRunning; }
  bool IsClosing() const { return mClosing; }
  int GetTicks() const { return mTicks; }
  uint32_t GetLastStop() const { return mLastStop; }
  const VisVector_cl& GetWaitingPosition(int i) const { return mWaiting[i < 0 || i >= kMaxCars ? 0 : i]; }
  const VisVector_cl& GetBackDirection() const { return mBack; }

 private:
  void Reset();
  void FindDirection();
  void AddCar(EVehicle* vehicle);
  void ScanMap();
  void TrainStep();
  void StartRun(EVehicle& locomotive);
  void CloseSide(Crossing& crossing, bool sideA);
  void OpenCrossing(Crossing& crossing);
  void OpenSide(Crossing& crossing, bool sideA);
  bool IsTrainVehicle(const EGenericObject* object) const;
  // The crossing whose gate is the use's target, with gate A and both lights.
  Crossing* RepairableCrossing(int target);
  EVehicle* Locomotive() const;

  bool mFinished = false;
  BLWString mSuffix;
  float mCycle = 25.0f;
  bool mRunning = false;
  int32_t mTicks = 0;
  uint32_t mLastStop = 0;
  int32_t mCarCount = 0;
  int32_t mCrossingCount = 0;
  VisVector_cl mBack{0.0f, 0.0f, 0.0f};
  int32_t mCars[kMaxCars] = {};
  VisVector_cl mWaiting[kMaxCars];
  Crossing mCrossings[kMaxCrossings];
  bool mClosing = false;
};

// The empty observer of the kind for the save-game loader; null for another kind.
EFPObserver* CreateTrainObserver(int kind);

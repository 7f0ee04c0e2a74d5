#pragma once
// VehicleRoleTransporter: what the fire-boat transporter (type 13) and the
// wheel-loader transporter (type 101) share. The carried vehicle is shown by
// a transport model, a passive vehicle of the model prototype at mount 0.
// Loading hides the real vehicle and slides the model in over mounts 2 and 1;
// unloading creates a new vehicle of the carried unit where it is to come
// down, slides the model off over mounts 1 and 2 to it and swaps the two.
// The sequence is an int32 state saved with the game; a host sends each
// start and abort to its clients.
#include <cstdint>

#include "baselib/strings/blwstring.h"
#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"
#include "units/objectmover.h"
#include "units/vehiclerole.h"

class EGenericObject;
class WaitingPoint;

class VehicleRoleTransporter : public VehicleRole {
 public:
  struct Mount {
    VisVector_cl mOffset;
    VisMatrix3x3_cl mRotation;
  };
  // What tells the two transporters apart.
  struct Kind {
    const char16_t* modelPrototype;
    const char* mounts[3];
    const char* className;
    // The start and abort events' types: upload, unload, abort upload,
    // abort unload.
    int events[4];
  };
  // The model id of a model made for a state twin, out of the scene.
  static constexpr int32_t kTwinModel = -2;

  ~VehicleRoleTransporter() override;

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  bool Init() override;
  bool Update() override;
  bool OnOwnerMoved() override { return Update(); }
  bool UpdateChildEntities(const VisVector_cl& moved) override;
  void OnDestroyed() override;
  void Cleanup() override;
  int WriteNetUpdate(MemoryArchive* stream, int mode) override;
  bool ReadNetUpdate(MemoryArchive* stream) override;

  // Starts loading (load, with the vehicle to load) or unloading (with the
  // vehicle a client's event names, or none on the host); false when it
  // cannot start. The boat transporter's landing stage comes first.
  bool StartLoadUnload(bool load, EVehicle* vehicle, int32_t landingStage = -1);
  void AbortUpload(EVehicle* carried);
  void AbortUnload();
  bool CreateUnloadedVehicle(int32_t& id);
  bool CanLoad(EVehicle* vehicle);
  bool CanUnload();
  bool IsLoaded() const { return mLoaded; }
  void PlaceModel();
  void AttachModel();
  void RunSequence();
  static void SetObjectShown(bool show, EGenericObject* object);
  // The mount's pose in world terms from the vehicle's current transform.
  void MountPose(int mount, VisVector_cl& position, VisMatrix3x3_cl& rotation) const;
  EVehicle* GetModel() const { return mModel; }
  bool IsBoatTransporter() const { return mType == 13; }

  bool mLoaded = false;
  Mount mMounts[3];
  BLWString mUnitName;
  int32_t mModelId = -1;
  int32_t mState = 0;
  float mTimer = 0.0f;
  int32_t mCargoId = -1;
  int32_t mUnloadId = 0;
  int32_t mLandingStageId = -1;
  bool mModelIdSent = false;
  ObjectMover mMover;

 protected:
  VehicleRoleTransporter(EVehicle& owner, int32_t type, const Kind& kind);
  // The landing stage of the boat transporter (none for the other).
  virtual WaitingPoint* LandingStage() { return nullptr; }

  const Kind& mKind;
  EVehicle* mModel = nullptr;  // a scene object, or owned for a twin

 private:
  EGenericObject* Carried(int32_t id) const;
  void QueueEvent(int which, int32_t other);
  bool SlideTargetBehind(VisVector_cl& position, VisMatrix3x3_cl& rotation);
  void RunUnloading();
  void RunLoading();
  bool ModelGone() const;
  bool ReadBlock(Archive& archive);
  // Takes the saved model up: a vehicle of the model prototype, or none.
  void LinkModel(EVehicle* found, int32_t model);

  // A saved model whose block was not read yet, taken up at the next update.
  int32_t mPendingModelId = -1;
};

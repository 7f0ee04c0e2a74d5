#pragma once
// ForceField: an invisible sphere of the map that pushes physical objects
// away from its centre, with a falloff rule and an optional lifetime in game
// steps. It acts on its own, or, when it names a force volume, only on the
// objects that stand in a volume of that name as well. An explosion sets one
// up for a single push without adding it to the scene.
#include <cstdint>

#include "baselib/containers/array.h"
#include "baselib/strings/blwstring.h"
#include "world/eactor.h"

class VisMeshBufferObject_cl;
class VisMeshBuffer_cl;

class ForceField : public EActor {
 public:
  // The map block's version.
  static constexpr uint32_t kMapVersion = 257;
  // The longest force-volume name a block may hold.
  static constexpr int32_t kMaxVolumeName = 4096;
  // The editor visuals: a sphere of 10 x 10 quads and a cone of 10 segments.
  static constexpr int kSphereSlices = 10;
  static constexpr int kArrowSegments = 10;

  // The falloff rules (the editor's "Constant", "Linear", "Exponential").
  enum ForceType : int32_t { kConstant = 0, kLinear = 1, kExponential = 2 };
  // The field types ("Directed", "Radial"); only the drawing tells them apart.
  enum FieldType : int32_t { kDirected = 0, kRadial = 1 };

  // For the loaders: zero position and direction, the other defaults.
  ForceField();
  // A field of the editor or an explosion; builds the visuals.
  ForceField(const VisVector_cl& position, float radius, float force);
  ~ForceField() override;

  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;
  bool WriteToMap(BLFile* file) override;
  bool ReadFromMap(BLFile* file) override;
  // Filed in the scene: the box takes its place in the grid.
  void PostLoad() override { Refile(); }

  // The objects, vehicles and persons the sphere touches, in the grid's order.
  void CollectAffected();
  const growarray<EActor*>& GetAffected() const { return mAffected; }
  void Tick() { ++mTicks; }
  bool IsExpired() const { return mDuration > 0 && mTicks > mDuration; }
  void ResetTicks() { mTicks = 0; }
  // Whether the box (minimum, maximum) meets the sphere by the field's test.
  bool Touches(const VisVector_cl& low, const VisVector_cl& high) const;

  // The editor's setters; each records its undo command first.
  void SetPosition(const VisVector_cl& position);
  void SetRadius(float radius);
  void SetType(int32_t type);
  void SetDirection(const VisVector_cl& direction);
  void SetDirectionVariation(float variation);
  void SetForce(float force);
  void SetForceVariation(float variation);
  void SetForceType(int32_t type);
  void SetForceFactor(float factor);
  void SetDuration(uint32_t steps);
  void SetForceVolume(const BLWString& name);
  void SetDisplay(bool display);
  // Every stored field of the other but display, ticks, visuals and lists.
  void Copy(const ForceField& other, bool rebuild);

  // The editor visuals (only while no game exists and the display is on);
  // the box follows the sphere.
  void UpdateVisuals();
  void ReleaseVisuals();
  void Draw();
  void DrawSelected();

  VisVector_cl mPosition;
  float mRadius = 0.0f;
  int32_t mFieldType = kDirected;
  VisVector_cl mDirection{0.0f, 0.0f, 1.0f};
  float mDirectionVariation = 0.0f;
  float mForce = 0.0f;
  float mForceVariation = 0.0f;
  int32_t mForceType = kConstant;
  float mForceFactor = 1.0f;
  uint32_t mDuration = 0;
  BLWString mForceVolume;
  bool mDisplay = true;
  uint32_t mTicks = 0;

 private:
  void RecordEdit(const char* property);
  // Files the field in the grid again when its cells changed.
  void Refile();

  VisMeshBuffer_cl* mSphereMesh = nullptr;  // each one reference held
  VisMeshBufferObject_cl* mSphere = nullptr;
  VisMeshBuffer_cl* mArrowMesh = nullptr;
  VisMeshBufferObject_cl* mArrow = nullptr;
  growarray<EActor*> mAffected;
};

#pragma once
// EActionShoot: a person (or an object) fires at a target with its pistol,
// rifle or dummy rifle, one line trace per shot. Persons on the line are
// hurt, things take shot energy, the persons around hear the shot and the
// mission may veto each hit. A gangster takes its role's weapon values.
#include "actions/actionparticleeffect.h"
#include "actions/eaction.h"
#include "engine/math/vismatrix3x3.h"
#include "engine/math/visvector.h"

class VisBaseEntity_cl;

class EPerson;

class EActionShoot : public EAction {
 public:
  static constexpr bool kAllowedOnRigidBody = false;
  static constexpr const char* kClassName = "EActionShoot";
  // The radius of the persons who hear a shot.
  static constexpr float kHearingRadius = 400.0f;
  // Colleagues nearer to a squad shooter than this do not stop its bullet.
  static constexpr float kColleagueGap = 150.0f;

  EActionShoot();
  ~EActionShoot() override;

  unsigned char GetClassId() const override;
  const char* GetClassName() const override { return kClassName; }
  // A power above 0 replaces the shot energy.
  bool Init(EGenericObject* owner, EGenericObject* target, float power);
  int Update() override;
  // Parameters 0 to 3: the target id, the range, the power and the address
  // of the push force.
  void GetInfo(ActionCallback* callback) override;
  bool SerializeTo(Archive& archive) override;
  bool SerializeFrom(Archive& archive) override;

  // What one trace met: the object (null: none or the static world), the
  // point, and whether the engine stopped at the static world.
  struct Hit {
    bool traced = false;
    EGenericObject* object = nullptr;
    VisVector_cl point;
    bool world = false;
  };
  // The line from start to end, colleagues next to a squad shooter skipped.
  Hit TraceShot(EGenericObject* target, const VisVector_cl& start, const VisVector_cl& end) const;
  // The object a traced entity belongs to, as the scene answers it; the target's own entity,
  // which names the target as its user data, is answered without the scene's search.
  static EGenericObject* TracedObject(VisBaseEntity_cl* entity, EGenericObject* target);
  // The persons within the hearing radius other than the owner and the hit
  // object receive shot-sound energy by their distance.
  void SendShotSound(EGenericObject* hit) const;
  // The spread of a shot in degrees for the owner's upgrade level: none from
  // level 2 on; the owner of another kind counts as level 0.
  float DrawSpread() const;
  // The target is still worth a shot.
  static bool IsWorthShooting(EGenericObject* target);

  int32_t mTargetId = -1;
  float mShotTimer = 0.0f;
  ActionParticleEffect mMuzzleFlash;
  ActionParticleEffect mBloodSplash;
  ActionParticleEffect mBulletImpact;
  ActionParticleEffect mBulletImpact2;
  VisVector_cl mShotStart{0.0f, 0.0f, 0.0f};
  VisVector_cl mShotEnd{0.0f, 0.0f, 0.0f};
  bool mFirstStep = true;
  bool mFinishing = false;
  bool mSameHouse = false;
  float mSpread = 9.0f;
  float mRange = 750.0f;
  float mPower = 200.0f;
  float mForce = 2000.0f;
  float mInterval = 1.0f;
  float mSquadRange = 750.0f;

 private:
  int ShootPistol(EGenericObject* target);
  int ShootRifle(EPerson* owner, EGenericObject* target);
  int ShootDummyRifle(EPerson* owner, EGenericObject* target);
  // The running shot animation holds the action; otherwise the stance after
  // the shots is taken. True while it holds.
  bool StopShooting();
  void TurnToTarget(EGenericObject* target);
  // The timer's rule: true when a shot is due in this step.
  bool ShotDue();
  // Pushes a path to within the distance and a new shot at the target.
  void Approach(EGenericObject* target, float distance);
  void ApplyPersonOrThingHit(const Hit& hit, EGenericObject* target, ActionParticleEffect& personEffect,
                             ActionParticleEffect& thingEffect);
  // The shot from mShotStart towards mShotEnd, turned by the spread: traced, put to the mission
  // and applied; false when the mission vetoes it.
  bool FireShot(EGenericObject* target, ActionParticleEffect& personEffect, ActionParticleEffect& thingEffect);
  void CountCivilVehicle(EGenericObject* hit, float damage) const;
  void ShowEffect(ActionParticleEffect& effect, const char* name, const VisVector_cl& at,
                  const VisMatrix3x3_cl& orientation);
  void NotifyAttacked(EGenericObject* target) const;
};

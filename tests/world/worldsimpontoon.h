#pragma once
// The world driver's install run of the pontoon-bridge vehicle (type 2): the
// order of use the install action will follow, one call a step, and the
// state drv_list prints for the vehicle.
//
//   install id [saves]   the bridge at the install point of the id: the
//                        supports out, the boat let down into the water, a
//                        pontoon after pontoon hung on the hook, dropped and
//                        towed into place, the boat sent off, the bridge
//                        installed and the boat released; done at the end.
//                        With "saves" the driver asks for the world to be
//                        saved and read back after every stage it enters.
//
// The run's stage lives in the driver, as it will in the action's block: a
// save read back at once leaves it where it was.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "audio/ahelper.h"
#include "engine/scene/visbaseentity.h"
#include "net/esoundplayer.h"
#include "router/eroutefinder.h"
#include "units/evehicle.h"
#include "units/vehicleroleblf.h"
#include "world/ebridgeinstallpoint.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace worldsim {

struct PontoonRun {
  int stage = 0;
  int laid = 0;
  int count = 0;
  float timer = 0.0f;
  int pontoon = -1;  // the pontoon being towed
};

inline std::map<int, PontoonRun>& PontoonRuns() {
  static std::map<int, PontoonRun> runs;
  return runs;
}

// Set when a run in "saves" mode entered a stage; the driver's step loop
// saves and reads the world back, then clears it.
inline bool& PontoonSaveRequested() {
  static bool requested = false;
  return requested;
}

inline std::string PontoonLine(const char* format, double a = 0, double b = 0, double c = 0, double d = 0,
                               double e = 0, double f = 0) {
  char text[256];
  std::snprintf(text, sizeof text, format, a, b, c, d, e, f);
  return text;
}

inline bool PontoonAnimationDone(EVehicle& vehicle) { return vehicle.IsAnimationFinished(); }

inline void PontoonAnimation(EVehicle& vehicle, const char* name) {
  vehicle.SetAnimation(BLString(name), true, true, false);
}

inline void PontoonCraneSound(EVehicle& vehicle) {
  const VisVector_cl& p = vehicle.mPosition;
  if (ESoundPlayer* sounds = ESoundPlayer::GetInstance())
    sounds->PlaySample3D(BLWString(u"mod:Audio/FX/Vehicles/crane01.wav"), p.x, p.y, p.z, false);
}

// One call of the run; done once the bridge is installed and the boat free.
inline bool CallPontoon(EVehicle& vehicle, const std::vector<std::string>& w, bool& done, std::string& error) {
  done = false;
  auto& blf = *static_cast<VehicleRoleBLF*>(vehicle.GetRole());
  if (w[0] != "install" || w.size() < 2) {
    error = w[0] == "install" ? "install needs the install point's id" : "the pontoon vehicle has no operation " + w[0];
    return false;
  }
  EBridgeInstallPoint* point = gScene != nullptr ? gScene->GetBridgeInstallPoint(std::atoi(w[1].c_str())) : nullptr;
  if (point == nullptr) {
    error = "no bridge install point " + w[1];
    return false;
  }
  const bool saves = w.size() > 2 && w[2] == "saves";
  PontoonRun& run = PontoonRuns()[vehicle.mID];
  const float dt = GetSceneLink().StepLength();
  // The driver draws no frames: the crane's sequences run on by the step.
  if (vehicle.mEntity != nullptr) vehicle.mEntity->HandleAnimations(dt);
  run.timer += dt;
  const float rope = blf.RopeLength();
  const int before = run.stage;
  auto next = [&](int stage) {
    run.stage = stage;
    run.timer = 0.0f;
  };
  switch (run.stage) {
    case 0: {
      if (point->mBridgeInstalled || point->mTaken) {
        error = "the install point is taken or installed";
        return false;
      }
      run.count = VehicleRoleBLF::PontoonCount(point->mArea.mExtents.x);
      ERouteFinder* router = ERouteFinder::GetInstance();
      if (router == nullptr || !router->HasCollision(&vehicle, vehicle.mPosition, point->mArea.mRotation, 0, 0.0f)) {
        vehicle.mRotation = point->mArea.mRotation;
        vehicle.CommitRotation();
        vehicle.SetRotation(point->mArea.mRotation);
        vehicle.OnStop();
      }
      blf.SetSupportsOut(true);
      PontoonAnimation(vehicle, "out");
      PontoonCraneSound(vehicle);
      blf.EnableDriveCommands(false);
      blf.mInstallPoint = point;
      point->SetTaken(true);
      next(1);
      break;
    }
    case 1:
      if (run.timer >= 1.8f && PontoonAnimationDone(vehicle)) {
        blf.SetRopeTarget(200.0f);
        next(2);
      }
      break;
    case 2:
      if (rope >= 195.0f) {
        blf.SetRopeTarget(30.0f);
        blf.mBoatState = 1;
        next(3);
      }
      break;
    case 3:
      if (rope <= 35.0f) {
        PontoonAnimation(vehicle, "put");
        next(4);
      }
      break;
    case 4:
      if (PontoonAnimationDone(vehicle)) {
        blf.SetRopeTarget(100.0f);
        next(5);
      }
      break;
    case 5:
      if (rope >= 95.0f) {
        blf.SetRopeTarget(10.0f);
        blf.LaunchBoat(0);
        blf.mBoatState = 2;
        next(6);
      }
      break;
    case 6:
      if (blf.mBoatState == 3 && rope <= 15.0f) {
        PontoonAnimation(vehicle, "reset");
        next(7);
      }
      break;
    case 7:
      if (PontoonAnimationDone(vehicle)) {
        blf.SetRopeTarget(200.0f);
        next(8);
      }
      break;
    // ---- a pontoon
    case 8:
      if (rope >= 195.0f) {
        blf.SetRopeTarget(10.0f);
        blf.CreatePontoon();
        blf.mPontoonOnHook = true;
        blf.mBoatState = 4;
        next(9);
      }
      break;
    case 9:
      if (rope <= 15.0f) {
        PontoonAnimation(vehicle, "put");
        next(10);
      }
      break;
    case 10:
      if (PontoonAnimationDone(vehicle)) {
        blf.SetRopeTarget(100.0f);
        next(11);
      }
      break;
    case 11:
      if (blf.mBoatState != 4 && blf.mBoatState != 5 && rope >= 95.0f) {
        blf.mPontoonOnHook = false;
        blf.DropPontoon();
        blf.SetRopeTarget(10.0f);
        PontoonAnimation(vehicle, "reset");
        next(12);
      }
      break;
    case 12:
      if (blf.mBoatState == 3) {
        blf.mBoatState = 7;
        next(13);
      }
      break;
    case 13:
      if (blf.mBoatState != 7) {
        run.pontoon = blf.GetPontoon() != nullptr ? blf.GetPontoon()->mID : -1;
        blf.mBoatState = 8;
        next(14);
      }
      break;
    case 14:
      if (blf.mBoatState != 8 && blf.mBoatState != 9 && blf.mBoatState != 10) {
        if (const EGenericObject* pontoon = gScene->GetObject(run.pontoon)) {
          const VisVector_cl& p = pontoon->mPosition;
          std::printf("install %d: pontoon %d of %d laid at %.1f %.1f %.1f\n", vehicle.mID, run.laid + 1, run.count,
                      double(p.x), double(p.y), double(p.z));
        }
        if (++run.laid < run.count) {
          blf.SetRopeTarget(200.0f);
          PontoonCraneSound(vehicle);
          next(8);
        } else {
          next(15);
        }
      }
      break;
    // ---- the end
    case 15:
      blf.mBoatState = 11;
      blf.SetRopeTarget(0.0f);
      PontoonCraneSound(vehicle);
      PontoonAnimation(vehicle, "in");
      next(16);
      break;
    case 16:
      if (blf.mBoatState != 11) {
        blf.SetSupportsOut(false);
        next(17);
      }
      break;
    case 17:
      if (run.timer >= 1.6f) {
        blf.mInstalled = true;
        blf.EnableDriveCommands(true);
        if (EGenericObject* boat = blf.ReleaseBoat())
          std::printf("install %d: boat %d released into the scene %s, with %s\n", vehicle.mID, boat->mID,
                      gScene->GetObject(boat->mID) == boat ? "yes" : "no",
                      boat->GetRigidBody() != nullptr   ? "a rigid body"
                      : boat->mPhysicsObject != nullptr ? "a collision object"
                                                        : "no physics object");
        blf.mInstallPoint = nullptr;
        point->SetTaken(false);
        point->SetBridgeInstalled();
        next(18);
      }
      break;
    default:
      break;
  }
  if (run.stage != before) {
    const EGenericObject* boat = blf.GetBoat();
    const EGenericObject* pontoon = blf.GetPontoon();
    std::printf("install %d: stage %d at step %d, boat %d state %d, rope %.0f, pontoon %d, %d of %d laid\n",
                vehicle.mID, run.stage, GetSceneLink().StepCounter(), boat != nullptr ? boat->mID : -1,
                blf.mBoatState, double(blf.RopeLength()), pontoon != nullptr ? pontoon->mID : -1, run.laid, run.count);
    if (saves) PontoonSaveRequested() = true;
  }
  done = run.stage == 18;
  return true;
}

// The pontoon vehicle's state for drv_list.
inline std::string PontoonState(EVehicle& vehicle) {
  auto& blf = *static_cast<VehicleRoleBLF*>(vehicle.GetRole());
  AHelper* sounds = AHelper::GetExisting();
  const bool engine = sounds != nullptr && blf.mEngineSound > 0 && sounds->IsSamplePlaying(blf.mEngineSound);
  std::string line = PontoonLine("boat state %.0f rope %.1f active %.0f installed %.0f splash %.0f engine %.0f",
                               blf.mBoatState, blf.RopeLength(), blf.mRopeActive, blf.mInstalled, blf.mSplash != nullptr,
                               engine);
  if (const EGenericObject* boat = blf.GetBoat())
    line += PontoonLine(" boat %.0f at %.0f %.0f %.0f own %.0f", boat->mID, boat->mPosition.x, boat->mPosition.y,
                      boat->mPosition.z, blf.BoatIsOwn());
  else
    line += " boat none";
  line += PontoonLine(" pontoon %.0f point %.0f", blf.GetPontoon() != nullptr ? blf.GetPontoon()->mID : -1,
                    blf.mInstallPoint != nullptr ? blf.mInstallPoint->mID : -1);
  return line;
}

}  // namespace worldsim

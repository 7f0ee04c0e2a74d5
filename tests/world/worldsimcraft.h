#pragma once
// The world driver's operations of the helicopters and the getaway car, run
// by drv_call once a step as their unit actions will call them, and the
// state drv_list prints for them.
//
//   helicopters (16, 22, 29, 102)  lift z (stands z above the floor at its place)
//                         | letdown x y z (the rope let down toward the
//                         point under the let-down action; done once the
//                         rope's end is there) | ropeup (the rope taken in,
//                         the action ended) | landing x y [id] (done when a
//                         landing heading is found there, on the object of
//                         the id, or on the ground for -1; the heading
//                         found, -1 for none, shows in the state) |
//                         stretcher id (the person lies on the stretcher) |
//                         destroy (the helicopter is destroyed)
//   getaway car (28)      rifle | shoot id [power] (done once the rifle is
//                         in again; the driver draws no frames, so the call
//                         advances the rifle's sequence by the step) | loop
//                         [path] (the car drives the street loop, or the
//                         path named, "_" for a space) | gangsters k (k
//                         gangsters seated) | seat id... (the persons
//                         seated as passengers) | burst (the tyres burst; done
//                         once the car stood after its skid)
//   loader and boat transporters (101, 13)  unload [stage] (done once the
//                         loader stands behind it, the boat at the landing
//                         stage of the id) | load id (done once it is on
//                         again) | abort (the loading or unloading given up)
//                         | energy e (the carried vehicle's energy, kept by
//                         the model)
//   pontoon vehicle (2)   install id [saves] (tests/world/worldsimpontoon.h)
//
// The catalogue's units stand in for the driver: "RL" is the bundled wheel
// loader, "FMB" the fire boat.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/world/worldsimpontoon.h"
#include "actions/eaction.h"
#include "actions/eactionlist.h"
#include "engine/math/vismath.h"
#include "engine/scene/visbaseentity.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehiclerolebh.h"
#include "units/vehiclerolefmb.h"
#include "units/vehiclerolegetaway.h"
#include "units/vehicleroleheli.h"
#include "units/vehicleroletfmb.h"
#include "units/vehicleroletransporter.h"
#include "units/vehicleroletrl.h"
#include "units/vehiclerolerl.h"
#include "world/waitingpoint.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/prototypeanimation.h"
#include "world/scenegrid.h"
#include "world/scenelink.h"

namespace worldsim {

// The head action a helicopter's rope winds under; it only carries its name.
class CraftRopeAction : public EAction {
 public:
  unsigned char GetClassId() const override { return 3; }
  const char* GetClassName() const override { return "EActionLetDownOnRope"; }
  int Update() override { return kRunning; }
};

inline bool IsCraft(int type) {
  return type == VehicleRoleHeli::kPolice || type == VehicleRoleHeli::kRescue || type == VehicleRoleHeli::kTelevision ||
         type == VehicleRoleBH::kType || type == VehicleRoleGetaway::kType || type == VehicleRoleTRL::kType ||
         type == VehicleRoleTFMB::kType || type == VehicleRoleBLF::kType || type == VehicleRoleFMB::kType ||
         type == VehicleRoleRL::kType;
}

inline bool CraftUnitPrototypes(const BLWString& unit, BLWString& prototype, BLWString& second) {
  if (unit == BLWString(u"FMB")) {
    prototype = BLWString(u"mod:Prototypes/Vehicles/Fire Department/fmb.z4p");
    second = BLWString(u"");
    return true;
  }
  if (unit != BLWString(u"RL")) return false;
  prototype = BLWString(u"mod:Prototypes/Vehicles/TEC/rl.z4p");
  second = BLWString(u"");
  return true;
}

// The heading the last landing call found, -1 for none.
inline float& CraftLandingHeading() {
  static float heading = -1.0f;
  return heading;
}

inline float CraftNumber(const std::vector<std::string>& w, size_t i) {
  return i < w.size() ? static_cast<float>(std::atof(w[i].c_str())) : 0.0f;
}

inline std::string CraftLine(const char* format, double a = 0, double b = 0, double c = 0, double d = 0,
                             double e = 0, double f = 0) {
  char text[256];
  std::snprintf(text, sizeof text, format, a, b, c, d, e, f);
  return text;
}

inline bool CallCraft(EVehicle& vehicle, const std::vector<std::string>& w, bool& done, std::string& error) {
  done = false;
  const std::string& op = w[0];
  const int type = vehicle.GetVehicleType();
  auto needs = [&](size_t count) {
    if (w.size() > count) return true;
    error = op + " needs " + std::to_string(count) + " argument(s)";
    return false;
  };
  if (type == VehicleRoleTRL::kType || type == VehicleRoleTFMB::kType) {
    auto& t = *static_cast<VehicleRoleTransporter*>(vehicle.GetRole());
    if (GetSceneLink().unitPrototypes == nullptr) GetSceneLink().unitPrototypes = CraftUnitPrototypes;
    if (op == "unload") {
      const int32_t stage = w.size() > 1 ? std::atoi(w[1].c_str()) : -1;
      if (t.mState == 0 && t.IsLoaded()) t.StartLoadUnload(false, nullptr, stage);
      done = t.mState == 0 && !t.IsLoaded();
    } else if (op == "load" && needs(1)) {
      EGenericObject* cargo = gScene != nullptr ? gScene->GetObject(std::atoi(w[1].c_str())) : nullptr;
      if (cargo == nullptr || cargo->mType != ACTOR_VEHICLE) {
        error = "no vehicle " + w[1];
        return false;
      }
      if (t.mState == 0 && !t.IsLoaded()) t.StartLoadUnload(true, static_cast<EVehicle*>(cargo));
      done = t.mState == 0 && t.IsLoaded();
    } else if (op == "energy" && needs(1)) {
      // The carried vehicle's energy, as the model keeps it.
      if (EVehicle* model = t.GetModel()) model->mEnergy = CraftNumber(w, 1);
      done = t.GetModel() != nullptr;
    } else if (op == "abort") {
      EVehicle* cargo = gScene != nullptr && t.mCargoId >= 0 ? gScene->GetVehicle(t.mCargoId) : nullptr;
      if (t.IsLoaded() || t.mCargoId < 0) t.AbortUnload(); else t.AbortUpload(cargo);
      done = true;
    } else {
      error = "the transporter has no operation " + op;
      return false;
    }
    return true;
  }
  if (type == VehicleRoleBLF::kType) return CallPontoon(vehicle, w, done, error);
  if (type == VehicleRoleFMB::kType || type == VehicleRoleRL::kType) {
    error = "the carried vehicles have no operation " + op;
    return false;
  }
  if (type == VehicleRoleGetaway::kType) {
    auto& car = *static_cast<VehicleRoleGetaway*>(vehicle.GetRole());
    if (op == "rifle") {
      done = car.GetRifle() != nullptr || car.AddRifle();
    } else if (op == "shoot" && needs(1)) {
      EGenericObject* target = gScene != nullptr ? gScene->GetObject(std::atoi(w[1].c_str())) : nullptr;
      if (!car.IsShooting() && car.mShotPower == 0.0f)
        car.ShootOut(target, w.size() > 2 ? CraftNumber(w, 2) : 10.0f);
      if (EGenericObject* rifle = car.GetRifle())
        if (rifle->mEntity != nullptr) rifle->mEntity->HandleAnimations(GetSceneLink().StepLength());
      done = !car.IsShooting() && car.mShotPower != 0.0f;
    } else if (op == "loop") {
      // The street loop, or the named path ("_" for a space).
      std::string name = w.size() > 1 ? w[1] : "loop";
      for (char& c : name) c = c == '_' ? ' ' : c;
      done = vehicle.SetObjectPathNamed(BLWString(name.c_str()).Text(), true, vehicle.mPathSpeed, false) != 0;
    } else if (op == "seat" && needs(1)) {
      // Persons of the scene seated as its passengers, as the entering does.
      done = true;
      for (size_t i = 1; i < w.size(); ++i) {
        EGenericObject* person = gScene != nullptr ? gScene->GetObject(std::atoi(w[i].c_str())) : nullptr;
        if (person == nullptr || person->mType != ACTOR_PERSON) {
          error = "no person " + w[i];
          return false;
        }
        if (static_cast<EPerson*>(person)->GetEnteredCar() != &vehicle)
          done = vehicle.AddPassenger(static_cast<EPerson*>(person)) && done;
      }
    } else if (op == "gangsters" && needs(1)) {
      Prototype* gangster = EPrototypeManager::GetInstance()->GetPrototype(
          BLWString(u"mod:Prototypes/Persons/Gangster/gangster.z4p"));
      for (int i = 0, n = std::atoi(w[1].c_str()); i < n && gangster != nullptr; ++i) {
        EGenericObject* person = gScene->CreateObject(gangster, -1);
        if (person == nullptr || person->mType != ACTOR_PERSON) break;
        person->SetPosition(vehicle.mPosition);
        vehicle.AddPassenger(static_cast<EPerson*>(person));
      }
      done = vehicle.GetNumPassengers() > 0;
    } else if (op == "burst") {
      if (!car.mTyresBurst) car.BurstTyres();
      done = car.WasStopped();
    } else {
      error = "the getaway car has no operation " + op;
      return false;
    }
    return true;
  }
  auto& heli = *static_cast<VehicleRoleHeli*>(vehicle.GetRole());
  if (op == "lift" && needs(1)) {
    const VisVector_cl& p = vehicle.mPosition;
    const float floor = GetFloorHeight(VisVector_cl(p.x, p.y, p.z + 1.0e4f));
    vehicle.SetPosition(VisVector_cl(p.x, p.y, floor + CraftNumber(w, 1)));
    vehicle.SetHeight(floor + CraftNumber(w, 1));
    done = true;
  } else if (op == "letdown" && needs(3)) {
    if (!vehicle.IsCurrentAction("EActionLetDownOnRope")) {
      vehicle.GetActionList()->Clear();
      vehicle.GetActionList()->Append(new CraftRopeAction);
      heli.ShowRopeTo(VisVector_cl(CraftNumber(w, 1), CraftNumber(w, 2), CraftNumber(w, 3)));
    }
    done = heli.IsRopeAtTarget();
  } else if (op == "ropeup") {
    vehicle.GetActionList()->Clear();
    heli.HideRope();
    done = true;
  } else if (op == "landing" && needs(2)) {
    EGenericObject* ground = &vehicle;
    if (w.size() > 3) ground = gScene != nullptr ? gScene->GetObject(std::atoi(w[3].c_str())) : nullptr;
    const float angle = heli.GetValidLandingAngle(ground, VisVector_cl(CraftNumber(w, 1), CraftNumber(w, 2), 0.0f));
    CraftLandingHeading() = angle;
    done = angle >= 0.0f;
  } else if (op == "stretcher" && needs(1)) {
    EGenericObject* person = gScene != nullptr ? gScene->GetObject(std::atoi(w[1].c_str())) : nullptr;
    if (person == nullptr || person->mType != ACTOR_PERSON) {
      error = "no person " + w[1];
      return false;
    }
    if (!heli.HasStretcherPerson()) {
      vehicle.AddTransport(static_cast<EPerson*>(person));
      heli.SetStretcherPerson(static_cast<EPerson*>(person));
    }
    done = heli.HasStretcherPerson();
  } else if (op == "destroy") {
    if (!vehicle.mDestroyed) vehicle.Destroy();
    done = vehicle.mDestroyed;
  } else {
    error = "the helicopter has no operation " + op;
    return false;
  }
  return true;
}

inline std::string CraftState(EVehicle& vehicle) {
  if (vehicle.GetVehicleType() == VehicleRoleBLF::kType) return PontoonState(vehicle);
  if (vehicle.GetVehicleType() == VehicleRoleFMB::kType) {
    auto& boat = *static_cast<VehicleRoleFMB*>(vehicle.GetRole());
    const WaitingPoint* stage = boat.GetLandingStage();
    return CraftLine("stage %.0f effects %.0f", stage != nullptr ? stage->mID : -1, boat.GetEffects().size());
  }
  if (vehicle.GetVehicleType() == VehicleRoleRL::kType) {
    auto& loader = *static_cast<VehicleRoleRL*>(vehicle.GetRole());
    return CraftLine("bucket up %.0f moving %.0f", loader.IsBucketUp(), loader.IsBucketMoving());
  }
  if (vehicle.GetVehicleType() == VehicleRoleTRL::kType || vehicle.GetVehicleType() == VehicleRoleTFMB::kType) {
    auto& t = *static_cast<VehicleRoleTransporter*>(vehicle.GetRole());
    const EVehicle* model = t.GetModel();
    const VisVector_cl& to = t.mMover.mTargetPosition;
    return CraftLine("slide %.0f loaded %.0f unloaded %.0f cargo %.0f commandable %.0f", t.mState, t.IsLoaded(),
                     t.mUnloadId, t.mCargoId, vehicle.GetCommandableFlag()) +
           (model == nullptr ? std::string(" model none")
                             : CraftLine(" model at %.0f %.0f %.0f shown %.0f id %.0f energy %.0f", model->mPosition.x,
                                         model->mPosition.y, model->mPosition.z, !model->IsFlagSet(OF_HIDDEN),
                                         model->mID, model->mEnergy)) +
           CraftLine(" towards %.0f %.0f %.0f", to.x, to.y, to.z);
  }
  if (vehicle.GetVehicleType() == VehicleRoleGetaway::kType) {
    auto& car = *static_cast<VehicleRoleGetaway*>(vehicle.GetRole());
    std::string rifle = "none";
    if (EGenericObject* r = car.GetRifle())
      rifle = r->mAnimation != nullptr ? r->mAnimation->GetEffectiveName().Text() : "still";
    return CraftLine("tyres %.0f stopped %.0f shooting %.0f top %.2f", car.mTyresBurst, car.WasStopped(),
                     car.mShooting, car.mTopSpeed) +
           " rifle " + rifle;
  }
  auto& heli = *static_cast<VehicleRoleHeli*>(vehicle.GetRole());
  const float floor = GetFloorHeight(VisVector_cl(vehicle.mPosition.x, vehicle.mPosition.y, vehicle.mPosition.z + 1.0f));
  return CraftLine("ground %.0f above %.0f wobble %.2f %.2f rotor %.0f", heli.IsOnGround(), vehicle.mPosition.z - floor,
                   heli.mWobblePitch, heli.mWobbleRoll, heli.mSoundAttached && heli.SoundPlaying()) +
         CraftLine(" rope %.0f length %.1f end %.0f dust %.0f %.0f", heli.mRopeShown, heli.mRopeLength,
                   heli.RopeTop().z - heli.mRopeLength, heli.mDustPosition.x, heli.mDustPosition.y) +
         CraftLine(" stretcher %.0f person %.0f landing %.0f placement %.0f", heli.GetStretcherEntity() != nullptr,
                   heli.mStretcherPerson, CraftLandingHeading(), vehicle.mPlacement) +
         (vehicle.GetRigidBody() != nullptr     ? " body rigid"
          : vehicle.mPhysicsObject != nullptr ? " body collision"
                                              : " body none") +
         (vehicle.GetVehicleType() == VehicleRoleBH::kType
              ? CraftLine(" liftarm %.0f strap %.0f", static_cast<VehicleRoleBH&>(heli).GetLiftArm() != nullptr,
                          static_cast<VehicleRoleBH&>(heli).GetStrap() != nullptr)
              : std::string());
}

inline const char16_t* CraftVehicleFile(const std::string& kind) {
  if (kind == "heli") return u"mod:Prototypes/Vehicles/Police/heli.z4p";
  if (kind == "rescueheli") return u"mod:Prototypes/Vehicles/Ambulance/rescueheli.z4p";
  if (kind == "tvheli") return u"mod:Prototypes/Vehicles/Civil/tvheli.z4p";
  if (kind == "bh") return u"mod:Prototypes/Vehicles/TEC/bh.z4p";
  if (kind == "getaway") return u"mod:Prototypes/Vehicles/Gangster/getaway.z4p";
  if (kind == "trl") return u"mod:Prototypes/Vehicles/TEC/trl.z4p";
  if (kind == "rl") return u"mod:Prototypes/Vehicles/TEC/rl.z4p";
  if (kind == "tfmb") return u"mod:Prototypes/Vehicles/Fire Department/tfmb.z4p";
  if (kind == "fmb") return u"mod:Prototypes/Vehicles/Fire Department/fmb.z4p";
  if (kind == "blf") return u"mod:Prototypes/Vehicles/TEC/blf.z4p";
  return nullptr;
}

}  // namespace worldsim

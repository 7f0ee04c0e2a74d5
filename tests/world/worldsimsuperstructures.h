#pragma once
// The world driver's view of the vehicles' superstructure controllers: the
// one-step operations its drv_call runs once a step, as the unit actions
// will call them, and the controller's state its drv_list prints.
//
//   crane (1)        aim id [water] | grip id | lowerhook z | take id | release
//                    | lift h | liftclear | carry x y z | lower | preparestow
//                    | stow | supports 0|1 | ready
//   ladder (6)       install 0|1 | raised 0|1 (as the raise and lower
//                    actions leave it) | extend d | elevate deg | turn deg (these
//                    three never report success: they run every step given)
//                    | occupant id | target id
//   roof cannons (8, 10, 11)  target id | auto 0|1 | grow (the jet at its
//                             full reach from now on: the driver keeps no
//                             game time, so a jet would never grow)
//   water cannon (18)         water 0|1
//   aircraft (9)              droppoint x y z | fly dx dy (moved by that
//                             every step given, never succeeds) | course
//                             x y z (its flight toward the point begun)
//   light mast (7)            light 0|1 (the lights and the mast's
//                             animation, as the light action)
//   decontamination (5)       start | board id (the person put into a
//                             transport slot and the cycle started, as
//                             the boarding action does)
//   transport aid (400)       menu (the menu record of an ambulance and
//                             a firefighter loaded)
//
// Beside drv_call, drv_crate x y z [0|1] places a crate there, burning
// unless 0 is given, and answers its id.
//
//   any of them      hold (nothing, for all the steps given: the wait
//                    keeps an idle crane from folding back between calls)
//
// An id names a scene object. An unknown operation, or one of another
// controller, is refused with the reason. The vehicle commands of
// tests/world/vehiclesim.h call these for the operations they do not know
// themselves, and print the state in their drv_list.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "actions/eactionlist.h"
#include "engine/math/vismath.h"
#include "engine/render/vismeshbufferobject.h"
#include "tests/world/worldsimcraft.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/vehiclerolebkf.h"
#include "units/vehiclerolecannon.h"
#include "units/vehicleroledekonp.h"
#include "units/vehicleroledlk.h"
#include "units/vehiclerolegtf.h"
#include "units/vehiclerolelf.h"
#include "units/vehiclerolerw.h"
#include "units/vehicleroletransevac.h"
#include "units/vehiclerolewaw.h"
#include "units/transevacload.h"
#include "world/efireobject.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/prototypeanimation.h"
#include "world/ewaterjet.h"
#include "world/scenelink.h"

namespace worldsim {

inline float Number(const std::vector<std::string>& w, size_t i) {
  return i < w.size() ? static_cast<float>(std::atof(w[i].c_str())) : 0.0f;
}

inline EGenericObject* ObjectArg(const std::vector<std::string>& w, size_t i) {
  return i < w.size() && gScene != nullptr ? gScene->GetObject(std::atoi(w[i].c_str())) : nullptr;
}

inline VisVector_cl PointArg(const std::vector<std::string>& w, size_t i) {
  return VisVector_cl(Number(w, i), Number(w, i + 1), Number(w, i + 2));
}

// One step of the operation w[0] with its arguments. False (with the reason
// in error) when the controller has no such operation or an argument is
// missing; otherwise done holds the step's answer.
inline bool CallSuperstructure(EVehicle& vehicle, const std::vector<std::string>& w, bool& done, std::string& error) {
  done = false;
  if (w.empty()) {
    error = "no operation";
    return false;
  }
  const std::string& op = w[0];
  // Any superstructure: nothing for all the steps given, with the wait in
  // the queue, so that the controller keeps its pose between two calls.
  if (op == "hold" && vehicle.GetRole() != nullptr) return true;
  VehicleRole* role = vehicle.GetRole();
  const int type = vehicle.GetVehicleType();
  auto needs = [&](size_t count) {
    if (w.size() > count) return true;
    error = op + " needs " + std::to_string(count) + " argument(s)";
    return false;
  };
  if (IsCraft(type) && role != nullptr) return CallCraft(vehicle, w, done, error);
  auto object = [&](size_t i) {
    EGenericObject* found = ObjectArg(w, i);
    if (found == nullptr) error = "no object " + (i < w.size() ? w[i] : std::string("?"));
    return found;
  };
  if (type == VehicleRoleBKF::kType) {
    auto& crane = *static_cast<VehicleRoleBKF*>(role);
    if (op == "aim" && needs(1)) {
      EGenericObject* target = object(1);
      if (target == nullptr) return false;
      done = crane.AimAt(target, w.size() > 2 && w[2] == "water");
    } else if (op == "grip" && needs(1)) {
      EGenericObject* target = object(1);
      if (target == nullptr) return false;
      VisVector_cl at;
      crane.GetHookTarget(1, target, at);
      done = crane.LowerHookTo(at.z);
    } else if (op == "lowerhook" && needs(1)) {
      done = crane.LowerHookTo(Number(w, 1));
    } else if (op == "take" && needs(1)) {
      EGenericObject* target = object(1);
      if (target == nullptr) return false;
      crane.SetCarriedObject(target);
      done = crane.GetCarriedObject() == target;
    } else if (op == "release") {
      crane.SetCarriedObject(nullptr);
      done = true;
    } else if (op == "lift" && needs(1)) {
      done = crane.LiftLoad(Number(w, 1));
    } else if (op == "liftclear") {
      VisVector_cl at = vehicle.mPosition + VisVector_cl(0, 0, 220);
      if (EGenericObject* load = crane.GetCarriedObject()) crane.GetHookTarget(2, load, at);
      done = crane.LiftLoad(at.z);
    } else if (op == "carry" && needs(3)) {
      VisVector_cl point = PointArg(w, 1);
      done = crane.CarryTowards(point);
    } else if (op == "lower") {
      done = crane.LowerLoad();
    } else if (op == "preparestow") {
      done = crane.PrepareStow();
    } else if (op == "stow") {
      done = crane.Stow();
    } else if (op == "supports" && needs(1)) {
      crane.mSupportsOut = w[1] == "1";
      done = true;
    } else if (op == "ready") {
      done = crane.IsReady();
    } else {
      if (error.empty()) error = "the crane has no operation " + op;
      return false;
    }
    return true;
  }
  if (type == VehicleRoleDLK::kType) {
    auto& ladder = *static_cast<VehicleRoleDLK*>(role);
    // The motion steps have no goal of their own: done stays false, so that
    // the driver runs them for all the steps it was given.
    if (op == "install" && needs(1)) {
      ladder.SetInstalled(w[1] == "1");
    } else if (op == "raised" && needs(1)) {
      ladder.mRaised = w[1] == "1";
    } else if (op == "extend" && needs(1)) {
      ladder.Extend(Number(w, 1));
      return true;
    } else if (op == "elevate" && needs(1)) {
      ladder.Elevate(Number(w, 1));
      return true;
    } else if (op == "turn" && needs(1)) {
      ladder.Turn(Number(w, 1));
      return true;
    } else if (op == "occupant" && needs(1)) {
      EGenericObject* person = object(1);
      if (person == nullptr || person->mType != ACTOR_PERSON) {
        if (error.empty()) error = "no person " + w[1];
        return false;
      }
      // The basket person sits in the ladder vehicle.
      static_cast<EPerson*>(person)->SetEnteredCar(&vehicle);
      ladder.SetOccupant(static_cast<EPerson*>(person));
    } else if (op == "target" && needs(1)) {
      ladder.SetTargetObject(ObjectArg(w, 1));
    } else {
      if (error.empty()) error = "the ladder has no operation " + op;
      return false;
    }
    done = true;
    return true;
  }
  if (type == 8 || type == 10 || type == 11) {
    auto& cannon = *static_cast<VehicleRoleCannon*>(role);
    if (op == "target" && needs(1)) {
      cannon.SetTarget(ObjectArg(w, 1), -1);
      done = cannon.GetTarget() != nullptr;
    } else if (op == "auto" && needs(1)) {
      cannon.mAutoTarget = w[1] == "1";
      done = true;
    } else if (op == "grow") {
      if (EWaterJet* jet = cannon.GetWaterJet()) {
        jet->mActivationTime = GetSceneLink().GameTime() - 1000.0f;
        jet->mDirty = true;
      }
      done = true;
    } else {
      if (error.empty()) error = "the cannon has no operation " + op;
      return false;
    }
    return true;
  }
  if (type == 18 && op == "water" && needs(1)) {
    static_cast<VehicleRoleWAW*>(role)->SetWaterOn(w[1] == "1");
    done = true;
    return true;
  }
  if (type == 9 && op == "droppoint" && needs(3)) {
    static_cast<VehicleRoleLF*>(role)->mDropPoint = PointArg(w, 1);
    done = true;
    return true;
  }
  if (type == 9 && op == "course" && needs(3)) {
    // As the order sends it: a straight flight toward the point, once.
    const VisVector_cl to = PointArg(w, 1);
    done = vehicle.PushActionFlyTo(ACTION_NEWLIST, to.x, to.y, to.z, false, -1.0f) != nullptr;
    return true;
  }
  if (type == 9 && op == "fly" && needs(2)) {
    vehicle.SetPosition(vehicle.mPosition + VisVector_cl(Number(w, 1), Number(w, 2), 0.0f));
    return true;
  }
  if (type == 7 && op == "light" && needs(1)) {
    // As the light action: the lights, then the mast's animation.
    static_cast<VehicleRoleRW*>(role)->SetLightOn(w[1] == "1");
    static_cast<VehicleRoleRW*>(role)->PlayMastAnimation(w[1] == "1" ? 0 : 1);
    done = true;
    return true;
  }
  if (type == 5 && op == "start") {
    static_cast<VehicleRoleDekonP*>(role)->StartDecontamination();
    done = true;
    return true;
  }
  if (type == 5 && op == "board" && needs(1)) {
    EGenericObject* person = object(1);
    if (person == nullptr || person->mType != ACTOR_PERSON) {
      if (error.empty()) error = "no person " + w[1];
      return false;
    }
    done = vehicle.AddTransport(static_cast<EPerson*>(person));
    if (done) static_cast<VehicleRoleDekonP*>(role)->StartDecontamination();
    return true;
  }
  if (type == 400 && op == "menu") {
    TransEvacLoad load;
    load.vehicles.push_back({BLWString(u"mod:Prototypes/Vehicles/Ambulance/rtw.z4p"), BLWString(), 2, 1, 90.0f});
    load.persons.push_back({BLWString(u"mod:Prototypes/Persons/Fire Department/firefighter.z4p")});
    static_cast<VehicleRoleTransEvac*>(role)->LoadFromMenu(load);
    done = true;
    return true;
  }
  if (error.empty()) error = "vehicle type " + std::to_string(type) + " has no operation " + op;
  return false;
}

// drv_call's loop: the operation once a step, the step between two calls,
// for at most steps steps or until it reports success. While it runs a wait
// stands in the vehicle's queue, as the unit action would (an idle crane
// folds itself back). The steps taken up to success, 0 when it did not
// succeed, -1 for a refusal (the reason in error).
template <class StepFn>
int RunSuperstructureCall(EVehicle& vehicle, const std::vector<std::string>& w, int steps, StepFn step,
                          std::string& error) {
  const bool queued = vehicle.IsIdle();
  if (queued) vehicle.PushActionWait(ACTION_NEWLIST, 1.0e9f);
  int taken = 0;
  for (int i = 1; i <= steps; ++i) {
    bool done = false;
    if (!CallSuperstructure(vehicle, w, done, error)) {
      taken = -1;
      break;
    }
    step();
    if (done) {
      taken = i;
      break;
    }
  }
  if (queued) vehicle.mActions.Clear();
  return taken;
}

inline std::string StateLine(const char* format, double a = 0, double b = 0, double c = 0, double d = 0, double e = 0,
                          double f = 0) {
  char text[256];
  std::snprintf(text, sizeof text, format, a, b, c, d, e, f);
  return text;
}

inline int IdOf(const EActor* actor) { return actor != nullptr ? actor->mID : -1; }

inline std::string PointLine(const char* name, const EGenericObject* part) {
  if (part == nullptr) return std::string(name) + " none";
  return name + StateLine(" %.0f %.0f %.0f", part->mPosition.x, part->mPosition.y, part->mPosition.z);
}

// The controller's state as drv_list prints it; empty for a vehicle whose
// controller has no superstructure.
inline std::string SuperstructureState(const EVehicle& vehicle) {
  VehicleRole* role = const_cast<EVehicle&>(vehicle).GetRole();
  if (role == nullptr) return "";
  switch (vehicle.GetVehicleType()) {
    case VehicleRoleBKF::kType: {
      auto& c = *static_cast<VehicleRoleBKF*>(role);
      int strands = 0;
      for (int i = 0; i < 2; ++i)
        if (const VisMeshBufferObject_cl* strand = c.GetStrandObject(i)) strands += strand->GetVisibleBitmask() != 0;
      return StateLine("yaw %.1f pitch %.1f extension %.1f rope %.1f", c.mYaw, c.mPitch, c.mExtension, c.mRope) +
             StateLine(" load %.0f busy %.0f aborted %.0f supports %.0f ready %.0f", IdOf(c.GetCarriedObject()), c.mBusy,
                    c.mAborted, c.mSupportsOut, c.IsReady()) +
             StateLine(" strands %.0f", strands);
    }
    case VehicleRoleDLK::kType: {
      auto& l = *static_cast<VehicleRoleDLK*>(role);
      return StateLine("installed %.0f raised %.0f elevation %.1f turn %.1f extension %.1f", l.mInstalled, l.mRaised,
                    l.mElevation, l.mTurn, l.mExtension) +
             StateLine(" occupant %.0f cannon target %.0f", IdOf(l.GetOccupant()), IdOf(l.GetCannonTarget())) +
             PointLine(" basket", l.GetPart(VehicleRoleDLK::kBasket)) + PointLine(" l4", l.GetPart(VehicleRoleDLK::kSegment4)) + StateLine(" nozzle %.0f %.0f %.0f", l.mNozzle.x,
                                                                                   l.mNozzle.y, l.mNozzle.z);
    }
    case 8:
    case 10:
    case 11: {
      auto& c = *static_cast<VehicleRoleCannon*>(role);
      float heading = 0.0f, pitch = 0.0f, roll = 0.0f;
      if (c.GetPart() != nullptr) VisMath_cl::MatrixToEuler(c.GetPart()->mRotation, heading, pitch, roll);
      const EWaterJet* jet = c.GetWaterJet();
      return StateLine("target %.0f aimed %.0f elevation %.1f auto %.0f", IdOf(c.GetTarget()), c.mAimed, c.mElevation,
                    c.mAutoTarget) +
             StateLine(" nozzle %.0f %.0f %.0f", c.mNozzle.x, c.mNozzle.y, c.mNozzle.z) +
             StateLine(" heading %.1f jet %.0f hit %.0f", heading, jet != nullptr && jet->mActive,
                       jet != nullptr ? IdOf(jet->mHitObject) : -1);
    }
    case 18: {
      auto& w = *static_cast<VehicleRoleWAW*>(role);
      return StateLine("water %.0f target %.0f", w.mWaterOn, IdOf(w.GetTarget()));
    }
    case 9: {
      auto& f = *static_cast<VehicleRoleLF*>(role);
      return StateLine("drop point %.0f %.0f %.0f dropped %.0f", f.mDropPoint.x, f.mDropPoint.y, f.mDropPoint.z,
                    f.mDropped);
    }
    case 7: {
      auto& r = *static_cast<VehicleRoleRW*>(role);
      EGenericObject* mast = r.GetMast();
      if (mast == nullptr) return StateLine("light %.0f mast none", r.mLightOn);
      return StateLine("light %.0f mast ", r.mLightOn) +
             (mast->mAnimation != nullptr ? mast->mAnimation->GetEffectiveName().Text() : "none") +
             StateLine(" %.2f", mast->GetAnimationTime());
    }
    case 5: {
      auto& d = *static_cast<VehicleRoleDekonP*>(role);
      int contaminated = 0;
      for (int32_t id : vehicle.mTransports)
        if (const EPerson* person = id > 0 && gScene != nullptr ? gScene->GetPerson(id) : nullptr)
          contaminated += person->IsContaminated();
      return StateLine("cycle %.2f decontaminating %.0f transported %.0f contaminated %.0f", d.mCycleTime,
                    d.mDecontaminating, vehicle.GetNumTransported(), contaminated);
    }
    case 200: {
      auto& g = *static_cast<VehicleRoleGTF*>(role);
      return StateLine("connectors free %.0f used %.0f", g.GetNumFreeConnectors(), g.GetNumUsedConnectors());
    }
    case 400: {
      auto& t = *static_cast<VehicleRoleTransEvac*>(role);
      int hidden = 0;
      for (int i = 0; i < t.GetNumVehicles(); ++i) hidden += t.GetVehicle(i) != nullptr && t.GetVehicle(i)->mHidden;
      for (int i = 0; i < t.GetNumPersons(); ++i) hidden += t.GetPerson(i) != nullptr && t.GetPerson(i)->mHidden;
      return StateLine("vehicles %.0f persons %.0f hidden %.0f", t.GetNumVehicles(), t.GetNumPersons(), hidden);
    }
    default: return IsCraft(vehicle.GetVehicleType()) ? CraftState(const_cast<EVehicle&>(vehicle)) : "";
  }
}

// drv_crate x y z [0|1 [kind]]: a crate (or a misc object of the kind, such
// as box) placed there, burning unless 0 is given.
inline std::string SpawnCrate(const std::vector<std::string>& w) {
  if (w.size() < 4 || gScene == nullptr) return "?drv_crate: x y z [0|1 [kind]]\n";
  const std::string kind = w.size() > 5 ? w[5] : "crate";
  if (kind != "crate" && kind != "box" && kind != "pallet" && kind != "beam" && kind != "physicscrate")
    return "?drv_crate: no object kind " + kind + "\n";
  Prototype* prototype = EPrototypeManager::GetInstance()->GetPrototype(
      BLString(("mod:Prototypes/Objects/Misc/" + kind + ".z4p").c_str()).ToWide());
  EGenericObject* crate = prototype != nullptr ? gScene->CreateObject(prototype, -1) : nullptr;
  if (crate == nullptr) return "?drv_crate: no " + kind + "\n";
  crate->SetPosition(PointArg(w, 1));
  const bool burning = w.size() < 5 || w[4] != "0";
  for (int i = 0; i < crate->mFireChildren.GetCount(); ++i) {
    crate->mFireChildren[i]->mActive = burning;
    crate->mFireChildren[i]->mBurning = burning;
  }
  return StateLine("drv_crate: %.0f burning %.0f\n", crate->mID, crate->IsBurning());
}

// The bundled vehicles with superstructures by a short name.
inline const char16_t* SuperstructureVehicleFile(const std::string& kind) {
  if (kind == "bkf") return u"mod:Prototypes/Vehicles/THW/bkf.z4p";
  if (kind == "dlk") return u"mod:Prototypes/Vehicles/Fire Department/dlk.z4p";
  if (kind == "tlf") return u"mod:Prototypes/Vehicles/Fire Department/tlf.z4p";
  if (kind == "lpf") return u"mod:Prototypes/Vehicles/Fire Department/lpf.z4p";
  if (kind == "lf") return u"mod:Prototypes/Vehicles/Fire Department/lf.z4p";
  if (kind == "gtf") return u"mod:Prototypes/Vehicles/Fire Department/gtf.z4p";
  if (kind == "rw") return u"mod:Prototypes/Vehicles/Fire Department/rw.z4p";
  if (kind == "dekonp") return u"mod:Prototypes/Vehicles/Fire Department/dekonp.z4p";
  if (kind == "waw") return u"mod:Prototypes/Vehicles/Police/waw.z4p";
  if (kind == "transevac") return u"mod:Prototypes/Vehicles/Ambulance/transevac.z4p";
  return CraftVehicleFile(kind);
}

}  // namespace worldsim

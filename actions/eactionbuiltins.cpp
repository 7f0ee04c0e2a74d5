// The action classes this library builds, by class name.
#include "baselib/strings/blstring.h"

#include "actions/eactionaim.h"
#include "actions/eactionaimend.h"
#include "actions/eactionairextinguish.h"
#include "actions/eactionbuswait.h"
#include "actions/eactioncannonextinguish.h"
#include "actions/eactioncheckseat.h"
#include "actions/eactioncreator.h"
#include "actions/eactioncrossbridge.h"
#include "actions/eactiondeleteowner.h"
#include "actions/eactiondisappear.h"
#include "actions/eactiondogdig.h"
#include "actions/eactionbasketdown.h"
#include "actions/eactionbasketup.h"
#include "actions/eactiondeinstall.h"
#include "actions/eactionenterbasket.h"
#include "actions/eactioninstall.h"
#include "actions/eactionmovebucket.h"
#include "actions/eactionturnbase.h"
#include "actions/eactiontreechopped.h"
#include "actions/eactionuseequipment.h"
#include "actions/eactionuse.h"
#include "actions/eactioncool.h"
#include "actions/eactioncheckfreeconnector.h"
#include "actions/eactionenableeffect.h"
#include "actions/eactionlighton.h"
#include "actions/eactionloadup.h"
#include "actions/eactionemitparticles.h"
#include "actions/eactionemptyboat.h"
#include "actions/eactionappear.h"
#include "actions/eactionaskperson.h"
#include "actions/eactionbecomegangster.h"
#include "actions/eactionbomb.h"
#include "actions/eactionshowhide.h"
#include "actions/eactionrotatetarget.h"
#include "actions/eactionexecutecommand.h"
#include "actions/eactionentercar.h"
#include "actions/eactionenterhouse.h"
#include "actions/eactionleavehouse.h"
#include "actions/eactionupdateenteredhouse.h"
#include "actions/eactionopendoor.h"
#include "actions/eactiondoorsplinter.h"
#include "actions/eactionjump.h"
#include "actions/eactionjumponpad.h"
#include "actions/eactionevacuate.h"
#include "actions/eactionjumppadblowup.h"
#include "actions/eactionscout.h"
#include "actions/eactionequipweapon.h"
#include "actions/eactionextinguish.h"
#include "actions/eactionevade.h"
#include "actions/eactionfindpath.h"
#include "actions/eactionfightperson.h"
#include "actions/eactionfistfight.h"
#include "actions/eactionflyto.h"
#include "actions/eactionhelifollow.h"
#include "actions/eactioninterruptanim.h"
#include "actions/eactionleavecar.h"
#include "actions/eactionleavehousebyjumppad.h"
#include "actions/eactionmove.h"
#include "actions/eactionmovetopoint.h"
#include "actions/eactionnegotiate.h"
#include "actions/eactionnop.h"
#include "actions/eactionpickpocketing.h"
#include "actions/eactionplantbomb.h"
#include "actions/eactionprepareaim.h"
#include "actions/eactionredirect.h"
#include "actions/eactionredirectcar.h"
#include "actions/eactionrepair.h"
#include "actions/eactionreturntobase.h"
#include "actions/eactionsendpeople.h"
#include "actions/eactionshoot.h"
#include "actions/eactionstandup.h"
#include "actions/eactionswitchanim.h"
#include "actions/eactionthrowmolotov.h"
#include "actions/eactionthrowstone.h"
#include "actions/eactiontag.h"
#include "actions/eactiontreatperson.h"
#include "actions/eactionturnto.h"
#include "actions/eactionunload.h"
#include "actions/eactionunloadperson.h"
#include "actions/eactionunloadtransevac.h"
#include "actions/eactionusepath.h"
#include "actions/eactionwait.h"
#include "actions/eactionwolfattack.h"
#include "actions/eactionzombiebite.h"
#include "actions/eactionusecannon.h"
#include "actions/eactionstopusecannon.h"
#include "actions/eactionwateron.h"
#include "actions/eactionwateroff.h"
#include "actions/eactionputincar.h"
#include "actions/eactionputinbase.h"
// Police, gangster and animal actions.
#include "actions/eactionarrestperson.h"
#include "actions/eactioncheckmolotov.h"
#include "actions/eactionflashexplosion.h"
#include "actions/eactionthrow.h"
#include "actions/eactionexaminevehicle.h"
#include "actions/eactionhalt.h"
#include "actions/eactionwolfpackwait.h"
#include "actions/eactionpull.h"
#include "actions/eactionpush.h"
#include "actions/eactionstoppulling.h"
#include "actions/eactionstartflightwithcar.h"
#include "actions/eactionlinkperson.h"
#include "actions/eactionunlinkperson.h"
// The stun, picking up and dropping, the crane, contamination, diving and the helicopters' rescues.
#include "actions/eactionsetstunned.h"
#include "actions/eactionpickup.h"
#include "actions/eactiondrop.h"
#include "actions/eactionliftwithcrane.h"
#include "actions/eactiondropwithcrane.h"
#include "actions/eactioninstall.h"
#include "actions/eactiondeinstall.h"
#include "actions/eactioncontaminationbyobject.h"
#include "actions/eactioncontaminationbyvehicle.h"
#include "actions/eactiondive.h"
#include "actions/eactionletdownengineer.h"
#include "actions/eactionliftwithrope.h"
#include "actions/eactionevacuateperson.h"
#include "actions/eactionletdownonrope.h"
#include "actions/eactionunfastenperson.h"
// Rescue dogs.
#include "actions/eactioncalldog.h"
#include "actions/eactiondogsearch.h"
#include "actions/eactiongetdog.h"
#include "actions/eactionmovewithdog.h"
#include "actions/eactionmovewithhose.h"
// Treating and reviving.
#include "actions/eactioncheckvictim.h"
#include "actions/eactionwavehelp.h"
// Lifting.
#include "actions/eactionliftdown.h"
#include "actions/eactionliftperson.h"
// Equipment handling.
#include "actions/eactionequipmenttoobject.h"
#include "actions/eactionplanate.h"
#include "actions/eactiongetequipment.h"
#include "actions/eactionremoveequipment.h"

namespace {

// Makes one small factory function for each action class it is used with, so that unrelated types
// can stand in one table as functions with the same signature. T has to be constructible without
// arguments and its pointer has to convert to NamedObject*, or the row naming it does not compile.
// Taking the address in a row is what instantiates the function, so a new class needs no factory
// of its own.
template <class T>
NamedObject* Make() {
  // The object comes from plain new and passes to the caller, who then owns it. No Init has run on
  // it, so its fields hold their in-class defaults: a new EActionBomb has duration 0, elapsed time
  // 0 and cause -1. Init, for a fresh action, or SerializeFrom, for a saved one, puts in the real
  // values.
  return new T();
}

// Pairs a class name with the function that makes an object of that class. Rows fill it by
// position, so the name has to come first. Nothing but standing in one row ties the two together:
// a name beside the Make of another class would compile and hand out the wrong type.
struct BuiltIn {
  // The row keeps the pointer and no copy of the text, so the text has to outlive the table, which
  // a static kClassName does. EActionBomb, for one, also returns this constant from GetClassName
  // and registers its class id under it, so the name looked up here is the name the object
  // reports.
  const char* name;
  // FindBuiltInAction hands this function out without calling it, so looking a class up makes no
  // object. Each call of the function afterwards makes a new one.
  EActionCreator::CreateFunction create;
};

// A class is found by FindBuiltInAction only if it has a row here. A row needs the class's header
// included above, since both kClassName and the new in Make require the complete type, so a new
// action takes an include and a row. The array takes its size from its rows and the search runs
// over the whole of it, so there is no count or end marker to keep in step. The group comments do
// not divide the search: it runs from top to bottom, and the order matters only between rows of
// equal name, where the upper one answers.
const BuiltIn kBuiltIns[] = {
    {EActionWait::kClassName, &Make<EActionWait>},
    {EActionNOP::kClassName, &Make<EActionNOP>},
    {EActionMove::kClassName, &Make<EActionMove>},
    {EActionFindPath::kClassName, &Make<EActionFindPath>},
    {EActionEvade::kClassName, &Make<EActionEvade>},
    {EActionFlyTo::kClassName, &Make<EActionFlyTo>},
    {EActionEnterHouse::kClassName, &Make<EActionEnterHouse>},
    {EActionLeaveHouse::kClassName, &Make<EActionLeaveHouse>},
    {EActionCrossBridge::kClassName, &Make<EActionCrossBridge>},
    {EActionInterruptAnim::kClassName, &Make<EActionInterruptAnim>},
    {EActionStandUp::kClassName, &Make<EActionStandUp>},
    {EActionTurnTo::kClassName, &Make<EActionTurnTo>},
    {EActionTreatPerson::kClassName, &Make<EActionTreatPerson>},
    {EActionRepair::kClassName, &Make<EActionRepair>},
    {EActionDisappear::kClassName, &Make<EActionDisappear>},
    {EActionUnloadPerson::kClassName, &Make<EActionUnloadPerson>},
    {EActionSwitchAnim::kClassName, &Make<EActionSwitchAnim>},
    {EActionCheckSeat::kClassName, &Make<EActionCheckSeat>},
    {EActionLeaveCar::kClassName, &Make<EActionLeaveCar>},
    {EActionEnterCar::kClassName, &Make<EActionEnterCar>},
    {EActionZombieBite::kClassName, &Make<EActionZombieBite>},
    {EActionDogDig::kClassName, &Make<EActionDogDig>},
    {EActionInstall::kClassName, &Make<EActionInstall>},
    {EActionDeinstall::kClassName, &Make<EActionDeinstall>},
    {EActionEnterBasket::kClassName, &Make<EActionEnterBasket>},
    {EActionBasketUp::kClassName, &Make<EActionBasketUp>},
    {EActionTurnBase::kClassName, &Make<EActionTurnBase>},
    {EActionBasketDown::kClassName, &Make<EActionBasketDown>},
    {EActionMoveBucket::kClassName, &Make<EActionMoveBucket>},
    {EActionTreeChopped::kClassName, &Make<EActionTreeChopped>},
    {EActionUseEquipment::kClassName, &Make<EActionUseEquipment>},
    {EActionUse::kClassName, &Make<EActionUse>},
    {EActionCool::kClassName, &Make<EActionCool>},
    {EActionCheckFreeConnector::kClassName, &Make<EActionCheckFreeConnector>},
    {EActionMoveWithHose::kClassName, &Make<EActionMoveWithHose>},
    {EActionEquipWeapon::kClassName, &Make<EActionEquipWeapon>},
    {EActionShoot::kClassName, &Make<EActionShoot>},
    {EActionExtinguish::kClassName, &Make<EActionExtinguish>},
    {EActionThrowStone::kClassName, &Make<EActionThrowStone>},
    {EActionThrowMolotov::kClassName, &Make<EActionThrowMolotov>},
    {EActionWolfAttack::kClassName, &Make<EActionWolfAttack>},
    {EActionFistFight::kClassName, &Make<EActionFistFight>},
    {EActionLeaveHouseByJumppad::kClassName, &Make<EActionLeaveHouseByJumppad>},
    {EActionDeleteOwner::kClassName, &Make<EActionDeleteOwner>},
    {EActionUsePath::kClassName, &Make<EActionUsePath>},
    {EActionBusWait::kClassName, &Make<EActionBusWait>},
    {EActionRedirectCar::kClassName, &Make<EActionRedirectCar>},
    {EActionReturnToBase::kClassName, &Make<EActionReturnToBase>},
    {EActionUnloadTransEvac::kClassName, &Make<EActionUnloadTransEvac>},
    {EActionCannonExtinguish::kClassName, &Make<EActionCannonExtinguish>},
    {EActionEnableEffect::kClassName, &Make<EActionEnableEffect>},
    {EActionAirExtinguish::kClassName, &Make<EActionAirExtinguish>},
    {EActionLightOn::kClassName, &Make<EActionLightOn>},
    {EActionEmitParticles::kClassName, &Make<EActionEmitParticles>},
    {EActionAppear::kClassName, &Make<EActionAppear>},
    {EActionShowHide::kClassName, &Make<EActionShowHide>},
    {EActionRotateTarget::kClassName, &Make<EActionRotateTarget>},
    {EActionExecuteCommand::kClassName, &Make<EActionExecuteCommand>},
    {EActionMoveToPoint::kClassName, &Make<EActionMoveToPoint>},
    {EActionHeliFollow::kClassName, &Make<EActionHeliFollow>},
    {EActionRedirect::kClassName, &Make<EActionRedirect>},
    // Police, gangster and technical unit actions.
    {EActionPrepareAim::kClassName, &Make<EActionPrepareAim>},
    {EActionAim::kClassName, &Make<EActionAim>},
    {EActionAimEnd::kClassName, &Make<EActionAimEnd>},
    {EActionBecomeGangster::kClassName, &Make<EActionBecomeGangster>},
    {EActionBomb::kClassName, &Make<EActionBomb>},
    {EActionFightPerson::kClassName, &Make<EActionFightPerson>},
    {EActionTag::kClassName, &Make<EActionTag>},
    {EActionLoadUp::kClassName, &Make<EActionLoadUp>},
    {EActionUnload::kClassName, &Make<EActionUnload>},
    {EActionNegotiate::kClassName, &Make<EActionNegotiate>},
    {EActionAskPerson::kClassName, &Make<EActionAskPerson>},
    {EActionPlantBomb::kClassName, &Make<EActionPlantBomb>},
    {EActionPickpocketing::kClassName, &Make<EActionPickpocketing>},
    {EActionSendPeople::kClassName, &Make<EActionSendPeople>},
    {EActionEmptyBoat::kClassName, &Make<EActionEmptyBoat>},
    // Houses and doors.
    {EActionUpdateEnteredHouse::kClassName, &Make<EActionUpdateEnteredHouse>},
    {EActionOpenDoor::kClassName, &Make<EActionOpenDoor>},
    {EActionDoorSplinter::kClassName, &Make<EActionDoorSplinter>},
    // Jumps.
    {EActionJump::kClassName, &Make<EActionJump>},
    {EActionJumpOnPad::kClassName, &Make<EActionJumpOnPad>},
    {EActionEvacuate::kClassName, &Make<EActionEvacuate>},
    {EActionJumppadBlowup::kClassName, &Make<EActionJumppadBlowup>},
    {EActionScout::kClassName, &Make<EActionScout>},
    // The basket cannon and the water-cannon truck.
    {EActionUseCannon::kClassName, &Make<EActionUseCannon>},
    {EActionStopUseCannon::kClassName, &Make<EActionStopUseCannon>},
    {EActionWaterOn::kClassName, &Make<EActionWaterOn>},
    {EActionWaterOff::kClassName, &Make<EActionWaterOff>},
    // Handing persons over.
    {EActionPutInCar::kClassName, &Make<EActionPutInCar>},
    {EActionPutInBase::kClassName, &Make<EActionPutInBase>},
    // Linking, arresting, throwing and the animals' attacks.
    {EActionLinkPerson::kClassName, &Make<EActionLinkPerson>},
    {EActionUnlinkPerson::kClassName, &Make<EActionUnlinkPerson>},
    {EActionArrestPerson::kClassName, &Make<EActionArrestPerson>},
    {EActionThrow::kClassName, &Make<EActionThrow>},
    {EActionFlashExplosion::kClassName, &Make<EActionFlashExplosion>},
    {EActionCheckMolotov::kClassName, &Make<EActionCheckMolotov>},
    {EActionWolfpackWait::kClassName, &Make<EActionWolfpackWait>},
    {EActionHalt::kClassName, &Make<EActionHalt>},
    {EActionExamineVehicle::kClassName, &Make<EActionExamineVehicle>},
    {EActionPull::kClassName, &Make<EActionPull>},
    {EActionStopPulling::kClassName, &Make<EActionStopPulling>},
    {EActionPush::kClassName, &Make<EActionPush>},
    {EActionStartFlightWithCar::kClassName, &Make<EActionStartFlightWithCar>},
    // The stun, picking up and dropping, the crane, contamination, diving and the helicopters' rescues.
    {EActionSetStunned::kClassName, &Make<EActionSetStunned>},
    {EActionPickUp::kClassName, &Make<EActionPickUp>},
    {EActionDrop::kClassName, &Make<EActionDrop>},
    {EActionLiftWithCrane::kClassName, &Make<EActionLiftWithCrane>},
    {EActionDropWithCrane::kClassName, &Make<EActionDropWithCrane>},
    {EActionInstall::kClassName, &Make<EActionInstall>},
    {EActionDeinstall::kClassName, &Make<EActionDeinstall>},
    {EActionContaminationByObject::kClassName, &Make<EActionContaminationByObject>},
    {EActionContaminationByVehicle::kClassName, &Make<EActionContaminationByVehicle>},
    {EActionDive::kClassName, &Make<EActionDive>},
    {EActionLetDownEngineer::kClassName, &Make<EActionLetDownEngineer>},
    {EActionLiftWithRope::kClassName, &Make<EActionLiftWithRope>},
    {EActionEvacuatePerson::kClassName, &Make<EActionEvacuatePerson>},
    {EActionLetDownOnRope::kClassName, &Make<EActionLetDownOnRope>},
    {EActionUnfastenPerson::kClassName, &Make<EActionUnfastenPerson>},
    // Rescue dogs.
    {EActionGetDog::kClassName, &Make<EActionGetDog>},
    {EActionCallDog::kClassName, &Make<EActionCallDog>},
    {EActionMoveWithDog::kClassName, &Make<EActionMoveWithDog>},
    {EActionDogSearch::kClassName, &Make<EActionDogSearch>},
    // Treating and reviving.
    {EActionCheckVictim::kClassName, &Make<EActionCheckVictim>},
    {EActionWaveHelp::kClassName, &Make<EActionWaveHelp>},
    // Lifting persons and platforms.
    {EActionLiftPerson::kClassName, &Make<EActionLiftPerson>},
    {EActionLiftDown::kClassName, &Make<EActionLiftDown>},
    // Equipment handling.
    {EActionGetEquipment::kClassName, &Make<EActionGetEquipment>},
    {EActionRemoveEquipment::kClassName, &Make<EActionRemoveEquipment>},
    {EActionEquipmentToObject::kClassName, &Make<EActionEquipmentToObject>},
    // Changing the ground.
    {EActionPlanate::kClassName, &Make<EActionPlanate>},
};

}  // namespace

// Turns a class name into the function that makes the class. Null means that no name was given or
// that no row has it, so the caller has to test the result before calling it. For "EActionBomb"
// the search passes the rows above until the text matches and returns &Make<EActionBomb>, and
// calling that gives a new EActionBomb as a NamedObject*. Unlike the table and its helpers, this
// function stands outside the unnamed namespace, so other source files can link to it; it is their
// way to the table. It changes nothing, so the same name gives the same answer each time.
EActionCreator::CreateFunction FindBuiltInAction(const char* className) {
  // Answered before the loop, so that a null pointer never reaches the string comparison.
  if (className == nullptr) return nullptr;
  // The texts are compared, not the addresses. A name read from a stream or put together at run
  // time lies elsewhere in memory than kClassName even when it reads the same, and comparing two
  // const char* directly would miss it; wrapping the row's name in a BLString is what brings in
  // the string comparison. The price is one temporary string for each row passed: three for
  // EActionMove in the third row, and one for every row of the table for an unknown name. A caller
  // that makes many objects of one class can keep the returned function and search once.
  for (const BuiltIn& entry : kBuiltIns)
    if (BLString(entry.name) == className) return entry.create;
  // Reached only when no row matched. No default action is put in its place, so a misspelt name,
  // or a class whose row was forgotten, shows up at the caller as null instead of as an action of
  // the wrong kind.
  return nullptr;
}

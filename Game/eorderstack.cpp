/*
 * Takes orders in, charges for them, lets them travel and turns them into vehicles with crews on
 * the map. Push sends plane orders to mPending, where they wait for a target, and the others to
 * InternalPush, which checks money and stock, takes the price and puts the order into mTransit.
 * Update counts the travel time down and calls Arrive, which picks an entry point for Place to set
 * the vehicle on. If the point is blocked, the order keeps its hidden vehicle and tries again on a
 * later step, so an order in mTransit can own a vehicle.
 */
#include "Game/eorderstack.h"

#include <cmath>

#include "Game/ecampaign.h"
#include "Game/emission.h"
#include "Game/eunitcatalog.h"
#include "Game/game.h"
#include "Game/mporderevents.h"
#include "Game/orderscreens.h"
#include "Game/screens.h"
#include "Game/vehicletypes.h"
#include "actions/eactionlist.h"
#include "actions/eactionmove.h"
#include "actions/eactionreturntobase.h"
#include "baselib/console/console.h"
#include "baselib/core/geometry.h"
#include "baselib/streams/archive.h"
#include "baselib/strings/textutil.h"
#include "engine/math/vismath.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "units/personroleinfo.h"
#include "units/vehiclerolelf.h"
#include "world/blockreader.h"
#include "world/entryexitpoint.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/prototypevehicle.h"

namespace {

constexpr const char16_t* kPlaneEntry = u"LF";
constexpr const char16_t* kRescueDog = u"mod:Prototypes/Persons/Ambulance/rescuedog.z4p";
constexpr int kCampaignFreeplay = 2;

Prototype* FindPrototype(const BLWString& name) {
  if (name.IsEmpty() || EPrototypeManager::IsDestroyed()) return nullptr;
  EPrototypeManager* prototypes = EPrototypeManager::GetInstance();
  return prototypes != nullptr ? prototypes->GetPrototype(name) : nullptr;
}

// True only with a game, so code behind this test may use gGame without another null check.
// InternalPush counts the base's stock in this kind of free play alone.
bool OtherFreeplay() { return gGame != nullptr && gGame->IsFreeplay() && gGame->GetFreeplayKind() != kCampaignFreeplay; }

bool IsLowHelicopter(int type) {
  return type == VI3::kVtPolicePhc || type == VI3::kVtAmbulanceRhc || type == VI3::kVtThwFgrtBh;
}

// The fly-over point beyond the target, kept within 32000 of the map centre on both axes.
VisVector_cl FlyOverPoint(const VisVector_cl& from, const VisVector_cl& target) {
  // From (0, 0) to the target (6000, 8000) the direction is (0.6, 0.8) and p becomes (36000,
  // 48000). The first cut sets x to 32000 and y to about 42667; the second sets y to 32000 and x
  // to 24000. Both cuts move p along the line through the target, so the course is kept. If both
  // points are equal, the direction stays zero and p is the target.
  VisVector_cl d(target.x - from.x, target.y - from.y, 0.0f);
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  if (length > 0.0f) {
    d.x /= length;
    d.y /= length;
  }
  VisVector_cl p(target.x + d.x * 50000.0f, target.y + d.y * 50000.0f, 0.0f);
  if (std::fabs(p.x) >= 32768.0f && d.x != 0.0f) {
    const float x = p.x > 0.0f ? 32000.0f : -32000.0f;
    p.y = target.y + d.y * (x - target.x) / d.x;
    p.x = x;
  }
  if (std::fabs(p.y) >= 32768.0f && d.y != 0.0f) {
    const float y = p.y > 0.0f ? 32000.0f : -32000.0f;
    p.x = target.x + d.x * (y - target.y) / d.y;
    p.y = y;
  }
  return p;
}

// A dropped order says why: the log's line, and the ticker of the player who ordered it.
void Dropped(const char* textId, int player) { screens::AddTickerMessage(textId, 1.0f, 1.0f, 1.0f, player); }

}  // namespace

EOrderStack::~EOrderStack() { Clear(); }

int EOrderStack::MovementKind(int vehicleType) {
  if (vehicleType == kPlaneType || IsLowHelicopter(vehicleType)) return 2;
  if (vehicleType == VI3::kVtFirefightersFlb || vehicleType == VI3::kVtFirefightersFmb) return 1;
  return 0;
}

int EOrderStack::PrototypeVehicleType(const Prototype* prototype) {
  if (prototype == nullptr || prototype->mCategory != Prototype::kVehicles) return -1;
  return static_cast<const PrototypeVehicle*>(prototype)->mTaskType;
}

// An order has no destructor that frees its vehicle, and copies of it share the pointer. Code that
// discards an order which may hold a vehicle has to call this first.
void EOrderStack::DropVehicle(EOrder& order) {
  delete order.vehicle;
  order.vehicle = nullptr;
}

void EOrderStack::Push(const EOrder& order) {
  Prototype* prototype = FindPrototype(order.prototype);
  if (prototype == nullptr) {
    LogPrintf("ERROR (EOrderStack::Push()): no prototype for %S", order.prototype.Text());
    Dropped(kUnknownText, 0);
    return;
  }
  if (PrototypeVehicleType(prototype) == kPlaneType) {
    // Nothing is charged for a plane order here; InternalPush does that when the target is set or
    // the waiting orders are flushed.
    PushPending(order);
    return;
  }
  InternalPush(order, 0);
}

void EOrderStack::PushPending(const EOrder& order) {
  if (gGame != nullptr) gGame->SetOrderTargetMode(true);
  mPending.push_back(order);
  // The copy must not carry the vehicle pointer, or two orders would hold the same vehicle.
  mPending.back().vehicle = nullptr;
}

void EOrderStack::PushDirect(const EOrder& order, int player) { InternalPush(order, player); }

// The sequence of the steps matters. Money and stock are tested first, a live client then hands
// the order to the server and returns, and only after the prototype test are stock and money
// taken. A dropped order, or one passed to the server, therefore costs nothing here.
void EOrderStack::InternalPush(const EOrder& order, int player) {
  EMission* mission = gGame != nullptr ? gGame->GetMission() : nullptr;
  // An equal amount is enough.
  if (mission != nullptr && order.price > mission->GetMoney()) {
    LogPrintf("?The order for %S is dropped: its price %d is more than the money %d", order.prototype.Text(),
              order.price, mission->GetMoney());
    Dropped(kNoMoneyText, player);
    return;
  }
  Prototype* prototype = FindPrototype(order.prototype);
  OrderableUnits* orderable = gGame != nullptr ? &gGame->GetOrderableUnits() : nullptr;
  if (prototype != nullptr && OtherFreeplay() && orderable->Get(order.prototype) <= 0) {
    LogPrintf("?The order for %S is dropped: no vehicle of it stands in the base", order.prototype.Text());
    Dropped(kNotInBaseText, player);
    return;
  }
  if (gGame != nullptr && gGame->IsMultiplayerMode() &&
      (gGame->IsClientMode() || player == gGame->GetLocalPlayerIndex()))
    gGame->IncrementSpawnCount();
  if (gGame != nullptr && VI3::Game::IsLiveClientMatchMode(gGame->GetGameMode())) {
    gGame->QueueEventForServer(new MPOrderEvent(order));
    return;
  }
  if (prototype == nullptr) {
    LogPrintf("EOrderStack::InternalPush: no prototype for %S", order.prototype.Text());
    Dropped(kUnknownText, player);
    return;
  }
  if (OtherFreeplay()) orderable->Consume(order.prototype);
  if (mission != nullptr) mission->SpendMoney(order.price);
  // The order's own time is used when the in-game page is absent or the speed is not above 0.
  // Otherwise distance and speed give the time: speed 35 makes 35 * 0.2857143 = 10, so a distance
  // of 600 would take 60 seconds.
  float travel = order.remaining;
  if (orderscreens::InGamePageExists()) {
    const int type = PrototypeVehicleType(prototype);
    const int kind = MovementKind(type);
    // A unit without speed keeps its given time rather than never arriving.
    if (order.speed > 0.0f) travel = orderscreens::TravelDistance(kind) / (order.speed * 0.2857143f);
    orderscreens::AddArrivalIndicator(kind, type, static_cast<int>(order.crew.size()), travel);
    StartPlaneCooldown(type);
  }
  mTransit.push_back(order);
  mTransit.back().vehicle = nullptr;
  mTransit.back().player = player;
  mTransit.back().remaining = travel;
}

void EOrderStack::SetPendingTarget(const VisVector_cl& point) {
  if (mPending.empty()) return;
  std::list<EOrder> pending;
  // The list is emptied before the orders leave, so mPending already reads as empty in anything
  // InternalPush calls, and an order dropped for lack of money does not stay waiting.
  pending.swap(mPending);
  for (EOrder& order : pending) {
    order.hasTarget = true;
    order.target = point;
    InternalPush(order, 0);
  }
}

bool EOrderStack::FlushPending() {
  if (mPending.empty()) return false;
  std::list<EOrder> pending;
  pending.swap(mPending);
  for (const EOrder& order : pending) InternalPush(order, 0);
  return true;
}

void EOrderStack::ClearPending() { mPending.clear(); }

void EOrderStack::Clear() {
  // Blocked arrivals still own their hidden vehicle, so it is deleted before the list goes.
  for (EOrder& order : mTransit) DropVehicle(order);
  mTransit.clear();
  mPending.clear();
  // The plane's entry is enabled again right here because, with the start at -1, Update would no
  // longer do it.
  mPlaneCooldownStart = -1.0f;
  if (orderscreens::OrderListsExist()) orderscreens::SetEntryEnabled(kPlaneEntry, true);
}

int EOrderStack::CountOrders(const BLWString& prototype) const {
  int count = 0;
  for (const std::list<EOrder>* orders : {&mTransit, &mPending})
    for (const EOrder& order : *orders)
      if (BLWStrICmp(order.prototype.Text(), prototype.Text()) == 0) ++count;
  return count;
}

// Adds to the counts handed over instead of resetting them; an absent key starts at 0.
void EOrderStack::AddOrderCountsByPrototype(std::unordered_map<std::u16string, int>& counts) const {
  for (const std::list<EOrder>* orders : {&mTransit, &mPending})
    for (const EOrder& order : *orders) ++counts[EScene::PrototypeCountKey(order.prototype.Text())];
}

bool EOrderStack::HasOrderForEntry(int kind, int vehicleType) const {
  for (const EOrder& order : mTransit) {
    const int type = PrototypeVehicleType(FindPrototype(order.prototype));
    if (type < 0 || MovementKind(type) != kind) continue;
    // On water and in the air one point serves all types of the kind. On the ground the type has
    // to be the same, unless the caller asks for kAllSquadVehicles.
    if (kind != 0 || type == vehicleType || vehicleType == VI3::kAllSquadVehicles) return true;
  }
  return false;
}

void EOrderStack::StartPlaneCooldown(int vehicleType) {
  if (vehicleType != kPlaneType) return;
  orderscreens::SetEntryEnabled(kPlaneEntry, false);
  // A moment of the game clock, not a remaining time: started at 100, the entry opens again at
  // 280.
  mPlaneCooldownStart = gGame != nullptr ? gGame->GetClock().GetGameTime() : 0.0f;
  if (gGame != nullptr && gGame->IsServerSessionMode()) gGame->QueueEventForClients(new MPAckOrderEvent(vehicleType));
}

void EOrderStack::RestoreArrivalIndicators() {
  for (const EOrder& order : mTransit) {
    if (order.remaining <= 0.0f) continue;
    const int type = PrototypeVehicleType(FindPrototype(order.prototype));
    const int kind = MovementKind(type);
    // The order keeps only its remaining time, so the full time is worked out again with
    // InternalPush's formula. Without a speed the rest counts as the whole.
    const float full = order.speed > 0.0f ? orderscreens::TravelDistance(kind) / (order.speed * 0.2857143f)
                                          : order.remaining;
    orderscreens::RestoreArrivalIndicator(kind, type, static_cast<int>(order.crew.size()), full, order.remaining);
  }
}

void EOrderStack::Update(float stepSeconds) {
  // The cooldown runs from the push's game second (0 included); -1 marks none.
  if (mPlaneCooldownStart >= 0.0f && gGame != nullptr) {
    const float elapsed = gGame->GetClock().GetGameTime() - mPlaneCooldownStart;
    if (elapsed >= kPlaneCooldown) {
      mPlaneCooldownStart = -1.0f;
      orderscreens::SetEntryEnabled(kPlaneEntry, true);
    } else {
      orderscreens::SetEntryCountdown(kPlaneEntry, kPlaneCooldown - elapsed);
    }
  }
  for (auto it = mTransit.begin(); it != mTransit.end(); ++it) {
    it->remaining -= stepSeconds;
    // An order is due with one second left, not at zero. A blocked one stays in the list, its time
    // goes on falling and it is tried again on later steps.
    if (it->remaining > 1.0f) continue;
    if (!Arrive(*it)) continue;
    // At most one order leaves per step; the orders behind it wait for the next one.
    mTransit.erase(it);
    return;
  }
}

// Returns true when the order is finished, which includes orders that cannot be carried out:
// without a vehicle prototype, a scene or a fitting point the order is discarded together with its
// vehicle. False means that the point is blocked and the order has to stay in the list.
bool EOrderStack::Arrive(EOrder& order) {
  Prototype* prototype = FindPrototype(order.prototype);
  int type = PrototypeVehicleType(prototype);
  if (type < 0 || gScene == nullptr) {
    DropVehicle(order);
    return true;
  }
  const int kind = MovementKind(type);
  const EntryExitPoint* fallback = nullptr;
  // The loop has no break, so the last ground point for all squad vehicles becomes the fallback.
  for (auto* n = gScene->mEntryExitPoints.GetHead(); n != nullptr; n = n->next) {
    const EntryExitPoint* p = n->value;
    if (p->mKind == 0 && VI3::EntryPointKind(*p) == 0 && p->mVehicleType == VI3::kAllSquadVehicles) fallback = p;
  }
  // The first point that matches takes the order: one vehicle per order, however many points
  // fit.
  for (auto* n = gScene->mEntryExitPoints.GetHead(); n != nullptr; n = n->next) {
    const EntryExitPoint* point = n->value;
    int pointType = type;
    // The fallback may step in only at the last point, once no earlier point took the order. A
    // ground order thus gets a point of its own type from anywhere in the list before it gets the
    // general one.
    if (n->next == nullptr && kind == 0 && fallback != nullptr &&
        (point->mVehicleType != type || point->mKind != 0)) {
      point = fallback;
      pointType = VI3::kAllSquadVehicles;
    }
    const bool matches = point->mKind == 0 && VI3::EntryPointKind(*point) == kind &&
                         (kind != 0 || point->mVehicleType == type || pointType == VI3::kAllSquadVehicles);
    if (!matches) continue;
    return Place(order, *point, prototype, kind, type);
  }
  DropVehicle(order);
  return true;
}

bool EOrderStack::Place(EOrder& order, const EntryExitPoint& point, Prototype* prototype, int kind, int type) {
  // The vehicle is made and set up on the first try; later tries find it in the order and go
  // straight to the collision test.
  if (order.vehicle == nullptr) {
    EVehicle* vehicle = dynamic_cast<EVehicle*>(gScene->NewObjectFromPrototype(prototype, -1));
    if (vehicle == nullptr) return true;
    order.vehicle = vehicle;
    vehicle->SetPlayerMP(order.player);
    vehicle->SetMaxPassengers(order.passengers, false);
    vehicle->SetMaxTransports(order.transports, false);
    // A speed of 90 becomes 10 for the vehicle.
    vehicle->SetSpeed(order.speed * 0.11111111f);
    const VisMatrix3x3_cl rotation = VisMath_cl::EulerToMatrix(VectorToAngle(point.mDirection), 0.0f, 0.0f);
    vehicle->SetHeight(point.mPosition.z);
    vehicle->SetPositionAndRotation(point.mPosition, rotation);
    vehicle->UpdatePlacement();
    // The flying height is set after UpdatePlacement, so it is the last one given: a point at
    // height 200 puts a low helicopter at 1200 and the plane at 1500.
    if (kind == 2) {
      vehicle->SetHeight(point.mPosition.z + (IsLowHelicopter(type) ? 1000.0f : 1300.0f));
      vehicle->SetPositionAndRotation(point.mPosition, rotation);
    }
  }
  EVehicle* vehicle = order.vehicle;
  const uint32_t flags = IsLowHelicopter(type) ? 32u : 0u;
  bool collides = false;
  // A test given to SetCollisionTest goes before the route finder. With neither of them the point
  // counts as free.
  if (sCollisionTest != nullptr) {
    collides = sCollisionTest(vehicle, flags);
  } else if (ERouteFinder* router = ERouteFinder::IsDestroyed() ? nullptr : ERouteFinder::GetInstance()) {
    collides = router->HasCollision(vehicle, vehicle->GetPosition(), vehicle->mRotation, flags, 10.0f);
  }
  // The waiting vehicle stays out of the scene, hidden in its order, until its point is free.
  if (collides) {
    vehicle->Hide();
    return false;
  }
  // From here the vehicle belongs on the map, so the order lets go of it. If the pointer stayed,
  // DropVehicle could delete a vehicle that the scene is using.
  order.vehicle = nullptr;
  gScene->AddActor(vehicle, false);
  vehicle->Show();
  const float length = static_cast<float>(point.mLength);
  // The first goal lies in front of the point: from (1000, 500) with direction (0, 1) and length
  // 400 it is (1000, 900).
  const float x = point.mPosition.x + point.mDirection.x * length;
  const float y = point.mPosition.y + point.mDirection.y * length;
  const float z = gScene->GetSceneGrid().GetFloorHeight(VisVector_cl(x, y, 32000.0f));
  if (kind == 2)
    vehicle->PushActionFlyTo(ACTION_NEWLIST, x, y, 0.0f, false, -1.0f);
  else
    vehicle->PushAction<EActionMove>(ACTION_NEWLIST, x, y, z, order.hasTarget ? 1 : 0);
  if (type == kPlaneType) {
    const VisVector_cl target(order.target.x, order.target.y, 0.0f);
    if (auto* plane = dynamic_cast<VehicleRoleLF*>(vehicle->GetRole())) plane->mDropPoint = target;
    // The plane's course leads past the target to a point beyond it, then back to base; the target
    // itself is kept in mDropPoint.
    const VisVector_cl over = FlyOverPoint(vehicle->GetPosition(), target);
    vehicle->PushActionFlyTo(ACTION_NEWLIST, over.x, over.y, over.z, false, -1.0f);
    vehicle->PushActionReturnToBase(ACTION_APPEND);
  } else if (order.hasTarget) {
    if (kind == 2)
      vehicle->PushActionFlyTo(ACTION_APPEND, order.target.x, order.target.y, 0.0f, false, -1.0f);
    else
      vehicle->PushActionMove(ACTION_APPEND, order.target, false);
    if (gGame != nullptr && !gGame->IsFreeplay() && vehicle->mSound >= 0)
      gGame->GetCommandVoices().PlayCommandReply(BLWString(u"VehicleArrived"),
                                                 BLString(VI3::Game::GetGenderName(vehicle->mGender)).ToWide(),
                                                 vehicle->mSound);
  }
  // The crew boards before the mission hears of the arrival, so its handler finds the people
  // already in the vehicle.
  CreateCrew(order, vehicle);
  if (gGame != nullptr && gGame->GetMission() != nullptr) gGame->GetMission()->OnSquadVehicleArrived(vehicle);
  return true;
}

void EOrderStack::CreateCrew(const EOrder& order, EVehicle* vehicle) {
  for (const BLWString& name : order.crew) {
    Prototype* prototype = FindPrototype(name);
    if (prototype == nullptr) {
      LogPrintf("?Could not create crew member %S due to missing prototype", name.Text());
      continue;
    }
    // Level 0 holds for a person the catalogue does not know and when there is no campaign.
    int level = 0;
    const EUnit* unit = gUnitCatalog != nullptr ? gUnitCatalog->FindPersonnelByPrototype(name) : nullptr;
    if (unit == nullptr) {
      LogPrintf("?Unknown Prototype %S, using Upgradelevel 0", name.Text());
    } else if (ECampaign* campaign = ECampaign::IsDestroyed() ? nullptr : ECampaign::GetInstance()) {
      level = campaign->GetUnitUpgradeLevel(unit->name);
    }
    EPerson* person = dynamic_cast<EPerson*>(gScene->CreateObject(prototype, -1));
    if (person == nullptr) continue;
    person->SetPlayerMP(order.player);
    person->SetContainer(vehicle);
    vehicle->AddPassenger(person);
    person->SetUpgradeLevel(level);
    const PersonRoleInfo* role = person->GetRoleInfo();
    // The first match decides: a doctor who also has the repair command gets EQUIP_KOVRAK_CASE.
    if (role != nullptr && role->IsDoctor())
      person->SetEquipment(EQUIP_KOVRAK_CASE);
    else if (role != nullptr && role->IsSharpshooter())
      person->SetEquipment(EQUIP_RIFLE);
    else if (person->HasCommand("repair"))
      person->SetEquipment(EQUIP_THW_CASE);
    else if (person->HasCommand("ScoutHouse"))
      person->SetEquipment(EQUIP_LAPTOP);
    // This stands apart from the chain above, so a person with a dog can have equipment as well.
    // The dog is added as a transport, not as a passenger.
    if (person->HasCommand("SendDog")) {
      EPerson* dog = dynamic_cast<EPerson*>(gScene->CreateObject(FindPrototype(kRescueDog), -1));
      if (dog != nullptr) {
        dog->SetContainer(vehicle);
        vehicle->AddTransport(dog);
      }
    }
  }
}

bool EOrderStack::SerializeTo(Archive& a) const {
  for (const std::list<EOrder>* orders : {&mTransit, &mPending}) {
    a.Write(static_cast<int>(orders->size()));
    for (const EOrder& order : *orders)
      if (!order.SerializeTo(a)) return false;
  }
  // Saved as a moment of the game clock, so it keeps its meaning only if the loaded game's clock
  // goes on from the saved one.
  a.Write(mPlaneCooldownStart);
  return !a.IsDamaged();
}

bool EOrderStack::SerializeFrom(Archive& a) {
  ArchiveBlockReader in(a, "the order stack");
  for (std::list<EOrder>* orders : {&mTransit, &mPending}) {
    uint32_t count = 0;
    if (!in.Count(count, kMaxOrders, 40, orders == &mTransit ? "the orders on their way" : "the waiting orders"))
      return false;
    for (uint32_t i = 0; i < count; ++i) {
      EOrder order;
      if (!order.SerializeFrom(a)) {
        DropVehicle(order);
        return false;
      }
      // The copy in the list takes over the vehicle pointer; the local order goes out of scope
      // without deleting it. Orders appended before a failure stay in the lists.
      orders->push_back(order);
    }
  }
  return in.Float(mPlaneCooldownStart, "the plane's cooldown");
}

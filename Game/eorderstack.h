#pragma once
// The order stack: units ordered from the base on their way to the map. An order costs its
// price when it leaves, travels for its time and arrives at the map's entry point of its kind
// of movement, where its vehicle and crew are made. Plane orders wait for a target first, and
// each plane order blocks the plane's order entry ("LF") for 180 seconds of game clock.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <list>

#include "Game/eorder.h"
#include "engine/math/visvector.h"

class Archive;
class EntryExitPoint;
class EVehicle;
class Prototype;

class EOrderStack {
 public:
  // Most orders a save block lists.
  static constexpr uint32_t kMaxOrders = 4096;
  static constexpr int kPlaneType = 9;
  static constexpr float kPlaneCooldown = 180.0f;
  // The ticker's texts of a dropped order: too dear, none in free play's base, no such vehicle.
  static constexpr const char* kNoMoneyText = "ID_ORDER_DROPPED_MONEY";
  static constexpr const char* kNotInBaseText = "ID_ORDER_DROPPED_NOT_IN_BASE";
  static constexpr const char* kUnknownText = "ID_ORDER_DROPPED_UNKNOWN";

  EOrderStack() = default;
  virtual ~EOrderStack();
  EOrderStack(const EOrderStack&) = delete;
  EOrderStack& operator=(const EOrderStack&) = delete;

  virtual bool SerializeTo(Archive& archive) const;
  // Appends the orders of the block; false at the first damaged order.
  virtual bool SerializeFrom(Archive& archive);

  // The crew window's send button: plane orders wait for a target, the others leave.
  void Push(const EOrder& order);
  void PushPending(const EOrder& order);
  // The host runs a client's order with the client's player index.
  void PushDirect(const EOrder& order, int player);
  // The host's figures for a client's order: the price of the vehicle and its crew, the
  // vehicle's seats and load space, all from the unit catalogue in place of the sender's. False
  // (with a line) when the catalogue does not offer the vehicle or a crew member, or the crew
  // does not fit the seats.
  static bool CheckOrder(EOrder& order);
  void InternalPush(const EOrder& order, int player);
  // The waiting orders leave for the point, or without a target (false when none waited).
  void SetPendingTarget(const VisVector_cl& point);
  bool FlushPending();
  void ClearPending();
  void Clear();
  // One fixed step of travel; at most one order arrives per step.
  void Update(float stepSeconds);
  void StartPlaneCooldown(int vehicleType);
  void RestoreArrivalIndicators();

  int CountOrders(const BLWString& prototype) const;
  // The same for every prototype in one pass, under EScene::PrototypeCountKey.
  void AddOrderCountsByPrototype(std::unordered_map<std::u16string, int>& counts) const;
  bool HasPendingOrders() const { return !mPending.empty(); }
  bool HasOrders() const { return !mTransit.empty() || !mPending.empty(); }
  // An order on its way fits an entry point of the kind (0 ground, 1 water, 2 air) and type.
  bool HasOrderForEntry(int kind, int vehicleType) const;
  const std::list<EOrder>& GetTransit() const { return mTransit; }
  const std::list<EOrder>& GetPending() const { return mPending; }
  float GetPlaneCooldownStart() const { return mPlaneCooldownStart; }

  // The entry point's collision test; the route finder's when empty (tests set a fake).
  using CollisionTest = bool (*)(EVehicle* vehicle, uint32_t flags);
  static void SetCollisionTest(CollisionTest test) { sCollisionTest = test; }

  // 2 (air) for 9, 16, 22 and 102; 1 (water) for 10 and 12; else 0.
  static int MovementKind(int vehicleType);
  // The vehicle type of a vehicle prototype, -1 for other prototypes or none.
  static int PrototypeVehicleType(const Prototype* prototype);

 private:
  // The arrival of the order; true when it leaves the transit list.
  bool Arrive(EOrder& order);
  bool Place(EOrder& order, const EntryExitPoint& point, Prototype* prototype, int kind, int type);
  void CreateCrew(const EOrder& order, EVehicle* vehicle);
  static void DropVehicle(EOrder& order);

  std::list<EOrder> mTransit;
  std::list<EOrder> mPending;
  float mPlaneCooldownStart = -1.0f;
  static inline CollisionTest sCollisionTest = nullptr;
};

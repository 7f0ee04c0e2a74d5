/*
 * Drives the physics world from the engine's update chain: elapsed timer ticks become whole world
 * steps, and entities are then moved to their objects' poses. AutoUpdate is the regular path; it
 * calls Step, which settles the world when due, runs the steps that fit and works out the
 * interpolation fraction used for placement. Console commands reset, stop or single-step the
 * control, and change handlers pass the ph_ settings on. The world calls back through static
 * functions for contacts and static geometry. Init hooks the control into the chain, and Shutdown
 * has to unhook it before the world is deleted.
 */
#include "physics/phcontrol.h"

#include <cmath>
#include <cstddef>
#include <type_traits>
#include <cstdlib>

#include "baselib/commands/commandmanager.h"
#include "baselib/console/configvar.h"
#include "baselib/console/configvarmanager.h"
#include "baselib/console/console.h"
#include "baselib/threads/timer.h"
#include "baselib/threads/timermanager.h"
#include "baselib/threads/updatechain.h"
#include "engine/core/vision.h"
#include "engine/scene/visphysics.h"
#include "engine/scene/visworld.h"
#include "physics/phcollisionmesh.h"
#include "physics/phcollisionobject.h"
#include "physics/phcontactevent.h"
#include "physics/phcontactlistener.h"
#include "physics/phdebugdraw.h"
#include "physics/phentitycollision.h"
#include "physics/phentityplacement.h"
#include "physics/phoverflowlog.h"
#include "physics/phphysicsobject.h"
#include "physics/phprofiling.h"
#include "physics/phsettings.h"
#include "physics/phworld.h"

namespace {

struct ProfilingRow {
  int id;
  const char* name;
};

// The ids have to agree with the kPHProfile constants that PHProfileScope is given, otherwise
// times appear under the wrong name.
const ProfilingRow kRows[] = {
    {3901, "PHWorld::Step()"},
    {3902, "PHWorld::Step() - execute status change"},
    {3903, "PHWorld::Step() - StepCollisionObjects"},
    {3904, "PHWorld::Step() - 1. CollidePhysicsObjects"},
    {3905, "PHWorld::Step() - 2. CollidePhysicsObjects"},
    {3906, "PHWorld::Step() - 1. ODE Step"},
    {3907, "PHWorld::Step() - 2. ODE Step"},
    {3908, "PHWorld::Step() - Physics Objects calculations"},
    {3909, "PHWorld::Step() - CollideCollisionObjects"},
    {3910, "Overall"},
    {3911, "PHControl::AutoUpdate() - Animate CollisionObjects"},
    {3912, "PHControl::AutoUpdate() - PHControl::Step()"},
    {3913, "PHControl::AutoUpdate() - Animate PhysicsObjects"},
    {3914, "PHCollisionManager - CollObj Capsule First Contact Checks"},
    {3915, "PHCollisionManager - CollObj Capsule Checks"},
    {3916, "PHWorld - TraceLine"},
};
constexpr int kProfilingGroup = 3900;
// Entity classes below the physics layer read the kind from the record's first word.
static_assert(std::is_standard_layout_v<PHContactEvent> && offsetof(PHContactEvent, type) == 0);
// Pins a single row only; renumbering another one is not caught here.
static_assert(kPHProfileAnimatePhysicsObjects == 3913, "the rows and their ids agree");

PHWorld* CurrentWorld() {
  PHControl* control = PHControl::GetInstance();
  return control != nullptr ? control->GetWorld() : nullptr;
}

// --- change handlers of the ph_ settings: checked before the change, applied after it ---

bool ParseFloat(const BLString& text, float& value) {
  const char* s = text.IsEmpty() ? "" : text.c_str();
  char* end = nullptr;
  value = std::strtof(s, &end);
  return std::isfinite(value);
}

// Before the change only the text holds the new value, so it is parsed here and the world's own
// setter decides whether it is acceptable; false reports a refusal. Afterwards the value is taken
// from the variable itself. Without a world there is nothing to check against and the change is
// let through.
bool OnGravity(ConfigVar& var, int phase, const BLString& text) {
  PHWorld* world = CurrentWorld();
  if (world == nullptr) return true;
  float value;
  if (phase == ConfigVar::kBefore) return ParseFloat(text, value) && world->SetGravity(VisVector_cl(0, 0, value));
  world->SetGravity(VisVector_cl(0, 0, var.GetFloat()));
  return true;
}

bool OnStepSize(ConfigVar& var, int phase, const BLString& text) {
  PHWorld* world = CurrentWorld();
  if (world == nullptr) return true;
  float value;
  if (phase == ConfigVar::kBefore) return ParseFloat(text, value) && world->SetStepSize(value);
  world->SetStepSize(var.GetFloat());
  return true;
}

// Acts only after the change and refuses nothing. Step picks the new limit up with a delay of one
// update, see mStepLimit there.
bool OnMaxSteps(ConfigVar& var, int phase, const BLString&) {
  if (phase == ConfigVar::kAfter)
    if (PHWorld* world = CurrentWorld()) world->SetMaxSteps(var.GetInt());
  return true;
}

bool OnDrawBoundingBoxes(ConfigVar& var, int phase, const BLString&) {
  if (phase == ConfigVar::kAfter)
    if (PHWorld* world = CurrentWorld()) world->SetDrawBoundingBoxes(var.GetBool());
  return true;
}

bool OnDebug(ConfigVar& var, int phase, const BLString&) {
  if (phase == ConfigVar::kAfter)
    if (PHControl* control = PHControl::GetInstance()) control->SetDebugMode(var.GetInt());
  return true;
}

bool StartCommand(const BLString&) {
  if (PHControl* control = PHControl::GetInstance()) control->Reset();
  return true;
}

bool StopCommand(const BLString&) {
  if (PHControl* control = PHControl::GetInstance()) control->Stop();
  return true;
}

// Works while the control is stopped, because StepOnce does not look at mStopped; the next
// AutoUpdate shows the result on the entities.
bool StepCommand(const BLString&) {
  if (PHControl* control = PHControl::GetInstance()) control->StepOnce();
  return true;
}

void DrawLines(const std::vector<PHDebugLine>& lines) {
  for (const PHDebugLine& l : lines)
    Vision::Game.DrawSingleLine(VisVector_cl(l.start[0], l.start[1], l.start[2]),
                                VisVector_cl(l.end[0], l.end[1], l.end[2]), VColorRef(l.red, l.green, l.blue, 255),
                                l.width);
}

}  // namespace

// ---------------------------------------------------------------- life

PHControl::PHControl() {
  PHWorld::InitLibrary();
  sCurrent = this;
  mWorld = new PHWorld;
  mWorld->SetContactCallback(&PHControl::OnContact, nullptr);
  mWorld->SetStaticCollisionCallback(&PHControl::CollectStaticGeometry, &PHControl::CountStaticGeometry, nullptr);
  mTimeScale = 1.0f;
  mStepLimit = mWorld->GetMaxSteps();
}

PHControl::~PHControl() {
  if (mHooked) Shutdown();
  delete mWorld;
  mWorld = nullptr;
  PHWorld::CloseLibrary();
  // A control created later may have taken over sCurrent; its registration must survive the end of
  // this one.
  if (sCurrent == this) sCurrent = nullptr;
}

int PHControl::UpdateCallback() {
  if (PHControl* control = sCurrent) control->AutoUpdate();
  return 0;
}

// May be called again: the hook and the timer are set up once, while the counters restart each
// time. The timer stays paused until the first Step resumes it, so loading time before that does
// not turn into due steps.
void PHControl::Init() {
  mResolution = kResolution;
  if (!mHooked) {
    if (UpdateChain* chain = UpdateChain::GetInstance()) chain->Add(&PHControl::UpdateCallback);
    if (TimerManager* timers = TimerManager::GetInstance()) mClock = timers->CreateTimer(kResolution);
    if (mClock != nullptr) mClock->Pause();
    mHooked = true;
  }
  mLastTick = mTickRemainder = mStepCounter = mLastRateSample = 0;
  mStepsInSecond = 0;
}

// Does nothing when not hooked, so an explicit call followed by the destructor is harmless. The
// chain and the timer manager may already be gone at exit, hence the checks before using either.
// ReadClock returns 0 once the timer is dropped.
void PHControl::Shutdown() {
  if (!mHooked) return;
  if (UpdateChain* chain = UpdateChain::GetExisting()) chain->Remove(&PHControl::UpdateCallback);
  if (mClock != nullptr && !TimerManager::IsDestroyed())
    if (TimerManager* timers = TimerManager::GetInstance()) timers->DestroyTimer(mClock);
  mClock = nullptr;
  mHooked = false;
}

uint32_t PHControl::ReadClock() const { return mClock != nullptr ? static_cast<uint32_t>(mClock->GetTicks()) : 0; }

// Also ends a Stop. Taking the current tick as the last one keeps the time before the reset from
// being stepped. The settling phase starts over, and its start is recorded after the step counter
// has been zeroed.
void PHControl::Reset() {
  mStopped = false;
  mLastTick = ReadClock();
  mTickRemainder = mStepCounter = mLastRateSample = 0;
  mStepsInSecond = 0;
  mSettled = false;
  RefreezeObjects();
  mStepCounterAtReset = mStepCounter;
}

// The last tick is left out because it belongs to this run's timer. The solver seed is static in
// PHWorld, not a member of this control, but is saved along with the counters.
PHControl::ClockState PHControl::GetClockState() const {
  ClockState state;
  state.stepCounter = mStepCounter;
  state.tickRemainder = mTickRemainder;
  state.stepsSinceReset = mStepCounter - mStepCounterAtReset;
  state.settled = mSettled;
  state.solverSeed = PHWorld::GetSolverSeed();
  return state;
}

void PHControl::RestoreClockState(const ClockState& state) {
  mStepCounter = state.stepCounter;
  mTickRemainder = state.tickRemainder;
  // Rebuilds the start of the settling phase from the distance: with counter 500 and 120 steps
  // since the reset it becomes 380, and SettleWhenDue again sees 120.
  mStepCounterAtReset = state.stepCounter - state.stepsSinceReset;
  mSettled = state.settled;
  PHWorld::SetSolverSeed(state.solverSeed);
}

// Freezes again only what is frozen already; objects in motion are left alone.
void PHControl::RefreezeObjects() {
  for (int i = 0; i < mWorld->GetNumPhysicsObjects(); ++i) {
    PHPhysicsObject* object = mWorld->GetPhysicsObject(i);
    if (object->IsFreezed()) object->Freeze(true);
  }
}

// Holds until Reset clears mStopped. Step returns before it resumes the timer, so the timer stays
// paused as long.
void PHControl::Stop() {
  mStopped = true;
  if (mClock != nullptr) mClock->Pause();
}

// 0 turns everything off, 2 shows the overlay and the world's debug drawing, any other level the
// overlay alone. The result tells whether the debug drawing is on, not whether the call succeeded.
bool PHControl::SetDebugMode(int level) {
  mOverlay = level != 0;
  mWorld->SetDebugDraw(level == 2);
  return level == 2;
}

// Step divides by the scale, so zero, negative and non-finite values are refused and the old scale
// stays.
bool PHControl::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale <= 0.0f) {
    LogPrintf("?PHControl::SetTimeScale(%g): the physics clock needs a speed above 0", static_cast<double>(scale));
    return false;
  }
  mTimeScale = scale;
  return true;
}

// ---------------------------------------------------------------- stepping

void PHControl::RunWorldStep() {
  mWorld->SetControlState(mStepCounter, mSettled);
  mWorld->Step();
  ++mStepCounter;
  ++mStepsInSecond;
  if (mStepCallback != nullptr) mStepCallback(mStepUser);
}

void PHControl::StepOnce() {
  mStepLines.clear();
  SettleWhenDue();
  RunWorldStep();
}

// Runs once per reset, at the start of the first update or single step after more than
// kSettleSteps steps. Entities are all placed here because AutoUpdate passes over resting and
// unmoved static objects.
void PHControl::SettleWhenDue() {
  if (mSettled || mStepCounter - mStepCounterAtReset <= static_cast<uint32_t>(kSettleSteps)) return;
  RefreezeObjects();
  mSettled = true;
  PlaceAllEntities();
}

void PHControl::Step() {
  if (mStopped) return;
  mStepLines.clear();
  if (mClock != nullptr && mClock->IsPaused()) mClock->Resume();
  const uint32_t now = ReadClock();
  // Unsigned subtraction stays right when the tick counter wraps around.
  const uint32_t elapsed = now - mLastTick;
  if (now - mLastRateSample >= static_cast<uint32_t>(mResolution)) {
    mStepsPerSecond = mStepsInSecond;
    mStepsInSecond = 0;
    mLastRateSample = now;
  }
  SettleWhenDue();
  mLastTick = now;
  // Step milliseconds are used as ticks. With 20 ms and scale 2 a step takes 10 ticks; a remainder
  // of 3 plus 25 elapsed gives 28, so 2 steps run and 8 ticks are carried over. A very high scale
  // would truncate to 0, so at least 1 tick is kept for the division below.
  uint32_t ticksPerStep = static_cast<uint32_t>(static_cast<float>(mWorld->GetStepMilliseconds()) / mTimeScale);
  if (ticksPerStep == 0) ticksPerStep = 1;
  const uint32_t due = mTickRemainder + elapsed;
  uint32_t steps = due / ticksPerStep;
  const uint32_t rest = due % ticksPerStep;
  // After a long stall the backlog is dropped, not caught up: one step runs and the remainder is
  // cleared. Otherwise slow steps would make the next update longer still. A limit of 0 or less
  // still allows that one step.
  if (steps > static_cast<uint32_t>(mStepLimit < 0 ? 0 : mStepLimit)) {
    steps = 1;
    mTickRemainder = 0;
  } else {
    mTickRemainder = rest;
  }
  // Read after the comparison, so a changed limit counts from the next update on.
  mStepLimit = mWorld->GetMaxSteps();
  for (uint32_t i = 0; i < steps; ++i) RunWorldStep();
  mStepsThisUpdate = static_cast<int>(steps);
  if (steps > 0) mLastStepTick = ReadClock();
  // Fraction of a step passed since the last steps finished: 5 ticks at a resolution of 1000,
  // scale 1 and a step of 0.02 give 0.25. It keeps growing over updates in which no step was due.
  mInterpolation = static_cast<float>(ReadClock() - mLastStepTick) / static_cast<float>(mResolution) * mTimeScale /
                   mWorld->GetStepSize();
  if (mOverlay) DrawOverlay();
}

// While stopped, only the stepping is left out; placing and drawing go on, so objects moved by
// hand or by StepOnce still reach their entities.
void PHControl::AutoUpdate() {
  PHProfileScope overall(kPHProfileOverall);
  PHNextOverflowFrame();
  if (mStopped) {
    mWorld->ClearContacts();
  } else {
    PHProfileScope scope(kPHProfileControlStep);
    Step();
  }
  const bool drawBounds = phsettings::DrawBoundingBoxes();
  {
    PHProfileScope scope(kPHProfileAnimatePhysicsObjects);
    for (int i = 0; i < mWorld->GetNumPhysicsObjects(); ++i) {
      PHPhysicsObject* object = mWorld->GetPhysicsObject(i);
      // An object at rest for longer than this update's steps has not moved since its entity was
      // last placed.
      if (object->GetRestSteps() > static_cast<uint32_t>(mStepsThisUpdate)) continue;
      object->SetInterpolation(mInterpolation);
      if (VisBaseEntity_cl* entity = object->GetEntity()) PlaceEntityFromPhysicsObject(entity, object);
    }
  }
  if (drawBounds)
    for (int i = 0; i < mWorld->GetNumPhysicsObjects(); ++i) {
      PHPhysicsObject* object = mWorld->GetPhysicsObject(i);
      if (object->GetDrawBounds()) DrawPhysicsObject(object, 255, 40, 40, 1.0f, false);
    }
  // A copy, so that the list can change while entities are being placed.
  const std::vector<PHCollisionObject*> stepped = mWorld->GetSteppedObjects();
  {
    PHProfileScope scope(kPHProfileAnimateCollisionObjects);
    for (PHCollisionObject* object : stepped) {
      // A static object is placed only after it was repositioned; clearing the flag below makes
      // that happen once per move.
      if (object->IsStatic() && object->GetRepositioned() == 0) continue;
      object->SetInterpolation(mInterpolation);
      if (VisBaseEntity_cl* entity = object->GetEntity()) PlaceEntityFromCollisionObject(entity, object);
      object->ClearMovedFlag();
    }
  }
  if (drawBounds)
    for (PHCollisionObject* object : stepped)
      if (object->GetDrawBounds()) DrawCollisionObject(object, 40, 150, 255, 1.0f);
  // Step lines stay until the next step call clears them, so they remain visible while stopped;
  // permanent lines are not cleared here.
  DrawLines(mStepLines);
  DrawLines(mPermanentLines);
}

// Uses the objects' own poses without interpolation and covers the whole world, including resting
// and static objects.
void PHControl::PlaceAllEntities() {
  for (int i = 0; i < mWorld->GetNumPhysicsObjects(); ++i) {
    PHPhysicsObject* object = mWorld->GetPhysicsObject(i);
    if (VisBaseEntity_cl* entity = object->GetEntity()) PlaceEntityFromObjectPose(entity, object);
  }
  for (int i = 0; i < mWorld->GetNumCollisionObjects(); ++i) {
    PHCollisionObject* object = mWorld->GetCollisionObject(i);
    if (VisBaseEntity_cl* entity = object->GetEntity()) PlaceEntityFromCollisionObjectPose(entity, object);
  }
}

void PHControl::DrawOverlay() {
  const VisVector_cl camera = Vision::Camera.GetPosition();
  Vision::Message.Print(1, 10, 85, "x: %f y: %f z: %f", camera.x, camera.y, camera.z);
  Vision::Message.Print(1, 10, 100, "SPS: %d", mStepsPerSecond);
  Vision::Message.Print(1, 10, 115, "RB-Contacts: %d", mWorld->GetRigidBodyContacts());
  Vision::Message.Print(1, 10, 125, "CO-Contacts: %d", mWorld->GetCollisionObjectContacts());
  Vision::Message.Print(1, 10, 140, "Enabled RB: %d", mWorld->GetEnabledBodies());
  Vision::Message.Print(1, 10, 150, "Enabled CO: %d", mWorld->GetEnabledCollisionObjects());
  int nx, ny;
  mWorld->GetGridSize(nx, ny);
  const VColorRef white(255, 255, 255, 255);
  for (int i = 0; i < nx; ++i)
    Vision::Game.DrawSingleLine2D(4.0f * i, 170.0f, 4.0f * i, 170.0f + 4.0f * ny, white, 1.0f);
  for (int j = 0; j < ny; ++j)
    Vision::Game.DrawSingleLine2D(0.0f, 170.0f + 4.0f * j, 4.0f * nx, 170.0f + 4.0f * j, white, 1.0f);
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) {
      // Cells are 4 pixels wide from y 170 down: cell (3, 2) is marked at x 14, y 178. Only counts
      // above 1 get a mark, and the physics mark covers the collision mark of the same cell. Two
      // collision objects give green 254, two physics objects green 80.
      const float x = 4.0f * i + 2.0f, y = 170.0f + 4.0f * j;
      const int c = mWorld->GetCollisionCellCount(i, j);
      if (c > 1)
        Vision::Game.DrawSingleLine2D(x, y, x, y + 3.0f, VColorRef(0, static_cast<uint8_t>((256 - c) % 256), 0, 255),
                                      3.0f);
      const int p = mWorld->GetPhysicsCellCount(i, j);
      if (p > 1)
        Vision::Game.DrawSingleLine2D(x, y, x, y + 3.0f, VColorRef(0, static_cast<uint8_t>((40 * p) % 256), 255, 255),
                                      3.0f);
    }
}

// ---------------------------------------------------------------- world callbacks

void PHControl::OnContact(void*, const PHContactEvent& event) {
  PHControl* control = sCurrent;
  if (control != nullptr && control->mContactCallback != nullptr)
    control->mContactCallback(control->mContactUser, event);
  PHObject* object = event.GetObject();
  PHObject* partner = event.GetPartner();
  if (object == nullptr) return;
  if (PHContactListener* listener = object->GetContactListener()) listener->OnContact(event);
  if (VisBaseEntity_cl* entity = object->GetEntity()) {
    // The second parameter names the partner's entity for entity classes that cannot read the record.
    VisBaseEntity_cl* other = partner != nullptr ? partner->GetEntity() : nullptr;
    // The entity gets the address of the record itself, so a receiver that needs it after the
    // message has to copy it.
    entity->MessageFunction(kContactMessage, reinterpret_cast<intptr_t>(&event), reinterpret_cast<intptr_t>(other));
  }
  if (partner == nullptr) return;
  // Copied because a handler may add or remove handlers while the loop runs.
  const std::vector<PHObject::ContactHandlerEntry> handlers = object->GetContactHandlers();
  for (const PHObject::ContactHandlerEntry& handler : handlers) {
    if (handler.function == nullptr) continue;
    // Type and target are tested separately, so one entry can be called for either match or for
    // both.
    if (partner->GetTypeId() == handler.typeId) handler.function(handler.user, event);
    if (partner == handler.target) handler.function(handler.user, event);
  }
}

// Ignores the user pointer and the float array: every primitive with collision bit 0 set is added.
// The filter and the two mesh types have to match CountStaticCollisionTriangles, or count and
// content disagree.
void PHControl::CollectStaticGeometry(void*, const float*, PHCollisionMesh* mesh) {
  for (int p = 0; p < Vision::Physics.GetNumOfPrimitives(); ++p) {
    if ((Vision::World.GetPrimitiveCollisionFlags(p) & 1u) == 0) continue;
    const int type = Vision::Physics.GetPrimitiveColMeshType(p);
    if (type == VIS_COLMESH_POLYGON)
      AddEngineCollisionPolygon(p, mesh);
    else if (type == VIS_COLMESH_TRIANGLEARRAY)
      AddEngineCollisionTriangleArray(p, mesh);
  }
}

int PHControl::CountStaticGeometry(void*) { return CountStaticCollisionTriangles(); }

int CountStaticCollisionTriangles() {
  // Wide enough that the sum cannot overflow before it is compared with the mesh's limit.
  int64_t count = 0;
  for (int p = 0; p < Vision::Physics.GetNumOfPrimitives(); ++p) {
    if ((Vision::World.GetPrimitiveCollisionFlags(p) & 1u) == 0) continue;
    const int type = Vision::Physics.GetPrimitiveColMeshType(p);
    if (type == VIS_COLMESH_POLYGON) {
      VisColMeshPolygon_t polygon;
      if (!Vision::Physics.GetCollisionMeshPolygon(p, polygon) || polygon.m_iVertexCount < 3) continue;
      // A polygon of n vertices splits into n - 2 triangles, doubled when flag bit 0 is set: 6
      // vertices with the bit count as 8. Fewer than 3 vertices give no triangle and are skipped
      // above.
      count += static_cast<int64_t>(polygon.m_iVertexCount - 2) * ((polygon.m_iFlags & 1) != 0 ? 2 : 1);
    } else if (type == VIS_COLMESH_TRIANGLEARRAY) {
      VisColMeshTriArray_t array;
      if (!Vision::Physics.GetCollisionMeshTriangleArray(p, array)) continue;
      count += static_cast<int64_t>(array.m_iTriangleCount) * ((array.m_iFlags & 1) != 0 ? 2 : 1);
    }
  }
  // The count is capped, with a log line, which also keeps the conversion to int in range.
  if (count > PHCollisionMesh::kMaxRoom) {
    LogPrintf("?CountStaticCollisionTriangles: %lld static triangles are more than the world mesh holds",
              static_cast<long long>(count));
    return PHCollisionMesh::kMaxRoom;
  }
  return static_cast<int>(count);
}

// ---------------------------------------------------------------- start-up

bool InitPhysics() {
  PHControl* control = PHControl::GetInstance();
  if (control != nullptr) control->Init();
  Vision::Profiling.AddElement(kProfilingGroup, "Physics", true);
  for (const ProfilingRow& row : kRows) Vision::Profiling.AddElement(row.id, row.name, false);
  return true;
}

// Shutdown unhooks the update callback first; the destructor then finds nothing left to unhook.
void DestroyPhysics() {
  if (PHControl* control = PHControl::GetCurrent()) control->Shutdown();
  PHControl::Destroy();
}

// Variables that are not found are passed over silently, so the ph_ settings have to be registered
// before this runs.
void InstallPhysicsHandlers() {
  if (ConfigVarManager* vars = ConfigVarManager::GetInstance()) {
    struct Slot {
      const char* name;
      ConfigVar::ChangeHandler handler;
    };
    const Slot slots[] = {{"ph_gravity", OnGravity},
                          {"ph_stepsize", OnStepSize},
                          {"ph_maxsteps", OnMaxSteps},
                          {"ph_drawbbs", OnDrawBoundingBoxes},
                          {"ph_debug", OnDebug}};
    for (const Slot& slot : slots)
      if (ConfigVar* var = vars->Find(slot.name)) var->SetChangeHandler(slot.handler);
  }
  if (CommandManager* commands = CommandManager::GetInstance()) {
    commands->SetHandler("ph_start", StartCommand);
    commands->SetHandler("ph_stop", StopCommand);
    commands->SetHandler("ph_step", StepCommand);
  }
}

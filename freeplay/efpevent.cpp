/*
 * Holds the part that the free-play event kinds share: parameter loading, the run state, attempt
 * counters, the area test, saving, and helpers that pick persons. Reset fixes the event area,
 * which IsInEventArea later tests, so it has to come before a derived Start looks for a place. A
 * start takes a run id from the controller gFreeplay and sets the running flag; Finish reports to
 * the same controller and then gives the id up. Saving writes the base values in a fixed order and
 * then hands over to the class block of the derived kind. Most uses of gFreeplay and gScene are
 * guarded, so the code also works while neither exists.
 */
#include "freeplay/efpevent.h"

#include <cstdlib>

#include "baselib/streams/archive.h"
#include "baselib/xml/xmlelement.h"
#include "freeplay/efreeplay.h"
#include "freeplay/fpparameters.h"
#include "router/eroutefinder.h"
#include "units/eperson.h"
#include "world/eopenhouse.h"
#include "world/geometry/orientedbox.h"
#include "world/prototype.h"
#include "world/scenegrid.h"
#include "world/blockreader.h"
#include "world/escene.h"
#include "world/polygon.h"

// The text id is only a first value that a derived kind may replace at each start, while the class
// name stays fixed, because SerializeFrom compares it with the stored one.
EFPEvent::EFPEvent(const char16_t* className, const char16_t* textId) : mTextId(textId), mClassName(className) {}

EFPEvent::~EFPEvent() = default;

void EFPEvent::Reset() {
  // A map without a boundary sets no limit.
  mAreaMin = VisVector_cl(-1.0e30f, -1.0e30f, -1.0e30f);
  mAreaMax = VisVector_cl(1.0e30f, 1.0e30f, 1.0e30f);
  // The wide limits are already set here, so a return without a scene or without polygon vertices
  // leaves an area that accepts every ordinary map position.
  if (gScene == nullptr) return;
  const Polygon& area = gScene->GetAreaPolygon();
  if (area.GetVertexCount() == 0) return;
  const VisBoundingBox_cl box = area.GetBoundingBox();
  mAreaMin = box.m_vMin;
  mAreaMax = box.m_vMax;
}

// The base kind never starts and leaves the position untouched; derived kinds write the position
// only when they return kStarted.
int EFPEvent::Start(VisVector_cl&, bool) { return kNotStarted; }

bool EFPEvent::ReadIntValue(const XmlElement& element, const char* name, int& value) {
  return fpparams::ReadInt(element, name, value);
}

bool EFPEvent::ReadFloatValue(const XmlElement& element, const char* name, float& value) {
  return fpparams::ReadFloat(element, name, value);
}

bool EFPEvent::ReadBoolValue(const XmlElement& element, const char* name, bool& value) {
  return fpparams::ReadBool(element, name, value);
}

bool EFPEvent::LoadParameters(const XmlElement& element, bool defaults) {
  // Without defaults nothing is reset, so the members keep what they held before the element is
  // read.
  if (defaults) {
    mEnabled = false;
    mAverageFrequency = 10.0f;
    mWorth = 10.0f;
    mResolveValue = 10000;
    mSupervisorStart = BLWString(u"");
    mSupervisorFinish = BLWString(u"");
    mRepeatOffset = 0.0f;
  }
  // The three results are stored before they are combined. Joining the calls with && would skip
  // the later reads once one value is absent.
  const bool enabled = ReadBoolValue(element, "Enabled", mEnabled);
  const bool frequency = ReadFloatValue(element, "AverageFrequency", mAverageFrequency);
  const bool worth = ReadFloatValue(element, "Worth", mWorth);
  ReadIntValue(element, "ResolveValue", mResolveValue);
  fpparams::ReadText(element, "SupervisorStart", "value", mSupervisorStart);
  fpparams::ReadText(element, "SupervisorFinish", "value", mSupervisorFinish);
  ReadFloatValue(element, "MinDurationBetweenEventsOffset", mRepeatOffset);
  return enabled && frequency && worth;
}

void EFPEvent::SetRunning() {
  if (mRunning) return;
  mRunning = true;
  // An id taken earlier is kept, since a fire or an injury made before this call already carries
  // it.
  if (mRunId < 0 && gFreeplay != nullptr) mRunId = gFreeplay->TakeRunId();
}

// Each call raises exactly one of the three counters. A pending quiet start wins over the argument
// and is used up by the call, so the next attempt is counted by its argument again.
void EFPEvent::CountStartAttempt(bool reported) {
  if (mQuietStartPending) {
    mQuietStartPending = false;
    ++mQuietCount;
  } else if (reported) {
    ++mStartedCount;
  } else {
    ++mNotStartedCount;
  }
}

bool EFPEvent::IsOverOpenHouseOnly(const VisVector_cl& position) {
  if (gScene == nullptr) return false;
  ERouteFinder* router = ERouteFinder::GetInstance();
  bool over = false;
  for (auto* n = gScene->mOpenHouses.First(); n != nullptr; n = gScene->mOpenHouses.Next(n)) {
    EOpenHouse* house = n->value;
    if (house == nullptr) continue;
    // The route finder's volume where the prototype gives one, else the house's own box.
    const OrientedBox* volume = router != nullptr ? router->GetOpenHouseArea(house) : nullptr;
    const OrientedBox box = volume != nullptr ? *volume : OpenHouseBox(*house);
    // Being inside any one house settles the answer at once, even if the position was found above
    // another house earlier in the walk. Hence "over" is only returned after all houses have been
    // looked at.
    if (box.Contains(position) != 0) return false;
    over = over || box.ContainsXY(position) != 0;
  }
  return over;
}

// Height plays no part in the limits, but it does in the open house test. The zones are asked
// last, and only if the caller wants them and a controller exists.
bool EFPEvent::IsInEventArea(const VisVector_cl& position, bool zoneTest) const {
  if (position.x < mAreaMin.x || position.x > mAreaMax.x || position.y < mAreaMin.y || position.y > mAreaMax.y)
    return false;
  if (IsOverOpenHouseOnly(position)) return false;
  if (zoneTest && gFreeplay != nullptr) return gFreeplay->IsInEventZones(position);
  return true;
}

void EFPEvent::Finish(bool success) {
  mCountsToRating = false;
  if (!mRunning) return;
  // The flag drops before the controller is told, so a nested call of Finish returns early. The
  // run id is cleared only afterwards, so that FinishEvent can still read it from the event.
  mRunning = false;
  if (gFreeplay != nullptr) gFreeplay->FinishEvent(this, success);
  mRunId = -1;
  mTimer = -1.0f;
}

bool EFPEvent::SerializeTo(Archive& a) {
  // The values carry no tags, so SerializeFrom must read them in this same order and width. The
  // chain stops at the first write that fails, and the class block is then not written.
  const bool ok = a.Write(mTextId) != 0 && a.Write(mClassName) != 0 && a.Write(mSupervisorStart) != 0 &&
                  a.Write(mSupervisorFinish) != 0 && a.Write(mAreaMin) != 0 && a.Write(mAreaMax) != 0 &&
                  a.Write(static_cast<unsigned char>(mEnabled)) != 0 && a.Write(mAverageFrequency) != 0 &&
                  a.Write(static_cast<int>(mStartedCount)) != 0 && a.Write(static_cast<int>(mNotStartedCount)) != 0 &&
                  a.Write(static_cast<int>(mQuietCount)) != 0 &&
                  a.Write(static_cast<unsigned char>(mQuietStartPending)) != 0 &&
                  a.Write(static_cast<int>(mResolveValue)) != 0 && a.Write(static_cast<unsigned char>(mRunning)) != 0 &&
                  a.Write(static_cast<int>(mRunId)) != 0 && a.Write(mWorth) != 0 &&
                  a.Write(static_cast<unsigned char>(mCountsToRating)) != 0 && a.Write(mRepeatOffset) != 0 &&
                  a.Write(mTimer) != 0 && a.Write(static_cast<unsigned char>(mHistoryWithTextId)) != 0;
  return ok && WriteClassBlock(a);
}

bool EFPEvent::SerializeFrom(Archive& a) {
  ArchiveBlockReader in(a, "Free-play event");
  // Everything is read into locals first, so a short or mismatched base block leaves the event as
  // it was.
  BLWString textId;
  BLWString className;
  BLWString start;
  BLWString finish;
  VisVector_cl areaMin;
  VisVector_cl areaMax;
  uint8_t enabled = 0;
  uint8_t quiet = 0;
  uint8_t running = 0;
  uint8_t counts = 0;
  uint8_t historyText = 0;
  float frequency = 0.0f;
  float worth = 0.0f;
  float offset = 0.0f;
  float timer = 0.0f;
  int32_t started = 0;
  int32_t notStarted = 0;
  int32_t quietCount = 0;
  int32_t resolve = 0;
  int32_t runId = 0;
  if (!in.Wide(textId, "text id") || !in.Wide(className, "class name") || !in.Wide(start, "supervisor start") ||
      !in.Wide(finish, "supervisor finish") || !in.Vector(areaMin, "area") || !in.Vector(areaMax, "area") ||
      !in.Byte(enabled, "enabled") || !in.Float(frequency, "frequency") || !in.Int(started, "started count") ||
      !in.Int(notStarted, "not-started count") || !in.Int(quietCount, "quiet count") || !in.Byte(quiet, "quiet start") ||
      !in.Int(resolve, "resolve value") || !in.Byte(running, "running") || !in.Int(runId, "run id") ||
      !in.Float(worth, "worth") || !in.Byte(counts, "rating mark") || !in.Float(offset, "repeat offset") ||
      !in.Float(timer, "timer") || !in.Byte(historyText, "history flag"))
    return false;
  // The stored name guards against a shifted stream or a changed order of kinds; it is compared
  // and never taken over.
  if (className != mClassName)
    return in.Fail("the block of %s stands where %s belongs", className.ToNarrow().Text(), mClassName.ToNarrow().Text());
  mTextId = textId;
  mSupervisorStart = start;
  mSupervisorFinish = finish;
  mAreaMin = areaMin;
  mAreaMax = areaMax;
  mEnabled = enabled != 0;
  mAverageFrequency = frequency;
  mStartedCount = started;
  mNotStartedCount = notStarted;
  mQuietCount = quietCount;
  mQuietStartPending = quiet != 0;
  mResolveValue = resolve;
  mRunning = running != 0;
  mRunId = runId;
  mWorth = worth;
  mCountsToRating = counts != 0;
  mRepeatOffset = offset;
  mTimer = timer;
  mHistoryWithTextId = historyText != 0;
  // The class block goes on with the same reader, directly behind the base values. If it fails,
  // the base values above have already been replaced.
  return ReadClassBlock(in, a.GetVersion());
}

// Lets a run mark what it makes before it counts as running. Without a controller the result stays
// negative.
int EFPEvent::TakeRunIdIfNone() {
  if (mRunId < 0 && gFreeplay != nullptr) mRunId = gFreeplay->TakeRunId();
  return mRunId;
}

namespace {

const char16_t* const kCivilianCandidateNames[] = {
    u"Civil Docker 01",       u"Civil Man 01",          u"Civil Man 01 Blue",   u"Civil Man 01 White",
    u"Civil Man 01 White 2",  u"Civil Man 02 Blue",     u"Civil Man 02 Silver", u"Civil Man 03 Green",
    u"Civil Man 03 Grey",     u"Civil Man 03 Red",      u"Civil Man 04",        u"Civil Sailor",
    u"Civil Ski 01",          u"Civil Ski 02a",         u"Civil Ski 02b",       u"Civil Woman 03 Blue",
    u"Civil Woman 03 Grey",   u"Civil Woman 03 Red",    u"Civil Woman 03 White", u"Civil Woman 06 Red",
    u"Civil Woman 06 Yellow", u"Civil Worker 01",       u"Street Racer 01",     u"Street Racer 02",
    u"Street Racer 03",       u"Civil Minister",        u"Civil Woman 02 Red"};

const char16_t* const kGangsterPrototypeNames[] = {u"Gangster 02",  u"Gangster 03", u"Gangster 04a", u"Gangster 04b",
                                                   u"Gangster 04c", u"Soldier 01",  u"Soldier 02"};

// The array comes by reference, so its length N is deduced and a name added to a list needs no
// count changed. Names are compared whole: "Civil Man 01" does not cover "Civil Man 01 Blue".
template <size_t N>
bool EventPrototypeNamed(const EPerson& person, const char16_t* const (&names)[N]) {
  if (person.mPrototype == nullptr) return false;
  const BLWString& name = person.mPrototype->GetName();
  for (const char16_t* candidate : names)
    if (name == candidate) return true;
  return false;
}

}  // namespace

bool EFPEvent::IsCivilianCandidate(const EPerson& person) { return EventPrototypeNamed(person, kCivilianCandidateNames); }

bool EFPEvent::IsGangsterPrototype(const EPerson& person) { return EventPrototypeNamed(person, kGangsterPrototypeNames); }

bool EFPEvent::IsDogPrototype(const EPerson& person) {
  return person.mPrototype != nullptr && person.mPrototype->GetName() == u"Dog 01";
}

// Returns the first match in the grid's result order, which need not be the nearest person.
EPerson* EFPEvent::FindPersonNear(const EPerson* excluded, const VisVector_cl& position, float radius, int role) {
  if (gScene == nullptr) return nullptr;
  SceneGrid& grid = gScene->GetSceneGrid();
  if (!grid.GetActorsInArea(position.x, position.y, position.z, radius, ACTOR_PERSON)) return nullptr;
  for (int i = 0; i < grid.GetResultCount(); ++i) {
    EActor* actor = grid.GetResult(i);
    // The type is checked before the cast below, which would otherwise treat another kind of actor
    // as a person.
    if (actor == nullptr || actor == excluded || actor->mType != ACTOR_PERSON) continue;
    EPerson* person = static_cast<EPerson*>(actor);
    if (person->GetEnteredCarID() >= 0 || person->mCarrierID >= 0 || person->mArrested || person->GetRole() != role)
      continue;
    // The distance is measured over all three axes, so someone on another level can be out of
    // reach despite being close in plan.
    if ((person->GetPosition() - position).GetLength() <= radius) return person;
  }
  return nullptr;
}

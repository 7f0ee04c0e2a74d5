/*
 * Draws a hose from a source object to the person holding the nozzle, as camera-facing strips: a
 * drape at the source, up to three sections on the ground and a rise to the hand. Update works in
 * a fixed order: connection and nozzle, then the mode, the points, the couplings and the strips.
 * The mode is the number of frozen relay points; a relay keeps the place and direction it had when
 * the mode went up, so each Update builds on the one before. Person and source are held by id and
 * looked up through gScene, while the texture runs are shared by all hoses.
 */
#include "world/efirehose.h"

#include <cmath>
#include <cstring>

#include "app/vcamera.h"
#include "baselib/streams/archive.h"
#include "engine/core/visglobals.h"
#include "engine/math/vismath.h"
#include "engine/model/vismodel.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/scene/visbaseentity.h"
#include "engine/scene/visgame.h"
#include "gfx/shaderselection.h"
#include "units/eperson.h"
#include "units/evehicle.h"
#include "world/blockreader.h"
#include "world/escene.h"

int EFireHose::sIdCounter = 0;
float EFireHose::sTextureRun = 0.0f;
float EFireHose::sConnectionRun = 0.0f;

namespace {

// The drape weights from the connection (or the nozzle) down to the ground.
const float kDrape[7] = {0.0f, 0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 1.0f};
// Half the ribbon's width and also its resting height above the floor, so a change moves the hose
// up or down as well.
constexpr float kHalfWidth = 3.5f;
// The vertex counts of the strips.
constexpr int kStripVertices[EFireHose::kStrips] = {18, 62, 62, 62, 18};

// CreateStrips describes this layout with the fixed offsets 0, 12 and 20, so fields and descriptor
// have to change together.
struct HoseVertex {
  float x, y, z, u, v;
  uint8_t colour[4];
};
static_assert(sizeof(HoseVertex) == 24, "a hose vertex is 24 bytes");

VisVector_cl HoseUnit(const VisVector_cl& v) {
  const float length = v.GetLength();
  return length > 0.0f ? v * (1.0f / length) : VisVector_cl(0.0f, 0.0f, 0.0f);
}

// Advanced by 0.1 before each pair, kept within 0 .. 1 so that it never
// loses its precision over a long run.
float AdvanceRun(float& run) {
  run += 0.1f;
  if (run >= 1.0f) run -= std::floor(run);
  return run;
}

// The heading of a direction in degrees (negative when y < 0).
float HeadingOf(const VisVector_cl& d) {
  const float flat = std::sqrt(d.x * d.x + d.y * d.y);
  if (!(flat > 0.0f)) return 0.0f;
  float c = d.x / flat;
  // Rounding can push the ratio just past 1, where acos gives NaN. For (0, -1) the ratio is 0,
  // acos gives 90 and the sign of y makes it -90.
  c = c > 1.0f ? 1.0f : (c < -1.0f ? -1.0f : c);
  const float yaw = std::acos(c) * 57.29578f;
  return d.y < 0.0f ? -yaw : yaw;
}

VisBaseEntity_cl* CreateHoseEntity(const char* model, bool visible) {
  if (!Vision::IsInitialized()) return nullptr;
  VisBaseEntity_cl* entity =
      Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(), Vision::Game.GetContainerEntity(), model);
  if (entity != nullptr) entity->SetVisibleBitmask(visible ? 0xffffffffu : 0u);
  return entity;
}

bool IsConnectorVehicle(const EGenericObject* source) {
  return source != nullptr && source->mType == ACTOR_VEHICLE && static_cast<const EVehicle*>(source)->GetVehicleType() == 200;
}

}  // namespace

// A negative id asks for the next new one, while a given id lifts the counter if it is higher:
// with the counter at 3, id 7 makes the next new hose 8. Otherwise a loaded and a new hose could
// share an id.
EFireHose::EFireHose(int id) : mId(id >= 0 ? id : ++sIdCounter) {
  if (id > sIdCounter) sIdCounter = id;
  mCouplings[0] = CreateHoseEntity(kCouplingModel, false);
  mCouplings[1] = CreateHoseEntity(kCouplingModel, false);
  mConnector = CreateHoseEntity(kConnectorModel, true);
  CreateStrips();
}

EFireHose::~EFireHose() {
  for (int i = 0; i < kStrips; ++i) ShowStrip(i, false);
  // The back pointers are cleared only where they still name this hose, since person or source may
  // have been given another one.
  if (EPerson* person = GetPerson())
    if (person->mFireHose == this) person->mFireHose = nullptr;
  if (EGenericObject* source = GetSource())
    if (source->mFireHose == this) source->mFireHose = nullptr;
  for (VisBaseEntity_cl** entity : {&mCouplings[0], &mCouplings[1], &mConnector}) {
    if (*entity != nullptr && Vision::IsInitialized()) Vision::Game.RemoveEntityAndFreeModel(*entity, 0);
    *entity = nullptr;
  }
  for (int i = 0; i < kStrips; ++i) {
    if (mObjects[i] != nullptr) mObjects[i]->Release();
    if (mBuffers[i] != nullptr) mBuffers[i]->Release();
    mObjects[i] = nullptr;
    mBuffers[i] = nullptr;
  }
}

void EFireHose::CreateStrips() {
  if (!Vision::IsInitialized()) return;
  VisMBVertexDescriptor_t descriptor;
  descriptor.m_iStride = 24;
  descriptor.m_iPosOfs = 0;
  descriptor.m_iTexCoordOfs = 12;
  descriptor.m_iColorOfs = 20;
  VisCompiledEffect_cl* effect =
      ShaderSelection::GetInstance() != nullptr ? ShaderSelection::GetInstance()->GetEffect(1, 0x90000000u) : nullptr;
  for (int i = 0; i < kStrips; ++i) {
    mBuffers[i] = new VisMeshBuffer_cl(descriptor, kStripVertices[i], VIS_MB_TRIANGLESTRIP);
    mBuffers[i]->AddRef();
    // Each centre point has two vertices, so 9 points give 18 and 31 give 62. In a strip each
    // vertex after the second adds a triangle: 16 and 60.
    mBuffers[i]->SetPrimitiveCount(kStripVertices[i] - 2);
    mBuffers[i]->SetBaseTexture(kTexture);
    if (effect != nullptr) mBuffers[i]->SetEffect(effect);
    mObjects[i] = new VisMeshBufferObject_cl(mBuffers[i]);
    mObjects[i]->AddRef();
    mObjects[i]->SetOrder(8, -1999);
    mObjects[i]->SetVisibleBitmask(0);
  }
}

void EFireHose::ShowStrip(int strip, bool visible) {
  mStripVisible[strip] = visible;
  if (mObjects[strip] != nullptr) mObjects[strip]->SetVisibleBitmask(visible ? 0xffffffffu : 0u);
}

bool EFireHose::IsStripVisible(int strip) const { return strip >= 0 && strip < kStrips && mStripVisible[strip]; }

bool EFireHose::IsCouplingVisible(int coupling) const {
  return coupling >= 0 && coupling < 2 && mCouplingVisible[coupling];
}

// ---------------------------------------------------------------- links

void EFireHose::SetPerson(EPerson* person) {
  mPersonId = person != nullptr ? person->mID : -1;
  if (person != nullptr) person->mFireHose = this;
}

void EFireHose::SetSource(EGenericObject* source) {
  mSourceId = source != nullptr ? source->mID : -1;
  if (source != nullptr) source->mFireHose = this;
}

EPerson* EFireHose::GetPerson() const {
  return mPersonId != -1 && gScene != nullptr ? gScene->GetPerson(mPersonId) : nullptr;
}

EGenericObject* EFireHose::GetSource() const {
  return mSourceId != -1 && gScene != nullptr ? gScene->GetObject(mSourceId) : nullptr;
}

// ---------------------------------------------------------------- queries

bool EFireHose::IsOutOfReach(const VisVector_cl& point) const {
  // Measured from the end of the second section; in mode 0 no point counts as out of reach.
  return mMode != 0 && (point - mRelay[2]).GetLength() > 500.0f;
}

int EFireHose::GetNumWaypoints(float x, float y) const {
  if (mMode == 0) return 0;
  const float floor = FloorUnder(VisVector_cl(x, y, 32000.0f), 32000.0f - 50.0f);
  const VisVector_cl p(x, y, floor);
  // True when the point's foot on the line from a to b lies before b: with b 10 units from a along
  // x, x = 4 gives 0.4 and passes, x = 12 gives 1.2 and fails. Points behind a pass too; a segment
  // of length 0 fails.
  auto before = [&p](const VisVector_cl& a, const VisVector_cl& b) {
    const VisVector_cl ab = b - a;
    const float length2 = ab.Dot(ab);
    return length2 > 0.0f && (p - a).Dot(ab) / length2 < 1.0f;
  };
  if (before(mConnection, mRelay[1])) return 1;
  if (mMode == 2 && before(mRelay[1], mRelay[2])) return 2;
  return 0;
}

bool EFireHose::GetWaypoints(int which, VisVector_cl& first, VisVector_cl& second) const {
  // Guides lie in pairs: 1 gives entries 0 and 1, 2 gives entries 2 and 3. For another number both
  // outputs stay untouched.
  if (which != 1 && which != 2) return false;
  first = mGuide[2 * (which - 1)];
  second = mGuide[2 * (which - 1) + 1];
  return true;
}

float EFireHose::FloorUnder(const VisVector_cl& point, float reference) const {
  if (gScene == nullptr) return 0.0f;
  // The query height is 50 above the reference; the point's own z is ignored. That is why callers
  // pass the height of a neighbouring point.
  return gScene->GetSceneGrid().GetFloorHeight(VisVector_cl(point.x, point.y, reference + 50.0f));
}

// ---------------------------------------------------------------- the frame

void EFireHose::Update() {
  EPerson* person = GetPerson();
  EGenericObject* source = GetSource();
  if (person == nullptr || source == nullptr) return;
  VisVector_cl c = person->mPosition - source->mPosition;
  if (!mUpright) c = source->mRotation.GetColumn(0);
  c = HoseUnit(c);
  const VisVector_cl sourceX = source->mRotation.GetColumn(0);
  // The connection moves only in mode 0. Once a relay is frozen it stays where it was, since the
  // laid sections start from it.
  if (mMode == 0) {
    VisBoundingBox_cl box = source->mBox;
    if (source->mEntity != nullptr && source->mEntity->GetModel() != nullptr)
      source->mEntity->GetModel()->GetModelBoundingBox(box);
    const float length = box.m_vMax.x - box.m_vMin.x;
    // A box 40 long puts the connection 20 away from an upright source and 34 away from another
    // one.
    mConnection = source->mPosition + c * (length * (mUpright ? 0.5f : 0.85f));
    mConnection.z += 0.6f * (box.m_vMax.z - box.m_vMin.z);
    // Replaces the result above altogether, its raised height included.
    if (IsConnectorVehicle(source))
      mConnection = source->mPosition + sourceX * (source->mBox.m_vMax.x - source->mBox.m_vMin.x);
  }
  VisBaseEntity_cl* equipment = person->mEquipmentEntity;
  if (equipment == nullptr) {
    for (int i = 0; i < kStrips; ++i) ShowStrip(i, false);
    return;
  }
  mNozzle = equipment->GetPosition() - equipment->GetRotationMatrix().GetColumn(0) * 10.0f;
  const float d = (mNozzle - mConnection).GetLength();
  VisVector_cl v = HoseUnit(mNozzle - mConnection);
  // Measured from the first relay as the previous update left it, so this has to come before the
  // points are laid.
  const float e = (mNozzle - mRelay[1]).GetLength();
  // A d of 600 with an e of 200 gives mode 1, and 900 with 550 gives mode 2. Coming back within
  // 500 of the connection returns to mode 0. At exactly 500 the mode keeps its value unless e is
  // over 500.
  if (d < 500.0f)
    mMode = 0;
  else if (d > 500.0f)
    mMode = 1;
  if (d >= 500.0f && e > 500.0f) mMode = 2;
  // On the first run no relay has been laid yet, so modes 1 and 2 would start from points that
  // mean nothing.
  if (mFirstUpdate) {
    mMode = 0;
    mFirstUpdate = false;
  }
  if (mMode == 0) {
    const float yaw = HeadingOf(c);
    const VisMatrix3x3_cl facing = VisMath_cl::EulerToMatrix(yaw, 0.0f, 0.0f);
    if (source->mEntity != nullptr) source->mEntity->SetRotationMatrix(facing);
    if (mConnector != nullptr) {
      const VisVector_cl& s = source->mPosition;
      mConnector->SetPosition(IsConnectorVehicle(source)
                                  ? mConnection - sourceX * 4.0f
                                  : VisVector_cl(s.x + 19.0f * c.x, s.y + 19.0f * c.y, s.z + 45.0f));
      mConnector->SetRotationMatrix(facing);
    }
  }
  const float zc = mConnection.z, zn = mNozzle.z;
  // A short hose hangs between its ends. The way is cut into 15 steps: the source points take 0 to
  // 6, the person points 8 to 14, and the nozzle is 15.
  if (d < 150.0f) {
    const VisVector_cl s = v * (d / 15.0f);
    const float a = d / 150.0f;
    const float gc = FloorUnder(mConnection, zc), gn = FloorUnder(mNozzle, zn);
    for (int k = 0; k < kSourcePoints; ++k) {
      mSourcePoints[k] = mConnection + s * float(k);
      // The sag grows with the distance. With the connection 60 above a floor at 0 and d = 75, k =
      // 3 drops 56.5 * 0.5 * 0.5 = 14.1, to about 45.9.
      mSourcePoints[k].z = zc - (zc - gc - kHalfWidth) * kDrape[k] * a;
      mPersonPoints[k] = mConnection + s * float(k + 8);
      mPersonPoints[k].z = zn - (zn - gn - kHalfWidth) * kDrape[6 - k] * a;
    }
    for (int j = 0; j < kSectionPoints; ++j)
      mSections[0][j] = mSourcePoints[6] + (mPersonPoints[0] - mSourcePoints[6]) * (float(j) / 30.0f);
    const VisVector_cl middle = (mSourcePoints[6] + mPersonPoints[0]) * 0.5f;
    // The source strip ends at relay 0 and the person strip starts at relay 3, so putting both in
    // the middle closes the gap while the sections are hidden.
    for (int i = 0; i < 4; ++i) {
      mRelay[i] = middle;
      mGuide[i] = middle;
    }
  } else {
    // With a frozen relay the drape has to head for that relay, since the first section no longer
    // follows the person.
    if (mMode != 0) v = HoseUnit(mRelay[1] - mConnection);
    const float gc = FloorUnder(mConnection, zc);
    for (int k = 0; k < kSourcePoints; ++k) {
      mSourcePoints[k] = mConnection + v * (10.0f * float(k));
      mSourcePoints[k].z = zc - (zc - gc - kHalfWidth) * kDrape[k];
    }
    if (mMode == 0) {
      for (int j = 0; j < kSectionPoints; ++j) {
        // Starts 70 from the connection, one step after the drape's last point at 60. With d = 450
        // the points run from 70 to 360 in steps of 10, and the rise to the nozzle begins at 380.
        VisVector_cl p = mConnection + v * 70.0f + v * (float(j) * ((d - 150.0f) / 30.0f));
        p.z = FloorUnder(p, zn) + kHalfWidth;
        mSections[0][j] = p;
      }
      mRelay[0] = mSections[0][0];
      // These move with the nozzle while the mode is 0. When the mode goes up this branch stops
      // running, and the last values remain as the frozen relay and the direction in which the
      // next section leaves it.
      mRelay[1] = mRelay[2] = mRelay[3] = mSections[0][29];
      mDirection[0] = v;
      for (VisVector_cl& guide : mGuide) guide = mSections[0][0];
    } else {
      // A section that follows the person from a frozen relay point.
      auto follow = [&](int section, const VisVector_cl& relay, const VisVector_cl& direction, float guideReference,
                        int guideIndex) {
        VisVector_cl g1 = relay - direction * 100.0f;
        g1.z = FloorUnder(g1, guideReference) + kHalfWidth;
        VisVector_cl g2 = relay + direction * 150.0f;
        g2.z = FloorUnder(g2, g1.z) + kHalfWidth;
        mGuide[guideIndex] = g1;
        mGuide[guideIndex + 1] = g2;
        VisVector_cl u = HoseUnit(mNozzle - relay);
        const float l = 0.036f * (mNozzle - relay).GetLength();
        VisVector_cl previous = relay;
        VisVector_cl* points = mSections[section];
        // Five short steps bend the hose from the old direction into the new one: the weights are
        // 0.8 old and 0 new at k = 0, 0.4 each at k = 2, and 0 and 0.8 at k = 4. Each floor query
        // uses the height of the point before, so the order matters.
        for (int k = 0; k <= 4; ++k) {
          VisVector_cl p = previous + (u * (0.2f * float(k)) + direction * (0.2f * float(4 - k))) * l;
          p.z = FloorUnder(p, previous.z) + kHalfWidth;
          points[k] = p;
          previous = p;
        }
        u = HoseUnit(mNozzle - points[4]);
        // The rest runs straight towards the place 70 before the nozzle where the rise begins.
        // With k from 5, the first straight point is already 5/30 of the way and the last 29/30.
        const float D = (mNozzle - u * 70.0f - points[4]).GetLength();
        for (int k = 5; k < kSectionPoints; ++k) {
          VisVector_cl p = points[4] + u * (float(k) * (D / 30.0f));
          p.z = FloorUnder(p, points[k - 1].z) + kHalfWidth;
          points[k] = p;
        }
        return u;
      };
      if (mMode == 1) {
        v = follow(1, mRelay[1], mDirection[0], zn, 0);
        mGuide[2] = mGuide[3] = mGuide[1];
        // The end and its direction are renewed at each update until mode 2 freezes them. The
        // first section is not written in this mode and keeps lying where it was.
        mRelay[2] = mRelay[3] = mSections[1][29];
        mDirection[1] = v;
      } else {
        v = follow(2, mRelay[2], mDirection[1], mGuide[1].z, 2);
        mRelay[3] = mSections[2][29];
      }
    }
    const VisVector_cl u = v * 10.0f;
    const float gn = FloorUnder(mNozzle, zn);
    for (int j = 0; j < kSourcePoints; ++j) {
      // Seven points from 70 to 10 before the nozzle, with the drape weights reversed so that the
      // hose lifts off the ground towards the hand.
      mPersonPoints[j] = mNozzle - u * float(7 - j);
      mPersonPoints[j].z = zn - (zn - gn - kHalfWidth) * kDrape[6 - j];
    }
  }
  PlaceCouplings();
  // The strips, turned towards the camera.
  VisVector_cl camera;
  if (gScene != nullptr && gScene->GetCamera() != nullptr) camera = gScene->GetCamera()->GetPosition();
  {
    VisVector_cl points[9] = {mConnection};
    for (int k = 0; k < kSourcePoints; ++k) points[1 + k] = mSourcePoints[k];
    points[8] = mRelay[0];
    VisVector_cl previous[9], next[9];
    for (int i = 0; i < 9; ++i) {
      previous[i] = points[i > 0 ? i - 1 : 0];
      next[i] = points[i < 8 ? i + 1 : 8];
    }
    // Turns the last pair along the section that follows, not just along this strip's own end.
    next[8] = mRelay[1];
    WriteStrip(kStripSource, points, 9, previous, next, camera, false, true);
  }
  for (int section = 0; section < 3; ++section) {
    VisVector_cl points[31], previous[31], next[31];
    if (section == 0) {
      for (int j = 0; j < 30; ++j) points[j] = mSections[0][j];
      points[30] = mRelay[1];
    } else {
      points[0] = mRelay[section];
      for (int j = 1; j < 30; ++j) points[j] = mSections[section][j];
      points[30] = section == 1 ? mRelay[2] : mPersonPoints[0];
    }
    for (int i = 0; i < 31; ++i) {
      previous[i] = points[i > 0 ? i - 1 : 0];
      next[i] = points[i < 30 ? i + 1 : 30];
    }
    if (section == 0) {
      previous[0] = mSourcePoints[6];
    } else {
      // The relay equals point 29 of the section before, so its neighbour on that side is 28.
      // Point 0 of this section is not drawn and only serves as a neighbour for the first two
      // pairs.
      previous[0] = mSections[section - 1][28];
      next[0] = mSections[section][0];
      previous[1] = mSections[section][0];
      if (section == 2) next[30] = mPersonPoints[1];
    }
    WriteStrip(kStripSection1 + section, points, 31, previous, next, camera, false, false);
  }
  {
    VisVector_cl points[9] = {mRelay[3]};
    for (int k = 0; k < kSourcePoints; ++k) points[1 + k] = mPersonPoints[k];
    points[8] = mNozzle;
    VisVector_cl previous[9], next[9];
    for (int i = 0; i < 9; ++i) {
      previous[i] = points[i > 0 ? i - 1 : 0];
      next[i] = points[i < 8 ? i + 1 : 8];
    }
    WriteStrip(kStripPerson, points, 9, previous, next, camera, true, false);
  }
  ShowStrip(kStripSource, true);
  ShowStrip(kStripPerson, true);
  ShowStrip(kStripSection1, mMode != 0 || d >= 150.0f);
  ShowStrip(kStripSection2, mMode >= 1);
  ShowStrip(kStripSection3, mMode == 2);
  mCouplingVisible[0] = mMode >= 1;
  mCouplingVisible[1] = mMode == 2;
  for (int i = 0; i < 2; ++i)
    if (mCouplings[i] != nullptr) mCouplings[i]->SetVisibleBitmask(mCouplingVisible[i] ? 0xffffffffu : 0u);
}

void EFireHose::PlaceCouplings() {
  for (int i = 0; i < 2; ++i) {
    if (mCouplings[i] == nullptr) continue;
    // Coupling i sits at relay i + 1, moved 5 units along the direction in which the hose arrives
    // there.
    mCouplings[i]->SetPosition(mRelay[i + 1] + mDirection[i] * 5.0f);
    mCouplings[i]->SetRotationMatrix(VisMath_cl::EulerToMatrix(HeadingOf(mDirection[i]), 0.0f, 0.0f));
  }
}

void EFireHose::WriteStrip(int strip, const VisVector_cl* points, int count, const VisVector_cl* previous,
                           const VisVector_cl* next, const VisVector_cl& camera, bool fixedLastV, bool ownFirstV) {
  VisMeshBuffer_cl* buffer = mBuffers[strip];
  HoseVertex* out = buffer != nullptr ? static_cast<HoseVertex*>(buffer->LockVertices()) : nullptr;
  for (int i = 0; i < count; ++i) {
    float v = 0.05f;
    // The run advances even when there is no buffer to fill. The last pair at the nozzle keeps v
    // at 0.05 and takes no step.
    if (!(fixedLastV && i == count - 1)) v = ownFirstV && i == 0 ? AdvanceRun(sConnectionRun) : AdvanceRun(sTextureRun);
    if (out == nullptr) continue;
    // The cross product lies across both the line of sight and the hose, so the ribbon turns its
    // width of 7 to the camera. Where the hose points straight at the camera it is 0, and both
    // vertices fall on the centre point.
    const VisVector_cl n = HoseUnit((points[i] - camera).Cross(next[i] - previous[i]));
    const VisVector_cl a = points[i] - n * kHalfWidth, b = points[i] + n * kHalfWidth;
    out[2 * i] = HoseVertex{a.x, a.y, a.z, 0.0f, v, {255, 255, 255, 255}};
    out[2 * i + 1] = HoseVertex{b.x, b.y, b.z, 1.0f, v, {255, 255, 255, 255}};
  }
  if (buffer != nullptr) buffer->UnLockVertices();
}

// ---------------------------------------------------------------- save state

bool EFireHose::SerializeTo(Archive& archive) {
  // The order is the format: SerializeFrom has to read the same fields in the same sequence.
  archive.Write(static_cast<int>(mId));
  archive.Write(mFirstUpdate);
  for (const VisVector_cl& relay : mRelay) archive.Write(relay);
  archive.Write(static_cast<int>(mSourceId));
  archive.Write(static_cast<int>(mPersonId));
  archive.Write(mConnection);
  for (const VisVector_cl& p : mSourcePoints) archive.Write(p);
  for (const auto& section : mSections)
    for (const VisVector_cl& p : section) archive.Write(p);
  for (const VisVector_cl& p : mPersonPoints) archive.Write(p);
  archive.Write(mNozzle);
  for (const VisVector_cl& direction : mDirection) archive.Write(direction);
  for (const VisVector_cl& guide : mGuide) archive.Write(guide);
  archive.Write(static_cast<int>(mMode));
  const VisMatrix3x3_cl zero(0, 0, 0, 0, 0, 0, 0, 0, 0);
  for (VisBaseEntity_cl* entity : {mConnector, mCouplings[0], mCouplings[1]}) {
    // A missing entity is written as zeros so that the block keeps its length.
    archive.Write(entity != nullptr ? entity->GetPosition() : VisVector_cl(0.0f, 0.0f, 0.0f));
    archive.Write(entity != nullptr ? entity->GetRotationMatrix() : zero);
  }
  return archive.Write(mUpright) != 0;
}

bool EFireHose::SerializeFrom(Archive& archive) {
  ArchiveBlockReader in(archive, "Fire hose");
  // Everything is read into locals first, so a cut-off block or an unknown mode returns false with
  // the hose unchanged.
  int32_t id = -1, source = -1, person = -1, mode = 0;
  bool first = true;
  if (!in.Int(id, "the id") || !in.Bool(first, "the first update")) return false;
  VisVector_cl relay[4];
  for (VisVector_cl& p : relay)
    if (!in.Vector(p, "a relay point")) return false;
  if (!in.Int(source, "the source") || !in.Int(person, "the person")) return false;
  VisVector_cl connection;
  if (!in.Vector(connection, "the connection")) return false;
  VisVector_cl sourcePoints[kSourcePoints], sections[3][kSectionPoints], personPoints[kSourcePoints], nozzle;
  for (VisVector_cl& p : sourcePoints)
    if (!in.Vector(p, "the source's drape")) return false;
  for (auto& section : sections)
    for (VisVector_cl& p : section)
      if (!in.Vector(p, "a section")) return false;
  for (VisVector_cl& p : personPoints)
    if (!in.Vector(p, "the person's rise")) return false;
  if (!in.Vector(nozzle, "the nozzle")) return false;
  VisVector_cl directions[3], guides[4];
  for (VisVector_cl& p : directions)
    if (!in.Vector(p, "a section's direction")) return false;
  for (VisVector_cl& p : guides)
    if (!in.Vector(p, "a guide point")) return false;
  if (!in.Int(mode, "the mode")) return false;
  if (mode < 0 || mode > 2) return in.Fail("mode %d is unknown (0 to 2)", mode);
  VisVector_cl places[3];
  VisMatrix3x3_cl turns[3];
  for (int i = 0; i < 3; ++i) {
    if (!in.Vector(places[i], "a connector's place")) return false;
    if (archive.Read(turns[i]) == 0) return in.Fail("cut off in a connector's turn");
  }
  bool upright = true;
  // Archives before 263 do not hold this flag, and their hoses keep the default of true.
  if (archive.GetVersion() >= 263 && !in.Bool(upright, "the upright flag")) return false;
  mId = id;
  if (id > sIdCounter) sIdCounter = id;
  mFirstUpdate = first;
  for (int i = 0; i < 4; ++i) mRelay[i] = relay[i];
  mConnection = connection;
  std::memcpy(static_cast<void*>(mSourcePoints), sourcePoints, sizeof mSourcePoints);
  std::memcpy(static_cast<void*>(mSections), sections, sizeof mSections);
  std::memcpy(static_cast<void*>(mPersonPoints), personPoints, sizeof mPersonPoints);
  mNozzle = nozzle;
  for (int i = 0; i < 3; ++i) mDirection[i] = directions[i];
  for (int i = 0; i < 4; ++i) mGuide[i] = guides[i];
  mMode = mode;
  mUpright = upright;
  // Links are found again by id, so source and person have to be in the scene already. One that is
  // not found becomes -1, and Update then returns at once.
  SetSource(gScene != nullptr && source != -1 ? gScene->GetObject(source) : nullptr);
  SetPerson(gScene != nullptr && person != -1 ? gScene->GetPerson(person) : nullptr);
  VisBaseEntity_cl* entities[3] = {mConnector, mCouplings[0], mCouplings[1]};
  for (int i = 0; i < 3; ++i) {
    if (entities[i] == nullptr) continue;
    entities[i]->SetPosition(places[i]);
    entities[i]->SetRotationMatrix(turns[i]);
  }
  return true;
}

/*
 * Turns a loaded prototype into one text, so that two prototypes can be compared as strings and a
 * difference can be read in the test's output. Describe writes the common fields first, then the
 * lists, then the parts that depend on the prototype's actual class, and hands vectors and
 * children to two small helpers that write to the same stream. Fields come in a fixed order,
 * mostly without labels, so a value is known by its place. A stored field that is not written here
 * is not compared.
 */
#pragma once
// A text of everything a prototype stores in its file, for comparing
// prototypes read from different forms.
#include <sstream>
#include <string>

#include "gfx/prototypelight.h"
#include "physics/physicsobject.h"
#include "tests/support/narrow.h"
#include "world/eprototypedoor.h"
#include "world/geometry/orientedbox.h"
#include "world/prototype.h"
#include "world/prototypeanimation.h"
#include "world/prototypechild.h"
#include "world/prototypefirechild.h"
#include "world/prototypeopenhouse.h"
#include "world/prototypeperson.h"
#include "world/prototypevehicle.h"
#include "world/prototypevehiclewheel.h"

// Floats go out with the stream's default six significant digits, so 0.1234567 becomes 0.123457.
// Differences beyond that do not show in a comparison.
inline void DescribeVector(std::ostream& out, const VisVector_cl& v) { out << v.x << "," << v.y << "," << v.z; }

// Serves plain children, wheels, doors and house parts alike. The common fields come first; the
// casts then look at the object's real class and add what a wheel or a door has besides, so
// callers can pass any child without saying which kind it is.
inline void DescribeChild(std::ostream& out, const PrototypeChild& c) {
  out << " child " << c.mType << " " << c.mId << " " << Narrow(c.mName) << " " << Narrow(c.mFileName) << " ";
  DescribeVector(out, c.mPosition);
  for (float m : c.mRotation.m) out << " " << m;
  out << " " << c.mInstantiate << " " << c.mBurnStatus;
  if (const auto* wheel = dynamic_cast<const PrototypeVehicleWheel*>(&c)) out << " steering " << wheel->mSteering;
  if (const auto* door = dynamic_cast<const EPrototypeDoor*>(&c)) {
    out << " door ";
    DescribeVector(out, door->mAxis);
    out << " " << door->mOpenAngle << " " << door->mDoorType << " " << door->mActionType << " "
        << door->mOpenSound.Text() << " " << door->mCloseSound.Text() << " " << door->mGroupId << " " << door->mEntrance;
  }
  out << "\n";
}

// The switches are run together without spaces, so each is told by its position in the row. Absent
// optional parts write no line at all, which makes their mere presence part of the comparison.
inline std::string Describe(const Prototype& p) {
  std::ostringstream out;
  out << "name " << Narrow(p.mName) << "\nmodels " << Narrow(p.mModelName) << " " << Narrow(p.mHalfBurnedModelName)
      << " " << Narrow(p.mFullBurnedModelName) << " particle " << p.mIsParticle << "\nexplosion "
      << Narrow(p.mExplosionEmitter) << "\nplacement " << p.mPlacement << " flags " << p.mFlags << " cull "
      << p.mShadowCull << " notes " << p.mEditingNotes << " class " << p.mTerrainClass << "\nswitches "
      << p.mCastShadow << p.mReceiveShadow << p.mFakeShadow << p.mLit << p.mAmbient << p.mPureAmbient
      << p.mReflection << p.mAlphaReflection << p.mCollision << p.mDirtSpot << " " << Narrow(p.mDirtSpotTexture)
      << "\nterrain " << p.GetTerrainName(0).Text() << "/" << p.GetTerrainName(1).Text() << "/"
      << p.GetTerrainName(2).Text() << "\ndefanim " << p.mDefaultAnimation.Text() << "\n";
  // Children are written in list order, so the same children in another order count as a
  // difference.
  for (int i = 0; i < p.mChildren.GetCount(); ++i) DescribeChild(out, *p.mChildren[i]);
  for (int i = 0; i < p.mFireChildren.GetCount(); ++i) {
    const PrototypeFireChild& f = *p.mFireChildren[i];
    // For the soot data the size alone is written: two buffers of equal length but different
    // content give the same text.
    out << " fire " << Narrow(f.mName) << " ";
    DescribeVector(out, f.mPosition);
    out << " " << f.mInnerRadius << " " << f.mOuterRadius << " " << f.mMaterial.Text() << " " << f.mInHouse << " "
        << f.mId << " " << f.mUnlink << " soot " << f.mSootWidth << "x" << f.mSootHeight << " " << f.mSootData.size()
        << " " << f.mSootTexture.Text() << " ";
    DescribeVector(out, f.mSootCentre);
    out << " ";
    DescribeVector(out, f.mSootTarget);
    out << " " << f.mSootRayRadius;
    // Small emitters come first, then large ones, both under the same word "effect". One moved
    // from the end of the small list to the start of the large list would leave the text
    // unchanged.
    for (const auto* list : {&f.mSmallEmitters, &f.mLargeEmitters})
      for (const FireEmitter& e : *list) {
        out << " effect " << e.mEffect.Text() << " ";
        DescribeVector(out, e.mOffset);
        out << " ";
        DescribeVector(out, e.mAngles);
      }
    out << "\n";
  }
  // Name, mode and speed are compared; the sequence id and the link to a standard animation are
  // not written.
  for (auto* n = p.mAnimations.First(); n != nullptr; n = p.mAnimations.Next(n))
    out << " animation " << n->key.Text() << " " << n->value->mMode << " " << n->value->mSpeed << "\n";
  for (auto* n = p.mCommands.GetHead(); n != nullptr; n = n->next) out << " command " << n->value.Text() << "\n";
  for (int i = 0; i < p.mLights.GetCount(); ++i) {
    const PrototypeLight& l = *p.mLights[i];
    // Hex output stays on until it is switched off, so std::dec must follow the colour. Otherwise
    // a later whole number such as 16 would be written as 10. The same holds for the polygon
    // colours below.
    out << " light " << l.mId << " " << l.mRadiate << l.mCorona << l.mBillboard << l.mCapIntensity << l.mBrightLight
        << l.mDarkLight << l.mPolygon << " " << l.mFlashFrequency << " " << l.mFlashOffset << " " << l.mCoronaSize
        << " " << std::hex << l.mColour << std::dec << " " << l.mOffset[0] << "," << l.mOffset[1] << ","
        << l.mOffset[2] << " " << l.mLightMap.Text() << " " << l.mCoronaTexture.Text() << " " << l.mIntensityLimit
        << " " << l.mLightType << " " << l.mLightVisibility << " " << l.mBurnStatus;
    for (const VisVector_cl& c : l.mCorners) {
      out << " ";
      DescribeVector(out, c);
    }
    for (const LightPolygon* lp : l.mLitPolygons) {
      out << " polygon " << std::hex << lp->mColour << std::dec << " " << lp->mTextured << " " << lp->mTexture.Text();
      for (const VisVector_cl& v : lp->mPoints) {
        out << " ";
        DescribeVector(out, v);
      }
    }
    out << "\n";
  }
  // A prototype without a volume has a null pointer here, and likewise for the physics below, so
  // both are tested before use.
  if (p.mContainerVolume != nullptr) {
    out << " volume ";
    DescribeVector(out, p.mContainerVolume->mExtents);
    out << " ";
    DescribeVector(out, p.mContainerVolume->mCentre);
    for (float m : p.mContainerVolume->mRotation.m) out << " " << m;
    out << "\n";
  }
  if (p.mPhysics != nullptr)
    out << " physics " << p.mPhysics->mFileRef.Text() << " " << p.mPhysics->mEnabled << "\n";
  // The cast gives null for any other class, so the line appears for persons alone; vehicles and
  // open houses are told apart in the same way.
  if (const auto* person = dynamic_cast<const PrototypePerson*>(&p)) {
    out << " person " << person->mVoice << " " << person->mGender << " " << person->mRole << " " << person->mSquadType
        << " " << person->mMaterial.Text() << " " << person->mAnimalRole;
    for (float r : person->mResistance) out << " " << r;
    out << "\n";
  }
  if (const auto* vehicle = dynamic_cast<const PrototypeVehicle*>(&p)) {
    out << " vehicle " << vehicle->mTaskType << " " << vehicle->mSound << " " << vehicle->mGender << " "
        << Narrow(vehicle->mWreck) << " " << vehicle->mMaterial.Text() << " " << Narrow(vehicle->mDriver) << " "
        << vehicle->mResistanceShot << " " << vehicle->mNumPassengers << " " << vehicle->mNumTransports << " "
        << vehicle->mSmokeLevelDuration << "\n";
    // The loop runs over pointers, so the lists are not copied; they must share one type for this
    // to compile. Wheels and doors get their extra fields through the casts in DescribeChild.
    for (const auto* parts : {&vehicle->mWheels, &vehicle->mDoors, &vehicle->mSuperstructures})
      for (int i = 0; i < parts->GetCount(); ++i) DescribeChild(out, *(*parts)[i]);
  }
  if (const auto* house = dynamic_cast<const PrototypeOpenHouse*>(&p)) {
    out << " house " << house->mJumppadUsed << " ";
    DescribeVector(out, house->mJumppadPosition);
    for (float m : house->mJumppadRotation.m) out << " " << m;
    out << "\n";
    // The ceiling is a single optional child, written before the walls and doors.
    if (house->mCeiling != nullptr) DescribeChild(out, *house->mCeiling);
    for (const auto* parts : {&house->mWalls, &house->mDoors})
      for (int i = 0; i < parts->GetCount(); ++i) DescribeChild(out, *(*parts)[i]);
  }
  return out.str();
}

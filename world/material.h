#pragma once
// A fire material: how a thing of the world burns. Read from and written to
// the "material" elements of "mod:/Specs/materials.xml".
#include "baselib/strings/blstring.h"

class XmlElement;

class Material {
 public:
  Material();

  // "name" always (absent: empty); the numbers when present; "force" and
  // "forceradius" default to 0.05 and 0.01 of the maximum temperature.
  void ReadXML(const XmlElement& element);
  // Every field, numbers with two decimals, "explode" as 1 or 0.
  void WriteXML(XmlElement& element) const;

  BLString mName;
  float mCombustion = 1000.0f;
  float mMaxTemperature = 400.0f;
  float mBurnTime = 120.0f;
  float mChargeTime = 60.0f;
  float mCooling = 2.0f;
  float mHeatResistance = 0.0f;
  float mForce = 20.0f;
  float mForceRadius = 4.0f;
  bool mExplodes = false;
};

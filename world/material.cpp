/*
 * Reads a fire material from its XML element and writes it back, with the SpecText, SpecFloat and
 * SpecInt helpers doing the parsing. The attribute names in the two methods must stay the same, or
 * a written file loses values when it is read again.
 */
#include "world/material.h"

#include "baselib/xml/xmlelement.h"
#include "world/specxml.h"

Material::Material() : mName("Unnamed") {}

void Material::ReadXML(const XmlElement& element) {
  mName = SpecText(element, "name");
  SpecFloat(element, "combustion", &mCombustion);
  SpecFloat(element, "maxtemp", &mMaxTemperature);
  SpecFloat(element, "burntime", &mBurnTime);
  SpecFloat(element, "chargetime", &mChargeTime);
  SpecFloat(element, "cooling", &mCooling);
  SpecFloat(element, "heatres", &mHeatResistance);
  // Needs mMaxTemperature, so "maxtemp" has to be read first: 400 gives a force of 20 and a radius
  // of 4.
  if (!SpecFloat(element, "force", &mForce)) mForce = mMaxTemperature * 0.05f;
  if (!SpecFloat(element, "forceradius", &mForceRadius)) mForceRadius = mMaxTemperature * 0.01f;
  int explode = 0;
  // Unlike the numbers above, a missing "explode" does not keep the former value: it sets false,
  // as 0 does.
  mExplodes = SpecInt(element, "explode", &explode) && explode != 0;
}

void Material::WriteXML(XmlElement& element) const {
  element.SetAttribute("name", mName.Text());
  element.SetAttribute("combustion", SpecFormat("%.2f", mCombustion).Text());
  element.SetAttribute("maxtemp", SpecFormat("%.2f", mMaxTemperature).Text());
  element.SetAttribute("burntime", SpecFormat("%.2f", mBurnTime).Text());
  element.SetAttribute("chargetime", SpecFormat("%.2f", mChargeTime).Text());
  element.SetAttribute("cooling", SpecFormat("%.2f", mCooling).Text());
  element.SetAttribute("heatres", SpecFormat("%.2f", mHeatResistance).Text());
  element.SetAttribute("force", SpecFormat("%.2f", mForce).Text());
  element.SetAttribute("forceradius", SpecFormat("%.2f", mForceRadius).Text());
  element.SetAttribute("explode", BLString::Printf("%i", mExplodes ? 1 : 0).Text());
}

#pragma once
// The start-up's choice of the detail level: from the processor clock on the
// first start, corrected by the graphics card, or the safe settings of
// "-safe"; each level puts its render settings in force.

// 0 below 1800 MHz, 1 from 1800 to 2500, 2 above.
int DetailLevelForCpu(int megahertz);
// The level the graphics card allows: vendor kind 0 keeps it with "RD9",
// "RDX" or "RDN" in the renderer text, kind 1 with "GF6" or "GFN" and lowers
// 2 to 1 with "GF5"; everything else gives 0.
int CorrectDetailLevelForCard(int level, int vendorKind, const char* renderer);
// The level today's drivers allow, read from the driver's own vendor and
// renderer texts: a software renderer gives 0, an "AMD", "Intel" or "Mesa"
// driver on hardware keeps the level; any other driver is corrected by
// CorrectDetailLevelForCard.
int CorrectDetailLevelForDriver(int level, int vendorKind, const char* rendererTags, const char* vendorText,
                                const char* rendererText);
// z4_detaillevel and z4_particledetail, and for 1 and 0 the shader exclusion
// texts and the shadow switches.
void ApplyDetailLevel(int level);
// The settings of "-safe": 800x600, 16-bit colour and depth, level 0, no
// feature flags.
void ApplySafeSettings();
// After the engine start: without the feature "Shadows" (and with a "GF4"
// card, which loses it) no shadows, fake shadows instead.
void ApplyShadowFeature(const char* renderer);

#pragma once
// Constant texts shared across the system, and the few shared texts that
// start empty and are filled at run time.
#include "baselib/strings/blstring.h"

namespace constanttexts {

// A person's gender kinds by gender index.
inline constexpr int kGenderCount = 5;
inline constexpr const char* kGenderNames[kGenderCount] = {"Man", "Woman", "Kid", "Animal", "noGender"};
// The name of a gender index; "noGender" for an index outside 0..4.
const char* GenderName(int index);

// Map objects that free play looks for: the escape path, the rampage path
// and the gate.
inline constexpr const char16_t* kEscapePath = u"escapepath";
inline constexpr const char16_t* kAmokPath = u"amokpath";
inline constexpr const char16_t* kGate = u"gate";

// Thrown objects.
inline constexpr const char16_t* kMolotov = u"molotov";
inline constexpr const char16_t* kGrenade = u"grenade";
inline constexpr const char16_t* kStone = u"stone";

// The entry for no selection in the editor's dialogs.
inline constexpr const char* kNone = "none";
inline constexpr const char16_t* kNoneWide = u"none";

// The version check's cache of its server list.
inline constexpr const char16_t* kUpdateNotifyFile = u"base:UpdateNotify";
// The built-in version-check servers (host and page path, without
// "http://"), tried in order after the cached list; build settings.
inline constexpr int kVersionCheckServerCount = 3;
// The server of index 0..2; "" for any other index.
const char* VersionCheckServer(int index);

// The video player's texture.
inline constexpr const char16_t* kVideoPlayerTexture = u"base:Textures\\Buffer\\videoplayer.dds";

// The trees and forest areas that a forest fire collects after the objects
// named "FORESTFIRE".
inline constexpr const char* kForestObjectNames[4] = {"treeLarge", "treeSmall", "forest", "forest2"};

// The graphics card's vendor, extension and renderer texts, empty until the
// start-up's probe of the card fills them.
BLString& GfxVendorString();
BLString& GfxExtensionsString();
BLString& GfxRendererString();
// The additional information of a crash report; nothing adds to it.
BLString& CrashAdditionalInfo();
// A text setting of the version-check request layer, empty at start.
BLString& VersionCheckLayerText();

}  // namespace constanttexts

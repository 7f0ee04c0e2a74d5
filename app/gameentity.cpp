/*
 * Carries a game entity from its editor variables to engine settings and a physics object. The
 * variables arrive through the variable list or an archive, InitFunction passes them on to the
 * engine, and the model properties come from an XML file whose name depends on User_Data or the
 * model. CreatePhysics takes its collision mode from those properties, so they have to be loaded
 * before it runs. The properties object is owned here and replaced on each load.
 */
#include "app/gameentity.h"

#include <cmath>
#include <cstring>
#include <string>

#include "app/gameenginemodule.h"
#include "app/physicsservices.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/strings/textutil.h"
#include "baselib/xml/xmldocument.h"
#include "engine/core/visvariable.h"
#include "engine/io/visarchive.h"
#include "engine/model/vismodel.h"

V_REGISTER_CLASS(GameEntity_cl, BaseGameEntity_cl, GetGameEngineModule())

namespace {

// A finite number of the attribute into the value; the value stays when the attribute is
// missing or damaged (the latter with a line).
void ReadNumber(const XmlElement* e, const char* name, float& value, const BLString& file) {
  // The text is narrowed to float before the check, so infinities and NaN are refused in the type
  // that is stored.
  const char16_t* text = e->Attribute(name);
  if (text == nullptr) return;
  const float read = static_cast<float>(BLLeadingDouble(BLString(text).Text()));
  if (std::isfinite(read))
    value = read;
  else
    LogPrintf("?ModelProperties: \"%s\" in \"%s\" is not a number", name, file.Text());
}

}  // namespace

// Checks the file, the root element and its version before touching a value, so a false return
// leaves the object as it was. An empty name, a missing file or an absent file system returns
// without a log line.
bool ModelProperties::Read(const BLString& fileName) {
  BLFileSystem* fs = BLFileSystem::GetExisting();
  if (fileName.IsEmpty() || fs == nullptr || !fs->Exists(fileName.ToWide(), true)) return false;
  XmlDocument document;
  if (!document.LoadFile(fileName.ToWide().c_str())) {
    LogPrintf("?ModelProperties: \"%s\" cannot be read", fileName.Text());
    return false;
  }
  const XmlElement* root = document.FirstChildElement("modelproperties");
  const char16_t* version = root != nullptr ? root->Attribute("version") : nullptr;
  if (version == nullptr) {
    LogPrintf("?ModelProperties: missing \"modelproperties\" or its \"version\" in \"%s\"", fileName.Text());
    return false;
  }
  // Only newer files are refused: with kVersion at 1, version 1 passes and version 2 fails.
  if (BLLeadingInt(BLString(version).Text()) > kVersion) {
    LogPrintf("?ModelProperties: version %s of \"%s\" is newer than %d", BLString(version).Text(),
              fileName.Text(), kVersion);
    return false;
  }
  // The physics element is optional; without it the defaults stand and the read still succeeds.
  if (const XmlElement* p = root->FirstChildElement("physics")) {
    if (const char16_t* mode = p->Attribute("collision_mode"))
      physics.collisionMode = BLLeadingInt(BLString(mode).Text());
    ReadNumber(p, "friction", physics.friction, fileName);
    ReadNumber(p, "bounce", physics.bounce, fileName);
    ReadNumber(p, "bounce_velocity", physics.bounceVelocity, fileName);
  }
  return true;
}

GameEntity_cl::~GameEntity_cl() { delete mModelProperties; }

// Adds the base class's variables first, then this class's own. The defaults are texts that repeat
// the member initializers in the header, so both places must change together.
void GameEntity_cl::BuildVarList(VARIABLE_LIST* list) {
  if (list == nullptr) return;
  BaseGameEntity_cl::BuildVarList(list);
  // This instance serves only to measure where each member lies; its values are not used.
  const GameEntity_cl s;
  auto add = [&](const char* name, const char* description, int type, const auto& member, const char* def,
                 const char* extra) {
    // Offsets count from the VisBaseEntity_cl part of the object, not from GameEntity_cl.
    const int offset = VGetMemberOffset<VisBaseEntity_cl>(s, member);
    list->Add(Variable::NewVariable(name, description, type, offset, def, extra));
  };
  add("HasPhysics", "HasPhysics", VULPTYPE_BOOL, s.HasPhysics, "TRUE", nullptr);
  add("ReceiveWorldShadows", "ReceiveWorldShadows", VULPTYPE_BOOL, s.ReceiveWorldShadows, "TRUE", nullptr);
  add("NoReceiveSunlight", "NoReceiveSunlight", VULPTYPE_BOOL, s.NoReceiveSunlight, "FALSE", nullptr);
  add("IgnoreSound", "Ignore entity sound", VULPTYPE_BOOL, s.IgnoreSound, "FALSE", nullptr);
  // An enum is stored as the position of its name in the slash-separated list, counted from 0:
  // "BBox" is 1 here, the same as the initializer of AIBlock. Reordering the names would change
  // the meaning of stored values.
  add("AIBlock", "AI blocking mode", VULPTYPE_ENUM, s.AIBlock, "BBox", "Never/BBox/Polygons");
  add("BlockCoronas", "Corona blocking mode", VULPTYPE_ENUM, s.BlockCoronas, "Oriented_BBox",
      "NonBlocking/Axis_Aligned_BBox/Oriented_BBox/Polygons");
  add("TraceAccuracy", "Trace accuracy", VULPTYPE_ENUM, s.TraceAccuracy, "Oriented_BBox",
      "NoCollision/Axis_Aligned_BBox/Oriented_BBox/Polygons");
  add("FarClipping", "Far clipping distance (0=never)", VULPTYPE_INT, s.FarClipping, "0", nullptr);
  add("AmbientLuminance", "Ambient luminance (-1=dont override)", VULPTYPE_INT, s.AmbientLuminance, "-1", nullptr);
  add("Invisible", "Invisible", VULPTYPE_BOOL, s.Invisible, "FALSE", nullptr);
  // The extra text equals kUserDataSize, the size of the buffer behind this variable; keep the two
  // equal.
  add("User_Data", "#DIALOG(VEdit_Entity_User_Data)", VULPTYPE_STRING, s.User_Data, "", "260");
}

// The list is built on the first call and shared by all instances. It is not deleted here, so the
// returned pointer stays valid.
VARIABLE_LIST* GameEntity_cl::GetVariableList() {
  static VARIABLE_LIST* list = [] {
    auto* l = new VARIABLE_LIST();
    BuildVarList(l);
    return l;
  }();
  return list;
}

void GameEntity_cl::MessageFunction(int, intptr_t, intptr_t) {}

// The capacity must be at least 1, as one byte is kept for the closing zero. With a capacity of
// 260, a text of 300 characters is cut to 259.
bool ReadEntityText(VArchive& archive, char* buffer, int capacity) {
  std::string text;
  if (!archive.ReadString(text) || text.empty()) return false;
  const size_t n = std::min(text.size(), static_cast<size_t>(capacity - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return true;
}

// Both branches must keep the same order and widths, because the archive holds bare values without
// names. A field added to one side has to be added at the same place on the other.
void GameEntity_cl::SerializeGameEntity(VArchive& ar) {
  if (ar.IsSaving()) {
    ar << static_cast<int32_t>(HasPhysics) << static_cast<uint32_t>(AIBlock) << static_cast<uint32_t>(BlockCoronas)
       << static_cast<uint32_t>(TraceAccuracy) << static_cast<int32_t>(Invisible)
       << static_cast<int32_t>(ReceiveWorldShadows) << static_cast<int32_t>(IgnoreSound)
       << static_cast<int32_t>(NoReceiveSunlight) << static_cast<int32_t>(FarClipping)
       << static_cast<int32_t>(AmbientLuminance);
    ar.WriteString(User_Data);
    return;
  }
  // Values go into locals first, so an archive that fails midway leaves the numeric members as
  // they were and User_Data unread.
  int32_t hasPhysics = 0, invisible = 0, worldShadows = 0, ignoreSound = 0, noSun = 0, farClip = 0, ambient = 0;
  uint32_t aiBlock = 0, coronas = 0, trace = 0;
  ar >> hasPhysics >> aiBlock >> coronas >> trace >> invisible >> worldShadows >> ignoreSound >> noSun >> farClip >>
      ambient;
  if (ar.HasError()) return;
  HasPhysics = hasPhysics;
  AIBlock = static_cast<int>(aiBlock);
  BlockCoronas = static_cast<int>(coronas);
  TraceAccuracy = static_cast<int>(trace);
  Invisible = invisible;
  ReceiveWorldShadows = worldShadows;
  IgnoreSound = ignoreSound;
  NoReceiveSunlight = noSun;
  FarClipping = farClip;
  AmbientLuminance = ambient;
  ReadEntityText(ar, User_Data, kUserDataSize);
}

// The engine's part comes first in the archive. The properties load last because their file name
// depends on User_Data and the model; this also happens when saving, which replaces the current
// properties object.
void GameEntity_cl::Serialize(VArchive& ar) {
  VisBaseEntity_cl::Serialize(ar);
  SerializeGameEntity(ar);
  LoadModelProperties();
}

void GameEntity_cl::InitFunction() {
  VisBaseEntity_cl::InitFunction();
  SetCastShadows(false);
  // The enum position is not passed straight through: Polygons, position 3, becomes 7. A value
  // outside 0 to 3 leaves the engine's setting alone.
  switch (BlockCoronas) {
    case 0: SetBlockCoronas(false, 0); break;
    case 1: SetBlockCoronas(true, 1); break;
    case 2: SetBlockCoronas(true, 2); break;
    case 3: SetBlockCoronas(true, 7); break;
    default: break;
  }
  SetTraceAccuracy(VIS_TRACEACC_NOCOLLISION);
  SetCacheability(true);
  SetUpdateOnAnimation(false);
  SetFarClipDistance(static_cast<float>(FarClipping));
  SetReceivesNoWorldShadows(ReceiveWorldShadows != 0);
  SetVisibleBitmask(Invisible != 0 ? 0u : 0xffffffffu);
  SetTranslucencyWriteToZBuffer(false);
  SetLightInfluenceBitMask32(NoReceiveSunlight != 0 ? 256u : 1u);
  // A negative value keeps the engine's ambient colour. Others become a grey capped at 255, so 128
  // gives (128, 128, 128) and 300 gives white.
  if (AmbientLuminance >= 0) {
    const uint8_t grey = static_cast<uint8_t>(AmbientLuminance > 255 ? 255 : AmbientLuminance);
    SetAmbientColor(VColorRef(grey, grey, grey, 255));
  }
  LoadModelProperties();
}

// The pointer is cleared after the delete so that the destructor or a later load does not free it
// twice. The physics object is left alone, since the physics world owns it.
void GameEntity_cl::DeInitFunction() {
  delete mModelProperties;
  mModelProperties = nullptr;
  mSoundSlot = nullptr;
}

// The sound slot stays empty, so the think has nothing to do.
void GameEntity_cl::ThinkFunction() {}

// Drops the old properties before choosing a name, so pointers from GetModelProperties do not
// outlive this call, and an entity without a name ends with none. User_Data wins over the model:
// with it empty, a model file "crate.model" gives "base:crate.model.xml".
bool GameEntity_cl::LoadModelProperties() {
  delete mModelProperties;
  mModelProperties = nullptr;
  if (User_Data[0] != '\0') {
    mModelPropertiesFile = User_Data;
  } else {
    VisModelInterface_cl* model = GetModel();
    const char* file = model != nullptr ? model->GetFilename() : nullptr;
    if (file == nullptr || *file == '\0') {
      mModelPropertiesFile = "";
      return false;
    }
    mModelPropertiesFile.Format("base:%s.xml", file);
  }
  mModelProperties = new ModelProperties();
  // The result is ignored on purpose of the defaults: an unreadable file still leaves a usable
  // object, for example with friction 300, and the method returns true.
  mModelProperties->Read(mModelPropertiesFile);
  return true;
}

// Without a properties object the mode is 0, whereas a default properties object gives 1. The
// physics object is null while no service is installed to create it.
void GameEntity_cl::CreatePhysics() {
  const PhysicsServices& physics = GetPhysicsServices();
  const int mode = mModelProperties != nullptr ? mModelProperties->physics.collisionMode : 0;
  mPhysicsObject = physics.createEntityObject != nullptr ? physics.createEntityObject(this, mode) : nullptr;
}

// A null result passes through the cast as null.
VArchive& operator>>(VArchive& archive, GameEntity_cl*& entity) {
  entity = static_cast<GameEntity_cl*>(archive.ReadObject(V_RUNTIME_CLASS(GameEntity_cl)));
  return archive;
}

// EScene: the scene's console commands: saving and loading the world under a
// short name ("serto", "serfrom"), the map summary ("sceneinfo"), one actor
// ("idinfo"), an object's fires ("fireinfo"), the hour ("settime"), the liquids' factor ("liquidfactor"), a
// flight to a camera location ("transto"), the lens ("lens") and wiping the
// world ("wipescene").
#include <cstdlib>
#include <cstring>
#include <new>

#include "app/savegame.h"
#include "baselib/commands/commandmanager.h"
#include "baselib/console/console.h"
#include "world/actorkind.h"
#include "world/efireobject.h"
#include "world/egenericobject.h"
#include "world/escene.h"
#include "world/liquid.h"
#include "world/prototype.h"
#include "world/scenelens.h"

namespace {

// A save name from the console: letters, digits, "_" and "-", 1 to 64 of
// them, so that it names a file in the base folder and nothing else.
bool IsSaveName(const BLString& name) {
  const char* text = name.Text();
  const size_t length = std::strlen(text);
  if (length < 1 || length > 64) return false;
  for (size_t i = 0; i < length; ++i) {
    const char c = text[i];
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// "base:<name>.z4s", "base:test.z4s" without a name; false (logged) for a
// name that is no save name.
bool SaveFileOfArgument(const char* command, const BLString& argument, BLString& file) {
  // Blanks around the name are the console's, not the name's.
  const char* text = argument.Text();
  size_t first = 0, last = std::strlen(text);
  while (first < last && (text[first] == ' ' || text[first] == '\t')) ++first;
  while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
  BLString name = last > first ? argument.Mid(static_cast<int>(first), static_cast<int>(last - first)) : BLString("test");
  if (!IsSaveName(name)) {
    LogPrintf("?%s: \"%s\" is no save name (1 to 64 letters, digits, \"_\" or \"-\")", command, name.Text());
    return false;
  }
  file.Format("base:%s.z4s", name.Text());
  return true;
}

bool WriteWorld(Archive& archive, void*) { return gScene != nullptr && gScene->SerializeTo(archive); }
bool ReadWorld(Archive& archive, void*) { return gScene != nullptr && gScene->SerializeFrom(archive); }

bool SerToCommand(const BLString& argument) {
  BLString file;
  if (!SaveFileOfArgument("serto", argument, file)) return false;
  SaveGameHeader* header = new (std::nothrow) SaveGameHeader;
  if (header == nullptr) return false;
  header->version = SaveGameHeader::kVersion;
  header->SetCreationTime(LocalFileTimeNow());
  header->SetComment(u"serto");
  const bool ok = WriteSaveGameFile(file.Text(), *header, -1, -1, WriteWorld, nullptr);
  delete header;
  return ok;
}

bool SerFromCommand(const BLString& argument) {
  BLString file;
  if (!SaveFileOfArgument("serfrom", argument, file)) return false;
  SaveGameLoad* load = new (std::nothrow) SaveGameLoad;
  if (load == nullptr) return false;
  const bool ok = ReadSaveGameFile(file.Text(), *load, nullptr, ReadWorld, nullptr);
  delete load;
  return ok;
}

bool SceneInfoCommand(const BLString&) {
  if (gScene == nullptr) return false;
  LogPrintf("GeneriObjects:%d persons:%d vehicles:%d houses:%d openhouses:%d", gScene->mObjects.GetCount(),
            gScene->mPersons.GetCount(), gScene->mVehicles.GetCount(), gScene->mHouses.GetCount(),
            gScene->mOpenHouses.GetCount());
  return true;
}

bool IdInfoCommand(const BLString& argument) {
  if (gScene == nullptr) return false;
  const int id = std::atoi(argument.Text());
  EActor* actor = gScene->GetActor(id);
  if (actor == nullptr) {
    ConPrintf("?no such actor");
    return false;
  }
  if (const char* name = ActorKindName(actor->mType)) ConPrintf("%s", name);
  if (IsModelActorType(actor->mType)) {
    EGenericObject* object = static_cast<EGenericObject*>(actor);
    const BLString file =
        object->mPrototype != nullptr ? object->mPrototype->mFileName.ToNarrow() : object->mPrototypeFile.ToNarrow();
    ConPrintf("%i: %s (%s)", actor->mID, actor->GetName().Text(), file.Text());
  }
  return true;
}

// The fires of an object as they show: per fire child its flag, temperature and the states of
// its small and large flames (0 stopped, 1 fading, 2 running).
bool FireInfoCommand(const BLString& argument) {
  if (gScene == nullptr) return false;
  EActor* actor = gScene->GetActor(std::atoi(argument.Text()));
  if (actor == nullptr || !IsModelActorType(actor->mType)) {
    ConPrintf("?no such object");
    return false;
  }
  const growarray<EFireObject*>& fires = static_cast<EGenericObject*>(actor)->mFireChildren;
  for (int i = 0; i < fires.GetCount(); ++i)
    if (const EFireObject* fire = fires[i])
      ConPrintf("fire %d: burning %d temperature %.0f small %d large %d", i, fire->mBurning ? 1 : 0, fire->mTemperature,
                fire->GetSmallState(), fire->GetLargeState());
  return true;
}

bool SetTimeCommand(const BLString& argument) {
  return gScene != nullptr && gScene->SetHour(std::atoi(argument.Text()));
}

bool LiquidFactorCommand(const BLString& argument) {
  if (gScene == nullptr) return false;
  const float factor = static_cast<float>(std::atof(argument.Text()));
  for (auto* n = gScene->mLiquids.First(); n != nullptr; n = gScene->mLiquids.Next(n))
    if (n->value != nullptr) n->value->mFadeSpeed = factor;
  return true;
}

// A location that is not known is reported and still handled.
bool TransToCommand(const BLString& argument) {
  if (gScene != nullptr) gScene->FlyToLocation(argument);
  return true;
}

bool LensCommand(const BLString&) {
  if (gScene == nullptr || gScene->GetLens() == nullptr) return false;
  gScene->mLensFlareActive = !gScene->mLensFlareActive;
  gScene->GetLens()->SetActive(gScene->mLensFlareActive);
  return true;
}

bool WipeSceneCommand(const BLString&) {
  if (gScene != nullptr) gScene->Clear();
  return true;
}

}  // namespace

void EScene::InstallCommands() {
  CommandManager* commands = CommandManager::GetInstance();
  if (commands == nullptr) return;
  commands->SetHandler("serto", SerToCommand);
  commands->SetHandler("serfrom", SerFromCommand);
  commands->SetHandler("sceneinfo", SceneInfoCommand);
  commands->SetHandler("idinfo", IdInfoCommand);
  commands->SetHandler("fireinfo", FireInfoCommand);
  commands->SetHandler("settime", SetTimeCommand);
  commands->SetHandler("liquidfactor", LiquidFactorCommand);
  commands->SetHandler("transto", TransToCommand);
  commands->SetHandler("lens", LensCommand);
  commands->SetHandler("wipescene", WipeSceneCommand);
  InstallFrameCommands();
}

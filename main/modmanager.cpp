/*
 * Finds the modifications on disk, keeps one entry for each and switches between them. Scan fills
 * the list, SwitchTo turns a name into a folder name stored in z4_mod, and ApplyMod then reloads
 * the data. ApplyMod takes no argument, so the setting has to be written first. The base game is
 * the entry with the empty directory, and an empty z4_mod stands for it.
 */
#include "main/modmanager.h"

#include "Game/eawardlist.h"
#include "Game/ecampaign.h"

#include "Game/eunitcatalog.h"
#include "Game/game.h"
#include "Game/gamecommandmanager.h"
#include "Gui/cvi3transevacmenu.h"
#include "app/engineframe.h"
#include "main/moddatafilelist.h"
#include "app/registrations/appregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "app/stringsmetalist.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsfindhandle.h"
#include "baselib/commands/commandargs.h"
#include "baselib/console/console.h"
#include "baselib/xml/xmldocument.h"
#include "editor/editor.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/terrainmanager.h"

namespace {

BLWString ModPath() { return BLWString(cvar::fs_modpath().GetString()); }

// Drops "." and ".." together with other names that start with a dot. The empty test comes first,
// since name[0] needs a character to look at.
bool IsSkippedFolder(const BLWString& name) {
  return name.IsEmpty() || name[0] == u'.' || name == u"CVS";
}

// The description of a mod folder from its "z4mod.info".
void ReadDescription(ModInfo& info) {
  const int programMajor = cvar::z4_ver_major().GetInt();
  const int programMinor = cvar::z4_ver_minor().GetInt();
  // Set first so that the early returns below leave the program's own version in the entry.
  info.major = programMajor;
  info.minor = programMinor;
  XmlDocument document;
  const BLWString file = BLWString::Printf(u"%s%s%s/z4mod.info", cvar::fs_execdir().GetWString(), ModPath().c_str(),
                                           info.directory.c_str());
  if (!document.LoadFile(file.c_str())) {
    info.author = u"unknown";
    info.name = info.directory;
    info.comment = u"";
    return;
  }
  XmlElement* root = document.FirstChildElement();
  XmlElement* mod = root != nullptr ? root->FirstChildElement("mod") : nullptr;
  if (mod == nullptr) {
    // Loads, but describes nothing.
    info.name = u"";
    info.author = u"";
    info.comment = u"";
    return;
  }
  const char16_t* name = mod->Attribute("name");
  info.name = name != nullptr ? BLWString(name) : info.directory;
  const char16_t* author = mod->Attribute("author");
  info.author = author != nullptr ? author : u"unknown";
  const char16_t* comment = mod->Attribute("comment");
  info.comment = comment != nullptr ? comment : u"";
  // The returned pointer tells a missing attribute from a zero: major="0" is kept, while an absent
  // one takes the program's number.
  int value = 0;
  info.major = mod->Attribute("major", &value) != nullptr ? value : programMajor;
  info.minor = mod->Attribute("minor", &value) != nullptr ? value : programMinor;
}

}  // namespace

ModManager::ModManager() = default;

ModManager::~ModManager() { Clear(); }

// The list holds plain pointers, so the entries are deleted before the list forgets them. Pointers
// got from FindByDirectory or GetMods are invalid afterwards.
void ModManager::Clear() {
  for (auto* n = mMods.GetHead(); n != nullptr; n = n->next) delete n->value;
  mMods.Clear();
}

// Only appends: on a filled list it would repeat the entries, which is why Rescan clears first.
void ModManager::Scan() {
  ModInfo* base = new ModInfo;
  base->directory = u"";
  base->name = TranslateString("ID_KV4MOD_NAME");
  base->author = TranslateString("ID_KV4MOD_AUTHOR");
  base->comment = TranslateString("ID_KV4MOD_COMMENT");
  base->icon = u"mod:UI/Game/MainMenu/mm_icon_modoriginal.dds";
  base->major = cvar::z4_ver_major().GetInt();
  base->minor = cvar::z4_ver_minor().GetInt();
  // The base entry goes in before the file system is needed, so the list holds it even when the
  // folder search cannot start.
  mMods.Append(base);

  BLFileSystem* fs = BLFileSystem::GetExisting();
  if (fs == nullptr) return;
  const BLWString pattern = BLWString::Printf(u"%s%s*.*", cvar::fs_execdir().GetWString(), ModPath().c_str());
  BLFSFindHandle* handle = fs->FindFirst(pattern, true);
  if (handle == nullptr) return;
  do {
    // In a do-while loop, continue jumps to the condition, so FindNext still moves on from a
    // skipped entry.
    if (!handle->IsDirectory() || IsSkippedFolder(handle->GetName())) continue;
    ModInfo* info = new ModInfo;
    info->directory = handle->GetName();
    ReadDescription(*info);
    info->icon = BLWString::Printf(u"base:../%s%s/z4mod.dds", ModPath().c_str(), info->directory.c_str());
    mMods.Append(info);
    LogPrintf("mod found: %S", info->directory.c_str());
  } while (fs->FindNext(handle));
  fs->FindClose(handle);
}

void ModManager::Rescan() {
  Clear();
  Scan();
}

// Passes over the base game, so an empty name returns null and not its entry.
const ModInfo* ModManager::FindByDirectory(const BLWString& directory) const {
  for (auto* n = mMods.GetHead(); n != nullptr; n = n->next)
    if (!n->value->directory.IsEmpty() && n->value->directory == directory) return n->value;
  return nullptr;
}

void ModManager::SwitchTo(const BLWString& name) {
  const ModInfo* found = nullptr;
  for (auto* n = mMods.GetHead(); n != nullptr && found == nullptr; n = n->next)
    if (n->value->directory == name || n->value->name == name) found = n->value;
  // An entry with a folder is applied even when it is already active. The base game is reloaded
  // only if z4_mod was set, so an unknown name with no mod active changes nothing.
  if (found != nullptr && !found->directory.IsEmpty()) {
    cvar::z4_mod().SetString(BLString(found->directory.c_str()).c_str());
  } else {
    if (cvar::z4_mod().GetText().IsEmpty()) return;
    cvar::z4_mod().SetString("");
  }
  ApplyMod();
}

void ModManager::ApplyMod() {
  // The scan below frees the prototypes: the editor lets go of its own first.
  if (gEditor != nullptr) gEditor->ReleaseModPrototypes();
  if (EPrototypeManager* prototypes = EPrototypeManager::GetInstance()) prototypes->Scan();
  if (gScene != nullptr) gScene->ReadMaterials();
  if (TerrainManager* terrain = TerrainManager::GetInstance()) {
    terrain->Clear();
    terrain->Load();
  }
  if (gEditor != nullptr) gEditor->OnModChanged();
  if (gGame != nullptr) {
    // A running game changes to the default map only after the prototypes, materials and terrain
    // data have been read again, so the map loads against the new set.
    gGame->LoadMap(BLWString(u"mod:Maps/default/default.z4m"));
    if (StringsMetaList* strings = StringsMetaList::GetInstance()) {
      strings->Clear();
      strings->LoadMetaList("mod:Specs/metastrings.xml");
    }
  }
  LoadAndApplyGammaRamp();
  if (GameCommandManager* commands = GameCommandManager::GetInstance()) {
    commands->UnloadCommandScripts();
    commands->LoadCommandScripts();
  }
  if (gUnitCatalog != nullptr) gUnitCatalog->Reload();
  // The campaign, its progress and the awards are the modification's own.
  if (ECampaign* campaign = ECampaign::GetInstance()) campaign->ReloadCampaign();
  if (EAwardList* awards = EAwardList::GetInstance()) awards->Reload();
  if (gGame != nullptr) {
    gGame->LoadUnitVoices();
    CVi3TransevacMenu::ReloadTransportAid("mod:Specs/transaid.xml");
  }
  ReloadModifiedTextures();
  // The checksum covers "mod:" files, so one from the previous modification would no longer fit;
  // the work starts over.
  if (ModDataFileList* files = ModDataFileList::GetInstance()) files->Rebuild();
}

bool ModManager::SwitchModCommand(const BLString& args) {
  const CommandArgs arguments(args.Text());
  const BLString name = arguments.GetCount() > 0 ? arguments.GetArg(0) : BLString("");
  if (name.IsEmpty()) {
    ConPrintf("?usage: switchmod <modification name>");
    return false;
  }
  ModManager* manager = GetInstance();
  // Only folder names pass here, although SwitchTo also takes display names. The test keeps an
  // unknown name from reaching SwitchTo, which would turn to the base game.
  if (manager != nullptr && manager->FindByDirectory(name.ToWide()) != nullptr) {
    manager->SwitchTo(name.ToWide());
    ConPrintf("Mod switched to %s", name.c_str());
    return true;
  }
  ConPrintf("?switchmod: unknown modification '%s'", name.c_str());
  return false;
}

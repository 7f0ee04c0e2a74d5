/*
 * The campaign's missions are read from XML, the player's progress is kept against them, and
 * missions are started from them. ReadCampaign has to run before the progress is read, because it
 * sizes the score and quest vectors; LoadCampaign keeps that order. Both vectors are indexed by
 * mission index, with score -1 for an unplayed mission, while the sequence of play follows the
 * separate order value. Of the setters only SetQuestSolved saves the progress itself; after the
 * others the caller has to. The total score lives in a file of its own that is tied to the
 * machine.
 */
#include "Game/ecampaign.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "Game/emission.h"
#include "Game/eunit.h"
#include "Game/eunitcatalog.h"
#include "Game/game.h"
#include "Game/screens.h"
#include "app/registrations/gameregistrations.h"
#include "audio/ahelper.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/xml/xmldeclaration.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlelement.h"
#include "input/inputmanager.h"
#include "net/esoundplayer.h"
#include "platform/files.h"
#include "platform/process.h"
#include "ui/uimanager.h"
#include "ui/uimousecursor.h"
#include "world/escene.h"
#include "world/specxml.h"

namespace {

// The key form of mUpgrades: keys are folded when stored and when looked up, so "Sharp Shooter"
// and "SHARP SHOOTER" share one entry. The cast to unsigned char is needed because tolower is
// undefined for negative values other than EOF.
std::string Folded(const BLWString& name) {
  std::string text(name.ToNarrow().Text());
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The catalogue's level of a unit: "SHARP SHOOTER" 2 when a variant has level 2; others 3
// when a variant has level 3, else 2 when one has level 2; else 0.
int CatalogueUpgradeLevel(const BLWString& unit) {
  const EUnit* found = nullptr;
  if (gUnitCatalog != nullptr) {
    found = gUnitCatalog->FindUnitName(unit);
    if (found == nullptr) found = gUnitCatalog->FindVehicle(unit);
  }
  if (found == nullptr) return 0;
  // Only personnel variants carry levels, so a unit without any of them ends at 0.
  const auto hasLevel = [found](int level) {
    for (const auto& variant : found->variants)
      if (const auto* personnel = dynamic_cast<const EPersonnelVariant*>(variant.get()))
        if (personnel->levels.count(level) != 0) return true;
    return false;
  };
  // A unit with levels 1 and 3 gives 3, while the sharp shooter with the same levels gives 0,
  // since only its level 2 counts.
  if (Folded(unit) != Folded(BLWString(u"SHARP SHOOTER")) && hasLevel(3)) return 3;
  return hasLevel(2) ? 2 : 0;
}

// A flag is true for any number but 0; when SpecInt finds no value it is false.
bool Flag(const XmlElement& e, const char* name) {
  int value = 0;
  return SpecInt(e, name, &value) && value != 0;
}

// The FNV-1a hash: each byte is mixed in by xor before the multiplication, which wraps at 32 bits.
// Another start value gives another hash for the same bytes, which EncodeScore uses for its check
// word.
uint32_t Fnv(const void* data, size_t size, uint32_t hash = 2166136261u) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 16777619u;
  return hash;
}

}  // namespace

ECampaign::ECampaign() = default;
ECampaign::~ECampaign() = default;

bool ECampaign::LoadCampaign() {
  XmlDocument document(kCampaignFile);
  if (!document.LoadFile()) {
    LogPrintf("?Could not load campaign data");
    return false;
  }
  if (!ReadCampaign(document)) return false;
  // The result is not passed on: a player without a progress file still has a loaded campaign.
  LoadProgress();
  return true;
}

bool ECampaign::ReadCampaign(const XmlDocument& document) {
  const XmlElement* root = document.FirstChildElement();
  if (root == nullptr) {
    LogPrintf("?Error in campaign data");
    return false;
  }
  // The old entries go only once a root element is found, so an empty document leaves the earlier
  // campaign as it was.
  mEntries.clear();
  // This value holds until an entry marked final is read; being high, it keeps SaveProgress from
  // leaving out missions as lying behind the final one.
  mFinalMission = 99999;
  int previous = 0;
  for (const XmlElement* e = root->FirstChildElement("mission"); e != nullptr; e = e->NextSiblingElement("mission")) {
    ECampaignMission m;
    if (const char16_t* name = e->Attribute("name")) m.name = name;
    m.narrowName = m.name.ToNarrow();
    // The values set before SpecInt are the defaults for missing attributes. The first mission
    // gets index 1 and order 0; one that follows index 4 gets index 5 and order 4. Order 0
    // matters, as it marks the mission a campaign starts with.
    m.index = previous + 1;
    SpecInt(*e, "index", &m.index);
    m.order = previous;
    SpecInt(*e, "order", &m.order);
    // The index decides how long the vectors below become and is used to address them, so negative
    // and very large ones are refused here. A skipped entry does not change the defaults of the
    // next one.
    if (m.index < 0 || m.index > kMaxMissionIndex) {
      LogPrintf("?Campaign mission \"%s\": index %d outside 0 .. %d; skipped", m.narrowName.Text(), m.index,
                kMaxMissionIndex);
      continue;
    }
    if (const char16_t* map = e->Attribute("map")) m.map = map;
    if (const char16_t* script = e->Attribute("script")) m.script = script;
    if (const char16_t* video = e->Attribute("video")) m.video = video;
    SpecInt(*e, "budget", &m.budget);
    // A budget of -1 stands for practically unlimited money, the same amount GetCurrentBudget
    // gives without an entry.
    if (m.budget == -1) m.budget = 999999;
    m.final = Flag(*e, "final");
    m.tutorial = Flag(*e, "tutorial");
    m.transevac = Flag(*e, "transevac");
    SpecInt(*e, "transevacBudget", &m.transevacBudget);
    m.hasCampaign = Flag(*e, "hasCampaign");
    m.specialMission = Flag(*e, "specialMission");
    if (m.final) mFinalMission = m.index;
    previous = m.index;
    mEntries.push_back(m);
  }
  LogPrintf("Campaign: %i entries loaded", static_cast<int>(mEntries.size()));
  int highest = -1;
  for (const ECampaignMission& m : mEntries) highest = std::max(highest, m.index);
  // There is one slot for each index up to the highest, gaps included: missions 1, 2 and 10 make
  // 11 slots, and no missions make none. Scores and quests start over here, while medals and
  // upgrades are not touched.
  mScores.assign(static_cast<size_t>(highest + 1), -1);
  mQuests.assign(static_cast<size_t>(highest + 1), false);
  return true;
}

void ECampaign::ResetProgress() {
  // Filling keeps the vectors at the size ReadCampaign gave them, so the slots stay valid.
  std::fill(mScores.begin(), mScores.end(), -1);
  std::fill(mQuests.begin(), mQuests.end(), false);
  for (bool& medal : mMedals) medal = false;
  mUpgrades.clear();
  mTutorialDone = false;
  mFurtherCampaign = false;
}

// A progress file that does not read is kept beside, so that the next won mission does not
// write over its scores, medals and upgrades.
static void KeepDamagedProgress(BLFileSystem& fs, const XmlDocument& document) {
  const BLString file = BLWString(ECampaign::kProgressFile).ToNarrow();
  // There are two ways to get here: the document did not parse, or it parsed but has no root
  // element, in which case there is no error text to show.
  const BLString why = document.Error() ? BLWString(document.ErrorDesc()).ToNarrow() +
                                              BLWString(document.ErrorPlace().c_str()).ToNarrow()
                                        : BLString("it holds no element");
  const char16_t* path = fs.GetSystemPath(BLWString(ECampaign::kProgressFile));
  const BLString native = path != nullptr ? BLWString(path).ToNarrow() : BLString("");
  const BLString kept = native + ".bad";
  // Without a system path there is nothing to rename, and the message then says that the file was
  // not kept aside.
  if (!native.IsEmpty() && platform::RenameFile(native.Text(), kept.Text()))
    LogPrintf("?Campaign progress %s not used: %s; it was kept as %s", file.Text(), why.Text(), kept.Text());
  else
    LogPrintf("?Campaign progress %s not used: %s; it could not be kept aside", file.Text(), why.Text());
}

bool ECampaign::LoadProgress() {
  // Resetting first means that each failure below leaves a new player's state and nothing of an
  // earlier one.
  ResetProgress();
  // A missing progress file is a new player's: nothing to report.
  BLFileSystem* fs = BLFileSystem::GetInstance();
  if (fs == nullptr || !fs->Exists(BLWString(kProgressFile))) return false;
  XmlDocument document(kProgressFile);
  if (!document.LoadFile() || document.FirstChildElement() == nullptr) {
    KeepDamagedProgress(*fs, document);
    return false;
  }
  ReadProgress(document);
  return true;
}

// Element names are compared without case: files of both spellings ("UnitUpgrades",
// "unitupgrades") read alike.
static const XmlElement* ChildNoCase(const XmlElement* parent, const char* name) {
  // A null parent is allowed, so calls can be nested: when the section is missing, the search
  // inside it simply finds nothing.
  for (const XmlElement* e = parent != nullptr ? parent->FirstChildElement() : nullptr; e != nullptr;
       e = e->NextSiblingElement())
    if (strcasecmp(BLWString(e->Value()).ToNarrow().Text(), name) == 0) return e;
  return nullptr;
}

static const XmlElement* NextNoCase(const XmlElement* e, const char* name) {
  // Here the element must not be null; the search starts behind it, which lets the loops below
  // step through equally named siblings.
  for (e = e->NextSiblingElement(); e != nullptr; e = e->NextSiblingElement())
    if (strcasecmp(BLWString(e->Value()).ToNarrow().Text(), name) == 0) return e;
  return nullptr;
}

// What is read is laid over the present state and nothing is cleared, so the caller resets first,
// as LoadProgress does.
void ECampaign::ReadProgress(const XmlDocument& document) {
  const XmlElement* root = document.FirstChildElement();
  if (root == nullptr) return;
  for (const XmlElement* m = ChildNoCase(ChildNoCase(root, "missions"), "mission"); m != nullptr;
       m = NextNoCase(m, "mission")) {
    int index = -1, score = 0;
    // Entries for missions the loaded campaign has no slot for are dropped. Without a loaded
    // campaign that is each of them.
    if (!SpecInt(*m, "index", &index) || index < 0 || index >= static_cast<int>(mScores.size())) continue;
    if (!SpecInt(*m, "score", &score)) continue;
    mScores[static_cast<size_t>(index)] = score;
    mQuests[static_cast<size_t>(index)] = Flag(*m, "questSolved");
  }
  // Medal 0 is written and read back alike.
  for (const XmlElement* m = ChildNoCase(ChildNoCase(root, "medals"), "medal"); m != nullptr; m = NextNoCase(m, "medal")) {
    int type = -1;
    if (SpecInt(*m, "type", &type) && type >= 0 && type < kMedals) mMedals[type] = true;
  }
  if (const XmlElement* e = ChildNoCase(root, "TutorialDone")) mTutorialDone = Flag(*e, "value");
  if (const XmlElement* e = ChildNoCase(root, "PeluneStarted")) mFurtherCampaign = Flag(*e, "value");
  for (const XmlElement* u = ChildNoCase(ChildNoCase(root, "UnitUpgrades"), "UnitUpgrade"); u != nullptr;
       u = NextNoCase(u, "UnitUpgrade")) {
    const char16_t* id = u->Attribute("id");
    int level = 0;
    if (id == nullptr) continue;
    // An upgrade without a level is still entered, with level 0.
    SpecInt(*u, "level", &level);
    if (gUnitCatalog != nullptr) {
      // The id may name a whole department, and then each of its personnel units gets the level.
      // Since emplace leaves existing keys alone, the element that comes first in the file wins: a
      // unit listed before its department keeps its own level.
      for (const EUnit* unit : gUnitCatalog->GetPersonnelOfDepartment(BLWString(id)))
        mUpgrades.emplace(Folded(unit->name), level);
    }
    mUpgrades.emplace(Folded(BLWString(id)), level);
  }
}

bool ECampaign::SaveProgress() const {
  XmlDocument document(kProgressFile);
  document.LinkEndChild(new XmlDeclaration("1.0", "", ""));
  // InsertEndChild is given a temporary and returns the node that is in the document. Children
  // therefore have to go in through the returned pointer, and the smaller elements below get their
  // attributes before they are inserted.
  XmlElement* root = static_cast<XmlElement*>(document.InsertEndChild(XmlElement("progress")));
  if (root == nullptr) return false;
  XmlElement* missions = static_cast<XmlElement*>(root->InsertEndChild(XmlElement("missions")));
  for (int i = 0; i < static_cast<int>(mScores.size()); ++i) {
    const ECampaignMission* entry = FindMission(i);
    const bool special = entry != nullptr && entry->specialMission;
    // Left out are slots with neither a score nor a solved quest, and slots behind the final
    // mission unless they belong to a special mission. With final mission 20, a score in slot 22
    // is written only if mission 22 is special. A quest solved without a score is written with
    // score -1 and reads back the same.
    if ((i > mFinalMission && !special) || (mScores[static_cast<size_t>(i)] < 0 && !mQuests[static_cast<size_t>(i)]))
      continue;
    XmlElement m("mission");
    m.SetAttribute("index", i);
    m.SetAttribute("score", mScores[static_cast<size_t>(i)]);
    m.SetAttribute("questSolved", mQuests[static_cast<size_t>(i)] ? 1 : 0);
    missions->InsertEndChild(m);
  }
  XmlElement* medals = static_cast<XmlElement*>(root->InsertEndChild(XmlElement("medals")));
  for (int type = 0; type < kMedals; ++type) {
    if (!mMedals[type]) continue;
    XmlElement m("medal");
    m.SetAttribute("type", type);
    medals->InsertEndChild(m);
  }
  XmlElement tutorial("TutorialDone");
  tutorial.SetAttribute("value", mTutorialDone ? 1 : 0);
  root->InsertEndChild(tutorial);
  // The further campaign's flag is written too, so that it survives a restart.
  XmlElement further("PeluneStarted");
  further.SetAttribute("value", mFurtherCampaign ? 1 : 0);
  root->InsertEndChild(further);
  XmlElement* upgrades = static_cast<XmlElement*>(root->InsertEndChild(XmlElement("UnitUpgrades")));
  for (const auto& [unit, level] : mUpgrades) {
    XmlElement u("UnitUpgrade");
    u.SetAttribute("id", unit.c_str());
    u.SetAttribute("level", level);
    upgrades->InsertEndChild(u);
  }
  // The file system writes a temporary file and renames it over the old one.
  if (BLFileSystem* fs = BLFileSystem::GetInstance()) fs->MakeDirectory(BLWString(u"mod:Save"));
  if (!document.SaveFile()) {
    LogPrintf("?Could not write the campaign progress");
    return false;
  }
  return true;
}

uint32_t ECampaign::MachineWord() {
  std::string host;
  if (!platform::HostName(host)) host = "unknown host";
  // Setting the lowest bit keeps the word from being 0, which would cancel the mask in
  // EncodeScore. The word follows from the host name, so after a change of name the old score file
  // is no longer accepted.
  return Fnv(host.data(), host.size()) | 1u;
}

// Word 0 names the machine, word 1 is the total under a mask made from the machine word, and word
// 2 is a hash over the first two. For a total of 0, word 1 is the mask itself.
void ECampaign::EncodeScore(uint32_t machine, int32_t total, uint32_t words[3]) {
  words[0] = machine;
  words[1] = static_cast<uint32_t>(total) ^ (machine * 2654435761u);
  const uint32_t both[2] = {words[0], words[1]};
  words[2] = Fnv(both, sizeof both, 0x5bd1e995u);
}

// The machine and the hash are checked before the total is touched, so on false the caller's value
// is unchanged. The same xor that masked the total restores it.
bool ECampaign::DecodeScore(uint32_t machine, const uint32_t words[3], int32_t& total) {
  if (words[0] != machine) return false;
  const uint32_t both[2] = {words[0], words[1]};
  if (words[2] != Fnv(both, sizeof both, 0x5bd1e995u)) return false;
  total = static_cast<int32_t>(words[1] ^ (machine * 2654435761u));
  return true;
}

bool ECampaign::LoadScore() {
  BLFileSystem* fs = BLFileSystem::GetInstance();
  if (fs == nullptr || !fs->Exists(BLWString(kScoreFile))) return false;
  BLFile* file = fs->Open(BLWString(kScoreFile), BLFM_READ, true);
  if (file == nullptr) return false;
  // Zeroed, so that the words below are defined even after a short read, which is refused only
  // afterwards.
  uint8_t bytes[12] = {};
  const int32_t read = file->Read(bytes, 12);
  fs->Close(file);
  uint32_t words[3];
  // The bytes are put together lowest first, as SaveScore writes them, whatever the byte order of
  // the processor: 04 03 02 01 is 0x01020304.
  for (int i = 0; i < 3; ++i)
    words[i] = uint32_t(bytes[i * 4]) | uint32_t(bytes[i * 4 + 1]) << 8 | uint32_t(bytes[i * 4 + 2]) << 16 |
               uint32_t(bytes[i * 4 + 3]) << 24;
  int32_t total = 0;
  if (read != 12 || !DecodeScore(MachineWord(), words, total)) {
    LogPrintf("?%s does not belong to this machine or is damaged; the score stays", BLWString(kScoreFile).ToNarrow().Text());
    return false;
  }
  // The total is set only after all checks, so a refused file leaves the present score.
  mTotalScore.Set(total);
  return true;
}

bool ECampaign::SaveScore() const {
  uint32_t words[3];
  EncodeScore(MachineWord(), mTotalScore.Get(), words);
  uint8_t bytes[12];
  for (int i = 0; i < 3; ++i)
    for (int b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<uint8_t>(words[i] >> (8 * b));
  BLFileSystem* fs = BLFileSystem::GetInstance();
  if (fs != nullptr) fs->MakeDirectory(BLWString(u"base:Save"));
  BLFile* file = fs != nullptr ? fs->Open(BLWString(kScoreFile), BLFM_WRITE, true) : nullptr;
  if (file == nullptr) {
    LogPrintf("?Could not write %s", BLWString(kScoreFile).ToNarrow().Text());
    return false;
  }
  // A short write is marked as an error by hand. HasError is asked after Close, so that an error
  // met while closing counts too, and before the file system takes the file back.
  if (file->Write(bytes, 12) != 12) file->SetError(true);
  file->Close();
  const bool ok = !file->HasError();
  fs->Close(file);
  if (!ok) LogPrintf("?Could not write %s; the old file is kept", BLWString(kScoreFile).ToNarrow().Text());
  return ok;
}

// The value -1 means no mission throughout this class. If two entries share an index, the first
// one is found.
const ECampaignMission* ECampaign::FindMission(int index) const {
  if (index == -1) return nullptr;
  for (const ECampaignMission& m : mEntries)
    if (m.index == index) return &m;
  return nullptr;
}

const ECampaignMission* ECampaign::FindMissionByOrder(int order) const {
  for (const ECampaignMission& m : mEntries)
    if (m.order == order) return &m;
  return nullptr;
}

// The check that turns an index into a safe vector position, or -1. The length of mScores serves
// for mQuests too, since both are sized together.
int ECampaign::SlotOf(int index) const { return index >= 0 && index < static_cast<int>(mScores.size()) ? index : -1; }

void ECampaign::SetScore(int score) {
  const int slot = SlotOf(mCurrentMission);
  // The best score stays: 60 after 80 changes nothing, and any score from 0 up replaces the -1 of
  // an unplayed mission. The mission is the one StartMission last set.
  if (slot >= 0) mScores[static_cast<size_t>(slot)] = std::max(mScores[static_cast<size_t>(slot)], score);
}

int ECampaign::GetScore(int index) const {
  const int slot = SlotOf(index);
  return slot >= 0 ? mScores[static_cast<size_t>(slot)] : -1;
}

void ECampaign::SetMedal(int type) {
  if (type >= 0 && type < kMedals) mMedals[type] = true;
}

bool ECampaign::HasAllMedals() const {
  // Only medals 1 to 5 are needed; medal 0 is stored but does not count here.
  for (int type = 1; type <= 5; ++type)
    if (!mMedals[type]) return false;
  return true;
}

void ECampaign::SetQuestSolved(int index) {
  // The index needs both an entry and a slot; an unknown mission is ignored and nothing is
  // written.
  if (FindMission(index) == nullptr || SlotOf(index) < 0) return;
  mQuests[static_cast<size_t>(index)] = true;
  SaveProgress();
}

bool ECampaign::IsQuestSolved(int index) const {
  const ECampaignMission* entry = FindMission(index);
  if (entry == nullptr) return false;
  // A mission without the hasCampaign flag has no quest to wait for and counts as solved, whereas
  // an unknown mission does not.
  if (!entry->hasCampaign) return true;
  const int slot = SlotOf(index);
  return slot >= 0 && mQuests[static_cast<size_t>(slot)];
}

bool ECampaign::HasProgress() const {
  if (mTutorialDone) return true;
  // A score of 0 is already progress, since unplayed missions have -1. Scores of special missions
  // do not count.
  for (const ECampaignMission& m : mEntries)
    if (!m.specialMission && GetScore(m.index) >= 0) return true;
  for (bool medal : mMedals)
    if (medal) return true;
  return false;
}

int ECampaign::GetNextMissionIndex() const {
  const ECampaignMission* played = nullptr;
  for (const ECampaignMission& m : mEntries) {
    // The furthest played mission is the one with the highest order, not the one played last. The
    // search ends at the first final entry in file order, so entries listed behind it are not
    // looked at.
    if (GetScore(m.index) >= 0 && (played == nullptr || m.order > played->order)) played = &m;
    if (m.final) break;
  }
  if (played != nullptr) {
    const ECampaignMission* next = nullptr;
    // The lowest order above the played one is next, so gaps in the orders do no harm: after
    // orders 0 and 1 of 0, 1 and 5 comes 5. A mission skipped earlier is not offered again.
    for (const ECampaignMission& m : mEntries)
      if (m.order > played->order && (next == nullptr || m.order < next->order)) next = &m;
    if (next != nullptr) return next->index;
  }
  // Reached when nothing has been played or nothing follows: the campaign then begins again at
  // order 0.
  const ECampaignMission* first = FindMissionByOrder(0);
  return first != nullptr ? first->index : -1;
}

int ECampaign::GetMissionAfterCurrent() const {
  // This goes by the mission the game reports, not by mCurrentMission or the scores.
  const int index = gGame != nullptr ? gGame->GetMissionIndex() : -1;
  const ECampaignMission* current = FindMission(index);
  if (current == nullptr) return -1;
  // The tutorial leads to the start of the campaign, wherever its own order lies. Unlike
  // GetNextMissionIndex, the last mission gives -1 and not the first one.
  if (current->tutorial) {
    const ECampaignMission* first = FindMissionByOrder(0);
    return first != nullptr ? first->index : -1;
  }
  const ECampaignMission* next = nullptr;
  for (const ECampaignMission& m : mEntries)
    if (m.order > current->order && (next == nullptr || m.order < next->order)) next = &m;
  return next != nullptr ? next->index : -1;
}

int ECampaign::GetTutorialMission() const {
  for (const ECampaignMission& m : mEntries)
    if (m.tutorial) return m.index;
  return -1;
}

int ECampaign::CountMissionsToFinal() const {
  int count = 0;
  for (const ECampaignMission& m : mEntries) {
    // Counting before the test includes the final mission itself. Without a final entry the whole
    // list is counted.
    ++count;
    if (m.final) break;
  }
  return count;
}

int ECampaign::CountSpecialMissions() const {
  return static_cast<int>(std::count_if(mEntries.begin(), mEntries.end(), [](const auto& m) { return m.specialMission; }));
}

int ECampaign::GetLowestSpecialOrder() const {
  // This is also the answer when there is no special mission, so callers can compare orders with
  // it without a separate case.
  int lowest = 999999;
  for (const ECampaignMission& m : mEntries)
    if (m.specialMission) lowest = std::min(lowest, m.order);
  return lowest;
}

int ECampaign::GetUnitUpgradeLevel(const BLWString& unit) const {
  // Free play (but the campaign's own) and the special missions take the catalogue's level.
  bool catalogueLevel = gGame != nullptr && gGame->IsFreeplay() && gGame->GetFreeplayKind() != 2;
  if (!catalogueLevel && gGame != nullptr && gGame->GetMission() != nullptr)
    if (const ECampaignMission* entry = FindMission(gGame->GetMissionIndex())) catalogueLevel = entry->specialMission;
  if (catalogueLevel) return CatalogueUpgradeLevel(unit);
  // Ordinary campaign missions, and calls made without a game, use the level the player has
  // earned; a unit without an entry has 0.
  const auto found = mUpgrades.find(Folded(unit));
  return found != mUpgrades.end() ? found->second : 0;
}

void ECampaign::SetUnitUpgradeLevel(const BLWString& unit, int level) {
  // If the unit is already there, emplace returns its present entry. Levels only rise: a stored 2
  // stays when 1 is given and becomes 3 when 3 is given.
  int& stored = mUpgrades.emplace(Folded(unit), level).first->second;
  if (level > stored) stored = level;
}

int ECampaign::GetCurrentBudget() const {
  const ECampaignMission* entry = GetCurrentEntry();
  return entry != nullptr ? entry->budget : 999999;
}

bool ECampaign::StartMission(int missionIndex, int) {
  const ECampaignMission* entry = FindMission(missionIndex);
  if (missionIndex == -1 || entry == nullptr || gGame == nullptr) return false;
  // A copy, because entry points into mEntries, and m is needed until the end, after the script
  // and the map have been loaded.
  const ECampaignMission m = *entry;
  screens::ReleaseMenuVideo();
  if (UIManager* ui = UIManager::GetExisting())
    if (UIMouseCursor* cursor = ui->GetCursor()) cursor->SetWaiting(true);
  // The loading screen goes up before the old scene is cleared.
  screens::ShowLoadingScreen(missionIndex, -1);
  if (gScene != nullptr) gScene->Clear();
  screens::ShowLoadingText(BLString::Printf("ID_%02i", missionIndex).Text());
  // The frames are drawn now because this function draws none while the script and the map load.
  for (int frame = 0; frame < 3; ++frame) screens::DrawLoadingFrame();
  LogPrintf("Load mission %S", m.script.c_str());
  // The briefing voice plays on this machine only.
  int voice = 0;
  if (!ESoundPlayer::IsDestroyed())
    if (ESoundPlayer* player = ESoundPlayer::GetInstance())
      voice = player->PlayLocalSample(BLWString::Printf(u"mod:/Audio/FX/Voices/Mission/ID_%.2d.wav", missionIndex), false);
  gGame->LoadMission(m.script.ToNarrow());
  gGame->LoadMap(m.map);
  // A voice of 0 means that nothing plays, and the wait is skipped altogether.
  if (voice > 0) {
    screens::OfferLoadingContinue(true);
    InputManager* input = InputManager::GetInstance();
    // The loop waits for the briefing to end, and also stops when the audio is gone, Return is
    // down or the player continues. Drawing in each round keeps the screen alive. The audio helper
    // is fetched anew every time, so its end is noticed.
    for (;;) {
      AHelper* sound = AHelper::GetExisting();
      if (sound == nullptr || !sound->IsSamplePlaying(voice)) break;
      if (input != nullptr && input->IsKeyDown(kReturnKey)) break;
      if (screens::IsLoadingContinued()) break;
      screens::DrawLoadingFrame();
    }
    screens::OfferLoadingContinue(false);
    if (!ESoundPlayer::IsDestroyed())
      if (ESoundPlayer* player = ESoundPlayer::GetInstance()) player->StopLocalSample(voice);
  }
  // Set only once loading is done; from here on SetScore writes to this mission.
  mCurrentMission = missionIndex;
  if (EMission* mission = gGame->GetMission()) {
    // Difficulty 0 doubles the budget, so 5000 becomes 10000. The money has to be set before
    // KeepStartMoney is called.
    mission->SetMoney(cvar::z4_difficulty().GetInt() == 0 ? m.budget * 2 : m.budget);
    mission->KeepStartMoney();
    mission->SetIndex(missionIndex);
  }
  screens::SetObjectivesMission(BLString::Printf("ID_%02i", missionIndex).Text());
  screens::SetTipsText(BLWString::Printf(u"M%02i_TIPS", missionIndex));
  gGame->UpdateMinimapBounds();
  // Play begins only after the money, the mission index, the objectives and the minimap bounds are
  // in place.
  gGame->BeginPlay();
  if (m.specialMission && m.transevac) screens::ShowCampaignMapSigns(missionIndex);
  return true;
}

void ECampaign::PlayOutro() {
  screens::PlayFullscreenVideo(BLWString(u"base:/Video/outro.mpg"));
  screens::ShowMainMenu();
}

void ECampaign::UnlockAll() {
  // Each slot gets 100, also an index no mission uses. All of this is in memory only until
  // SaveProgress is called.
  std::fill(mScores.begin(), mScores.end(), 100);
  std::fill(mQuests.begin(), mQuests.end(), true);
  for (bool& medal : mMedals) medal = true;
  if (gUnitCatalog != nullptr)
    for (const char16_t* department : {u"Fire Dept", u"Police", u"Ambulance", u"THW"}) {
      for (const EUnit* unit : gUnitCatalog->GetPersonnelOfDepartment(BLWString(department)))
        mUpgrades.emplace(Folded(unit->name), 3);
    }
  mTutorialDone = true;
}

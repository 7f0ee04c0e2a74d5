/*
 * Keeps a ranked list of results and moves it between memory and an XML file. Load builds the file
 * name from the mode, the number of players and the mod setting, and LoadFile reads that file and
 * remembers its name. Save writes back to the remembered name, so it fails until a file has been
 * loaded. Add sorts, trims and renumbers in memory only; the result reaches the disk with the next
 * Save.
 */
#include "freeplay/ehighscorelist.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/registrations/appregistrations.h"
#include "baselib/console/console.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/xml/xmldocument.h"
#include "baselib/xml/xmlfiletext.h"
#include "platform/directory.h"
#include "platform/files.h"
#include "platform/localdate.h"

BLWString EHighscoreEntry::FormatPlayTime() const {
  // A negative time shows as 0:00.
  const int t = playTime < 0 ? 0 : playTime;
  // 359 seconds give 5:59 and 360 give 0:06:00; 3725 give 1:02:05.
  if (t < 360) return BLWString::Printf(u"%d:%02d", t / 60, t % 60);
  return BLWString::Printf(u"%d:%02d:%02d", t / 3600, (t / 60) % 60, t % 60);
}

BLWString EHighscoreEntry::FormatDate() const {
  const platform::LocalDate d = platform::LocalDateOfFileTime(GetDate());
  return BLWString::Printf(u"%d.%d.%d", d.day, d.month, d.year);
}

BLString EHighscoreList::FileName(int kind, int players) {
  // Kinds 0 and 3 share one mode tag, 1 and 4 the other. Any other kind has no file.
  const char* mode = kind == 0 || kind == 3 ? "fp" : kind == 1 || kind == 4 ? "ch" : nullptr;
  if (mode == nullptr) return BLString("");
  // Kinds below 3 get no player suffix; from 3 on the number is held between 2 and 4. Kind 4 with
  // 5 players and no mod gives base:Save/highscores_ch4.xml.
  const char* count = kind < 3 ? "" : players <= 2 ? "2" : players == 3 ? "3" : "4";
  const char* device = cvar::z4_mod().GetString()[0] != '\0' ? "mod" : "base";
  return BLString::Printf("%s:Save/highscores_%s%s.xml", device, mode, count);
}

void EHighscoreList::Load(int kind, int players) {
  mEntries.Clear();
  const BLString file = FileName(kind, players);
  if (file.IsEmpty()) return;
  LoadFile(file);
}

namespace {

// A damaged list is kept beside its file, which the next save replaces.
void KeepDamagedHighscores(const BLString& file, const char* why) {
  BLFileSystem* fs = BLFileSystem::GetExisting();
  const char16_t* path = fs != nullptr ? fs->GetSystemPath(file.ToWide()) : nullptr;
  if (path == nullptr) {
    LogPrintf("?High-score list %s not used: %s", file.Text(), why);
    return;
  }
  const BLString native = BLWString(path).ToNarrow();
  // The suffix is added to the whole name, so a list ending in .xml is kept as .xml.bad.
  const BLString kept = native + ".bad";
  if (platform::RenameFile(native.Text(), kept.Text()))
    LogPrintf("?High-score list %s not used: %s; it was kept as %s", file.Text(), why, kept.Text());
  else
    LogPrintf("?High-score list %s not used: %s", file.Text(), why);
}

bool ParseHighscoreDate(const char16_t* text, uint32_t& high, uint32_t& low) {
  unsigned h = 0;
  unsigned l = 0;
  // Reads the two hexadecimal halves that Save writes, high half first. Both must be present, or
  // the outputs stay untouched.
  if (std::sscanf(BLWString(text).ToNarrow().Text(), "%x:%x", &h, &l) != 2) return false;
  high = h;
  low = l;
  return true;
}

}  // namespace

void EHighscoreList::LoadFile(const BLString& file) {
  mEntries.Clear();
  // The name is stored before the file is looked for, so a list without a file yet can still be
  // saved and create it.
  mFile = file;
  BLFileSystem* fs = BLFileSystem::GetExisting();
  if (fs == nullptr || !fs->Exists(file.ToWide())) return;
  XmlDocument document;
  if (!document.LoadFile(file.Text()) || document.FirstChildElement() == nullptr) {
    KeepDamagedHighscores(file, document.Error() ? BLWString(document.ErrorDesc()).ToNarrow().Text() : "no root");
    return;
  }
  // A bad entry is skipped with a line: the next save would otherwise lose every entry after it.
  const XmlElement* root = document.FirstChildElement();
  int position = 0;
  // The limit applies to accepted entries, so a skipped one takes no place. position counts both
  // kinds, so the log names the entry's place in the file.
  for (const XmlElement* e = root->FirstChildElement(); e != nullptr && mEntries.GetCount() < kMaxEntries;
       e = e->NextSiblingElement(), ++position) {
    const char16_t* name = e->Attribute("name");
    const char16_t* score = e->Attribute("score");
    const char16_t* time = e->Attribute("playtime");
    const char16_t* date = e->Attribute("date");
    EHighscoreEntry entry;
    const char* fault = nullptr;
    if (name == nullptr || score == nullptr || time == nullptr || date == nullptr)
      fault = "an attribute is missing";
    else if (!ParseHighscoreDate(date, entry.dateHigh, entry.dateLow))
      fault = "its date does not read";
    if (fault != nullptr) {
      LogPrintf("?High-score list %s: entry %d (%S) skipped, %s; the others are kept", file.Text(), position + 1,
                e->Value(), fault);
      continue;
    }
    // Ranks follow the file's order, as nothing is sorted here. Qualifies reads the last entry as
    // the lowest, so the file must hold the best result first.
    entry.rank = mEntries.GetCount() + 1;
    entry.name = BLWString(name);
    // Text that is no number reads as 0 and does not cause the entry to be skipped.
    entry.score = static_cast<int>(std::strtol(BLWString(score).ToNarrow().Text(), nullptr, 10));
    entry.playTime = static_cast<int>(std::strtol(BLWString(time).ToNarrow().Text(), nullptr, 10));
    mEntries.PushBack(entry);
  }
}

bool EHighscoreList::Qualifies(int score) const {
  // A full list takes only a score above its last one: with 500 in last place, 500 fails and 501
  // qualifies.
  return mEntries.GetCount() < kMaxEntries || mEntries[mEntries.GetCount() - 1].score < score;
}

int EHighscoreList::Add(const BLWString& name, int score, int playTime) {
  EHighscoreEntry entry;
  entry.name = name;
  entry.score = score;
  entry.playTime = playTime;
  entry.SetDate(platform::LocalFileTime());
  entry.rank = -1;  // marks the new entry through the sort
  mEntries.PushBack(entry);
  // The sort works on a plain pointer range, so the ring buffer's entries must first lie in one
  // unbroken block.
  mEntries.Linearize();
  EHighscoreEntry* first = &mEntries[0];
  std::stable_sort(first, first + mEntries.GetCount(), [](const EHighscoreEntry& a, const EHighscoreEntry& b) {
    // Equal scores are ordered by date, so the older result keeps the better place.
    if (a.score != b.score) return a.score > b.score;
    return a.GetDate() < b.GetDate();
  });
  while (mEntries.GetCount() > kMaxEntries) mEntries.RemoveAt(mEntries.GetCount() - 1);
  // If trimming removed the marked entry, no -1 is found and the rank stays 0. This happens when a
  // new result sorts eleventh.
  int rank = 0;
  for (int i = 0; i < mEntries.GetCount(); ++i) {
    if (mEntries[i].rank == -1) rank = i + 1;
    mEntries[i].rank = i + 1;
  }
  return rank;
}

bool EHighscoreList::Save() const {
  if (mFile.IsEmpty()) return false;
  BLFileSystem* fs = BLFileSystem::GetExisting();
  const char16_t* path = fs != nullptr ? fs->GetSystemPath(mFile.ToWide()) : nullptr;
  if (path == nullptr) {
    LogPrintf("?High-score list %s cannot be written: no folder", mFile.Text());
    return false;
  }
  XmlDocument document;
  document.LinkEndChild(new XmlDeclaration("1.0", "", ""));
  XmlNode* root = document.LinkEndChild(new XmlElement("highscores"));
  for (int i = 0; i < mEntries.GetCount(); ++i) {
    const EHighscoreEntry& e = mEntries[i];
    // The element names only number the entries; LoadFile ignores them and goes by order.
    XmlElement* element = new XmlElement(BLString::Printf("entry%02d", i).Text());
    element->SetAttribute("score", e.score);
    element->SetAttribute("name", e.name.Text());
    element->SetAttribute("playtime", e.playTime);
    element->SetAttribute("date", BLString::Printf("%08x:%08x", e.dateHigh, e.dateLow).Text());
    root->LinkEndChild(element);
  }
  std::string bytes;
  XmlEncodeFileText(document, &bytes);
  const BLString target = BLWString(path).ToNarrow();
  const int slash = target.FindLast('/');
  // A path without a slash, or with one only at its start, has no folder to create.
  if (slash > 0) platform::MakeDirectories(target.Left(slash).Text());
  // The temporary file lies in the target's own folder, so the rename does not have to cross file
  // systems.
  const BLString temp = target + ".tmp";
  std::FILE* f = std::fopen(temp.Text(), "wb");
  if (f == nullptr) {
    LogPrintf("?High-score list %s cannot be written", target.Text());
    return false;
  }
  // Buffered output can fail late, for instance on a full disk. The flush and the close are
  // therefore checked as well before the old list is replaced.
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed || !platform::RenameFile(temp.Text(), target.Text())) {
    platform::RemoveFile(temp.Text());
    LogPrintf("?High-score list %s cannot be written", target.Text());
    return false;
  }
  return true;
}

/*
 * Searches the file system for names matching a pattern and feeds them to drop lists, each
 * function building on the one before it. A missing file system or a search without a handle gives
 * an empty vector.
 */
#include "editor/editorresources.h"

#include <cstring>
#include <string>

#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsfindhandle.h"
#include "baselib/strings/blwstring.h"
#include "tools/xdroplist.h"

std::vector<BLString> EditorResources::FileNames(const char16_t* pattern, bool withExtension) {
  std::vector<BLString> names;
  BLFileSystem* fs = BLFileSystem::GetInstance();
  BLFSFindHandle* find = fs != nullptr ? fs->FindFirst(BLWString(pattern), true) : nullptr;
  if (find == nullptr) return names;
  do {
    // In a do-while loop, continue jumps to the condition, so FindNext still advances past the
    // folder.
    if (find->IsDirectory()) continue;
    BLString name = find->GetName().ToNarrow();
    // The first dot counts, not the last: "a.b.c" becomes "a".
    const char* dot = withExtension ? nullptr : std::strchr(name.Text(), '.');
    if (dot != nullptr) name = BLString(std::string(name.Text(), size_t(dot - name.Text())).c_str());
    names.push_back(name);
  } while (fs->FindNext(find));
  fs->FindClose(find);
  return names;
}

void EditorResources::AddFileNames(XDropList* list, const char16_t* pattern, bool withExtension) {
  if (list == nullptr) return;
  for (const BLString& name : FileNames(pattern, withExtension)) list->AddItem(name.Text(), 0);
}

void EditorResources::RefillFileNames(XDropList* list, const char16_t* pattern, bool withExtension) {
  if (list == nullptr) return;
  list->Clear();
  AddFileNames(list, pattern, withExtension);
  list->Sort(true);
}

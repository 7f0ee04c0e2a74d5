#pragma once
// The resource lists the editor's dialogs fill from the modification's folders: the names of
// the files (not folders) that match a pattern, with or without their extension.
#include <vector>

#include "baselib/strings/blstring.h"

class XDropList;

namespace EditorResources {

// The names in the order the file system finds them; without the extension they end before
// the name's first ".".
std::vector<BLString> FileNames(const char16_t* pattern, bool withExtension);
// The names appended to the list (value 0 each).
void AddFileNames(XDropList* list, const char16_t* pattern, bool withExtension);
// The list emptied, filled with the names and sorted.
void RefillFileNames(XDropList* list, const char16_t* pattern, bool withExtension);

}  // namespace EditorResources

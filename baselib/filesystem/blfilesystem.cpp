/*
 * Serves file calls by splitting a name into a device and a path, then passing the path to that
 * device. Opening, testing, deleting and searching try the named device first and, with fallback
 * on, the targets of its matching mappings in list order. Those targets are URLs handed back to
 * the same methods with fallback off, so a mapping leads one level deep and mappings cannot chain
 * or loop. A search keeps its progress in the handle, which FindFirst prepares and FindNext
 * advances. The device table holds plain pointers, so a device has to unregister before it goes
 * away.
 */
#include "baselib/filesystem/blfilesystem.h"

#include <string_view>

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfsfindhandle.h"
#include "baselib/filesystem/blfssettings.h"
#include "baselib/commands/commandargs.h"
#include "baselib/console/console.h"

namespace {


BLWString Slashed(const BLWString& path) {
  BLWString result(path.Text());
  result.Replace(u'\\', u'/');
  return result;
}

// True when the name holds one of the words of fs_nomissingmsg.
bool IsQuietMissing(const BLWString& name) {
  const BLWString words = BLFSSettings::NoMissingMsg();
  const CommandArgsW args(words.Text());
  const std::u16string_view text(name.Text());
  for (int i = 0; i < args.GetCount(); ++i) {
    const BLWString& word = args.GetArg(i);
    // An empty word has to be skipped, because a search for empty text succeeds at index 0 and
    // would match every name. The comparison is a case-sensitive substring test: the word "maps"
    // covers "base:maps/a.txt" but not "base:Maps/a.txt".
    if (word.Length() > 0 && text.find(std::u16string_view(word.Text())) != std::u16string_view::npos) return true;
  }
  return false;
}

}  // namespace

const char* BLFileModeName(int mode) {
  switch (mode) {
    case BLFM_READ: return "BLFM_READ";
    case BLFM_WRITE: return "BLFM_WRITE";
    case BLFM_APPEND: return "BLFM_APPEND";
    default: return "?";
  }
}

BLFileSystem::BLFileSystem() { sExisting = this; }

BLFileSystem::~BLFileSystem() {
  // Cleared only by the instance it points to, so destroying an older instance does not hide a
  // newer one. Devices destroyed after this find null and skip unregistering.
  if (sExisting == this) sExisting = nullptr;
}

bool BLFileSystem::RegisterDevice(BLFSDevice* device) {
  if (device == nullptr) {
    LogPrintf("?BLFileSystem::RegisterDevice(): attempt to register NULL device");
    return false;
  }
  const BLWString& name = device->GetName();
  if (mDevices.Find(name) != nullptr) {
    LogPrintf("?BLFileSystem::RegisterDevice(\"%S\"): device already registered", name.Text());
    return false;
  }
  if (mDevices.Insert(name, device) == nullptr) return false;
  if (name == u"local") mDefault = device;
  LogPrintf("Registered FS device \"%S\"", name.Text());
  return true;
}

bool BLFileSystem::UnregisterDevice(BLFSDevice* device) {
  if (device == nullptr) return false;
  auto* node = mDevices.Find(device->GetName());
  // Finding the name is not enough: a device that RegisterDevice refused because its name was
  // taken still comes here from its destructor, and must not remove the device that holds the
  // name.
  if (node == nullptr || node->value != device) return false;
  mDevices.RemoveAt(node);
  // The default device goes only with its own destruction.
  if (mDefault == device) mDefault = nullptr;
  return true;
}

BLFSDevice* BLFileSystem::GetDevice(const BLWString& name) const {
  auto* node = mDevices.Find(name);
  return node != nullptr ? node->value : nullptr;
}

// Sets device on every call, to null when it returns false; path is written only on success. For
// "archive:0/a.txt" the colon is at 7, so the device is "archive" and the path "0/a.txt". For
// "C:/a.txt" the colon is at 1, so the default device gets the whole name. With an unknown device
// the default one gets the name with its prefix still on.
bool BLFileSystem::Resolve(const BLWString& name, BLFSDevice*& device, BLWString& path) {
  const int colon = name.Find(u':');
  device = mDefault;
  if (colon >= 2) {
    BLFSDevice* named = GetDevice(name.Left(colon));
    if (named == nullptr)
      LogPrintf("?BLFileSystem::DeviceFromFilename(\"%S\"): unknown device name in URL", name.Text());
    else
      device = named;
  }
  if (device == nullptr) return false;
  if (device != mDefault)
    path = Slashed(name.Mid(colon + 1, name.Length() - colon - 1));
  else
    path = Slashed(name);
  return true;
}

BLFSDevice* BLFileSystem::DeviceFromFilename(const BLWString& name) {
  BLFSDevice* device = nullptr;
  BLWString path;
  // The result can be ignored because a failed Resolve leaves device null, which is the answer
  // wanted here.
  Resolve(name, device, path);
  return device;
}

BLFile* BLFileSystem::Open(const BLWString& name, int mode, bool fallback, uint32_t kind) {
  BLFSDevice* device = nullptr;
  BLWString path;
  if (!Resolve(name, device, path)) return nullptr;
  BLFile* file = new (std::nothrow) BLFile(device, mode);
  if (file == nullptr) return nullptr;
  // Starts as the device's answer for this path and goes to Open by address, so the device can
  // replace it with the flags it finds; Configure must therefore run after Open, with this value
  // and not with the caller's kind.
  uint32_t found = device->GetKind(path, mode, kind);
  if (device->Open(file, path, mode, &found) && !file->HasError()) {
    file->Configure(found, mode);
    return file;
  }
  delete file;
  // A new file is made where it is named, never in a mapped folder in its place.
  if (!fallback) return nullptr;
  if (mode != BLFM_WRITE) {
    BLFSMappingList& mappings = device->GetMappings();
    for (BLFSMappingList::Node* n = mappings.GetHead(); n != nullptr; n = n->next) {
      if (!n->value->Matches(path)) continue;
      // The first mapping that opens wins, so the order in which mappings were added decides
      // between several matches.
      if (BLFile* mapped = Open(n->value->Apply(path), mode, false, kind)) return mapped;
    }
  }
  // Only failed reads can be silenced; writes and appends still report. The nested calls for
  // mappings returned earlier, so the message names what the caller asked for and not each target
  // tried.
  if (mode == BLFM_READ && IsQuietMissing(name)) return nullptr;
  BLFSGatedPrintf("?BLFileSystem::Open(\"%S\",%s): Could not open", name.Text(), BLFileModeName(mode));
  return nullptr;
}

int BLFileSystem::Close(BLFile*& file) {
  // A null pointer is accepted, and since the pointer is cleared below, a second call on the same
  // variable does nothing.
  if (file == nullptr) return 0;
  file->Close();
  delete file;
  file = nullptr;
  return 0;
}

bool BLFileSystem::Exists(const BLWString& name, bool fallback) {
  BLFSDevice* device = nullptr;
  BLWString path;
  if (!Resolve(name, device, path)) return false;
  if (device->Exists(path)) return true;
  if (!fallback) return false;
  BLFSMappingList& mappings = device->GetMappings();
  for (BLFSMappingList::Node* n = mappings.GetHead(); n != nullptr; n = n->next)
    if (n->value->Matches(path) && Exists(n->value->Apply(path), false)) return true;
  return false;
}

bool BLFileSystem::Delete(const BLWString& name, bool fallback) {
  BLFSDevice* device = nullptr;
  BLWString path;
  if (!Resolve(name, device, path)) return false;
  if (fallback && !device->Exists(path)) {
    BLFSMappingList& mappings = device->GetMappings();
    for (BLFSMappingList::Node* n = mappings.GetHead(); n != nullptr; n = n->next) {
      if (!n->value->Matches(path)) continue;
      const BLWString alternative = n->value->Apply(path);
      // Only the first alternative that exists is deleted. If its device fails to delete it, that
      // failure is returned and later mappings are not tried.
      if (Exists(alternative, false)) return Delete(alternative, false);
    }
    return false;
  }
  return device->Delete(path);
}

BLFSFindHandle* BLFileSystem::FindFirst(const BLWString& pattern, bool fallback) {
  BLFSDevice* device = nullptr;
  BLWString path;
  if (!Resolve(pattern, device, path)) return nullptr;
  BLFSFindHandle* handle = device->FindFirst(path);
  if (!fallback) return handle;
  BLFSMappingList& mappings = device->GetMappings();
  BLFSMappingList::Node* next = mappings.GetHead();
  // When the device itself has no match, the first mapping that gives one supplies the main
  // handle, and next moves past it so that FindNext does not search it again. Otherwise next stays
  // at the head of the list.
  if (handle == nullptr) {
    for (; next != nullptr; next = next->next) {
      if (!next->value->Matches(path)) continue;
      handle = FindFirst(next->value->Apply(path), false);
      if (handle != nullptr) {
        next = next->next;
        break;
      }
    }
    if (handle == nullptr) return nullptr;
  }
  // The handle keeps a pointer to a node of the device's list, so that mapping must not be removed
  // while the search is open. The pattern kept is the original path, since each later mapping is
  // matched against that and not against an already rewritten one.
  handle->mMappings = &mappings;
  handle->mNextMapping = next;
  handle->mPattern = path;
  delete handle->mSubHandle;
  handle->mSubHandle = nullptr;
  return handle;
}

// Once a sub-handle exists the main handle is finished and is not advanced again. Names are not
// compared between sources, so one present in both the device and a mapping is returned twice.
bool BLFileSystem::FindNext(BLFSFindHandle* handle) {
  if (handle == nullptr || handle->mDone) return false;
  if (handle->mSubHandle != nullptr) {
    if (handle->mSubHandle->Next()) {
      handle->mName = handle->mSubHandle->mName;
      handle->mIsDirectory = handle->mSubHandle->mIsDirectory;
      return true;
    }
  } else if (handle->Next()) {
    return true;
  }
  if (handle->mMappings != nullptr) {
    while (handle->mNextMapping != nullptr) {
      BLFSMapping* mapping = handle->mNextMapping->value;
      // Advanced before the mapping is tried, so the next call goes on behind it whether or not it
      // gave a match.
      handle->mNextMapping = handle->mNextMapping->next;
      if (!mapping->Matches(handle->mPattern)) continue;
      delete handle->mSubHandle;
      handle->mSubHandle = FindFirst(mapping->Apply(handle->mPattern), false);
      if (handle->mSubHandle != nullptr) {
        // The caller reads results from the main handle only, so each match of the sub-handle is
        // copied up into it.
        handle->mName = handle->mSubHandle->mName;
        handle->mIsDirectory = handle->mSubHandle->mIsDirectory;
        return true;
      }
    }
  }
  // Makes the end permanent: further calls return false without asking the device again.
  handle->mDone = true;
  return false;
}

void BLFileSystem::FindClose(BLFSFindHandle* handle) { delete handle; }

bool BLFileSystem::AddMapping(const BLWString& url, const BLWString& target) {
  BLFSDevice* device = nullptr;
  BLWString prefix;
  // Resolving the URL gives the prefix the same form as the paths it will be compared with,
  // slashes included. The target is stored as given and resolved each time it is applied.
  if (!Resolve(url, device, prefix)) return false;
  BLFSMapping* mapping = new (std::nothrow) BLFSMapping(prefix, target);
  if (mapping == nullptr) return false;
  if (device->GetMappings().Append(mapping) == nullptr) {
    delete mapping;
    return false;
  }
  return true;
}

bool BLFileSystem::RemoveMapping(const BLWString& url, const BLWString& target) {
  BLFSDevice* device = nullptr;
  BLWString prefix;
  if (!Resolve(url, device, prefix)) return false;
  BLFSMappingList& mappings = device->GetMappings();
  for (BLFSMappingList::Node* n = mappings.GetHead(); n != nullptr; n = n->next) {
    // Removes the first equal pair only; AddMapping does not reject duplicates, so a pair added
    // twice needs two calls. Returning at once also keeps the loop from reading the removed node.
    if (n->value->mPrefix == prefix && n->value->mTarget == target) {
      delete n->value;
      mappings.RemoveAt(n);
      return true;
    }
  }
  return false;
}

BLWString& BLFileSystem::TransformFilename(BLWString& out, const BLWString& name) {
  // Emptied before name is read, so out and name must be different strings. It stays empty when
  // there is no device or the device gives no path.
  out = u"";
  const int colon = name.Find(u':');
  BLFSDevice* device = mDefault;
  BLWString path(name.Text());
  if (colon >= 2) {
    if (BLFSDevice* named = GetDevice(name.Left(colon))) {
      device = named;
      path = name.Mid(colon + 1, name.Length() - colon - 1);
    } else {
      LogPrintf("?BLFileSystem::TransformFilename(\"%S\"): unknown device name in URL", name.Text());
    }
  }
  if (device == nullptr) return out;
  BLWString result;
  if (device->TransformFilename(Slashed(path), result)) out = result;
  return out;
}

const char16_t* BLFileSystem::GetSystemPath(const BLWString& name) {
  BLFSDevice* device = nullptr;
  BLWString path;
  if (!Resolve(name, device, path)) return nullptr;
  return device->GetSystemPath(path);
}

bool BLFileSystem::MakeDirectory(const BLWString& name) {
  const int colon = name.Find(u':');
  if (colon < 0 || colon == 1) return mDefault != nullptr && mDefault->MakeDirectory(Slashed(name));
  BLFSDevice* device = GetDevice(name.Left(colon));
  // An unregistered device name fails here without a message, and the folder is not made on the
  // default device instead.
  if (device == nullptr) return false;
  return device->MakeDirectory(Slashed(name.Mid(colon + 1, name.Length() - colon - 1)));
}

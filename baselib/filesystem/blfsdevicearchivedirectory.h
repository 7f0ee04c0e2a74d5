#pragma once
// BLFSDeviceArchiveDirectory: one zip archive found by the archive device. Its
// members are named "archive:<number>/<member path>" and appear, through a
// mapping on the base device, in the folder that holds the archive.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "baselib/strings/blwstring.h"
#include "baselib/containers/list.h"

class BLFSDeviceArchiveDirectory {
 public:
  // Takes the next number of the process-wide counter.
  BLFSDeviceArchiveDirectory();
  // Unmounts.
  ~BLFSDeviceArchiveDirectory();
  BLFSDeviceArchiveDirectory(const BLFSDeviceArchiveDirectory&) = delete;
  BLFSDeviceArchiveDirectory& operator=(const BLFSDeviceArchiveDirectory&) = delete;

  // Reads the member names of root + folder + file name; false (with a log
  // line) when the archive cannot be opened or its directory is damaged.
  bool SetArchiveFile(const BLWString& root, const BLWString& folder, const BLWString& fileName);
  // Opens the zip afresh and positions it on the member, opened for reading.
  // The handle is minizip's; size is the member's unpacked size.
  bool OpenMember(const BLWString& memberPath, void*& zipHandle, int32_t& size);
  bool Mount();
  void Unmount();

  // The stored name of the member (ignoring case, "\" read as "/"), or null.
  const BLWString* FindMember(const BLWString& memberPath) const;
  // Drops a member name (when an archive mounted before holds it too).
  void RemoveMember(const BLWString& memberPath);
  // Drops the member that appears under the same path as the member of the
  // other archive, if there is one: archives in other folders keep theirs.
  void RemoveMapped(const BLFSDeviceArchiveDirectory* other, const BLWString& memberPath);

  int32_t GetNumber() const { return mNumber; }
  const BLWString& GetRoot() const { return mRoot; }
  const BLWString& GetFolder() const { return mFolder; }
  const BLWString& GetFileName() const { return mFileName; }
  const BLWString& GetSystemPath() const { return mSystemPath; }
  const list<BLWString>& GetMembers() const { return mMembers; }
  bool IsMounted() const { return mMounted; }
  // "archive:<number>/"
  BLWString GetTarget() const;

  // A member name as the lookups compare it: "\" read as "/", letters folded.
  static std::u16string Key(const BLWString& name);

 private:
  int32_t mNumber;
  BLWString mRoot;
  BLWString mFolder;
  BLWString mFileName;
  BLWString mSystemPath;
  list<BLWString> mMembers;  // as stored in the zip, folder entries left out
  std::unordered_map<std::u16string, list<BLWString>::Node*> mIndex;
  bool mMounted = false;
};

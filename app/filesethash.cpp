/*
 * Computes one checksum over many files in slices, so that a caller can spread the reading over
 * time. Begin resets the state and empties the queue, so it must come before AddDirectory, which
 * fills it. Step, or RunToEnd in a loop, then reads file after file until the queue is empty and
 * Finish ends the work.
 */
#include "app/filesethash.h"

#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsdevice.h"
#include "baselib/filesystem/blfsfindhandle.h"
#include "baselib/strings/textutil.h"

FileSetHash::FileSetHash() = default;

FileSetHash::~FileSetHash() { BLFileSystem::Close(mFile); }

void FileSetHash::Begin() {
  BLFileSystem::Close(mFile);
  mSum = 0;
  mPending.Clear();
  mBuffer.SetSize(kBytesPerStep, true);
  mDone = false;
  mActive = true;
}

void FileSetHash::AddDirectory(const BLWString& directory, const BLWString& pattern) {
  BLFileSystem* fs = BLFileSystem::GetExisting();
  if (fs == nullptr) return;
  if (BLFSFindHandle* files = fs->FindFirst(directory + pattern, false)) {
    do {
      if (!files->IsDirectory()) mPending.Append(directory + files->GetName());
    } while (fs->FindNext(files));
    fs->FindClose(files);
  }
  // Folders get their own search, as their names need not match the pattern.
  if (BLFSFindHandle* folders = fs->FindFirst(BLWString::Printf(u"%s*.*", directory.c_str()), false)) {
    do {
      const BLWString& name = folders->GetName();
      // Following "." or ".." would make the recursion endless.
      if (!folders->IsDirectory() || name == u"." || name == u"..") continue;
      AddDirectory(BLWString::Printf(u"%s%s/", directory.c_str(), name.c_str()), pattern);
    } while (fs->FindNext(folders));
    fs->FindClose(folders);
  }
}

void FileSetHash::ReadChunk() {
  // Only the rest of the step's budget is asked for: 6000 bytes after a file of 4000.
  const int32_t want = kBytesPerStep - mBytesThisStep;
  const int32_t got = mFile->Read(mBuffer.GetData(), want);
  if (got > 0) {
    mGenerator.Hash(mBuffer.GetData(), static_cast<size_t>(got));
    mBytesThisStep += got;
  }
  // A short read marks the end. A file of exactly 10000 bytes stays open until the next step reads
  // 0.
  if (got < want) {
    mSum += mGenerator.Next();
    BLFileSystem::Close(mFile);
  }
}

void FileSetHash::Step() {
  if (!mActive) return;
  mBytesThisStep = 0;
  while (mBytesThisStep < kBytesPerStep) {
    if (mFile != nullptr) {
      ReadChunk();
      continue;
    }
    auto* head = mPending.GetHead();
    if (head == nullptr) {
      Finish();
      return;
    }
    BLFileSystem* fs = BLFileSystem::GetExisting();
    mFile = fs != nullptr ? fs->Open(head->value, BLFM_READ, true, 0) : nullptr;
    // Removed even if the open failed, so the file is not tried again.
    mPending.RemoveAt(head);
    if (mFile != nullptr) {
      mGenerator.Seed(0);
      ReadChunk();
    }
  }
}

int32_t FileSetHash::RunToEnd() {
  while (mActive) Step();
  return static_cast<int32_t>(mSum);
}

void FileSetHash::Finish() {
  mActive = false;
  mDone = true;
  mBuffer.Free();
}

void FileSetHash::Abandon() {
  BLFileSystem::Close(mFile);
  mActive = false;
  mDone = true;
  mSum = 0;
}

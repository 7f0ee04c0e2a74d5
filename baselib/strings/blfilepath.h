#pragma once
// BLFilePath and BLWFilePath: a file name split into its four parts.
#include "baselib/strings/blstring.h"
#include "baselib/strings/blwstring.h"

// Splits a file name into device ("mod:", with its colon), directory (with its
// last separator: the last "/", else the last "\"), name and extension (with
// its dot). The four parts joined in order give the whole name again.
class BLFilePath {
 public:
  explicit BLFilePath(const BLString& path);
  BLString mDevice;
  BLString mDirectory;
  BLString mName;
  BLString mExtension;
};

class BLWFilePath {
 public:
  explicit BLWFilePath(const BLWString& path);
  BLWString mDevice;
  BLWString mDirectory;
  BLWString mName;
  BLWString mExtension;
};

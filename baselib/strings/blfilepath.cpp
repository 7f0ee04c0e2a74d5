#include "baselib/strings/blfilepath.h"

#include "baselib/strings/stringops.h"

BLFilePath::BLFilePath(const BLString& path) { blstringops::SplitFilePath(*this, path); }

BLWFilePath::BLWFilePath(const BLWString& path) { blstringops::SplitFilePath(*this, path); }

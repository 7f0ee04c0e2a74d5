#pragma once
// The scene written to and read from a save file, as the drivers' save and load do.
#include <string>

#include "baselib/filesystem/blfsdevice.h"
#include "baselib/streams/archive.h"
#include "baselib/strings/blwstring.h"
#include "world/escene.h"

inline bool WriteSceneFile(const std::string& path) {
  Archive out;
  return out.OpenWrite(BLWString(path.c_str()).c_str(), nullptr, 0, BLFM_WRITE) && gScene->SerializeTo(out);
}

inline bool ReadSceneFile(const std::string& path) {
  Archive in;
  return in.OpenRead(BLWString(path.c_str()).c_str(), nullptr, nullptr, BLFM_READ, false) && gScene->SerializeFrom(in);
}

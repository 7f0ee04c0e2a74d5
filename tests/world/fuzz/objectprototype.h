#pragma once
// The prototype the object fuzzers' blocks name, "fuzz.z4p": filed in the
// catalogue once, with a light, so that the blocks' later fields are
// reached. The fuzzer works in its input's temporary folder, where the
// catalogue writes the new prototype's file.
#include <unistd.h>

#include <string>

#include "baselib/strings/blwstring.h"
#include "gfx/prototypelight.h"
#include "world/eprototypemanager.h"
#include "world/prototype.h"

inline void FileFuzzPrototype(const std::string& inputPath) {
  static const bool filed = [&] {
    const std::string folder = inputPath.substr(0, inputPath.find_last_of('/') + 1);
    if (folder.empty() || chdir(folder.c_str()) != 0) return false;
    EPrototypeManager* manager = EPrototypeManager::GetInstance();
    Prototype* prototype = manager->NewPrototype(Prototype::kObjects, BLWString(u"Fuzz"), BLWString(u"fuzz.z4p"));
    if (prototype == nullptr) return false;
    PrototypeLight light;
    light.mId = 3;
    prototype->AddLight(&light);
    return true;
  }();
  (void)filed;
}

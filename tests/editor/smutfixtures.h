#pragma once
// The smut tests' models in the test's modification: "mod:Models/Smut/plate.v3o" (a flat plate
// 256 x 256 at height 0) and "mod:Models/Smut/dense.v3o" (10,000 triangles over 2048 x 2048),
// from devtools/editor_make_smut.py, and prototypes of them with one fire child each.
#include <filesystem>
#include <memory>
#include <string>

#include "baselib/strings/blwstring.h"
#include "tests/support/files.h"
#include "world/prototype.h"
#include "world/prototypefirechild.h"

// Copies the models into the modification folder.
inline void InstallSmutModels(const std::string& modFolder) {
  const std::filesystem::path models = std::filesystem::path(modFolder) / "Models" / "Smut";
  std::filesystem::create_directories(models);
  for (const char* name : {"plate.v3o", "dense.v3o"})
    std::filesystem::copy_file(SourcePath(std::string("tests/editor/data/smut/") + name), models / name,
                               std::filesystem::copy_options::overwrite_existing);
}

// A prototype of the model ("plate" or "dense") with a fire child whose smut axis runs from
// (0, 0, 100) down to the origin.
inline std::unique_ptr<Prototype> MakeSmutPrototype(const char* model, float rayRadius, int category = 0) {
  const BLWString name = BLString(model).ToWide();
  auto prototype = std::make_unique<Prototype>(
      category, BLWString(u"Objects"), name,
      BLString::Printf("mod:Prototypes/Objects/Misc/%s.z4p", model).ToWide());
  prototype->mModelName = BLString::Printf("mod:Models/Smut/%s.v3o", model).ToWide();
  auto* fire = new PrototypeFireChild(BLWString(u"fire"), VisVector_cl(0.0f, 0.0f, 0.0f), 20.0f, 60.0f, BLString(""));
  fire->mSootCentre = VisVector_cl(0.0f, 0.0f, 100.0f);
  fire->mSootTarget = VisVector_cl(0.0f, 0.0f, 0.0f);
  fire->mSootRayRadius = rayRadius;
  prototype->AddFireChild(fire);
  return prototype;
}

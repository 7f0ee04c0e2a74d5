// Loading 500 generated prototypes through the file system, as the catalogue
// loads them: the binary form against the XML text, in one run. Each load is
// the prototype's own (binary first with z4_loadbinary 2, XML first with 0),
// with every check it makes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/registrations/registerall.h"
#include "app/registrations/worldregistrations.h"
#include "app/registrations/baseregistrations.h"
#include "baselib/strings/blwstring.h"
#include "gfx/prototypelight.h"
#include "tests/app/appdevices.h"
#include "tests/support/files.h"
#include "world/prototype.h"
#include "world/prototypeanimation.h"
#include "world/prototypechild.h"
#include "world/prototypefirechild.h"

namespace {

constexpr int kCount = 500;

// A prototype like the bundled ones: children, a fire child, animations,
// commands and two lights with a lit polygon.
void Fill(Prototype& p, int i) {
  p.mName = BLWString::Printf(u"Generated %d", i);
  p.mModelName = BLWString(u"mod:Models/Objects/Misc/box.v3o");
  p.mFlags = 20;
  for (int c = 0; c < 3; ++c) {
    PrototypeChild* child = p.AddChild(nullptr);
    child->mFileName = BLWString(u"mod:Prototypes/Objects/Misc/part.z4p");
    child->SetPosition(VisVector_cl(float(c * 10), 5, 0));
  }
  PrototypeFireChild* fire =
      new PrototypeFireChild(BLWString(u"fire"), VisVector_cl(0, 0, 50), 20, 60, BLString("Wood"));
  fire->AddSmallEmitter(BLString("fire_small"), VisVector_cl(0, 0, 60), VisVector_cl());
  fire->AddLargeEmitter(BLString("fire_large"), VisVector_cl(0, 0, 80), VisVector_cl(0, 0, 90));
  p.AddFireChild(fire);
  for (const char* name : {"idle", "open", "close"}) {
    PrototypeAnimation* a = new PrototypeAnimation();
    a->mName = name;
    a->mMode = 1;
    a->mSpeed = 1.5f;
    p.mAnimations.Insert(a->mName, a);
  }
  p.AddCommand(BLString("Use"));
  p.AddCommand(BLString("Pickup"));
  for (int l = 0; l < 2; ++l) {
    PrototypeLight* light = p.AddLight(nullptr);
    light->mLightType = l;
    LightPolygon* polygon = new LightPolygon();
    polygon->mPoints = {VisVector_cl(-50, -50, 0), VisVector_cl(50, -50, 0), VisVector_cl(0, 60, 0)};
    light->mLitPolygons.push_back(polygon);
  }
}

// The prototype files in both forms, made once.
struct Files {
  Files() {
    RegisterAll();
    cvar::fs_logfile().SetWString(u"");
    cvar::fs_execdir().SetWString(BLWString(dir.Path().c_str()).c_str());
    devices = std::make_unique<AppDevices>(false);
    WriteFile(dir.File("base/Prototypes/Binary/.keep"), "");
    WriteFile(dir.File("base/Prototypes/Text/.keep"), "");
    for (int i = 0; i < kCount; ++i) {
      for (bool binary : {true, false}) {
        const BLWString name = BLWString::Printf(u"mod:Prototypes/%s/p%03d.z4p", binary ? u"Binary" : u"Text", i);
        Prototype p(Prototype::kObjects, BLWString(u"Misc"), name, false);
        Fill(p, i);
        if (binary) {
          p.Save();
        } else {
          cvar::z4_loadbinary().SetInt(0);
          p.SaveXML();
          cvar::z4_loadbinary().SetInt(2);
        }
        names[binary ? 0 : 1].push_back(name);
      }
    }
  }
  TempDir dir;
  std::unique_ptr<AppDevices> devices;
  std::vector<BLWString> names[2];
};

Files& TheFiles() {
  static Files files;
  return files;
}

void LoadAll(benchmark::State& state, int form, int setting) {
  Files& files = TheFiles();
  cvar::z4_loadbinary().SetInt(setting);
  for (auto _ : state) {
    int children = 0;
    for (const BLWString& name : files.names[form]) {
      Prototype p(Prototype::kObjects, BLWString(u"Misc"), name, true);
      children += p.mChildren.GetCount();
    }
    if (children != 3 * kCount) state.SkipWithError("a prototype was not read whole");
    benchmark::DoNotOptimize(children);
  }
  cvar::z4_loadbinary().SetInt(2);
  state.SetItemsProcessed(state.iterations() * kCount);
}

// The default setting on binary files, the game's own path.
void BM_Load500Binary(benchmark::State& state) { LoadAll(state, 0, 2); }
// XML files read with the XML-only setting.
void BM_Load500Xml(benchmark::State& state) { LoadAll(state, 1, 0); }
// XML files under the default setting: the binary attempt fails first.
void BM_Load500XmlUnderDefault(benchmark::State& state) { LoadAll(state, 1, 2); }

BENCHMARK(BM_Load500Binary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load500Xml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load500XmlUnderDefault)->Unit(benchmark::kMillisecond);

}  // namespace

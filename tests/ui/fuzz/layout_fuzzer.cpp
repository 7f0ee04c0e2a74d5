// Reads the input as a layout through a memory file, every element class registered (and a list
// of 40 items, tag "FuzzList", whose rows are plain list rows): as a dialog, as a page, and as a
// style sheet of a dialog; an opened window is drawn once and closed.
// The engine runs once on the null backend over the bundled data (for the pictures and fonts a
// layout names). The first byte chooses the kind; the rest is the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <map>
#include <new>
#include <string>

#include "app/registrations/baseregistrations.h"
#include "app/registrations/engineregistrations.h"
#include "app/registrations/registerall.h"
#include "app/vulpinewrapper.h"
#include "baselib/console/nullconsole.h"
#include "baselib/filesystem/blfile.h"
#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsdevice.h"
#include "engine/core/vision.h"
#include "gfx/gfx.h"
#include "gfx/gfxservices.h"
#include "gfx/textmanager.h"
#include "tests/app/appdevices.h"
#include "tests/support/memorydevice.h"
#include "tests/ui/fuzz/layoutfuzzengine.h"
#include "ui/uidialog.h"
#include "ui/uielementcreator.h"
#include "ui/uilist.h"
#include "ui/uilistelement.h"
#include "ui/uimanager.h"
#include "ui/uipage.h"

#ifndef KV4_SOURCE_DIR_DEFAULT
#define KV4_SOURCE_DIR_DEFAULT "."
#endif

namespace {

class FuzzList : public UIList {
 public:
  const char* GetElementTypeName() const override { return "UIFuzzListRow"; }
  int GetItemCount() const override { return 40; }
};

class FuzzDialog : public UIDialog {
 public:
  explicit FuzzDialog(const char* file) : mFile(file) {}
  bool LoadLayout() override { return LoadFromFile(mFile); }

 private:
  const char* mFile;
};

class FuzzPage : public UIPage {
 public:
  bool LoadLayout() override { return LoadFromFile("mem:input.xml"); }
};

struct Session {
  Session() : engine("ui_layout_fuzzer"), memory(engine.memory) {
    UIManager* ui = UIManager::GetInstance();
    ui->StartUI();
    ui->Initialize();
    RegisterUIElementClass("UIFuzzList", []() -> NamedObject* { return new (std::nothrow) FuzzList(); });
    RegisterUIElementClass("UIFuzzListRow", []() -> NamedObject* { return new (std::nothrow) UIListElement(); });
  }
  LayoutFuzzEngine engine;
  MemoryDevice* memory;
};

Session* gSession = nullptr;

// At exit, before the engine's own statics go: the interface, the graphics and the devices.
void EndSession() {
  if (UIManager* ui = UIManager::GetExisting()) {
    ui->Shutdown();
    ui->StopUI();
    UIManager::Destroy();
  }
  gSession->engine.Stop();
  delete gSession;
  gSession = nullptr;
}

Session& GetSession() {
  if (gSession == nullptr) {
    gSession = new Session();
    std::atexit(EndSession);
  }
  return *gSession;
}

void DrawAndClose(UIWindow& window) {
  if (UIManager* ui = UIManager::GetExisting()) ui->Render();
  if (TextManager* text = TextManager::GetInstance()) text->UpdateScreenMasks();
  window.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Session& s = GetSession();
  if (size < 1) return 0;
  s.memory->files["input.xml"].assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0: {
      FuzzDialog dialog("mem:input.xml");
      dialog.Open(nullptr);
      DrawAndClose(dialog);
      break;
    }
    case 1: {
      FuzzPage page;
      page.Open(nullptr);
      DrawAndClose(page);
      break;
    }
    default: {
      // The input as the style sheet of a dialog that calls one of its defines.
      s.memory->files["outer.xml"] =
          "<dialog id=\"d\" version=\"1\"><StyleSheet file=\"mem:input.xml\"/><Box id=\"b\" call=\"style\"/>"
          "<Box id=\"c\"><StyleSheet file=\"mem:input.xml\"/></Box></dialog>";
      FuzzDialog dialog("mem:outer.xml");
      dialog.Open(nullptr);
      DrawAndClose(dialog);
      break;
    }
  }
  return 0;
}

// Reads the input as a layout through a memory file with the game's element classes registered by
// the front controller's interface start: as a transition window (opened, slid in and out, drawn,
// closed), as a game page, and as a style sheet of a transition window. The game's elements of an
// opened window are driven once: scroll texts get lines and a scroll position, blinking texts
// blink, lists scroll and select. The engine runs once on the null backend over the bundled data
// (for the pictures, fonts and texts a layout names). The first byte chooses the kind; the rest is
// the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Gui/frontcontroller.h"
#include "Gui/uigamepage.h"
#include "Gui/uitransitiondialog.h"
#include "Gui/uivi3blinktext.h"
#include "Gui/uivi3scrolltext.h"
#include "app/registrations/baseregistrations.h"
#include "app/registrations/registerall.h"
#include "app/stringsmetalist.h"
#include "app/vulpinewrapper.h"
#include "baselib/core/colour.h"
#include "baselib/console/nullconsole.h"
#include "baselib/filesystem/blfilesystem.h"
#include "engine/core/vision.h"
#include "gfx/gfx.h"
#include "gfx/gfxservices.h"
#include "gfx/textmanager.h"
#include "tests/app/appdevices.h"
#include "tests/support/memorydevice.h"
#include "tests/ui/fuzz/layoutfuzzengine.h"
#include "ui/uicontainer.h"
#include "ui/uilist.h"
#include "ui/uimanager.h"

#ifndef KV4_SOURCE_DIR_DEFAULT
#define KV4_SOURCE_DIR_DEFAULT "."
#endif

namespace {

class FuzzScreen : public UITransitionDialog {
 public:
  explicit FuzzScreen(const char* file) : mFile(file) {}
  bool LoadLayout() override { return LoadFromFile(mFile); }

 private:
  const char* mFile;
};

class FuzzPage : public UIGamePage {
 public:
  bool LoadLayout() override { return LoadFromFile("mem:input.xml"); }
};

struct Session {
  Session() : engine("gui_layout_fuzzer"), memory(engine.memory) {
    if (StringsMetaList* strings = StringsMetaList::GetInstance()) strings->LoadMetaList("mod:Specs/metastrings.xml");
    InitUserInterface();
  }
  LayoutFuzzEngine engine;
  MemoryDevice* memory;
};

Session* gSession = nullptr;

// At exit, before the engine's own statics go: the interface, the graphics and the devices.
void EndSession() {
  ShutdownUserInterface();
  UIManager::Destroy();
  if (StringsMetaList* strings = StringsMetaList::GetInstance()) strings->Clear();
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

void Draw() {
  if (UIManager* ui = UIManager::GetExisting()) ui->Render();
  if (TextManager* text = TextManager::GetInstance()) text->UpdateScreenMasks();
}

// The game's elements below a container, in tree order.
void Collect(UIContainer& container, std::vector<UIElement*>& out) {
  for (UIElement* child : container.GetChildren()) {
    out.push_back(child);
    if (UIContainer* inner = child->AsContainer()) Collect(*inner, out);
  }
}

void DriveElements(UIContainer& window) {
  std::vector<UIElement*> elements;
  Collect(window, elements);
  for (UIElement* element : elements) {
    if (auto* scroll = dynamic_cast<UIVi3ScrollText*>(element)) {
      for (int i = 0; i < 3; ++i) scroll->AddText(BLWString(u"line"), Colour(uint8_t(255), 255, 255, 255));
      scroll->AddTextById("ID_STATIC_OK");
      scroll->SetScrollPos(0.5f);
    } else if (auto* blink = dynamic_cast<UIVi3BlinkText*>(element)) {
      blink->SetBlinking(true, 1.0f);
    } else if (auto* list = dynamic_cast<UIList*>(element)) {
      list->Refresh(true);
      list->Scroll(1);
      list->SetSelection(0);
      list->Scroll(-1);
    }
  }
}

void Run(UITransitionDialog& screen) {
  screen.OpenAndShow();
  if (screen.IsOpen()) {
    DriveElements(screen);
    Draw();
    screen.HideAnimated();
    screen.Update();
    screen.ShowAnimated();
    for (int i = 0; i < 4; ++i) screen.Update();
    Draw();
  }
  screen.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Session& s = GetSession();
  if (size < 1) return 0;
  s.memory->files["input.xml"].assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0: {
      FuzzScreen screen("mem:input.xml");
      Run(screen);
      break;
    }
    case 1: {
      FuzzPage page;
      page.OpenAndShow();
      if (page.IsOpen()) {
        DriveElements(page);
        Draw();
      }
      page.Close();
      break;
    }
    default: {
      // The input as the style sheet of a screen that calls one of its defines.
      s.memory->files["outer.xml"] =
          "<dialog id=\"d\" version=\"1\"><StyleSheet file=\"mem:input.xml\"/><Vi3Button id=\"b\" call=\"style\"/>"
          "<Box id=\"c\"><StyleSheet file=\"mem:input.xml\"/></Box></dialog>";
      FuzzScreen screen("mem:outer.xml");
      Run(screen);
      break;
    }
  }
  return 0;
}

#pragma once
// The editor's test fixture: the toolkit's (engine on the null backend, input, toolkit, simulated
// clock), a program folder whose base/ holds the bundled data (its UI and Scripts folders copies,
// so that the editor's layout write and the script folders the tests make stay in the test's
// folder), a modification "editortest" for the maps the tests write, a scene with the bundled
// prototypes, and the scene's link table pointing at the editor the test starts.
#include <filesystem>
#include <string>
#include <vector>

#include "app/registrations/worldregistrations.h"
#include "baselib/strings/blwstring.h"
#include "editor/editor.h"
#include "editor/editortool.h"
#include "editor/editortoolbar.h"
#include "editor/undodialog.h"
#include "tests/editor/editorlink.h"
#include "tests/support/bundledbase.h"
#include "tests/support/files.h"
#include "tests/tools/toolkitfixture.h"
#include "tools/xbutton.h"
#include "tools/xdialog.h"
#include "tools/xeditbox.h"
#include "tools/xfilerequester.h"
#include "tools/xlabel.h"
#include "tools/xmessagebox.h"
#include "tools/xmenuitem.h"
#include "tools/xmenupopup.h"
#include "tools/xwindow.h"
#include "world/conditions.h"
#include "world/egenericobject.h"
#include "world/eprototypemanager.h"
#include "world/escene.h"
#include "world/scenelink.h"
#include "world/terrainmanager.h"
#include "world/undocommand.h"

class EditorTest : public ToolkitTest {
 protected:
  static constexpr const char* kMod = "editortest";
  static constexpr const char16_t* kBox = u"mod:Prototypes/Objects/Misc/box.z4p";

  void SetUp() override {
    ToolkitTest::SetUp();
    if (HasFatalFailure()) return;
    // The layout write and the script folders the tests make stay in the test's folder.
    const std::filesystem::path base = dir.File("base");
    std::filesystem::remove_all(base);
    ASSERT_TRUE(LinkBundledBase(base, {}, {"UI", "Scripts"}));
    std::filesystem::create_directories(dir.File(std::string("mods/") + kMod + "/Maps"));
    cvar::z4_mod().SetString(kMod);
    cvar::z4_loadbinary().SetInt(2);
    InstallLink();
    TerrainManager::GetInstance()->Load();
    gScene = new EScene();
    gScene->InitTerrain();
    EPrototypeManager::GetInstance()->Scan();
    requester = XGUI::GetFileRequester();
    box = XGUI::GetMessageBox();
  }

  void TearDown() override {
    StopEditor();
    EScene* scene = gScene;
    gScene = nullptr;
    delete scene;
    if (Conditions* conditions = Conditions::GetInstance()) conditions->Clear();
    EPrototypeManager::Destroy();
    TerrainManager::Destroy();
    GetSceneLink() = SceneLink();
    cvar::z4_mod().SetString("");
    cvar::z4_undomemory().SetInt(32768);
    ToolkitTest::TearDown();
  }

  // The link table's editor entries, as the program's top installs them.
  static void InstallLink() { InstallEditorLink(); }

  Editor* StartEditor() {
    gEditor = new Editor();
    gEditor->BuildMenus();
    return gEditor;
  }
  void StopEditor() {
    Editor* editor = gEditor;
    if (editor == nullptr) return;
    delete editor;
    gEditor = nullptr;
  }

  // The event from a control (a click by default) to its listener, as the toolkit sends it; to
  // the editor for a control without one.
  static bool Send(XControl* sender, uint32_t type = XEV_CLICK, int value = 0, int value2 = 0) {
    EXPECT_NE(sender, nullptr);
    XListener* listener = sender != nullptr && sender->GetListener() != nullptr ? sender->GetListener() : gEditor;
    return listener->OnEvent(XEvent::Ints(type, sender, value, value2));
  }
  static bool SendDesktop(uint32_t type, float x, float y) {
    return gEditor->OnEvent(XEvent::Floats(type, XGUI::GetDesktop(), x, y));
  }
  // The open message box answered Yes or No.
  void AnswerBox(bool yes) {
    ASSERT_TRUE(box->IsOpen());
    box->Close(yes);
  }
  // The open file requester answered with the name.
  void AnswerFile(const char* name) {
    ASSERT_TRUE(requester->IsOpen());
    requester->GetNameLine()->SetCaption(name);
    requester->OnEvent(XEvent::Ints(XEV_CLICK, requester->GetOkButton(), 0, 0));
    // A file that exists is replaced.
    if (requester->IsOpen() && box->IsOpen()) box->Close(true);
  }
  void CancelFile() {
    ASSERT_TRUE(requester->IsOpen());
    requester->OnEvent(XEvent::Ints(XEV_CLICK, requester->GetCancelButton(), 0, 0));
  }
  // How many printed lines contain the text.
  int Lines(const std::string& text) const {
    int n = 0;
    for (const std::string& line : console.printed) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  std::string BoxText() const { return box->GetMessage()->GetCaption().Text(); }

  Prototype* BoxPrototype() { return EPrototypeManager::GetInstance()->GetPrototype(BLWString(kBox)); }
  EGenericObject* MakeBox(const VisVector_cl& position) {
    EGenericObject* object = gScene->CreateObject(BoxPrototype(), -1);
    if (object != nullptr) object->SetPosition(position);
    return object;
  }
  int ObjectCount() const { return gScene->mObjects.GetCount(); }
  std::string ModFile(const std::string& relative) { return dir.File(std::string("mods/") + kMod + "/" + relative); }

  // The captions of a menu's items, "-" for a separator, the hotkey in brackets.
  static std::vector<std::string> Items(const XMenuPopup* popup) {
    std::vector<std::string> captions;
    if (popup == nullptr) return captions;
    for (int i = 0; i < popup->GetItemCount(); ++i) {
      const XMenuItem* item = popup->GetItem(i);
      if (item == nullptr) continue;
      std::string caption = item->IsSeparator() ? "-" : item->GetCaption().Text();
      if (!item->GetHotkeyText().IsEmpty()) caption += std::string("[") + item->GetHotkeyText().Text() + "]";
      captions.push_back(caption);
    }
    return captions;
  }
  static std::vector<std::string> Names(const std::vector<BLString>& names) {
    std::vector<std::string> out;
    for (const BLString& name : names) out.emplace_back(name.Text());
    return out;
  }

  XFileRequester* requester = nullptr;
  XMessageBox* box = nullptr;
};

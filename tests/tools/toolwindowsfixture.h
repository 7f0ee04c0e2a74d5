#pragma once
// The fixture of the tool-window tests: the toolkit fixture with a modification "toolwintest"
// active (so that "mod:" files are written into the test's own folder), the effect and dialog
// fixtures of tests/tools/data in it, and helpers to load the empty map with an active camera,
// to send notifications to listeners and to answer the file requester.
#include <filesystem>
#include <string>

#include "app/cameramanager.h"
#include "app/registrations/appregistrations.h"
#include "app/vcamera.h"
#include "app/vworld.h"
#include "tests/support/files.h"
#include "tests/tools/toolkitfixture.h"
#include "tools/xbutton.h"
#include "tools/xdialog.h"
#include "tools/xeditbox.h"
#include "tools/xfilerequester.h"
#include "tools/xguimenu.h"
#include "tools/xlabel.h"
#include "tools/xmessagebox.h"
#include "tools/xwindow.h"

class ToolWindowsTest : public ToolkitTest {
 protected:
  static constexpr const char* kMod = "toolwintest";

  void SetUp() override {
    ToolkitTest::SetUp();
    if (HasFatalFailure()) return;
    PrepareToolWindows();
  }

  // The modification and its files, and the tool windows' globals (the toolkit runs).
  void PrepareToolWindows() {
    cvar::z4_mod().SetString(kMod);
    const std::string emitters = dir.File("mods/toolwintest/Emitters");
    std::filesystem::create_directories(emitters);
    for (const auto& entry : std::filesystem::directory_iterator(SourcePath("tests/tools/data/effects")))
      std::filesystem::copy_file(entry.path(), emitters + "/" + entry.path().filename().string());
    for (const char* name : {"dlg_nested.xml", "dlg_unknown.xml", "dlg_menubar.xml"})
      std::filesystem::copy_file(SourcePath(std::string("tests/tools/data/") + name), dir.File(std::string("save/") + name));
    menu = XGUIMenu::GetExisting();
    requester = XFileRequester::GetExisting();
    box = XMessageBox::GetExisting();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(requester, nullptr);
    ASSERT_NE(box, nullptr);
  }

  void TearDown() override {
    // Also what the tool windows made by asking for them, so that no test inherits them.
    CameraManager::Destroy();
    VWorld::Destroy();
    cvar::z4_mod().SetString("");
    ToolkitTest::TearDown();
  }

  // The empty map with a free camera at the position, looking along world x.
  VCamera* LoadWorld(const VisVector_cl& position = VisVector_cl(100.0f, 200.0f, 300.0f)) {
    EXPECT_TRUE(VWorld::GetInstance()->LoadMap(u"empty"));
    CameraManager* cameras = CameraManager::GetInstance();
    VCamera* camera = cameras->AddFreeCamera("toolcam");
    cameras->SetActiveCamera(camera);
    camera->SetPosition(position);
    camera->SetOrientation(0.0f, 0.0f, 0.0f);
    return camera;
  }

  static bool Send(XListener* listener, uint32_t type, XControl* sender, int value = 0, int value2 = 0) {
    return listener->OnEvent(XEvent::Ints(type, sender, value, value2));
  }
  // The requester's answer to its open request: the name typed, then OK (true when it closed).
  bool Answer(const char* name) {
    requester->GetNameLine()->SetCaption(name);
    Send(requester, XEV_CLICK, requester->GetOkButton());
    return !requester->IsOpen();
  }
  // The same, answering Yes when the requester asks before replacing a file.
  bool AnswerReplacing(const char* name) {
    if (Answer(name)) return true;
    if (!box->IsOpen() || BoxCaption() != "Replace file?") return false;
    Send(box, XEV_CLICK, box->GetFirstButton());
    return !requester->IsOpen();
  }
  bool Cancel() {
    Send(requester, XEV_CLICK, requester->GetCancelButton());
    return !requester->IsOpen();
  }
  std::string ModFile(const std::string& relative) { return dir.File("mods/toolwintest/" + relative); }
  std::string BoxText() const { return box->GetMessage()->GetCaption().Text(); }
  std::string BoxCaption() const { return box->GetDialog()->GetWindow()->GetCaption().Text(); }

  XGUIMenu* menu = nullptr;
  XFileRequester* requester = nullptr;
  XMessageBox* box = nullptr;
};

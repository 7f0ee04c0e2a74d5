#pragma once
// The game screens' tests: the interface fixture on the bundled data with the game's interface
// started through the front controller, and a transition window over a layout of the test.
#include <string>

#include "Gui/frontcontroller.h"
#include "Gui/uitransitiondialog.h"
#include "app/stringsmetalist.h"
#include "tests/ui/uifixture.h"

class GuiTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    if (HasFatalFailure()) return;
    StringsMetaList::GetInstance()->LoadMetaList("mod:Specs/metastrings.xml");
    ASSERT_TRUE(InitUserInterface());
  }
  void TearDown() override {
    ShutdownUserInterface();
    StringsMetaList::GetInstance()->Clear();
    UITest::TearDown();
  }
};

// A transition window of a layout file.
class TestTransitionDialog : public UITransitionDialog {
 public:
  explicit TestTransitionDialog(std::string file) : mFile(std::move(file)) {}
  bool LoadLayout() override { return LoadFromFile(mFile.c_str()); }

 private:
  std::string mFile;
};

#include "Gui/scriptinterfacecontrol.h"

#include <cstring>

#include "Game/interfacecontrol.h"
#include "Gui/cvi3helptextwindow.h"
#include "Gui/cvi3objectives.h"
#include "Gui/cvi3tutorialwindows.h"
#include "Gui/frontcontroller.h"
#include "Gui/ingamewindows.h"
#include "baselib/strings/blstring.h"
#include "ui/uimanager.h"

namespace scriptcontrol {

namespace {

// The instruction's y for its next show.
float sInstructionY = -1.0f;

BLWString ScriptControlName(const char* name) { return BLString(name != nullptr ? name : "").ToWide(); }

void ScriptControlObjectivesUsable(bool usable) {
  if (CVi3Objectives* objectives = ingame::Objectives()) objectives->SetTutorialUsable(usable);
}

bool ScriptControlIs(const char* operation, const char* expected) { return std::strcmp(operation, expected) == 0; }

}  // namespace

void InterfaceControl(const char* operation, const char* name, int value) {
  if (operation == nullptr) return;
  screens::HeadlessInterfaceControl(operation, name, value);
  if (ScriptControlIs(operation, "ObjectivesWindow.SetEnabled")) {
    ScriptControlObjectivesUsable(value != 0);
  } else if (ScriptControlIs(operation, "TutorialOverlay.Show")) {
    // The visible form locks the objectives, the invisible one frees them.
    if (value != 0) tutorialwindows::Overlay().ShowVisible();
    else tutorialwindows::Overlay().ShowInvisible();
    ScriptControlObjectivesUsable(value == 0);
  } else if (ScriptControlIs(operation, "TutorialOverlay.Close")) {
    if (tutorialwindows::Overlay().IsOpen()) tutorialwindows::Overlay().Close();
  } else if (ScriptControlIs(operation, "TutorialMessage.Show")) {
    tutorialwindows::Instruction().Close();
    tutorialwindows::Overlay().ShowVisible();
    ScriptControlObjectivesUsable(false);
    tutorialwindows::Message().Show(ScriptControlName(name), BLWString(u""), static_cast<float>(value));
  } else if (ScriptControlIs(operation, "TutorialMessage.SetVoice")) {
    if (tutorialwindows::Message().IsOpen()) tutorialwindows::Message().StartVoice(ScriptControlName(name));
  } else if (ScriptControlIs(operation, "TutorialInstruction.SetY")) {
    sInstructionY = static_cast<float>(value);
  } else if (ScriptControlIs(operation, "TutorialInstruction.Show")) {
    // At x (the value) and the y given before; below 0 the window's own place.
    tutorialwindows::Instruction().Show(ScriptControlName(name), static_cast<float>(value), sInstructionY);
    sInstructionY = -1.0f;
  } else if (ScriptControlIs(operation, "TutorialInstruction.Close")) {
    tutorialwindows::Instruction().Close();
  } else if (ScriptControlIs(operation, "Tutorial.SetMode")) {
    if (value != 0) {
      PrepareIngameGuiForTutorial();
    } else {
      if (UIManager* manager = UIManager::GetExisting()) manager->DisableTutorialMode();
      tutorialwindows::Instruction().Close();
    }
  } else if (ScriptControlIs(operation, "Notice.WakeUp")) {
    if (CVi3TutorialNotice* notice = tutorialwindows::Notice()) notice->Show(ScriptControlName(name), true);
  } else if (ScriptControlIs(operation, "HelpTextWindow.Show")) {
    // The value: milliseconds (0: until the next text).
    if (CVi3HelptextWindow* help = ingame::HelptextWindow())
      help->ShowHelpText(ScriptControlName(name), static_cast<float>(value) / 1000.0f);
  } else if (ScriptControlIs(operation, "HelpTextWindow.Close")) {
    if (CVi3HelptextWindow* help = ingame::HelptextWindow()) help->CloseHelpText();
  } else if (ScriptControlIs(operation, "Notice.Close")) {
    if (CVi3TutorialNotice* notice = tutorialwindows::Notice()) notice->HideNotice();
  }
}

int InterfaceQuery(const char* query, const char* name) {
  if (query == nullptr) return 0;
  if (ScriptControlIs(query, "TutorialMessage.IsVisible")) return tutorialwindows::Message().IsOpen() ? 1 : 0;
  CVi3TutorialNotice* notice = tutorialwindows::Notice();
  if (ScriptControlIs(query, "Notice.IsVisible")) return notice != nullptr && notice->IsOpen() ? 1 : 0;
  if (ScriptControlIs(query, "Notice.WasConfirmed")) return notice != nullptr && notice->DidUserHitOK() ? 1 : 0;
  return screens::HeadlessInterfaceQuery(query, name);
}

}  // namespace scriptcontrol

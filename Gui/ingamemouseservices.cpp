/*
 * Answers the mouse pass's questions about the interface through a table of plain functions. Each
 * function looks up its window when called, so the table holds no window pointers and stays usable
 * while windows come and go. A missing window gives a false, null or empty answer, or makes the
 * call do nothing.
 */
#include "Gui/ingamemouseservices.h"

#include "Game/mousescreens.h"
#include "Gui/cvi3actions.h"
#include "Gui/cvi3infos.h"
#include "Gui/cvi3navigator.h"
#include "Gui/frontcontroller.h"
#include "Gui/ingamewindows.h"
#include "Gui/radar.h"
#include "ui/uivirtualscreen.h"

namespace {

// Stricter than a null check: a panel that is built but closed also counts as none, so it offers
// no commands and accepts no armed target.
CVi3Actions* OpenPanel() {
  CVi3Actions* panel = ingame::CommandPanel();
  return panel != nullptr && panel->IsOpen() ? panel : nullptr;
}

bool InterfaceExists() { return ingame::CommandPanel() != nullptr; }

bool ArmedTargetAt(float x, float y) {
  CVi3Actions* panel = OpenPanel();
  return panel != nullptr && panel->CheckArmedCommandAt(x, y);
}

// The list is emptied first, so a closed panel leaves no commands from an earlier call.
void OfferedCommands(float x, float y, bool targetIsSelection, std::vector<GameCommand*>& out) {
  out.clear();
  if (CVi3Actions* panel = OpenPanel()) out = panel->RefreshCommands(x, y, true, targetIsSelection);
}

// Reads the target even while the panel is closed, unlike the command queries above.
EGenericObject* PanelTarget() {
  CVi3Actions* panel = ingame::CommandPanel();
  return panel != nullptr ? panel->GetTarget().object : nullptr;
}

// On false the three outputs are left untouched, so the caller must test the result before using
// them.
bool PanelTargetPosition(float& x, float& y, float& z) {
  CVi3Actions* panel = ingame::CommandPanel();
  if (panel == nullptr) return false;
  const VisVector_cl& p = panel->GetTarget().position;
  x = p.x, y = p.y, z = p.z;
  return true;
}

void ClearPanelTarget() {
  if (CVi3Actions* panel = ingame::CommandPanel()) panel->ClearTarget();
}

// The radar is tested in virtual coordinates, so the screen position is converted here; the panel
// functions take it unconverted.
bool OverRadarMap(float x, float y) {
  VI3Interface::Radar* radar = ingame::Radar();
  return radar != nullptr && radar->IsVisible() && radar->IsOverMap(ScreenToVirtualX(x), ScreenToVirtualY(y));
}

bool OverCommandRow(float x, float y) {
  CVi3Navigator* navigator = ingame::Navigator();
  CVi3Actions* panel = ingame::CommandPanel();
  return navigator != nullptr && navigator->IsVisible() && panel != nullptr && panel->IsPointOverCommandBox(x, y);
}

// The info bar is stored as a plain UIElement; the cast gives null both for an unbuilt bar and for
// an element of another class.
void SetInfoHint(const char* textId) {
  if (auto* infos = dynamic_cast<CVi3Infos*>(GetIngameWindows().infoBar)) infos->SetHintText(textId);
}

}  // namespace

void FillIngameMouseServices(MouseScreenServices& services) {
  services.interfaceExists = InterfaceExists;
  services.armedTargetAt = ArmedTargetAt;
  services.offeredCommands = OfferedCommands;
  services.panelTarget = PanelTarget;
  services.panelTargetPosition = PanelTargetPosition;
  services.clearPanelTarget = ClearPanelTarget;
  services.overRadarMap = OverRadarMap;
  services.overCommandRow = OverCommandRow;
  services.setInfoHint = SetInfoHint;
}

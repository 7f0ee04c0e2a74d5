/*
 * Sends each question or action of the mouse pass to its installed callback, or else to one shared
 * headless record that supplies answers and notes calls. The choice is made entry by entry, so a
 * partly filled table mixes both.
 */
#include "Game/mousescreens.h"

namespace {

MouseScreenServices gMouseServices;
MouseHeadless gMouseHeadless;

}  // namespace

// Replaces the whole table: an entry left null drops the callback installed before.
void SetMouseScreenServices(const MouseScreenServices& services) { gMouseServices = services; }

namespace mousescreens {

MouseHeadless& Headless() { return gMouseHeadless; }
void ResetHeadless() { gMouseHeadless = MouseHeadless(); }

bool InterfaceExists() {
  return gMouseServices.interfaceExists != nullptr ? gMouseServices.interfaceExists() : gMouseHeadless.interfaceExists;
}

bool ArmedTargetAt(float x, float y) {
  return gMouseServices.armedTargetAt != nullptr ? gMouseServices.armedTargetAt(x, y) : gMouseHeadless.armedTarget;
}

void OfferedCommands(float x, float y, bool targetIsSelection, std::vector<GameCommand*>& out) {
  // Emptied ahead of both routes, so a callback that appends does not add to the caller's old
  // commands.
  out.clear();
  if (gMouseServices.offeredCommands != nullptr) return gMouseServices.offeredCommands(x, y, targetIsSelection, out);
  out = gMouseHeadless.offered;
  if (targetIsSelection) ++gMouseHeadless.rowRefreshes;
}

EGenericObject* PanelTarget() {
  return gMouseServices.panelTarget != nullptr ? gMouseServices.panelTarget() : gMouseHeadless.target;
}

bool PanelTargetPosition(float& x, float& y, float& z) {
  // Without a callback the answer is false and the coordinates stay as the caller left them.
  return gMouseServices.panelTargetPosition != nullptr && gMouseServices.panelTargetPosition(x, y, z);
}

void ClearPanelTarget() {
  if (gMouseServices.clearPanelTarget != nullptr) return gMouseServices.clearPanelTarget();
  gMouseHeadless.target = nullptr;
  ++gMouseHeadless.targetClears;
}

bool OverRadarMap(float x, float y) {
  return gMouseServices.overRadarMap != nullptr ? gMouseServices.overRadarMap(x, y) : gMouseHeadless.overRadar;
}

bool OverCommandRow(float x, float y) {
  return gMouseServices.overCommandRow != nullptr ? gMouseServices.overCommandRow(x, y) : gMouseHeadless.overCommandRow;
}

void SetInfoHint(const char* textId) {
  // A null text becomes empty for both routes, so the callback never receives null.
  const char* id = textId != nullptr ? textId : "";
  if (gMouseServices.setInfoHint != nullptr) return gMouseServices.setInfoHint(id);
  gMouseHeadless.infoHint = id;
}

}  // namespace mousescreens

/*
 * Ties type names to functions that build the matching element, so the interface library can
 * create the game's elements without including their classes. One template supplies the builders,
 * and the registration function hands them over one name at a time.
 */
#include "Gui/guielementclasses.h"

#include <new>

#include "Gui/uivi3blinktext.h"
#include "Gui/uivi3button.h"
#include "Gui/uivi3creditsbox.h"
#include "Gui/uivi3missionlist.h"
#include "Gui/uivi3modlist.h"
#include "Gui/uivi3savegamelist.h"
#include "Gui/uivi3scrolltext.h"
#include "Gui/uivi3serverlist.h"
#include "Gui/uivi3simplebutton.h"
#include "Gui/uivi3squadlist.h"
#include "Gui/uivi3vehiclelist.h"
#include "Gui/uivi3windowbg.h"
#include "ui/uielementcreator.h"

namespace {

// Each instantiation has the same signature whatever T is, so it can be passed as a callback:
// Make<UIVi3Button> returns a new UIVi3Button as a NamedObject pointer. T must derive from
// NamedObject and be constructible without arguments. A failed allocation gives null instead of
// throwing.
template <class T>
NamedObject* Make() {
  return new (std::nothrow) T();
}

}  // namespace

// In the front controller's order; the lists of the vehicles, missions, servers and squads join
// with their screens.
void RegisterGameElementClasses() {
  // Nothing ties the string to the template argument: a mismatched pair still compiles and would
  // build the wrong class under that name.
  RegisterUIElementClass("UIVi3Button", Make<UIVi3Button>);
  RegisterUIElementClass("UIVi3SimpleButton", Make<UIVi3SimpleButton>);
  RegisterUIElementClass("UIVi3WindowBgBitmap", Make<UIVi3WindowBgBitmap>);
  RegisterUIElementClass("UIVi3WindowBgCenterBitmap", Make<UIVi3WindowBgCenterBitmap>);
  RegisterUIElementClass("UIVi3WindowBgContents", Make<UIVi3WindowBgContents>);
  RegisterUIElementClass("UIVi3WindowBG", Make<UIVi3WindowBG>);
  RegisterUIElementClass("UIVi3ScrollText", Make<UIVi3ScrollText>);
  RegisterUIElementClass("UIVi3CreditsBox", Make<UIVi3CreditsBox>);
  RegisterUIElementClass("UIVi3BlinkText", Make<UIVi3BlinkText>);
  // From here on the classes come in pairs, a list and its row element, each registered under its
  // own name.
  RegisterUIElementClass("UIVi3SquadList", Make<UIVi3SquadList>);
  RegisterUIElementClass("UIVi3SquadListElement", Make<UIVi3SquadListElement>);
  RegisterUIElementClass("UIVi3VehicleList", Make<UIVi3VehicleList>);
  RegisterUIElementClass("UIVi3VehicleListElement", Make<UIVi3VehicleListElement>);
  RegisterUIElementClass("UIVi3MissionList", Make<UIVi3MissionList>);
  RegisterUIElementClass("UIVi3MissionListElement", Make<UIVi3MissionListElement>);
  RegisterUIElementClass("UIVi3ModList", Make<UIVi3ModList>);
  RegisterUIElementClass("UIVi3ModListElement", Make<UIVi3ModListElement>);
  RegisterUIElementClass("UIVi3ServerList", Make<UIVi3ServerList>);
  RegisterUIElementClass("UIVi3ServerListElement", Make<UIVi3ServerListElement>);
  RegisterUIElementClass("UIVi3SaveGameList", Make<UIVi3SaveGameList>);
  RegisterUIElementClass("UIVi3SaveGameListElement", Make<UIVi3SaveGameListElement>);
}

// The Game members of the script API whose operation the game lacks:
// obstacles on paths and in virtual objects, dive areas, area lights, free
// and available positions, potential collisions, the objects-selectable
// switch, permanent debug lines and the help-text window. Each gives its
// fallback and changes nothing; GetCommandPos answers from the session.
#include "Game/game.h"
#include "Scripting/scriptgame.h"
#include "Scripting/scriptobjecthelpers.h"

namespace ScriptApi {
namespace Game {

bool IsParamedicWithInjuredInSelection(GameObject* Caller_) {
  (void)Caller_;
  return false;
}

void PrintObjectText(Actor& Obj_, const char* Text_) {
  (void)Obj_;
  (void)Text_;
}

void ShowHelpTextWindow(const char* Text_, float Duration) {
  (void)Text_;
  (void)Duration;
}

void CloseHelpTextWindow() {}

bool CollectObstaclesOnPath(const char* path, GameObjectList& list) {
  (void)path;
  (void)list;
  return false;
}

bool CollectObstaclesOnVirtualObject(const char* vobj, GameObjectList& list, unsigned int typefilter_) {
  (void)vobj;
  (void)list;
  (void)typefilter_;
  return false;
}

bool IsSquadInVirtualObject(const char* vobj) {
  (void)vobj;
  return false;
}

bool IsCivilianInVirtualObject(const char* vobj) {
  (void)vobj;
  return false;
}

bool IsBurningObjectInVirtualObject(const char* vobj) {
  (void)vobj;
  return false;
}

bool ExistsFreeDLKInstallPosition() { return false; }
bool ExistsDiveArea() { return false; }

void CreateAreaLightsAroundTrigger(const char* name_, const char* nameForLights_, float gap_) {
  (void)name_;
  (void)nameForLights_;
  (void)gap_;
}

bool IsSubmergible(const Vector& Pos_) {
  (void)Pos_;
  return false;
}

bool FindFreePosition(GameObject* obj_, Vector& Pos_, float radius_) {
  (void)obj_;
  (void)Pos_;
  (void)radius_;
  return false;
}

bool FindAvailablePosition(GameObject* obj_, Vector& Pos_, float radius_, bool allowHouses_) {
  (void)obj_;
  (void)Pos_;
  (void)radius_;
  (void)allowHouses_;
  return false;
}

bool GetPotentialCollisions(Actor* obj_, ActorList& list_, float radius_, unsigned int typefilter_) {
  (void)obj_;
  (void)list_;
  (void)radius_;
  (void)typefilter_;
  return false;
}

void SetObjectsSelectable(bool enable_) { (void)enable_; }

void DrawPermanentLine(Vector& start, Vector& end, int R, int G, int B) {
  (void)start;
  (void)end;
  (void)R;
  (void)G;
  (void)B;
}

Vector GetCommandPos() {
  VisVector_cl position(0.0f, 0.0f, 0.0f);
  if (gGame != nullptr && gGame->GetPlayerCommandPosition(gGame->GetCurrentPlayerIndex(), position))
    return ScriptVectorOf(position);
  return Vector();
}

}  // namespace Game
}  // namespace ScriptApi

#pragma once
// SceneParking: the actors the editor's map load took out of the world (EScene::ParkNextClear).
// A refused map has them put back in place of the world the backup restored, so that every
// pointer the editor's tools and undo history hold stays good; a map taken has them deleted.
#include <vector>

class EActor;
class EScene;

namespace SceneParking {

// Deletes the scene's actors and files the parked ones again, each shown and placed again as the
// editor's undo does for a deleted element. False when one was refused: the scene then holds
// those filed, and TakeOut takes them out again.
bool PutBack(EScene& scene, std::vector<EActor*>& parked);
// Takes the parked actors out of the scene again; they stay alive and parked.
void TakeOut(EScene& scene, const std::vector<EActor*>& parked);
// Deletes them and empties the list, with no scene reached, so that the ids they hold name
// nothing of the world that replaced them.
void Delete(std::vector<EActor*>& parked);

}  // namespace SceneParking

#pragma once
// EditorFrameLists: what the editor's frame keeps of its last walk over the scene's objects and
// fires. The walks (hiding by kind, the fires' rings, halting or continuing animations) are
// redone only when the display options or the actors' display changes (EActor's count) moved
// on; in between, each frame visits only the objects these lists name.
#include <cstdint>
#include <vector>

class EGenericObject;

struct EditorFrameLists {
  struct Named {
    EGenericObject* object;
    bool byKind;  // shown by its kind's switch: its name goes above its box
  };

  bool objectsValid = false;
  unsigned objectOptions = 0;
  uint32_t objectChanges = 0;
  bool engine = false;
  std::vector<Named> named;              // shown objects with a name of their own
  std::vector<EGenericObject*> lit;      // shown vehicles and objects with lights (EScene::ListLitObjects)
  std::vector<EGenericObject*> moving;   // shown objects whose body is awake (not vehicles or persons)
  std::vector<EGenericObject*> shown;    // every shown object, for the halted animations
  uint32_t objectWalks = 0;              // how often the objects were walked

  bool firesValid = false;
  bool firesHidden = false;
  uint32_t fireChanges = 0;
};

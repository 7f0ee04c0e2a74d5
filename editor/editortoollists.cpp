/*
 * Sorts map elements into one list per tool by their actor type. The lists hold plain pointers and
 * delete no element, so an element has to be removed, or the lists cleared, before it is
 * destroyed.
 */
#include "editor/editortoollists.h"

#include "world/eactor.h"

int EditorToolList::Add(EActor* element) {
  mRows.push_back(Row{element->GetName(), element});
  return int(mRows.size()) - 1;
}

// Rows are matched by address, not by name, so elements with equal names stay apart. The current
// element is cleared too, or it would dangle.
void EditorToolList::Remove(EActor* element) {
  for (size_t i = 0; i < mRows.size(); ++i)
    if (mRows[i].element == element) {
      mRows.erase(mRows.begin() + long(i));
      break;
    }
  if (mCurrent == element) mCurrent = nullptr;
}

EditorToolList* EditorToolLists::ListOf(int actorType) {
  switch (actorType) {
    case ACTOR_DETAILPOLYGON: return &mDetailPolygons;
    case ACTOR_LIQUID: return &mLiquids;
    case ACTOR_STOPPINGPOINT: return &mStoppingPoints;
    case ACTOR_TRIGGER: return &mTriggers;
    case ACTOR_VIRTUAL: return &mVirtualObjects;
    case ACTOR_WAITINGPOINT: return &mWaitingPoints;
    case ACTOR_DECAL: return &mDecals;
    case ACTOR_FIREOBJECT: return &mFireObjects;
    default: return nullptr;
  }
}

void EditorToolLists::Add(EActor* element) {
  if (element == nullptr) return;
  EditorToolList* list = ListOf(element->mType);
  if (list == nullptr) return;
  list->Add(element);
  if (element->mType == ACTOR_WAITINGPOINT) list->SetCurrent(element);
}

void EditorToolLists::Remove(EActor* element) {
  if (element == nullptr) return;
  // The type is read from the element again, so it must still be alive and have the type it was
  // added with.
  if (EditorToolList* list = ListOf(element->mType)) list->Remove(element);
}

void EditorToolLists::Clear() {
  for (EditorToolList* list : {&mDetailPolygons, &mLiquids, &mStoppingPoints, &mTriggers, &mVirtualObjects,
                               &mWaitingPoints, &mDecals, &mFireObjects})
    list->Clear();
}

/*
 * Passes visibility and per-frame updates on to the registered items; a visibility change reaches
 * inactive items too, while updates skip them.
 */
#include "ui/uihudregistry.h"

void UIHudRegistry::SetVisible(bool visible) {
  mVisible = visible;
  for (auto* n = mItems.GetHead(); n != nullptr; n = n->next) {
    if (visible)
      n->value->Show();
    else
      n->value->Hide();
  }
}

void UIHudRegistry::Update() {
  if (!mVisible) return;
  mDepth = -20000;
  for (auto* n = mItems.GetHead(); n != nullptr; n = n->next)
    if (n->value->IsActive()) n->value->Update();
}

#pragma once
// What the layout viewer and the screenshot test do with a layout besides loading it: every
// model preview gets a model, and the texts of the tree and the screen masks can be listed.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "baselib/strings/blstring.h"
#include "engine/core/vision.h"
#include "tests/ui/entitypreviewable.h"
#include "ui/uibutton.h"
#include "ui/uicontainer.h"
#include "ui/uimodelpreview.h"
#include "ui/uistatictext.h"
#include "ui/uitextedit.h"

namespace gallerystage {

constexpr const char* kModel = "base:Models/Objects/Street/hydrant.v3o";

// Gives every model preview below the container an entity of the bundled hydrant.
inline void ShowModels(UIContainer& container, std::vector<std::unique_ptr<EntityPreviewable>>& models) {
  for (UIElement* child : container.GetChildren()) {
    if (auto* preview = dynamic_cast<UIModelPreview*>(child)) {
      VisBaseEntity_cl* entity = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0, 0, 0), nullptr, kModel);
      if (entity == nullptr) continue;
      models.push_back(std::make_unique<EntityPreviewable>(entity));
      preview->SetPreviewObject(models.back().get(), 4.0f, 0.6f, 0.5f, 30.0f);
    }
    if (UIContainer* inner = child->AsContainer()) ShowModels(*inner, models);
  }
}

// One line per text of the tree: the element's class, id, screen position and text.
inline void PrintTexts(UIContainer& container, std::FILE* out) {
  for (UIElement* child : container.GetChildren()) {
    BLWString text;
    if (auto* t = dynamic_cast<UIStaticText*>(child)) text = t->GetText();
    if (auto* b = dynamic_cast<UIGeneralButton*>(child)) text = b->GetRecord(UIS_NORMAL).text;
    if (auto* e = dynamic_cast<UITextEdit*>(child)) text = e->GetDisplayText();
    if (!text.IsEmpty()) {
      float x, y;
      child->GetScreenPosition(x, y);
      std::string shown(BLString(text.Text()).Text());
      for (char& c : shown)
        if (static_cast<unsigned char>(c) < 32) c = '|';
      std::fprintf(out, "text %s '%s' at (%.1f, %.1f): \"%s\"\n", child->GetTypeName(), child->GetId().Text(), x, y,
                   shown.c_str());
    }
    if (UIContainer* inner = child->AsContainer()) PrintTexts(*inner, out);
  }
}

// One line per visible screen mask, in drawing order (the first lies at the bottom).
inline void PrintMasks(std::FILE* out) {
  std::vector<VisScreenMask_cl*> masks;
  VisScreenMask_cl::GetMasksInDrawOrder(masks);
  for (VisScreenMask_cl* m : masks) {
    if (!m->IsVisible()) continue;
    float x, y, w, h;
    m->GetPos(x, y);
    m->GetTargetSize(w, h);
    const VColorRef c = m->GetColor();
    const VTextureObject* texture = m->GetTextureObject();
    std::fprintf(out, "mask order %d at (%.1f, %.1f) size %.1f x %.1f colour %02x%02x%02x:%02x frames %d %s\n",
                 m->GetOrder(), x, y, w, h, c.r, c.g, c.b, c.a, m->GetFrameCount(),
                 texture != nullptr ? texture->GetFilename() : "-");
  }
}

}  // namespace gallerystage

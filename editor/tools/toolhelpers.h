#pragma once
// Small helpers the map-element tools share: the polygon editor they bind, the undo history they
// record into, letter-case folding of names, free-input edit boxes, the dialog's place in the lower left corner and the held-button
// rate of the width steppers.
#include <string>

#include "baselib/filesystem/blfilesystem.h"
#include "baselib/filesystem/blfsfindhandle.h"
#include "editor/editor.h"
#include "editor/tools/polygoneditor.h"
#include "editor/undodialog.h"
#include "tools/xdialog.h"
#include "tools/xdroplist.h"
#include "tools/xeditbox.h"
#include "tools/xgui.h"
#include "tools/xwindow.h"
#include "world/epath.h"
#include "world/undocommand.h"

namespace toolhelpers {

// The editor's undo dialog; null without the editor.
inline UndoDialog* EditorUndo() { return gEditor != nullptr ? gEditor->GetUndoDialog() : nullptr; }
// The command joins the history; without one nothing would keep it, so it is deleted with what it
// owns.
inline void RecordCommand(UndoCommand* command) {
  if (UndoDialog* undo = EditorUndo())
    undo->AddCommand(command, true);
  else
    delete command;
}
inline void BeginUndoGroup(const char* name) {
  if (UndoDialog* undo = EditorUndo()) undo->BeginGroup(BLString(name));
}
inline void EndUndoGroup() {
  if (UndoDialog* undo = EditorUndo()) undo->EndGroup();
}

// A held width button adds this much per millisecond held.
constexpr float kWidthPerMs = 0.004f;

// The centre-line point whose lane handle is the given one (null when none is).
inline PolygonVertex* CentrePointOfHandle(const Polygon& handles, const Polygon& centre, const PolygonVertex* handle) {
  auto* h = handles.GetVertices().GetHead();
  auto* c = centre.GetVertices().GetHead();
  for (; h != nullptr && c != nullptr && h->value != handle; h = h->next, c = c->next) {}
  return h != nullptr && c != nullptr ? c->value : nullptr;
}

// The lane width at the grabbed centre point after a drag from the reference to the point: the
// width less the drag's share along the normal of the point's segment. 0 or less: no width (the
// point is not on the line, or its segment has no length).
inline float DraggedLaneWidth(const list<PolygonVertex*>& points, const PolygonVertex* grabbed, float width,
                              const VisVector_cl& reference, const VisVector_cl& point) {
  const EPathNode* node = nullptr;
  for (auto* n = points.GetHead(); n != nullptr; n = n->next)
    if (n->value == grabbed) node = n;
  if (node == nullptr) return 0.0f;
  const VisVector_cl p = PointOf(node->value);
  const VisVector_cl q = PointOf(node->next != nullptr ? node->next->value : points.GetHead()->value);
  VisVector_cl normal(q.y - p.y, -(q.x - p.x), 0.0f);
  const float length = normal.GetLength();
  if (length <= 0.0f) return 0.0f;
  normal = normal * (1.0f / length);
  return width - (reference - point).Dot(normal);
}

inline PolygonEditor* Outliner() { return gEditor != nullptr ? gEditor->GetPolygonEditor() : nullptr; }

// Takes the polygon editor off the tool's polygon and hides it.
inline void ReleaseOutliner() {
  if (PolygonEditor* outliner = Outliner()) {
    outliner->SetPolygon(nullptr);
    outliner->Show(false);
  }
}

// The window the polygon editor's change notifications come from (null without one).
inline const XControl* OutlinerWindow() {
  PolygonEditor* outliner = Outliner();
  return outliner != nullptr && outliner->GetDialog() != nullptr ? outliner->GetDialog()->GetWindow() : nullptr;
}

// ASCII letters folded to lower case.
inline std::string Folded(const char* text) {
  std::string out(text != nullptr ? text : "");
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

inline bool SameNoCase(const char* a, const char* b) { return a != nullptr && b != nullptr && Folded(a) == Folded(b); }

inline XEditBox* FreeEditBox(XDialog* dialog, const char* name) {
  auto* box = dynamic_cast<XEditBox*>(dialog->GetControl(name));
  if (box != nullptr) box->SetFreeInput(true);
  return box;
}

inline void PlaceBottomLeft(XDialog* dialog) {
  if (XWindow* window = dialog != nullptr ? dialog->GetWindow() : nullptr)
    window->MoveTo(2.0f, float(XGUI::GetScreenHeight()) - (window->GetRect().h + 2.0f));
}

// The list emptied and filled with the names of the files (not folders) the pattern finds, sorted.
inline void FillWithFileNames(XDropList* list, const char16_t* pattern) {
  if (list == nullptr) return;
  list->Clear();
  if (BLFileSystem* fs = BLFileSystem::GetInstance()) {
    if (BLFSFindHandle* find = fs->FindFirst(BLWString(pattern), true)) {
      do {
        if (!find->IsDirectory()) list->AddItem(find->GetName().ToNarrow().Text(), 0);
      } while (fs->FindNext(find));
      fs->FindClose(find);
    }
  }
  list->Sort(true);
}

inline void ShowNumber(XControl* box, const char* format, double value) {
  if (box != nullptr) box->SetCaption(BLString::Printf(format, value).Text());
}

}  // namespace toolhelpers

#pragma once
// XColumnListRow: one row of a column list, a container of one cell control per column (a label,
// button, check box or edit box by the column's type). Row 0 is the header. Input that its cells
// do not take goes on to the list.
#include "tools/xcontainer.h"

struct XColumnLayout;

class XColumnListRow : public XContainer {
 public:
  XColumnListRow(int id, XColumnLayout* layout);

  // Places the cells by the layout's column edges.
  void UpdateLayout() override;
  void SetRect(const XRect& rect) override { XControl::SetRect(rect); }
  void Draw() override;
  bool HandleEvent(const XEvent& event) override;

  virtual XControl* GetCell(int column) const;
  virtual void Select(int column);
  // Clears the selected flag; the colour stays.
  virtual void Deselect() { mSelected = false; }

  int GetId() const { return mId; }
  bool IsSelected() const { return mSelected; }
  bool IsHeader() const { return mHeader; }
  XColumnLayout* GetLayout() const { return mLayout; }

 private:
  int mId;
  bool mSelected = false;
  XColumnLayout* mLayout;
  bool mHeader;
};

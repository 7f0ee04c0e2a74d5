#pragma once
// UIContainer: the element that holds other elements. The order of its children is the drawing
// and the picking order (the head on top); it passes its transform, moved by its content offset,
// down to them, and hands events, updates, layout changes, resets, opening and closing on. It
// reads its children from the layout ("if" tags, defines, style sheets, element tags).
#include <list>
#include <vector>

#include "ui/uielement.h"

class UIDefine;
class UIPage;

class UIContainer : public UIElement {
 public:
  UIContainer() = default;
  // Destroys the children and the defines.
  ~UIContainer() override;

  bool ProcessSubElement(UILoadContext& context, const XmlElement& element) override;
  const char* GetTypeName() const override { return "UIContainer"; }
  UIContainer* AsContainer() override { return this; }
  void Update() override;
  void Clear() override;
  UIBase* FindElementById(const BLString& id) override;
  UIDefine* FindDefine(const BLString& name, bool searchParents) override;
  bool OnEvent(const UIEvent& event) override;
  void OnSizeChanged() override;
  void Reset() override;
  int FindNextInTabOrder(int current, int& best, UISelectable*& result) override;
  int FindPrevInTabOrder(int current, int& best, UISelectable*& result) override;
  int Render(const UITransform& parent, int order) override;
  void Redraw() override;
  void AppendPlacedTexts(std::vector<const UIPlacedText*>& out) const override;
  void HideVisuals() override;
  bool Pick(float x, float y, const UITransform& parent, UIElement** result) override;
  bool PickSensitiveArea(float x, float y, const UITransform& parent, bool covered,
                         UISensitiveAreaBase*& result) override;
  void OnOpen() override;
  void OnClose() override;

  // Over every child, sleeping ones too: the smallest left and top and the sizes up to the
  // largest right and bottom; (1e8, 1e8) and 0 without children.
  virtual void GetChildrenBounds(float& x, float& y, float& width, float& height) const;

  void AddChild(UIElement* element);
  void AddChildFront(UIElement* element);
  void RemoveChild(UIElement* element);
  void BringChildToFront(UIElement* element);
  // Nothing when either is no child.
  void MoveChildBefore(UIElement* element, UIElement* reference);
  void MoveChildAfter(UIElement* element, UIElement* reference);
  UIElement* FirstChild() const { return mChildren.empty() ? nullptr : mChildren.front(); }
  UIPage* FirstPage() const;
  void CloseAllPages();
  bool IsChild(const UIElement* element) const;
  // A child, or a descendant of a child that is a container; false for null.
  bool IsDescendant(const UIBase* element) const;
  // The sub-elements of the tag as children, with a new load context.
  bool LoadChildren(const XmlElement& element);
  const std::list<UIElement*>& GetChildren() const { return mChildren; }
  int GetChildCount() const { return static_cast<int>(mChildren.size()); }
  const std::list<UIDefine*>& GetDefines() const { return mDefines; }

  void SetContentOffset(float x, float y) {
    if (x == mContentOffsetX && y == mContentOffsetY) return;
    mContentOffsetX = x;
    mContentOffsetY = y;
    Invalidate();
  }
  float GetContentOffsetX() const { return mContentOffsetX; }
  float GetContentOffsetY() const { return mContentOffsetY; }
  bool AreVisualsShown() const { return mVisualsShown; }

 protected:
  // Destroys every child and define through the manager.
  void DestroyChildren();
  // Through the manager, or deleted when there is none.
  static void Destroy(UIBase* element);
  // A new element of the type loaded from the tag as a part, made a child; on success it takes
  // the place of part (the old one is destroyed), else nothing changes.
  bool AddPart(const char* type, const XmlElement& element, UIElement*& part);
  // Whether this container or an ancestor already holds a style sheet of the file.
  bool HasStyleSheetInChain(const BLString& file) const;

  std::list<UIElement*> mChildren;  // owned
  std::list<UIDefine*> mDefines;    // owned
  float mContentOffsetX = 0.0f, mContentOffsetY = 0.0f;
  bool mVisualsShown = true;
  // The texts the children drew at the last Render, drawn again from here while they stay.
  std::vector<const UIPlacedText*> mPlacedTexts;
  // The children as the update walks them, copied again only after the list changed.
  std::vector<UIElement*> mUpdateList;
  uint32_t mChildListChanges = 0;
  uint32_t mUpdateListChanges = ~0u;

 private:
  bool ProcessIf(UILoadContext& context, const XmlElement& element);
  bool AddStyleSheet(UIStyleSheet* sheet, const XmlElement& element);
};

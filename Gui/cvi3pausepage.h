#pragma once
// CVi3PausePage: the modal page over everything while the navigator paused the game. A click
// anywhere resumes, except on a multiplayer client, which shows a hint instead; at the highest
// difficulties the view behind it is black.
#include "ui/uimodaldialog.h"

class UIElement;
class UISelectable;

class CVi3PausePage : public UIModalDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/PausePage.xml";

  ~CVi3PausePage() override;
  bool LoadLayout() override;
  void Clear() override;
  void Show() override;
  void Hide() override;
  int Render(const UITransform& parent, int order) override;
  bool OnEvent(const UIEvent& event) override;

  UISelectable* GetClickDetector() const { return mClickDetector; }
  UIElement* GetPitchBlack() const { return mPitchBlack; }
  UIElement* GetClickHint() const { return mClickHint; }

 private:
  UISelectable* mClickDetector = nullptr;
  UIElement* mPitchBlack = nullptr;
  UIElement* mClickHint = nullptr;
};

#pragma once
// CVi3Supervisor: the small window in which the supervisor's video comments play. It slides in
// from the right edge when a comment starts, plays it and slides out when it has ended or the
// player clicks its button.
#include "Gui/uitransitiondialog.h"

class UIGeneralButton;
class VVideoTexture;

class CVi3Supervisor : public UITransitionDialog {
 public:
  static constexpr const char* kLayout = "base:UI/Game/Supervisor/Supervisor.xml";

  ~CVi3Supervisor() override;
  bool LoadLayout() override;
  void Clear() override;
  void Update() override;
  bool OnEvent(const UIEvent& event) override;
  void ShowAnimated() override;
  void HideAnimated() override;
  void FinishShow() override;

  void ShowVideo(VVideoTexture* video);
  bool HasVideo() const { return mVideo != nullptr || IsAnimating(); }
  void StopVideo();
  void PauseVideo();
  void ResumeVideo();

  VVideoTexture* GetVideo() const { return mVideo; }
  bool IsPlaying() const { return mPlaying; }

 private:
  UIGeneralButton* mOpenClose = nullptr;
  VVideoTexture* mVideo = nullptr;  // not owned
  bool mPlaying = false;
};

#pragma once
// A notice: the main menu's notice box, or the in-game notice window.
class CVi3Notice {
 public:
  CVi3Notice();
  virtual ~CVi3Notice();
  CVi3Notice(const CVi3Notice&) = delete;
  CVi3Notice& operator=(const CVi3Notice&) = delete;

  // Shows the localised text (such as "ID_GAME_IS_SAVED").
  void Show(const char* textId, int flags);
  void Close();
  bool IsShown() const { return mShown; }

 private:
  bool mShown = false;
};

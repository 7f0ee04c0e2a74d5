#pragma once
// UIVi3ServerList: the multiplayer games of the join screen, one row each with the server name,
// the player slots, the game mode and the ping, a lock for a game with a password, and the
// colours of open and running games. The join screen adds the answers and picks the sort key
// and direction; the selection stays on its server when a server is added at or before it or
// the records are sorted. A double click on a row (two clicks within 0.3 s) posts event 10.
// UIVi3ServerListElement: one row; its children "btnSelect", "btnDoubleSelect", "bmpLock",
// "btnLockHelp", "textServerName", "textSlots", "textGameMode", "textPing", "bmpHighlight" and
// the defines "colorOpen" and "colorRunning" must all be in the layout.
#include <string>

#include "Gui/serverlistrecords.h"
#include "baselib/core/colour.h"
#include "ui/uilist.h"
#include "ui/uilistelement.h"

class UIGeneralButton;
class UIStaticBitmap;
class UIStaticText;

class UIVi3ServerList : public UIList {
 public:
  static constexpr int kDoubleClickEvent = 10;

  const char* GetTypeName() const override { return "UIVi3ServerList"; }
  const char* GetElementTypeName() const override { return "UIVi3ServerListElement"; }
  int GetItemCount() const override { return mRecords.GetCount(); }
  void Update() override;
  bool OnEvent(const UIEvent& event) override;
  void Clear() override;

  // False when the answer was refused (logged).
  bool AddOrUpdateServer(const ServerListRecord& answer);
  void ClearServers();
  int GetCount() const { return mRecords.GetCount(); }
  const ServerListRecord* GetRecord(int index) const { return mRecords.Get(index); }
  int FindByAddress(const std::string& address) const { return mRecords.FindByAddress(address); }
  // The selected server's address, empty without a selection.
  std::string GetSelectedAddress() const;
  void SortBy(int key);
  void SetSortDirection(int direction);
  int GetSortKey() const { return ServerListRecords::FirstKey(); }
  int GetSortDirection() const { return ServerListRecords::FirstDirection(); }
  bool IsDirty() const { return mDirty; }

 private:
  void SortKeepingSelection();

  ServerListRecords mRecords;
  bool mDirty = false;
};

class UIVi3ServerListElement : public UIListElement {
 public:
  static constexpr float kDoubleClickSeconds = 0.3f;

  const char* GetTypeName() const override { return "UIVi3ServerListElement"; }
  bool Initialize() override;
  void Clear() override;
  void SetItem(UIList* list, int item, int row, bool selected) override;
  bool OnEvent(const UIEvent& event) override;

  const Colour& GetOpenColour() const { return mOpenColour; }
  const Colour& GetRunningColour() const { return mRunningColour; }

 private:
  void DoubleClickTest();

  UIVi3ServerList* mList = nullptr;
  UIGeneralButton* mSelect = nullptr;
  UIGeneralButton* mDoubleSelect = nullptr;
  UIStaticBitmap* mLock = nullptr;
  UIGeneralButton* mLockHelp = nullptr;
  UIStaticText* mName = nullptr;
  UIStaticText* mSlots = nullptr;
  UIStaticText* mGameMode = nullptr;
  UIStaticText* mPing = nullptr;
  UIStaticBitmap* mHighlight = nullptr;
  Colour mOpenColour = Colour(static_cast<uint8_t>(255), 255, 255, 255);
  Colour mRunningColour = Colour(static_cast<uint8_t>(255), 255, 255, 255);
  float mLastClick = -100000000.0f;
};

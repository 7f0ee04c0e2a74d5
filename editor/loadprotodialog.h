#pragma once
// LoadProtoDialog: the "Loading Prototypes" progress window of a prototype list. Each frame tick
// loads up to five of the list's prototypes that are not loaded yet; at the end the list
// refreshes and its listener hears its selection again.
#include "editor/progressdialog.h"

class PrototypeList;

class LoadProtoDialog : public ProgressDialog {
 public:
  static constexpr const char* kDialogFile = "base:UI/Dialogs/LoadProto.xml";
  static constexpr int kItemsPerStep = 5;

  LoadProtoDialog();

  // False for no list.
  bool Start(PrototypeList* list);
  // Loads up to five items; the fraction done.
  float Step();
  bool OnEvent(const XEvent& event) override;

  PrototypeList* GetList() const { return mList; }
  int GetNext() const { return mNext; }

 private:
  PrototypeList* mList = nullptr;
  int mNext = 0;
};

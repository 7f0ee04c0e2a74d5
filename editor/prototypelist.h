#pragma once
// PrototypeList: what the prototype loading window needs of a list of prototype files (the
// prototype editors' list controls implement it): items by index, which of them still need their
// prototype, the item's text (a file name until loaded, then the prototype's name), the refresh
// and the listener that hears the list's selection.
#include "baselib/strings/blstring.h"

class Prototype;
class XControl;
class XListener;

class PrototypeList {
 public:
  virtual ~PrototypeList() = default;

  virtual int GetItemCount() const = 0;
  virtual bool NeedsLoading(int index) const = 0;
  virtual BLString GetItemText(int index) const = 0;
  virtual void SetItemText(int index, const BLString& text) = 0;
  virtual void SetItemPrototype(int index, Prototype* prototype) = 0;
  virtual void Refresh(int how) = 0;
  // The control that sends the list's events, its listener and its selected item (-1: none).
  virtual XControl* GetControl() = 0;
  virtual XListener* GetListener() const = 0;
  virtual int GetSelection() const = 0;
};

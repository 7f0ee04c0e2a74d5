#pragma once
// MapOverview: the editor's window "Map overview": the whole heightmap seen from above as a grey
// picture (the high byte of each sample; black 0, white 65535) with the camera as a blinking dot.
// "Show &heightmap[Ctrl+Shift+H]" of "&Edit" shows and hides it; a click into the picture moves
// the camera there. While shown it redraws every changed heightmap rectangle; showing it redraws
// the whole picture. The picture covers cells 0..511 of both directions.
#include <cstdint>
#include <memory>
#include <vector>

#include "tools/xlistener.h"

class MapOverviewView;
class XControl;
class XDialog;
class XMenuPopup;

class MapOverview : public XListener {
 public:
  static constexpr int kSize = 512;

  explicit MapOverview(XMenuPopup* editMenu);
  ~MapOverview() override;
  MapOverview(const MapOverview&) = delete;
  MapOverview& operator=(const MapOverview&) = delete;

  // Draws the rectangle of the heightmap into the picture while shown; the engine's result, 0
  // without the texture or while hidden.
  int UpdateRegion(int x, int y, int w, int h);
  bool OnEvent(const XEvent& event) override;

  bool IsShown() const;
  XDialog* GetDialog() const { return mDialog.get(); }
  MapOverviewView* GetView() const { return mView; }
  XControl* GetMenuItem() const { return mItem; }
  // The picture, 3 bytes a pixel, row by row.
  static std::vector<uint8_t>& Picture();

 private:
  XControl* mItem = nullptr;
  std::unique_ptr<XDialog> mDialog;
  MapOverviewView* mView = nullptr;  // the window's child
};

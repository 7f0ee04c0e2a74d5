#pragma once
// MapOverviewView: the picture of the map overview's window: the radar texture stretched over the
// window's client area with the camera's place as a dot blinking red and white once a second. A
// left press reaches the listener as a click (XEV_CLICK) at the press's screen position.
#include "tools/xcontrol.h"
#include "tools/ximage.h"

class MapOverviewView : public XControl {
 public:
  static constexpr const char* kTexture = "base:/Textures/radar_nos3tc.jpg";

  explicit MapOverviewView(const XRect& rect);
  ~MapOverviewView() override;

  void OnParentResized() override;
  void Draw() override;
  bool HandleEvent(const XEvent& event) override;

  // The dot's rectangle for a camera at (x, y) and the tick count.
  XRect DotRect(float cameraX, float cameraY) const;
  static uint32_t DotColour(uint32_t ticks) { return ticks % 1000 < 500 ? 0xffff0000u : 0xffffffffu; }
  const XImage& GetImage() const { return mImage; }

 private:
  XImage mImage;
};

/*
 * Copies the scene's height samples into one grey picture in memory and uploads it to the texture
 * named by the view. The menu item, the view and the window all report to OnEvent, which toggles
 * the window, turns clicks into camera positions and hides the window on close. Updates are
 * dropped while the window is hidden, so showing it triggers a full redraw.
 */
#include "editor/mapoverview.h"

#include <algorithm>
#include <new>

#include "editor/editor.h"
#include "editor/mapoverviewview.h"
#include "engine/core/visglobals.h"
#include "engine/io/visfile.h"
#include "engine/render/vistexturemanager.h"
#include "tools/xdialog.h"
#include "tools/xmenuitem.h"
#include "tools/xmenupopup.h"
#include "tools/xwindow.h"
#include "world/escene.h"

std::vector<uint8_t>& MapOverview::Picture() {
  // One buffer of 512 * 512 * 3 = 786432 bytes, created black on the first call and shared by all
  // callers. Cells that no update reaches keep their earlier grey.
  static std::vector<uint8_t> picture(size_t(kSize) * size_t(kSize) * 3, 0);
  return picture;
}

MapOverview::MapOverview(XMenuPopup* editMenu) {
  if (editMenu != nullptr) {
    mItem = editMenu->AddItem("Show &heightmap[Ctrl+Shift+H]");
    if (mItem != nullptr) mItem->SetListener(this);
  }
  mDialog.reset(new (std::nothrow) XDialog("base:/UI/Dialogs/radar.xml", "Map overview", this, 15, -1, -1));
  if (mDialog != nullptr && mDialog->GetWindow() != nullptr) {
    XWindow* window = mDialog->GetWindow();
    XRect client = window->GetClientRect();
    client.x = 0.0f;
    client.y = 0.0f;
    mView = new (std::nothrow) MapOverviewView(client);
    if (mView != nullptr) {
      window->AddChild(mView);
      mView->OnParentResized();
      mView->SetListener(this);
    }
    window->Show(false);
  }
}

MapOverview::~MapOverview() {
  // The window deletes its children, the view among them.
  mView = nullptr;
  mDialog.reset();
}

bool MapOverview::IsShown() const {
  return mDialog != nullptr && mDialog->GetWindow() != nullptr && mDialog->GetWindow()->IsVisible();
}

int MapOverview::UpdateRegion(int x, int y, int w, int h) {
  if (!IsShown() || gScene == nullptr || !Vision::IsInitialized()) return 0;
  const char* name = MapOverviewView::kTexture;
  if (!Vision::File.Exists(name)) return 0;
  VTextureObject* texture = Vision::TextureManager.Load2DTexture(name);
  if (texture == nullptr) return 0;
  const int W = gScene->mColorMapWidth, H = gScene->mColorMapHeight;
  const std::vector<uint16_t>& samples = gScene->mColorMap;
  std::vector<uint8_t>& picture = Picture();
  // The rectangle is clipped to both the picture and the map: x = -4 with w = 10 leaves columns 0
  // to 5. A rectangle wholly outside leaves the loops empty.
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min({x + w, kSize, W}), y1 = std::min({y + h, kSize, H});
  if (samples.size() >= size_t(W) * size_t(H))
    for (int j = y0; j < y1; ++j)
      for (int i = x0; i < x1; ++i) {
        const uint8_t grey = uint8_t(samples[size_t(j) * size_t(W) + size_t(i)] >> 8);
        // Samples are stepped by the map's width W, pixels by kSize, so the two row lengths may
        // differ.
        uint8_t* pixel = picture.data() + (size_t(j) * kSize + size_t(i)) * 3;
        pixel[0] = pixel[1] = pixel[2] = grey;
      }
  // The upload always takes the whole picture, however small the changed rectangle, which is why
  // the buffer must persist between calls.
  VisColorMapUpdate_t update;
  update.m_pData = picture.data();
  update.m_iFormat = VIS_COLORMAP_RGB8;
  update.m_iWidth = kSize;
  update.m_iHeight = kSize;
  return Vision::TextureManager.UpdateColorMap(texture, update) ? 1 : 0;
}

bool MapOverview::OnEvent(const XEvent& event) {
  XWindow* window = mDialog != nullptr ? mDialog->GetWindow() : nullptr;
  // The null test matters because mItem stays null without a menu, and a click with no sender
  // would otherwise match it.
  if (event.type == XEV_CLICK && event.sender != nullptr && event.sender == mItem) {
    if (window == nullptr) return true;
    if (window->IsVisible()) {
      window->Show(false);
    } else {
      window->Show(true);
      // Must follow Show(true), since UpdateRegion returns at once while the window is hidden.
      if (gScene != nullptr) UpdateRegion(0, 0, gScene->mColorMapWidth, gScene->mColorMapHeight);
    }
    return true;
  }
  if (event.type == XEV_CLICK && event.sender != nullptr && event.sender == mView) {
    const XRect rect = mView->GetRect();
    if (rect.w <= 0.0f || rect.h <= 0.0f) return true;
    const float fx = (event.GetFloat() - rect.x) / rect.w, fy = (event.GetFloat2() - rect.y) / rect.h;
    // Maps the picture onto -16384 to 16384 on both axes, with the second one flipped because fy
    // grows downwards. For fx = 0.75 and fy = 0.25 the camera goes to (8192, 8192); the centre
    // gives (0, 0).
    Editor::MoveCameraOver(32768.0f * fx - 16384.0f, -(fy * 32768.0f - 16384.0f));
    return true;
  }
  if (event.type == XEV_CLOSE && window != nullptr && event.sender == window) {
    if (window->IsVisible()) window->Show(false);
    return true;
  }
  return false;
}

/*
 * Keeps the radar picture fitted to its parent, draws it with the camera dot on top and turns left
 * presses into clicks for the listener; DotRect measures from the mRect that OnParentResized sets.
 */
#include "editor/mapoverviewview.h"

#include "engine/core/visglobals.h"
#include "engine/scene/viscamera.h"
#include "tools/xcontainer.h"
#include "tools/xgui.h"
#include "tools/xskin.h"

MapOverviewView::MapOverviewView(const XRect& rect) : XControl(rect) {
  mImage.Load(kTexture);
}

MapOverviewView::~MapOverviewView() = default;

void MapOverviewView::OnParentResized() {
  if (XContainer* parent = GetParent()) {
    // SetRect takes the place within the parent's client area.
    const XRect client = parent->GetClientRect(), origin = parent->GetClientOrigin();
    SetRect(XRect(mRect.x - origin.x, mRect.y - origin.y, client.w, client.h));
  }
}

XRect MapOverviewView::DotRect(float cameraX, float cameraY) const {
  // World x from -16384 to 16384 spans the width, and y is flipped so that larger values lie
  // higher: on a 256 pixel width x = 8192 gives px = 192.
  const float px = (16384.0f + cameraX) / 32768.0f * mRect.w;
  const float py = (16384.0f - cameraY) / 32768.0f * mRect.h;
  return XRect(mRect.x + px - 2.0f, mRect.y + py - 2.0f, 4.0f, 4.0f);
}

void MapOverviewView::Draw() {
  mImage.DrawInRect(mRect);
  const VisVector_cl camera = Vision::Camera.GetPosition();
  if (const XSkin* skin = XGUI::GetSkin()) skin->FillRect(DotRect(camera.x, camera.y), DotColour(XGUI::GetTickCount()));
}

bool MapOverviewView::HandleEvent(const XEvent& event) {
  if (event.type == XIN_LEFT_DOWN) NotifyFloats(XEV_CLICK, event.GetFloat(), event.GetFloat2());
  return true;
}

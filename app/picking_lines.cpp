// The world-space lines of the editor and the tools, drawn as screen lines.
#include <cmath>

#include "app/picking.h"
#include "engine/core/visglobals.h"
#include "engine/math/vcolorref.h"
#include "engine/math/visvector.h"
#include "engine/render/visrendercontext.h"
#include "engine/scene/visgame.h"

int DrawLine3D(const VisVector_cl& start, const VisVector_cl& end, int red, int green, int blue, float width) {
  // Nothing is drawn without the engine's projection.
  if (!Vision::IsInitialized()) return 0;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // Both ends must project; a line with one end that does not is dropped whole, not clipped.
  if (!Vision::Game.Project2D(start, x1, y1) || !Vision::Game.Project2D(end, x2, y2)) return 0;
  int x = 0, y = 0, w = 0, h = 0;
  // Without a main context the size stays 0 and the edge test below is skipped.
  if (VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext()) context->GetViewport(x, y, w, h);
  if (w > 0 && h > 0) {
    const float right = float(w), bottom = float(h);
    // Only a line with both ends beyond the same edge is surely invisible; one from beyond the
    // left edge to above the top may still cross a corner, so it is drawn.
    if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 > right && x2 > right) || (y1 > bottom && y2 > bottom))
      return 0;
  }
  Vision::Game.DrawSingleLine2D(x1, y1, x2, y2, VColorRef(uint8_t(red), uint8_t(green), uint8_t(blue), 255), width);
  return 1;
}

int DrawLine3DXYZ(float x1, float y1, float z1, float x2, float y2, float z2, int red, int green, int blue,
                  float width) {
  return DrawLine3D(VisVector_cl(x1, y1, z1), VisVector_cl(x2, y2, z2), red, green, blue, width);
}

void DrawCircle3D(const VisVector_cl& centre, const VisVector_cl& radius, const VisVector_cl& axis, unsigned argb) {
  // The side vector is as long as the radius only for a unit axis at right angles to it; otherwise
  // the curve is an ellipse.
  const VisVector_cl side = radius.Cross(axis);
  const int red = int((argb >> 16) & 0xff), green = int((argb >> 8) & 0xff), blue = int(argb & 0xff);
  // The top byte sets the width, not the opacity: 255 gives 1.0 and 51 gives 0.2.
  const float width = float((argb >> 24) & 0xff) / 255.0f;
  constexpr int kSegments = 32;
  VisVector_cl previous = centre + radius;
  for (int i = 1; i <= kSegments; ++i) {
    const float a = float(i) * 6.2831855f / float(kSegments);
    const VisVector_cl next = centre + radius * std::cos(a) + side * std::sin(a);
    DrawLine3D(previous, next, red, green, blue, width);
    previous = next;
  }
}

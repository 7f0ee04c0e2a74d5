/*
 * Turns a screen mask into quads appended to out. Texture, transparency, filtering and wrapping
 * are set once and shared by all its quads; position, texture range and colour come from each
 * frame, or from the mask itself when it has no frame list.
 */
#include "engine/render/vismaskquads.h"

#include <algorithm>
#include <cmath>

#include "engine/math/vismath.h"
#include "engine/render/visscreenmask.h"
#include "engine/render/vistextureobject.h"

void VisMaskQuads(VisScreenMask_cl* mk, std::vector<VisQuad2D_t>& out) {
  VTextureObject* tex = mk->GetTextureObject();
  // Without a usable texture the size counts as 1, so the divisions below leave the texture
  // coordinates as they are.
  const float texW = tex && tex->GetTextureWidth() > 0 ? float(tex->GetTextureWidth()) : 1.0f;
  const float texH = tex && tex->GetTextureHeight() > 0 ? float(tex->GetTextureHeight()) : 1.0f;
  VisQuad2D_t q;
  q.texture = tex;
  q.transparency = static_cast<VIS_TransparencyType>(mk->GetTransparencyType());
  q.filtering = mk->GetFiltering();
  mk->GetWrapping(q.wrapU, q.wrapV);
  VColorRef color = mk->GetColor();
  // An opaque mask keeps its colour's alpha; otherwise 200 with a factor of 0.5 becomes 100. The
  // clamp keeps the result within a byte.
  if (mk->GetTransparencyType() != VIS_TRANSP_NONE)
    color.a = uint8_t(std::clamp(color.a * mk->GetTransparencyAlpha(), 0.0f, 255.0f));
  if (mk->GetFrames()) {
    const VisScreenMaskFrameEntry_t* frames = mk->GetFrames();
    for (int i = 0; i < mk->GetFrameCount(); ++i) {
      const VisScreenMaskFrame_t* f = frames[i].kind == 1 ? frames[i].frame : nullptr;
      if (!f || (!f->flags[0] && !f->flags[1])) continue;
      const float a = VisMath_cl::DegToRad(f->angle);
      const float ca = std::cos(a), sa = std::sin(a);
      // Corners run top left, top right, bottom right, bottom left; the texture arrays must keep
      // the same order.
      const float dx[4] = {0, f->width, f->width, 0}, dy[4] = {0, 0, f->height, f->height};
      const float pu[4] = {f->texX, f->texX + f->texWidth, f->texX + f->texWidth, f->texX};
      const float pv[4] = {f->texY, f->texY, f->texY + f->texHeight, f->texY + f->texHeight};
      for (int k = 0; k < 4; ++k) {
        q.x[k] = f->x + ca * dx[k] + sa * dy[k];
        // Screen y grows downwards, hence the minus: at 90 degrees the corner 10 to the right
        // lands 10 above the position.
        q.y[k] = f->y - sa * dx[k] + ca * dy[k];
        q.u[k] = pu[k] / texW;
        q.v[k] = pv[k] / texH;
      }
      q.color = f->color;
      out.push_back(q);
    }
    // A frame list replaces the mask's own rectangle even when none of its frames was shown.
    return;
  }
  float x, y, tw, th, l, t, r, bt;
  mk->GetPos(x, y);
  mk->GetTargetSize(tw, th);
  mk->GetTextureRange(l, t, r, bt);
  // Turned about its position like a frame: counter-clockwise on the screen.
  const float a = VisMath_cl::DegToRad(mk->GetRotationAngle());
  const float ca = std::cos(a), sa = std::sin(a);
  const float dx[4] = {0, tw, tw, 0}, dy[4] = {0, 0, th, th};
  const float pu[4] = {l, r, r, l}, pv[4] = {t, t, bt, bt};
  for (int k = 0; k < 4; ++k) {
    q.x[k] = x + ca * dx[k] + sa * dy[k];
    q.y[k] = y - sa * dx[k] + ca * dy[k];
    q.u[k] = pu[k] / texW;
    q.v[k] = pv[k] / texH;
  }
  q.color = color;
  out.push_back(q);
}


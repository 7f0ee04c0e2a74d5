#include "engine/render/visrenderpass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "engine/scene/visbaseentity.h"
#include "engine/scene/viscontextcamera.h"
#include "engine/core/viscore.h"
#include "engine/scene/visgame.h"
#include "engine/core/visglobals.h"
#include "engine/render/visvideo.h"
#include "engine/scene/vislightsource.h"
#include "engine/math/vismath.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/model/vismodel.h"
#include "engine/model/visposecache.h"
#include "engine/core/visprofiling.h"
#include "engine/render/visrendercontext.h"
#include "engine/render/visrenderer.h"
#include "engine/render/visscreenmask.h"
#include "engine/render/vistextureobject.h"
#include "engine/scene/visworld.h"
#include "engine/scene/visworldgeometry.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

namespace {

constexpr int kMaxLights = 8;

struct Frustum {
  VisVector_cl n[5];
  float d[5];
  // True when the box lies (partly) inside.
  bool Sees(const VisBoundingBox_cl& b) const {
    if (!b.IsValid()) return false;
    for (int i = 0; i < 5; ++i) {
      VisVector_cl p(n[i].x >= 0 ? b.m_vMax.x : b.m_vMin.x, n[i].y >= 0 ? b.m_vMax.y : b.m_vMin.y,
                     n[i].z >= 0 ? b.m_vMax.z : b.m_vMin.z);
      if (n[i].Dot(p) + d[i] < 0.0f) return false;
    }
    return true;
  }
};

Frustum MakeFrustum(const VisViewSetup_t& v) {
  Frustum f;
  const VisVector_cl fw = v.camRot.GetColumn(0), left = v.camRot.GetColumn(1), up = v.camRot.GetColumn(2);
  const float tx = std::tan(VisMath_cl::DegToRad(v.fovX) * 0.5f), ty = std::tan(VisMath_cl::DegToRad(v.fovY) * 0.5f);
  // Inward normals of the side planes through the camera.
  VisVector_cl planes[4] = {(fw * tx - left).GetNormalized(), (fw * tx + left).GetNormalized(),
                            (fw * ty - up).GetNormalized(), (fw * ty + up).GetNormalized()};
  for (int i = 0; i < 4; ++i) {
    f.n[i] = planes[i];
    f.d[i] = -planes[i].Dot(v.camPos);
  }
  f.n[4] = fw;
  f.d[4] = -fw.Dot(v.camPos) - v.nearPlane;
  return f;
}

void LightFrom(const VisLightSource_cl* l, VisDrawLight_t& out) {
  out.type = static_cast<VisLightSourceType_e>(l->GetType());
  const VisVector_cl p = l->GetPosition(), d = l->GetLightDirection();
  out.pos[0] = p.x; out.pos[1] = p.y; out.pos[2] = p.z;
  out.dir[0] = d.x; out.dir[1] = d.y; out.dir[2] = d.z;
  const float s = std::clamp(l->GetIntensity(), 0.0f, 4.0f) / 255.0f;
  out.color[0] = l->GetColor().r * s;
  out.color[1] = l->GetColor().g * s;
  out.color[2] = l->GetColor().b * s;
  out.radius = l->GetRadius();
}

struct Translucent {
  float dist;
  size_t index;
  VisDrawMesh_t mesh;
  float matrix[16];
  VisDrawLight_t lights[kMaxLights];
};

void SurfaceToMesh(const VisSurface_cl* s, VisDrawMesh_t& m) {
  if (!s) return;
  m.texture = s->GetBaseTexture();
  m.color = s->GetColor();
  m.transparency = static_cast<VIS_TransparencyType>(s->GetTransparencyType());
  m.doubleSided = s->IsDoubleSided();
}

bool IsBlended(int transparency) { return transparency != VIS_TRANSP_NONE && transparency != VIS_TRANSP_ALPHATEST; }

void DrawWorld(VisBackend* b, VisRenderStats_t& st) {
  const VisWorldGeometry_t* g = Vision::World.GetGeometry();
  if (!g || g->mesh.m_SubMeshes.empty()) return;
  VisDrawLight_t lights[kMaxLights];
  int nl = 0;
  for (VisLightSource_cl* l : VisCore::Get().m_Lights) {
    unsigned int wm, om;
    l->GetLightInfluenceBitMasks32(wm, om);
    if (nl < kMaxLights && l->IsEnabled() && wm && l->GetType() == VIS_LIGHT_DIRECTED) LightFrom(l, lights[nl++]);
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (const VisSubMesh_t& sm : g->mesh.m_SubMeshes) {
      const VisSurface_cl* s = size_t(sm.m_iSurface) < g->surfaces.size() ? g->surfaces[size_t(sm.m_iSurface)].get() : nullptr;
      VisDrawMesh_t m;
      SurfaceToMesh(s, m);
      if (IsBlended(m.transparency) != (pass == 1)) continue;
      m.cacheKey = g;
      m.cacheVersion = 1;
      m.vertexCount = g->mesh.GetVertexCount();
      m.positions = g->mesh.m_Positions.data();
      m.normals = g->mesh.m_Normals.data();
      m.uvs = g->mesh.m_UVs.data();
      m.indices32 = g->mesh.m_Indices.data();
      m.totalIndexCount = int(g->mesh.m_Indices.size());
      m.firstIndex = int(sm.m_iFirstIndex);
      m.indexCount = int(sm.m_iIndexCount);
      m.lights = lights;
      m.lightCount = nl;
      m.depthWrite = pass == 0;
      b->DrawMesh(m);
      ++st.worldPrimitives;
      st.triangles += int(sm.m_iIndexCount / 3);
    }
  }
}

void DrawEntities(VisBackend* b, const VisViewSetup_t& view, unsigned int filter, VisRenderStats_t& st) {
  const Frustum fr = MakeFrustum(view);
  std::vector<Translucent> translucent;
  const auto& lightsAll = VisCore::Get().m_Lights;
  for (VisBaseEntity_cl* e : VisCore::Get().m_Entities) {
    if (!e || e->m_bRemoved || !(e->GetVisibleBitmask() & filter)) continue;
    VisModelInterface_cl* model = e->GetModel();
    const VisMeshData_t* mesh = model ? model->GetMeshData() : nullptr;
    if (!mesh || mesh->m_Indices.empty()) continue;
    VisBoundingBox_cl box;
    e->GetCurrentVisBoundingBox(box);
    if (!e->GetExcludeFromVisTest() && !fr.Sees(box)) continue;
    const VisVector_cl centre = box.GetCenter();
    const float dist = (centre - view.camPos).GetLength();
    if (e->GetFarClipDistance() > 0.0f && dist > e->GetFarClipDistance()) continue;

    VisDrawLight_t lights[kMaxLights];
    int nl = 0;
    const float radius = box.GetExtent().GetLength() * 0.5f;
    for (VisLightSource_cl* l : lightsAll) {
      unsigned int wm, om;
      l->GetLightInfluenceBitMasks32(wm, om);
      if (nl >= kMaxLights || !l->IsEnabled() || !(om & e->GetLightInfluenceBitMask32())) continue;
      if (l->GetType() != VIS_LIGHT_DIRECTED && (l->GetPosition() - centre).GetLength() > l->GetRadius() + radius) continue;
      LightFrom(l, lights[nl++]);
    }
    const VisMatrix4x4_cl world(e->GetRotationMatrix(), e->GetPosition());

    VisDrawMesh_t base;
    if (VisUpdateEntityPose(e)) {
      const VisPoseCache_t& c = *e->m_pPoseCache;
      base.positions = c.positions.data();
      base.normals = c.normals.data();
    } else {
      base.cacheKey = mesh;
      base.cacheVersion = model->GetGeometryVersion();
      base.positions = mesh->m_Positions.data();
      base.normals = mesh->m_Normals.data();
    }
    base.vertexCount = mesh->GetVertexCount();
    base.uvs = mesh->m_UVs.data();
    base.indices32 = mesh->m_Indices.data();
    base.totalIndexCount = int(mesh->m_Indices.size());
    base.matrix = world.m;
    base.lights = lights;
    base.lightCount = nl;
    VColorRef amb;
    if (e->GetAmbientColor(amb)) {
      base.ambient[0] = amb.r / 255.0f;
      base.ambient[1] = amb.g / 255.0f;
      base.ambient[2] = amb.b / 255.0f;
    }
    for (const VisSubMesh_t& sm : mesh->m_SubMeshes) {
      VisDrawMesh_t m = base;
      SurfaceToMesh(sm.m_iSurface < model->GetSurfaceCount() ? model->GetSurface(sm.m_iSurface) : nullptr, m);
      m.firstIndex = int(sm.m_iFirstIndex);
      m.indexCount = int(sm.m_iIndexCount);
      st.triangles += int(sm.m_iIndexCount / 3);
      if (IsBlended(m.transparency)) {
        // Streamed vertices must outlive this loop: translucent parts of animated entities
        // point into the entity's pose cache, which stays until the next pose update.
        Translucent t;
        t.dist = dist;
        t.index = translucent.size();
        t.mesh = m;
        std::memcpy(t.matrix, world.m, sizeof t.matrix);
        std::memcpy(t.lights, lights, sizeof lights);
        translucent.push_back(t);
      } else {
        b->DrawMesh(m);
      }
    }
    ++st.entities;
  }
  std::sort(translucent.begin(), translucent.end(), [](const Translucent& a, const Translucent& c) {
    return a.dist != c.dist ? a.dist > c.dist : a.index < c.index;
  });
  for (Translucent& t : translucent) {
    t.mesh.matrix = t.matrix;
    t.mesh.lights = t.lights;
    t.mesh.depthWrite = false;
    b->DrawMesh(t.mesh);
  }
}

void DrawMeshObjects(VisBackend* b, unsigned int filter, VisRenderStats_t& st) {
  std::vector<VisMeshBufferObject_cl*> objs;
  VisMeshBufferObject_cl::GetObjectsInDrawOrder(objs);
  for (VisMeshBufferObject_cl* o : objs) {
    VisMeshBuffer_cl* mb = o->GetMeshBuffer();
    if (!mb || !(o->GetVisibleBitmask() & filter) || mb->GetVertexCount() <= 0 || mb->IsLocked()) continue;
    const VisMBVertexDescriptor_t& d = mb->GetDescriptor();
    const uint8_t* data = mb->GetVertexData().data();
    VisDrawMesh_t m;
    m.vertexCount = mb->GetVertexCount();
    m.positions = reinterpret_cast<const float*>(data + d.m_iPosOfs);
    m.posStride = d.m_iStride;
    if (d.m_iNormalOfs >= 0) {
      m.normals = reinterpret_cast<const float*>(data + d.m_iNormalOfs);
      m.normalStride = d.m_iStride;
    }
    if (d.m_iTexCoordOfs >= 0) {
      m.uvs = reinterpret_cast<const float*>(data + d.m_iTexCoordOfs);
      m.uvStride = d.m_iStride;
    }
    if (d.m_iColorOfs >= 0) {
      m.colors = data + d.m_iColorOfs;
      m.colorStride = d.m_iStride;
    }
    const int prim = mb->GetPrimitiveType();
    const int total = mb->GetIndexCount() > 0 ? mb->GetIndexCount() : mb->GetVertexCount();
    int count = total;
    if (mb->GetPrimitiveCount() >= 0) {
      const int pc = mb->GetPrimitiveCount();
      count = prim == VIS_MB_TRIANGLESTRIP ? (pc > 0 ? pc + 2 : 0) : pc * (prim == VIS_MB_LINELIST ? 2 : 3);
      count = std::min(count, total);
    }
    if (count <= 0) continue;
    if (mb->GetIndexCount() > 0) {
      // Indices must name existing vertices.
      const auto& idx = mb->GetIndexData();
      bool ok = true;
      for (int i = 0; i < count && ok; ++i) ok = idx[size_t(i)] < mb->GetVertexCount();
      if (!ok) continue;
      m.indices16 = idx.data();
      m.indexCount = count;
    } else {
      m.vertexCount = count;
    }
    m.primitive = prim == VIS_MB_TRIANGLESTRIP ? VIS_DRAW_TRIANGLESTRIP
                  : prim == VIS_MB_LINELIST    ? VIS_DRAW_LINELIST
                                               : VIS_DRAW_TRIANGLELIST;
    m.texture = mb->GetBaseTexture();
    m.transparency = static_cast<VIS_TransparencyType>(mb->GetTransparency());
    m.doubleSided = true;
    m.lit = m.normals != nullptr;
    m.depthWrite = mb->GetDepthWrite() && !IsBlended(m.transparency);
    const VisMatrix4x4_cl world(o->GetRotationMatrix(), o->GetPosition());
    m.matrix = world.m;
    b->DrawMesh(m);
    ++st.meshObjects;
  }
}

void DrawLines3D(VisBackend* b, VisRenderStats_t& st) {
  std::map<float, std::vector<VisLineVertex_t>> byWidth;
  for (const VisDebugLine_t& l : VisCore::Get().m_Lines) {
    auto& v = byWidth[l.width];
    v.push_back({l.a.x, l.a.y, l.a.z, l.color});
    v.push_back({l.b.x, l.b.y, l.b.z, l.color});
  }
  for (auto& kv : byWidth) {
    b->DrawLines3D(kv.second.data(), int(kv.second.size()), kv.first);
    st.lines += int(kv.second.size() / 2);
  }
}

// Text as coloured quads (top left at x, y), line by line.
void TextQuads(const std::string& text, float x, float y, float scale, const VColorRef& color, std::vector<VisQuad2D_t>& out) {
  static char buffer[65536];
  size_t start = 0;
  float lineY = y;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty()) {
      const int quads = stb_easy_font_print(0, 0, line.data(), nullptr, buffer, sizeof buffer);
      for (int q = 0; q < quads; ++q) {
        VisQuad2D_t quad;
        for (int k = 0; k < 4; ++k) {
          float vx, vy;
          std::memcpy(&vx, buffer + (q * 4 + k) * 16, 4);
          std::memcpy(&vy, buffer + (q * 4 + k) * 16 + 4, 4);
          quad.x[k] = x + vx * scale;
          quad.y[k] = lineY + vy * scale;
          quad.u[k] = quad.v[k] = 0.0f;
        }
        quad.color = color;
        quad.transparency = color.a < 255 ? VIS_TRANSP_ALPHA : VIS_TRANSP_NONE;
        out.push_back(quad);
      }
    }
    if (end == std::string::npos) break;
    start = end + 1;
    lineY += 12.0f * scale;
  }
}

}  // namespace

void VisRenderPass::RenderCurrentContext() {
  VisCore& core = VisCore::Get();
  VisBackend* b = core.Backend();
  VisRenderContext_cl* ctx = VisRenderContext_cl::GetCurrentContext();
  if (!b || !ctx || !Vision::Video.IsModeSet()) return;
  VisViewSetup_t v;
  ctx->GetViewport(v.x, v.y, v.width, v.height);
  ctx->GetFinalFOV(v.fovX, v.fovY);
  ctx->GetClipPlanes(v.nearPlane, v.farPlane);
  if (VisContextCamera_cl* cam = ctx->GetCamera()) {
    v.camPos = cam->GetPosition();
    v.camRot = cam->GetRotation();
  }
  v.clearColor = Vision::Renderer.GetScreenBlanking();
  v.clear = Vision::Renderer.GetClearColor();
  v.fogMode = static_cast<VisDepthFogMode_e>(Vision::World.GetDepthFogMode());
  Vision::World.GetDepthFog(v.fogStart, v.fogEnd, v.fogDensity, v.fogColor);
  v.wireframe = Vision::Renderer.GetHardwareLineMode();
  b->BeginView(v);
  ++core.m_Stats.views;
  DrawWorld(b, core.m_Stats);
  DrawEntities(b, v, ctx->GetRenderFilterMask(), core.m_Stats);
  DrawMeshObjects(b, ctx->GetRenderFilterMask(), core.m_Stats);
  DrawLines3D(b, core.m_Stats);
}

void VisRenderPass::RenderOverlay() {
  VisCore& core = VisCore::Get();
  VisBackend* b = core.Backend();
  if (!b || !Vision::Video.IsModeSet()) return;
  const int w = core.ScreenWidth(), h = core.ScreenHeight();
  b->Begin2D(w, h);
  std::vector<VisScreenMask_cl*> masks;
  VisScreenMask_cl::GetMasksInDrawOrder(masks);
  for (VisScreenMask_cl* mk : masks) {
    if (!mk->IsVisible()) continue;
    VisQuad2D_t q;
    float x, y, tw, th, l, t, r, bt;
    mk->GetPos(x, y);
    mk->GetTargetSize(tw, th);
    mk->GetTextureRange(l, t, r, bt);
    VTextureObject* tex = mk->GetTextureObject();
    const float texW = tex && tex->GetTextureWidth() > 0 ? float(tex->GetTextureWidth()) : 1.0f;
    const float texH = tex && tex->GetTextureHeight() > 0 ? float(tex->GetTextureHeight()) : 1.0f;
    const float cx = x + tw * 0.5f, cy = y + th * 0.5f;
    const float a = VisMath_cl::DegToRad(mk->GetRotationAngle());
    const float ca = std::cos(a), sa = std::sin(a);
    const float px[4] = {x, x + tw, x + tw, x}, py[4] = {y, y, y + th, y + th};
    const float pu[4] = {l, r, r, l}, pv[4] = {t, t, bt, bt};
    for (int k = 0; k < 4; ++k) {
      const float dx = px[k] - cx, dy = py[k] - cy;
      q.x[k] = cx + dx * ca - dy * sa;
      q.y[k] = cy + dx * sa + dy * ca;
      q.u[k] = pu[k] / texW;
      q.v[k] = pv[k] / texH;
    }
    q.color = mk->GetColor();
    if (mk->GetTransparencyType() == VIS_TRANSP_ALPHA)
      q.color.a = uint8_t(std::clamp(q.color.a * mk->GetTransparencyAlpha(), 0.0f, 255.0f));
    q.texture = tex;
    q.transparency = static_cast<VIS_TransparencyType>(mk->GetTransparencyType());
    q.filtering = mk->GetFiltering();
    mk->GetWrapping(q.wrapU, q.wrapV);
    b->DrawQuads2D(&q, 1);
    ++core.m_Stats.masks;
    core.m_Stats.maskOrder.push_back(mk);
  }
  std::vector<VisQuad2D_t> text;
  VisContextCamera_cl* cam = VisRenderContext_cl::GetMainRenderContext() ? VisRenderContext_cl::GetMainRenderContext()->GetCamera() : nullptr;
  for (const VisDebugText_t& t : core.m_Texts) {
    float x = t.x, y = t.y;
    if (t.world) {
      if (!cam || !Vision::Game.Project2D(t.pos, x, y)) continue;
      std::string copy = t.text;
      x -= float(stb_easy_font_width(copy.data())) * t.scale * 0.5f;
      y -= 6.0f * t.scale;
    }
    TextQuads(t.text, x, y, t.scale, t.color, text);
    ++core.m_Stats.texts;
  }
  if (Vision::Profiling.IsShown()) {
    std::string page;
    Vision::Profiling.GetPageLines(page);
    TextQuads(page, 10.0f, 10.0f, 1.0f, VColorRef(255, 255, 0), text);
  }
  if (!text.empty()) b->DrawQuads2D(text.data(), int(text.size()));
  std::map<float, std::vector<VisLineVertex_t>> byWidth;
  for (const VisDebugLine2D_t& l : core.m_Lines2D) {
    auto& v = byWidth[l.width];
    v.push_back({l.x1, l.y1, 0.0f, l.color});
    v.push_back({l.x2, l.y2, 0.0f, l.color});
  }
  for (auto& kv : byWidth) {
    b->DrawLines2D(kv.second.data(), int(kv.second.size()), kv.first);
    core.m_Stats.lines += int(kv.second.size() / 2);
  }
}

/*
 * Turns the current render context's scene into backend draws. BeginView stores the context's view
 * in VisCore, and the world, entity, mesh-buffer and line draws read it from there, so they do
 * nothing until a view has begun. RenderCurrentContext runs these stages in a fixed order, while
 * the helper calls run them one by one in the order a render loop picks. Meshes are described by
 * structs of raw pointers into arrays owned elsewhere, which must stay alive until the draw
 * returns. Masks, texts and 2-D lines need only a set video mode and go on top. The stages add to
 * the shared frame statistics as they go.
 */
#include "engine/render/visrenderpass.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "engine/scene/visbaseentity.h"
#include "engine/scene/viscontextcamera.h"
#include "engine/core/viscore.h"
#include "engine/scene/visgame.h"
#include "engine/scene/visheightfield.h"
#include "engine/core/visglobals.h"
#include "engine/render/visvideo.h"
#include "engine/scene/vislightsource.h"
#include "engine/math/vismath.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/render/visparticlequads.h"
#include "engine/model/vismodel.h"
#include "engine/model/visposecache.h"
#include "engine/core/visprofiling.h"
#include "engine/render/visrendercontext.h"
#include "engine/render/visrenderer.h"
#include "engine/render/vismaskquads.h"
#include "engine/render/visscreenmask.h"
#include "engine/render/vistextureobject.h"
#include "engine/scene/visworld.h"
#include "engine/scene/visworldgeometry.h"
#include "engine/render/viscompiledeffect.h"
#include "engine/render/visrendercollection.h"
#include "engine/render/visrenderloop.h"
#include "engine/render/visrenderloophelper.h"
#include "engine/render/visshaders.h"
#include "engine/render/visvisibilityobject.h"
#include "engine/core/vistimer.h"

#include "engine/render/vislightpicker.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop

namespace {

// Size of the light arrays for the world and for each entity. Directed lights take their slots
// first and the picker is asked to fill the rest: with 3 directed lights it may pick 5 more.
constexpr int kMaxLights = 8;

// Five inward planes, where a point p is inside a plane when n.Dot(p) + d is zero or more: four
// sides through the camera, then the near plane. There is no far plane, so a box beyond the far
// distance still passes.
struct Frustum {
  VisVector_cl n[5];
  float d[5];
  // True when the box lies (partly) inside.
  bool Sees(const VisBoundingBox_cl& b) const {
    // A box that was never filled counts as out of view. Callers that want things without a box
    // drawn must check IsValid themselves before asking.
    if (!b.IsValid()) return false;
    for (int i = 0; i < 5; ++i) {
      // Takes the box corner that lies farthest along the plane's normal; if even that one is
      // behind the plane, the whole box is. With normal (1,0,0) and d = -10, a box reaching x = 8
      // gives -2 and is rejected, one reaching x = 12 passes. A box outside near a corner of the
      // frustum can still pass, which costs a draw but loses nothing.
      VisVector_cl p(n[i].x >= 0 ? b.m_vMax.x : b.m_vMin.x, n[i].y >= 0 ? b.m_vMax.y : b.m_vMin.y,
                     n[i].z >= 0 ? b.m_vMax.z : b.m_vMin.z);
      if (n[i].Dot(p) + d[i] < 0.0f) return false;
    }
    return true;
  }
};

// The columns of the camera rotation are used as forward, left and up. A horizontal field of view
// of 90 degrees gives tx = 1, so a point 10 ahead and 11 to the left yields 10 - 11 = -1 before
// normalizing and falls outside the first plane.
Frustum MakeFrustum(const VisViewSetup_t& v) {
  Frustum f;
  const VisVector_cl fw = v.camRot.GetColumn(0), left = v.camRot.GetColumn(1), up = v.camRot.GetColumn(2);
  const float tx = std::tan(VisMath_cl::DegToRad(v.fovX) * 0.5f), ty = std::tan(VisMath_cl::DegToRad(v.fovY) * 0.5f);
  // Inward normals of the side planes through the camera.
  VisVector_cl planes[4] = {(fw * tx - left).GetNormalized(), (fw * tx + left).GetNormalized(),
                            (fw * ty - up).GetNormalized(), (fw * ty + up).GetNormalized()};
  for (int i = 0; i < 4; ++i) {
    f.n[i] = planes[i];
    // Puts the plane through the camera position: there the dot product and d cancel to zero.
    f.d[i] = -planes[i].Dot(v.camPos);
  }
  f.n[4] = fw;
  // The near plane faces forward and is moved nearPlane ahead of the camera, so whatever lies
  // wholly behind it or closer is rejected.
  f.d[4] = -fw.Dot(v.camPos) - v.nearPlane;
  return f;
}

void LightFrom(const VisLightSource_cl* l, VisDrawLight_t& out) {
  out.type = static_cast<VisLightSourceType_e>(l->GetType());
  const VisVector_cl p = l->GetPosition(), d = l->GetLightDirection();
  out.pos[0] = p.x; out.pos[1] = p.y; out.pos[2] = p.z;
  out.dir[0] = d.x; out.dir[1] = d.y; out.dir[2] = d.z;
  // Folds the intensity and the change from 0..255 to 0..1 into one factor. A channel of 255 at
  // intensity 2 becomes 2.0, so colours may exceed 1, up to 4; a negative intensity gives black.
  const float s = std::clamp(l->GetIntensity(), 0.0f, 4.0f) / 255.0f;
  out.color[0] = l->GetColor().r * s;
  out.color[1] = l->GetColor().g * s;
  out.color[2] = l->GetColor().b * s;
  out.radius = l->GetRadius();
}

// A null surface leaves the mesh at its default look, so callers can pass null for a surface index
// out of range and still draw the sub-mesh.
void SurfaceToMesh(const VisSurface_cl* s, VisDrawMesh_t& m) {
  if (!s) return;
  m.texture = s->GetBaseTexture();
  m.color = s->GetColor();
  m.transparency = static_cast<VIS_TransparencyType>(s->GetTransparencyType());
  m.doubleSided = s->IsDoubleSided();
}

// Alpha-tested surfaces count as opaque: they are drawn in the opaque pass and are not held back
// for sorting. The other kinds of transparency are treated as blended and are drawn without depth
// writes.
bool IsBlended(int transparency) { return transparency != VIS_TRANSP_NONE && transparency != VIS_TRANSP_ALPHATEST; }

VisVector_cl CameraPosition() { return VisCore::Get().m_CurrentView.camPos; }

// Every draw handed to the backend passes here and is counted.
void Submit(VisBackend* b, const VisDrawMesh_t& m) {
  b->DrawMesh(m);
  ++VisCore::Get().m_Stats.drawCalls;
}

// Draws the mesh with every pass of the effect (each as often as its per-primitive callback
// asks), or fixed-function without an effect.
struct EffectDraw {
  VisBackend* backend;
  VisDrawMesh_t mesh;
  VisDrawEffect_t effect;
};

// Runs once for each draw the pass's callback asks for, with the EffectDraw that lives on the
// caller's stack. The mesh is pointed at its effect only here, when the struct has its final
// address, since the pointer leads into the same struct.
void DrawEffectMesh(void* user) {
  auto* d = static_cast<EffectDraw*>(user);
  d->mesh.effect = &d->effect;
  Submit(d->backend, d->mesh);
  ++VisCore::Get().m_Stats.effectDraws;
}

// Gathers what a program needs for one pass. The pass must not be null, while params may be, as
// for passes given from outside an effect. The params are kept by pointer, so they must outlive
// the draw; the model matrix is copied, and only when the mesh has one.
void FillEffect(VisDrawEffect_t& de, Shader_t* pass, const std::vector<VisEffectParam_t>* params,
                const VisDrawMesh_t& m, VTextureObject* const* channels) {
  de.pass = pass;
  de.variant = int(pass->m_iVariant);
  de.program = Vision::Shaders.GetProgramVariant(de.variant);
  de.params = params;
  // Mesh buffers hand over four channel textures of their own. Other meshes have one texture,
  // which goes to channel 0 with the remaining three left null.
  for (int c = 0; c < 4; ++c) de.channels[c] = channels ? channels[c] : (c == 0 ? m.texture : nullptr);
  de.sourceTransparency = m.transparency;
  if (m.matrix) std::memcpy(de.model, m.matrix, sizeof de.model);
  const VisVector_cl cam = CameraPosition();
  de.cameraPos[0] = cam.x, de.cameraPos[1] = cam.y, de.cameraPos[2] = cam.z;
  de.time = float(Vision::Timer.GetTime());
  de.softDistance = m.softDistance;
}

// One pass: with a program through the backend's program path, else the fixed-function look.
void DrawPass(VisBackend* b, const VisDrawMesh_t& m, Shader_t* pass, const std::vector<VisEffectParam_t>* params,
              VTextureObject* const* channels) {
  // A missing pass or one without a program is drawn once as it is, without asking the pass's
  // per-primitive callback.
  if (!pass || pass->m_iProgram < 0) {
    Submit(b, m);
    return;
  }
  EffectDraw d{b, m, VisDrawEffect_t()};
  FillEffect(d.effect, pass, params, m, channels);
  Vision::Shaders.DrawWithPrimitiveCallback(pass, &DrawEffectMesh, &d);
}

// Draws the mesh once per pass of the effect, so a two-pass effect submits the same mesh twice. An
// effect that resolves to nothing drawable falls back to one fixed-function draw, so the mesh
// still shows.
void DrawLooked(VisBackend* b, const VisDrawMesh_t& m, VisCompiledEffect_cl* effect, VTextureObject* const* channels) {
  VisCompiledEffect_cl* drawable = Vision::Shaders.ResolveDrawable(effect);
  if (!drawable) {
    Submit(b, m);
    return;
  }
  for (int i = 0; i < drawable->GetShaderCount(); ++i) DrawPass(b, m, drawable->GetShader(i), &drawable->GetParams(), channels);
}

// The sub-meshes share one set of vertex and index arrays and differ only in their index range.
// The geometry's address is the cache key and the version is constant, so the geometry is treated
// as unchanging for as long as it lives at that address.
void WorldMesh(const VisWorldGeometry_t* g, const VisSubMesh_t& sm, VisDrawMesh_t& m) {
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
}

// The directed lights, then the point lights seen in the view, nearest and brightest first.
int WorldLights(VisDrawLight_t* lights) {
  int nl = 0;
  for (VisLightSource_cl* l : VisCore::Get().m_Lights) {
    unsigned int wm, om;
    l->GetLightInfluenceBitMasks32(wm, om);
    if (nl < kMaxLights && l->IsEnabled() && wm && l->GetType() == VIS_LIGHT_DIRECTED) LightFrom(l, lights[nl++]);
  }
  const VisViewSetup_t& view = VisCore::Get().m_CurrentView;
  const Frustum fr = MakeFrustum(view);
  std::vector<VisLightSource_cl*> seen;
  for (VisLightSource_cl* l : VisCore::Get().m_Lights) {
    if (l == nullptr || l->GetType() == VIS_LIGHT_DIRECTED) continue;
    // A cube with the light's radius as half its edge stands in for the light's sphere. A light
    // whose reach misses the view is left out here, so it cannot take a slot from one that
    // matters.
    const VisVector_cl r(l->GetRadius(), l->GetRadius(), l->GetRadius());
    if (fr.Sees(VisBoundingBox_cl(l->GetPosition() - r, l->GetPosition() + r))) seen.push_back(l);
  }
  std::vector<const VisLightSource_cl*> picked;
  // The picker gets only the slots the directed lights left over, so nl cannot pass the end of the
  // array as long as it honours that limit. The far plane serves as the search radius and is kept
  // at 1 or more.
  VisLightPicker_cl::Pick(seen, view.camPos, std::max(view.farPlane, 1.0f), 0xffffffffu, true, kMaxLights - nl, picked);
  for (const VisLightSource_cl* l : picked) LightFrom(l, lights[nl++]);
  return nl;
}

// A pass without a program: the fixed-function look.
struct PlainDraw {
  VisBackend* backend;
  VisDrawMesh_t mesh;
};

void DrawPlainMesh(void* user) {
  auto* d = static_cast<PlainDraw*>(user);
  Submit(d->backend, d->mesh);
}

// The terrain's sectors in view, each with the texture its callback picks, drawn with the height
// field's effect when it has one (its per-primitive callbacks hear the sector number). In the main
// view the ground beyond the grid's edge goes on to the far plane in the textures of the sectors
// along the edge (the previews and other views far off the map keep their own background).
void DrawHeightField(VisBackend* b, VisRenderStats_t& st, const VisDrawLight_t* lights, int nl) {
  VisHeightField_cl& field = Vision::HeightField;
  if (!field.IsValid()) return;
  const VisViewSetup_t& view = VisCore::Get().m_CurrentView;
  const Frustum fr = MakeFrustum(view);
  // Filled once for the whole field, because the sectors share its vertices and indices. The loop
  // below changes only the texture, the colour and the index range. The field's version goes with
  // the cache key so that changed terrain can be told from what was cached.
  VisDrawMesh_t m;
  m.cacheKey = &field;
  m.cacheVersion = field.GetVersion();
  m.vertexCount = field.GetColumns() * field.GetRows();
  m.positions = field.GetPositions().data();
  m.normals = field.GetNormals().data();
  m.uvs = field.GetUVs().data();
  m.indices32 = field.GetIndices().data();
  m.totalIndexCount = int(field.GetIndices().size());
  m.lights = lights;
  m.lightCount = nl;
  VisCompiledEffect_cl* drawable =
      field.GetEffect() != nullptr ? Vision::Shaders.ResolveDrawable(field.GetEffect()) : nullptr;
  // A layer is drawn by the field's passes made to blend by the vertices' alpha without writing
  // depth.
  auto drawWith = [&](const VisDrawMesh_t& mesh, int sector, bool layer) {
    if (drawable == nullptr) {
      Submit(b, mesh);
      return;
    }
    for (int i = 0; i < drawable->GetShaderCount(); ++i) {
      Shader_t* pass = drawable->GetShader(i);
      if (pass == nullptr) continue;
      // The pass belongs to the effect and is shared with the base sectors, so the blend state of
      // a layer goes into a local copy. Changing the pass itself would make the following sectors
      // blend as well.
      Shader_t blended = *pass;
      if (layer) {
        blended.m_iBlend = VIS_BLEND_ALPHA;
        blended.m_bDepthWrite = false;
      }
      Shader_t* used = layer ? &blended : pass;
      // Unlike DrawPass, a pass without a program still goes through the callback route here, so
      // that its callback hears the sector number.
      if (used->m_iProgram < 0) {
        PlainDraw plain{b, mesh};
        Vision::Shaders.DrawWithPrimitiveCallback(used, &DrawPlainMesh, &plain, sector, 0);
        continue;
      }
      EffectDraw d{b, mesh, VisDrawEffect_t()};
      FillEffect(d.effect, used, &drawable->GetParams(), mesh, nullptr);
      Vision::Shaders.DrawWithPrimitiveCallback(used, &DrawEffectMesh, &d, sector, 0);
    }
  };
  auto draw = [&](const VisDrawMesh_t& mesh, int sector) { drawWith(mesh, sector, false); };
  auto drawLayer = [&](const VisDrawMesh_t& mesh, int sector) { drawWith(mesh, sector, true); };
  const int layers = field.GetLayerCount();
  // Beyond the grid: far enough that the ground meets the far plane from anywhere over it.
  const bool skirts = VisRenderContext_cl::GetCurrentContext() == VisRenderContext_cl::GetMainRenderContext();
  // A camera over the field can be as far from an edge as the box's diagonal. With a far plane of
  // 1000 and a diagonal of 300 the strip is 1300 long, so even from 300 inside the edge it still
  // reaches 1000 away.
  const float reach = std::max(view.farPlane, 1.0f) + field.GetBox().GetExtent().GetLength();
  for (int s = 0; s < VisHeightField_cl::kSectors * VisHeightField_cl::kSectors; ++s) {
    int first, count;
    field.GetSectorRange(s, first, count);
    if (count <= 0) continue;
    VTextureObject* texture = nullptr;
    // Tells a texture that was asked for and came back null from one not asked for yet. The sector
    // and its skirt then share one request, and a sector with neither in view makes none.
    bool textured = false;
    if (fr.Sees(field.GetSectorBox(s))) {
      // Textures and callbacks number the sectors from 1, while the range, the box, the layers and
      // the skirt use s, which starts at 0.
      texture = field.GetSectorTexture(s + 1);
      textured = true;
      m.texture = texture;
      // White leaves the texture's colours as they are; a sector without a texture is drawn mid
      // grey instead.
      m.color = texture ? VColorRef(255, 255, 255, 255) : VColorRef(128, 128, 128, 255);
      m.firstIndex = first;
      m.indexCount = count;
      draw(m, s + 1);
      ++st.terrainSectors;
      st.triangles += count / 3;
      // The ground layers over it: the same vertices, blended by their weights and drawn where
      // the base lies (no depth written), so that they cannot fight with it.
      for (int l = 0; l < layers; ++l) {
        const VisHeightFieldLayer_t* layer = field.GetLayer(l);
        if (!layer->inSector[size_t(s)]) continue;
        VisDrawMesh_t lm = m;
        // A layer has its own indices, texture coordinates and colours, so it needs a cache key
        // apart from the base. Positions, normals and the version still come from the field
        // through the copy of m.
        lm.cacheKey = layer;
        // Only the triangles that show the layer.
        lm.indices32 = layer->indices.data();
        lm.totalIndexCount = int(layer->indices.size());
        lm.firstIndex = layer->sectorFirst[size_t(s)];
        // sectorFirst has one entry more than there are sectors, so a sector ends where the next
        // begins. Starts of 30 and 48 give 18 indices, which are 6 triangles.
        lm.indexCount = layer->sectorFirst[size_t(s) + 1] - lm.firstIndex;
        lm.uvs = layer->uvs.data();
        lm.colors = layer->colors.data();
        lm.texture = layer->texture;
        lm.color = VColorRef(255, 255, 255, 255);
        lm.transparency = VIS_TRANSP_ALPHA;
        lm.depthWrite = false;
        drawLayer(lm, s + 1);
        ++st.terrainLayers;
        st.terrainLayerTriangles += lm.indexCount / 3;
      }
    }
    // The field keeps the strips between frames, and the backend may keep them in buffers.
    const VisHeightFieldSkirt_t* kept = skirts ? field.GetSkirt(s, reach) : nullptr;
    // The skirt is tested by its own box, apart from the sector: near the edge the sector may be
    // behind the camera while the ground beyond it is in view. That is why an unseen sector does
    // not end the loop turn earlier.
    if (kept == nullptr || !fr.Sees(kept->box)) continue;
    if (!textured) texture = field.GetSectorTexture(s + 1);
    VisDrawMesh_t skirt;
    skirt.cacheKey = kept;
    skirt.cacheVersion = kept->version;
    // Positions are packed as three floats each, so 12 floats make 4 vertices.
    skirt.vertexCount = int(kept->positions.size() / 3);
    skirt.positions = kept->positions.data();
    skirt.normals = kept->normals.data();
    skirt.uvs = kept->uvs.data();
    skirt.indices32 = kept->indices.data();
    skirt.indexCount = int(kept->indices.size());
    skirt.totalIndexCount = skirt.indexCount;
    skirt.doubleSided = true;
    skirt.lights = lights;
    skirt.lightCount = nl;
    skirt.texture = texture;
    skirt.color = texture ? VColorRef(255, 255, 255, 255) : VColorRef(128, 128, 128, 255);
    draw(skirt, s + 1);
    ++st.terrainSkirts;
    st.triangles += skirt.indexCount / 3;
  }
}

// which: 0 opaque parts, 1 translucent parts, 2 both (opaque first).
void DrawWorld(VisBackend* b, VisRenderStats_t& st, int which) {
  const VisWorldGeometry_t* g = Vision::World.GetGeometry();
  VisDrawLight_t lights[kMaxLights];
  const int nl = WorldLights(lights);
  // The terrain belongs to the opaque part, so it is left out when only translucent parts are
  // wanted. It is drawn before the check for world geometry, so a scene that has only terrain
  // still shows it.
  if (which != 1) DrawHeightField(b, st, lights, nl);
  if (!g || g->mesh.m_SubMeshes.empty()) return;
  for (int pass = 0; pass < 2; ++pass) {
    // Pass 0 takes the opaque sub-meshes and pass 1 the blended ones. With which = 2 neither is
    // skipped, so the solid world is in the depth buffer before anything blends over it.
    if ((which == 0 && pass == 1) || (which == 1 && pass == 0)) continue;
    for (const VisSubMesh_t& sm : g->mesh.m_SubMeshes) {
      const VisSurface_cl* s = size_t(sm.m_iSurface) < g->surfaces.size() ? g->surfaces[size_t(sm.m_iSurface)].get() : nullptr;
      VisDrawMesh_t m;
      SurfaceToMesh(s, m);
      if (IsBlended(m.transparency) != (pass == 1)) continue;
      WorldMesh(g, sm, m);
      m.lights = lights;
      m.lightCount = nl;
      // Translucent world parts test depth but do not write it, so they cannot hide one another or
      // what is drawn later. They are drawn in mesh order, not sorted by distance.
      m.depthWrite = pass == 0;
      Submit(b, m);
      ++st.worldPrimitives;
      st.triangles += int(sm.m_iIndexCount / 3);
    }
  }
}

// The base mesh points at the matrix and the lights in this same struct. It must therefore outlive
// every draw made from base or from a copy of it, and anyone keeping the mesh for longer must copy
// both arrays and set the pointers anew.
struct EntityDraw {
  VisDrawMesh_t base;
  float matrix[16];
  VisDrawLight_t lights[kMaxLights];
  float dist = 0;
};

// The shared part of an entity's meshes; false when it has nothing to draw or is out of view.
bool PrepareEntity(VisBaseEntity_cl* e, const VisViewSetup_t& view, const Frustum& fr, EntityDraw& d) {
  VisModelInterface_cl* model = e->GetModel();
  const VisMeshData_t* mesh = model ? model->GetMeshData() : nullptr;
  if (!mesh || mesh->m_Indices.empty()) return false;
  VisBoundingBox_cl box;
  e->GetCurrentVisBoundingBox(box);
  // Being excluded from the visibility test skips the frustum check only; the far clip distance
  // below still applies. A clip distance of zero or less means no limit.
  if (!e->GetExcludeFromVisTest() && !fr.Sees(box)) return false;
  const VisVector_cl centre = box.GetCenter();
  d.dist = (centre - view.camPos).GetLength();
  if (e->GetFarClipDistance() > 0.0f && d.dist > e->GetFarClipDistance()) return false;
  int nl = 0;
  const float radius = box.GetExtent().GetLength() * 0.5f;
  for (VisLightSource_cl* l : VisCore::Get().m_Lights) {
    unsigned int wm, om;
    l->GetLightInfluenceBitMasks32(wm, om);
    // A light reaches the entity only if their influence masks share a bit. Masks 0x1 and 0x3
    // meet, 0x1 and 0x2 do not.
    if (nl >= kMaxLights || !l->IsEnabled() || !(om & e->GetLightInfluenceBitMask32())) continue;
    if (l->GetType() == VIS_LIGHT_DIRECTED) LightFrom(l, d.lights[nl++]);
  }
  std::vector<const VisLightSource_cl*> picked;
  VisLightPicker_cl::Pick(VisCore::Get().m_Lights, centre, radius, e->GetLightInfluenceBitMask32(), false,
                          kMaxLights - nl, picked);
  for (const VisLightSource_cl* l : picked) LightFrom(l, d.lights[nl++]);
  const VisMatrix4x4_cl world(e->GetRotationMatrix(), e->GetPosition());
  std::memcpy(d.matrix, world.m, sizeof d.matrix);
  VisDrawMesh_t& base = d.base;
  // An animated entity draws from its pose cache, whose vertices change with the pose, so no cache
  // key is set for it. Other entities use the model's own arrays, with the key and version under
  // which the backend can keep them. Texture coordinates and indices come from the model in both
  // cases.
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
  base.matrix = d.matrix;
  base.lights = d.lights;
  base.lightCount = nl;
  VColorRef amb;
  // Without an ambient colour of its own the entity keeps the default of the mesh description.
  if (e->GetAmbientColor(amb)) {
    base.ambient[0] = amb.r / 255.0f;
    base.ambient[1] = amb.g / 255.0f;
    base.ambient[2] = amb.b / 255.0f;
  }
  return true;
}

// Only a drawing in the main context updates the entity's last visible frame. A render target or
// another view that shows it raises the count but does not mark it as seen.
void MarkDrawn(VisBaseEntity_cl* e, VisRenderStats_t& st) {
  ++st.entities;
  if (VisRenderContext_cl::GetCurrentContext() == VisRenderContext_cl::GetMainRenderContext())
    e->m_iLastVisibleFrame = Vision::Video.GetFrameCount();
}

// mode: 0 opaque parts, 1 translucent parts, 2 all with the entity's look; with passes, every
// part with each pass.
void DrawEntity(VisBackend* b, VisBaseEntity_cl* e, int mode, Shader_t* const* passes, int passCount) {
  VisCore& core = VisCore::Get();
  const VisViewSetup_t& view = core.m_CurrentView;
  const Frustum fr = MakeFrustum(view);
  EntityDraw d;
  if (!PrepareEntity(e, view, fr, d)) return;
  VisModelInterface_cl* model = e->GetModel();
  const VisMeshData_t* mesh = model->GetMeshData();
  for (const VisSubMesh_t& sm : mesh->m_SubMeshes) {
    VisDrawMesh_t m = d.base;
    SurfaceToMesh(sm.m_iSurface < model->GetSurfaceCount() ? model->GetSurface(sm.m_iSurface) : nullptr, m);
    const bool blended = IsBlended(m.transparency);
    // Given passes override the mode: every sub-mesh is then drawn, blended or not. Without
    // passes, mode 2 meets neither condition and also keeps them all.
    if (!passes && ((mode == 0 && blended) || (mode == 1 && !blended))) continue;
    m.firstIndex = int(sm.m_iFirstIndex);
    m.indexCount = int(sm.m_iIndexCount);
    if (blended) m.depthWrite = false;
    // Triangles are counted once per sub-mesh, however many passes draw it; the draw calls are
    // counted for each submit.
    core.m_Stats.triangles += int(sm.m_iIndexCount / 3);
    if (passes) {
      for (int i = 0; i < passCount; ++i) DrawPass(b, m, passes[i], nullptr, nullptr);
    } else {
      DrawLooked(b, m, e->GetEffect(), nullptr);
    }
    // Neighbouring repeats are folded: two blended sub-meshes of A followed by one of B are
    // recorded as A, B. If A comes again after B, it is recorded again.
    if (blended && (core.m_Stats.blendedOrder.empty() || core.m_Stats.blendedOrder.back() != e))
      core.m_Stats.blendedOrder.push_back(e);
  }
  MarkDrawn(e, core.m_Stats);
}

// A blended sub-mesh put aside until the solid parts of all entities are drawn. It carries its own
// matrix and lights because the EntityDraw it came from is gone by then.
struct Translucent {
  float dist;
  size_t index;
  VisDrawMesh_t mesh;
  float matrix[16];
  VisDrawLight_t lights[kMaxLights];
  VisCompiledEffect_cl* effect;
  const VisBaseEntity_cl* entity;
};

// Opaque sub-meshes are drawn at once in the order of the entity list. Blended ones are collected
// across all entities, because back to front order only works when sorted over the whole view.
void DrawEntities(VisBackend* b, const VisViewSetup_t& view, unsigned int filter, VisRenderStats_t& st) {
  const Frustum fr = MakeFrustum(view);
  std::vector<Translucent> translucent;
  for (VisBaseEntity_cl* e : VisCore::Get().m_Entities) {
    if (!e || e->m_bRemoved || !(e->GetVisibleBitmask() & filter)) continue;
    EntityDraw d;
    if (!PrepareEntity(e, view, fr, d)) continue;
    VisModelInterface_cl* model = e->GetModel();
    const VisMeshData_t* mesh = model->GetMeshData();
    for (const VisSubMesh_t& sm : mesh->m_SubMeshes) {
      VisDrawMesh_t m = d.base;
      SurfaceToMesh(sm.m_iSurface < model->GetSurfaceCount() ? model->GetSurface(sm.m_iSurface) : nullptr, m);
      m.firstIndex = int(sm.m_iFirstIndex);
      m.indexCount = int(sm.m_iIndexCount);
      st.triangles += int(sm.m_iIndexCount / 3);
      if (IsBlended(m.transparency)) {
        // Streamed vertices must outlive this loop: translucent parts of animated entities
        // point into the entity's pose cache, which stays until the next pose update.
        Translucent t;
        t.dist = d.dist;
        t.index = translucent.size();
        t.mesh = m;
        std::memcpy(t.matrix, d.matrix, sizeof t.matrix);
        std::memcpy(t.lights, d.lights, sizeof d.lights);
        t.effect = e->GetEffect();
        t.entity = e;
        translucent.push_back(t);
      } else {
        DrawLooked(b, m, e->GetEffect(), nullptr);
      }
    }
    MarkDrawn(e, st);
  }
  std::sort(translucent.begin(), translucent.end(), [](const Translucent& a, const Translucent& c) {
    // The index settles equal distances, as std::sort alone promises no order for them. Sub-meshes
    // of one entity share its distance and so stay in mesh order: distances 5, 9, 5 are drawn as
    // the 9, the first 5, then the second.
    return a.dist != c.dist ? a.dist > c.dist : a.index < c.index;
  });
  for (Translucent& t : translucent) {
    // Until now the mesh still pointed into an EntityDraw that no longer exists. The pointers are
    // set only after sorting, because both the growing vector and the sort move the elements and
    // would leave earlier pointers stale.
    t.mesh.matrix = t.matrix;
    t.mesh.lights = t.lights;
    t.mesh.depthWrite = false;
    DrawLooked(b, t.mesh, t.effect, nullptr);
    if (st.blendedOrder.empty() || st.blendedOrder.back() != t.entity) st.blendedOrder.push_back(t.entity);
  }
}

void DrawLines3D(VisBackend* b, VisRenderStats_t& st) {
  // The backend takes one width per call, so lines are grouped by width and drawn from the
  // thinnest to the widest. Each line adds two vertices, hence the halving when lines are counted.
  std::map<float, std::vector<VisLineVertex_t>> byWidth;
  for (const VisDebugLine_t& l : VisCore::Get().m_Lines) {
    auto& v = byWidth[l.width];
    v.push_back({l.a.x, l.a.y, l.a.z, l.color});
    v.push_back({l.b.x, l.b.y, l.b.z, l.color});
  }
  for (auto& kv : byWidth) {
    b->DrawLines3D(kv.second.data(), int(kv.second.size()), kv.first);
    ++st.drawCalls;
    st.lines += int(kv.second.size() / 2);
  }
}

// Text as coloured quads (top left at x, y), line by line.
void TextQuads(const std::string& text, float x, float y, float scale, const VColorRef& color, std::vector<VisQuad2D_t>& out) {
  // The font writes 4 vertices of 16 bytes per quad, so the buffer holds 1024 quads for one line
  // of text; what goes beyond that is cut off. It is shared by all calls and overwritten for each
  // line.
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
          // Each vertex starts with x and y as floats. Corner 2 of quad 1 begins at (1 * 4 + 2) *
          // 16 = 96. Copying the bytes avoids reading floats through a char buffer.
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
    // Runs for empty lines too, so a blank line keeps its height: at scale 2 every line break
    // moves the text down by 24.
    lineY += 12.0f * scale;
  }
}

// Gives the visibility test a plain function to call, with the frustum passed as the user pointer.
bool SeesBox(const VisBoundingBox_cl& box, void* user) { return static_cast<const Frustum*>(user)->Sees(box); }

void LogPass(const char* name, int order = 0) { VisCore::Get().m_Stats.passLog.push_back({name, order}); }

}  // namespace

// Only reads the context and the global settings and begins nothing, so it also serves for tests
// against a view that is not being drawn. A null context gives the default view, and a context
// without a camera keeps the default position and rotation.
VisViewSetup_t VisRenderPass::MakeView(VisRenderContext_cl* ctx) {
  VisViewSetup_t v;
  if (!ctx) return v;
  ctx->GetViewport(v.x, v.y, v.width, v.height);
  ctx->GetFinalFOV(v.fovX, v.fovY);
  ctx->GetClipPlanes(v.nearPlane, v.farPlane);
  if (VisContextCamera_cl* cam = ctx->GetCamera()) {
    v.camPos = cam->GetPosition();
    v.camRot = cam->GetRotation();
  }
  v.clearColor = Vision::Renderer.GetScreenBlanking() || ctx->GetRenderTarget() != nullptr;
  v.clear = Vision::Renderer.GetClearColor();
  // Render targets start black with zero alpha whatever the renderer's clear colour is, so the
  // places nothing is drawn on keep an alpha of zero.
  if (ctx->GetRenderTarget()) v.clear = VColorRef(0, 0, 0, 255);
  // Render targets are drawn without fog. The fog distances and colour are filled in all the same,
  // but the mode switches them off.
  v.fogMode = ctx->GetRenderTarget() ? VIS_FOG_NONE : static_cast<VisDepthFogMode_e>(Vision::World.GetDepthFogMode());
  Vision::World.GetDepthFog(v.fogStart, v.fogEnd, v.fogDensity, v.fogColor);
  v.wireframe = Vision::Renderer.GetHardwareLineMode();
  return v;
}

// On failure the view stored before stays untouched. On success the view is stored before the
// backend hears of it, and the begun flag opens the way for the later draw calls.
bool VisRenderPass::BeginView(VisRenderContext_cl* ctx) {
  VisCore& core = VisCore::Get();
  VisBackend* b = core.Backend();
  if (!b || !ctx || !Vision::Video.IsModeSet()) return false;
  core.m_CurrentView = MakeView(ctx);
  core.m_bViewBegun = true;
  b->BeginView(core.m_CurrentView);
  ++core.m_Stats.views;
  if (ctx->GetRenderTarget()) ++core.m_Stats.targetViews;
  return true;
}

bool VisRenderPass::InCurrentView(const VisBoundingBox_cl& box) { return MakeFrustum(VisCore::Get().m_CurrentView).Sees(box); }

void VisRenderPass::DrawWorld(int which) {
  VisCore& core = VisCore::Get();
  // The leading :: reaches the free function above; without it the name would find this method
  // itself.
  if (core.Backend() && core.m_bViewBegun) ::DrawWorld(core.Backend(), core.m_Stats, which);
}

void VisRenderPass::DrawEntity(VisBaseEntity_cl* entity, int mode, Shader_t* const* passes, int passCount) {
  VisCore& core = VisCore::Get();
  // The caller may hold an entity in a collection made earlier, so one that has been removed in
  // the meantime is skipped here.
  if (!entity || entity->m_bRemoved || !core.Backend() || !core.m_bViewBegun) return;
  ::DrawEntity(core.Backend(), entity, mode, passes, passCount);
}

void VisRenderPass::DrawMeshBufferObject(VisMeshBufferObject_cl* o, VisRenderContext_cl* ctx, Shader_t* pass) {
  VisCore& core = VisCore::Get();
  VisBackend* b = core.Backend();
  if (!b || !core.m_bViewBegun || !o) return;
  VisMeshBuffer_cl* mb = o->GetMeshBuffer();
  const unsigned int filter = ctx ? ctx->GetRenderFilterMask() : 0xffffffffu;
  // A locked buffer is skipped for this draw, since its vertices may be half written. Without a
  // context the filter has all bits set, so any object with a visible bit passes.
  if (!mb || !(o->GetVisibleBitmask() & filter) || mb->GetVertexCount() <= 0 || mb->IsLocked()) return;
  // The frustum test makes no sense for vertices already in clip space, so those skip it. An
  // object without a valid box is drawn as well, since there is nothing to test.
  if (!mb->IsClipSpace() && o->GetVisibilityBoundingBox().IsValid() && !InCurrentView(o->GetVisibilityBoundingBox()))
    return;
  const VisMBVertexDescriptor_t& d = mb->GetDescriptor();
  const uint8_t* data = mb->GetVertexData().data();
  VisDrawMesh_t m;
  m.vertexCount = mb->GetVertexCount();
  // All vertex elements lie interleaved in one block and share its stride; each starts at its own
  // byte offset. A negative offset means the buffer has no such element, and its pointer then
  // stays unset.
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
  const bool strip = prim == VIS_MB_TRIANGLESTRIP || prim == VIS_MB_INDEXEDTRIANGLESTRIP;
  const int total = mb->GetIndexCount() > 0 ? mb->GetIndexCount() : mb->GetVertexCount();
  int count = total;
  if (mb->GetPrimitiveCount() >= 0) {
    const int pc = mb->GetPrimitiveCount();
    // Turns primitives into indices or vertices: 4 triangles need 12 in a list but 6 in a strip,
    // and 4 lines need 8. The result is capped at what the buffer holds, and a negative primitive
    // count means the whole buffer.
    count = strip ? (pc > 0 ? pc + 2 : 0) : pc * (prim == VIS_MB_LINELIST ? 2 : 3);
    count = std::min(count, total);
  }
  if (count <= 0) return;
  const VisMatrix4x4_cl world(o->GetRotationMatrix(), o->GetPosition());
  // Smoke and spray: their quads back to front, their colours in the scene's light.
  static std::vector<uint16_t> sortedIndices;
  // Both lists are static to save allocations and are rebuilt for each sorted object. The mesh
  // points straight into them, so their contents must stay as they are until its draw is done.
  static std::vector<uint8_t> shadedColours;
  const bool sorted = VisParticleQuads_cl::Applies(*mb) && !mb->IsClipSpace();
  if (sorted) {
    float light[3];
    VisParticleQuads_cl::SceneLight(light);
    VisParticleQuads_cl::Build(*mb, VisParticleQuads_cl::QuadCount(*mb, count), world.m, CameraPosition(), light,
                               sortedIndices, shadedColours);
    if (sortedIndices.empty()) return;
    m.indices16 = sortedIndices.data();
    m.indexCount = int(sortedIndices.size());
    m.colors = shadedColours.data();
    m.colorStride = 4;
    // Each quad is two triangles, so 6 indices.
    core.m_Stats.sortedParticleQuads += m.indexCount / 6;
  } else if (mb->GetIndexCount() > 0) {
    // Indices must name existing vertices.
    const auto& idx = mb->GetIndexData();
    // Only the indices about to be drawn are checked. One that is too high drops the whole object:
    // with 4 vertices the highest allowed index is 3.
    for (int i = 0; i < count; ++i)
      if (idx[size_t(i)] >= mb->GetVertexCount()) return;
    m.indices16 = idx.data();
    m.indexCount = count;
  } else {
    // Without indices the vertices are drawn in order, so the limited count takes the place of the
    // vertex count.
    m.vertexCount = count;
  }
  m.primitive = sorted                    ? VIS_DRAW_TRIANGLELIST
                : strip                   ? VIS_DRAW_TRIANGLESTRIP
                : prim == VIS_MB_LINELIST ? VIS_DRAW_LINELIST
                                          : VIS_DRAW_TRIANGLELIST;
  m.texture = mb->GetBaseTexture();
  m.transparency = static_cast<VIS_TransparencyType>(mb->GetTransparency());
  m.doubleSided = true;
  m.lit = m.normals != nullptr;
  // The buffer's own wish to write depth counts only for unblended looks; a blended object never
  // writes it.
  m.depthWrite = mb->GetDepthWrite() && !IsBlended(m.transparency);
  m.clipSpace = mb->IsClipSpace();
  m.softDistance = mb->GetSoftDistance();
  m.matrix = world.m;
  VTextureObject* channels[4];
  for (int c = 0; c < 4; ++c) channels[c] = mb->GetChannelTexture(c);
  // An effect set on the object wins over the one on its buffer, so objects sharing a buffer can
  // look different.
  VisCompiledEffect_cl* effect = o->GetEffect() != nullptr ? o->GetEffect() : mb->GetEffect();
  // Particles without a look of their own: soft against the surfaces drawn before them.
  if (mb->IsParticleQuads() && !mb->IsClipSpace() && effect == nullptr && Vision::Renderer.GetSoftParticles())
    effect = Vision::Renderer.GetSoftParticleEffect();
  // A given pass replaces the whole look, including the soft particle effect chosen above, and is
  // drawn without effect parameters. The channel textures are handed on either way.
  if (pass) DrawPass(b, m, pass, nullptr, channels);
  else
    DrawLooked(b, m, effect, channels);
  ++core.m_Stats.meshObjects;
}

void VisRenderPass::DrawMeshBufferObjects(VisRenderContext_cl* ctx) {
  // The list reuses the last call's buffer (a render from inside gets a new one).
  static std::vector<VisMeshBufferObject_cl*> spare;
  std::vector<VisMeshBufferObject_cl*> objs;
  // Taking the spare buffer leaves it empty, so a nested call fills its own list instead of
  // overwriting the one being walked here. The cleared list is handed back at the end with its
  // memory.
  objs.swap(spare);
  VisMeshBufferObject_cl::GetObjectsInDrawOrder(objs);
  for (VisMeshBufferObject_cl* o : objs) {
    // The reference keeps the object alive through its own OnRender, which might otherwise release
    // the last one while the call is still running.
    o->AddRef();
    o->OnRender(ctx);
    o->Release();
  }
  objs.clear();
  spare.swap(objs);
}

void VisRenderPass::DrawLines() {
  VisCore& core = VisCore::Get();
  if (core.Backend() && core.m_bViewBegun) DrawLines3D(core.Backend(), core.m_Stats);
}

void VisRenderPass::TestVisibilityObjects() {
  VisRenderContext_cl* main = VisRenderContext_cl::GetMainRenderContext();
  if (!main) return;
  // Builds the view from the main context and not from the stored current view, so the result is
  // the same whichever context is being drawn.
  const Frustum fr = MakeFrustum(MakeView(main));
  VisVisibilityObject_cl::TestAll(&SeesBox, const_cast<Frustum*>(&fr));
}

void VisRenderPass::RenderCurrentContext() {
  VisCore& core = VisCore::Get();
  VisRenderContext_cl* ctx = VisRenderContext_cl::GetCurrentContext();
  // World and entities come before the mesh-buffer objects, because soft particles fade against
  // the surfaces already drawn. The lines follow last.
  if (!BeginView(ctx)) return;
  VisBackend* b = core.Backend();
  ::DrawWorld(b, core.m_Stats, 2);
  DrawEntities(b, core.m_CurrentView, ctx->GetRenderFilterMask(), core.m_Stats);
  DrawMeshBufferObjects(ctx);
  DrawLines3D(b, core.m_Stats);
  // The visibility objects are judged by the main view, so drawing other contexts does not repeat
  // the test.
  if (ctx == VisRenderContext_cl::GetMainRenderContext()) TestVisibilityObjects();
}

namespace {

void DrawMask(VisBackend* b, VisScreenMask_cl* mk, std::vector<VisQuad2D_t>& quads) {
  VisCore& core = VisCore::Get();
  // The vector is lent by the caller and reused from mask to mask, so it is emptied first.
  quads.clear();
  VisMaskQuads(mk, quads);
  // A clipped frame draws what lies inside its clip only.
  if (core.m_bFrameClipped) {
    const float* c = core.m_FrameClip;
    // The clip holds left, top, right and bottom. A quad goes only if the rectangle around its
    // four corners lies wholly outside: with a right edge of 100, a quad from 101 to 120 is
    // dropped and one from 100 to 120 stays. Quads partly inside are kept whole, not cut.
    quads.erase(std::remove_if(quads.begin(), quads.end(),
                               [c](const VisQuad2D_t& q) {
                                 const float x0 = std::min({q.x[0], q.x[1], q.x[2], q.x[3]});
                                 const float x1 = std::max({q.x[0], q.x[1], q.x[2], q.x[3]});
                                 const float y0 = std::min({q.y[0], q.y[1], q.y[2], q.y[3]});
                                 const float y1 = std::max({q.y[0], q.y[1], q.y[2], q.y[3]});
                                 return x1 < c[0] || x0 > c[2] || y1 < c[1] || y0 > c[3];
                               }),
                quads.end());
  }
  // A mask with no quads left ends here, so it appears neither in the mask count nor in the
  // recorded order.
  if (quads.empty()) return;
  if (mk->GetFrames()) core.m_Stats.maskFrames += int(quads.size());
  VisCompiledEffect_cl* effect = Vision::Shaders.ResolveDrawable(mk->GetEffect());
  if (effect) {
    VisDrawMesh_t dummy;
    dummy.texture = mk->GetTextureObject();
    dummy.transparency = static_cast<VIS_TransparencyType>(mk->GetTransparencyType());
    for (int i = 0; i < effect->GetShaderCount(); ++i) {
      Shader_t* pass = effect->GetShader(i);
      if (pass->m_iProgram < 0) continue;
      VisDrawEffect_t de;
      FillEffect(de, pass, &effect->GetParams(), dummy, nullptr);
      // The effect data lives for one pass only, so the quads are pointed at it anew for each
      // pass. The old pointers do no harm afterwards, as the quads are cleared before the next
      // mask.
      for (VisQuad2D_t& q : quads) q.effect = &de;
      b->DrawQuads2D(quads.data(), int(quads.size()));
      ++core.m_Stats.effectDraws;
      ++core.m_Stats.drawCalls;
    }
  } else {
    b->DrawQuads2D(quads.data(), int(quads.size()));
    ++core.m_Stats.drawCalls;
  }
  ++core.m_Stats.masks;
  core.m_Stats.maskOrder.push_back(mk);
}

// The frustum of the begun view (else the current context's) and the context's render filter.
Frustum CurrentFrustum(unsigned int& filter) {
  VisCore& core = VisCore::Get();
  VisRenderContext_cl* ctx = VisRenderContext_cl::GetCurrentContext();
  // Without a current context no bit is filtered out. The view then comes from the begun one, or
  // from MakeView, which accepts a null context.
  filter = ctx ? ctx->GetRenderFilterMask() : 0xffffffffu;
  return MakeFrustum(core.m_bViewBegun ? core.m_CurrentView : VisRenderPass::MakeView(ctx));
}

}  // namespace

void VisRenderPass::RenderOverlay(const VisScreenMaskCollection_cl* collection) {
  VisCore& core = VisCore::Get();
  VisBackend* b = core.Backend();
  if (!b || !Vision::Video.IsModeSet()) return;
  const int w = core.ScreenWidth(), h = core.ScreenHeight();
  std::vector<VisQuad2D_t> quads;
  // A collection is drawn alone, between Begin2DState and End2DState, and returns without texts or
  // lines. Only the call without one goes on to the full overlay: masks first, then texts, then
  // lines on top.
  if (collection) {
    // Drawn in the middle of a render loop: the 3-D state the loop goes on with is kept.
    b->Begin2DState(0, 0, w, h);
    b->Begin2D(w, h);
    for (int i = 0; i < collection->GetNumEntries(); ++i)
      if (VisScreenMask_cl* mk = collection->GetEntry(i)) DrawMask(b, mk, quads);
    b->End2DState();
    return;
  }
  b->Begin2D(w, h);
  // Drawing a mask changes no mask's order, nor which masks live.
  for (VisScreenMask_cl* mk : VisScreenMask_cl::GetDrawOrder())
    if (mk->IsVisible()) DrawMask(b, mk, quads);
  // The quads of all texts and of the profiling page are gathered here and drawn in one call after
  // the masks.
  std::vector<VisQuad2D_t> text;
  VisContextCamera_cl* cam = VisRenderContext_cl::GetMainRenderContext() ? VisRenderContext_cl::GetMainRenderContext()->GetCamera() : nullptr;
  for (const VisDebugText_t& t : core.m_Texts) {
    float x = t.x, y = t.y;
    if (t.world) {
      // A text placed in the world needs the main camera and a position that can be projected;
      // otherwise it is left out for this frame.
      if (!cam || !Vision::Game.Project2D(t.pos, x, y)) continue;
      std::string copy = t.text;
      // Centres the text on the projected point by half its width and half of a 12-high line. A
      // text 40 wide at scale 2 moves 40 to the left and 12 up. The copy is needed because the
      // font function takes a writable string.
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
  if (!text.empty()) {
    b->DrawQuads2D(text.data(), int(text.size()));
    ++core.m_Stats.drawCalls;
  }
  std::map<float, std::vector<VisLineVertex_t>> byWidth;
  for (const VisDebugLine2D_t& l : core.m_Lines2D) {
    auto& v = byWidth[l.width];
    v.push_back({l.x1, l.y1, 0.0f, l.color});
    v.push_back({l.x2, l.y2, 0.0f, l.color});
  }
  for (auto& kv : byWidth) {
    b->DrawLines2D(kv.second.data(), int(kv.second.size()), kv.first);
    core.m_Stats.lines += int(kv.second.size() / 2);
    ++core.m_Stats.drawCalls;
  }
}

// --- the render-loop helper ---

void VisRenderLoopHelper_cl::ClearScreen() {
  LogPass("ClearScreen");
  VisRenderPass::BeginView(VisRenderContext_cl::GetCurrentContext());
}

void VisRenderLoopHelper_cl::GetVisibleEntities(VisEntityCollection_cl& out) {
  LogPass("GetVisibleEntities");
  out.Clear();
  unsigned int filter = 0;
  const Frustum fr = CurrentFrustum(filter);
  for (VisBaseEntity_cl* e : VisCore::Get().m_Entities) {
    if (!e || e->m_bRemoved || !(e->GetVisibleBitmask() & filter) || !e->GetModel()) continue;
    VisBoundingBox_cl box;
    e->GetCurrentVisBoundingBox(box);
    // Checks the view but not the far clip distance, which is tested only when the entity is
    // drawn. An entity listed here can therefore still draw nothing.
    if (e->GetExcludeFromVisTest() || fr.Sees(box)) out.AppendEntry(e);
  }
}

void VisRenderLoopHelper_cl::SortBackToFront(VisEntityCollection_cl& entities) {
  VisCore& core = VisCore::Get();
  // Works before ClearScreen too: with no view begun, the camera position is taken from the
  // current context.
  const VisVector_cl eye = core.m_bViewBegun ? core.m_CurrentView.camPos
                                             : VisRenderPass::MakeView(VisRenderContext_cl::GetCurrentContext()).camPos;
  // Each entity's distance once; empty entries go last.
  static std::vector<std::pair<float, VisBaseEntity_cl*>> keyed;
  keyed.clear();
  for (int i = 0; i < entities.GetNumEntries(); ++i) {
    VisBaseEntity_cl* e = entities.GetEntry(i);
    // Real distances are squares and never below zero, so -1 puts empty entries behind all of
    // them.
    float d = -1.0f;
    if (e != nullptr) {
      VisBoundingBox_cl box;
      e->GetCurrentVisBoundingBox(box);
      // The squared distance gives the same order as the distance and saves the root. An entity
      // without a valid box is measured from its position.
      d = ((box.IsValid() ? box.GetCenter() : e->GetPosition()) - eye).GetLengthSqr();
    }
    keyed.emplace_back(d, e);
  }
  // Stable, so equal distances keep the order they came in: keys 4, -1, 9, 4 become 9, the first
  // 4, the second 4, then -1.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  entities.Clear();
  for (const auto& k : keyed) entities.AppendEntry(k.second);
}

void VisRenderLoopHelper_cl::GetVisibleMeshBufferObjects(VisMeshBufferObjectCollection_cl& out) {
  LogPass("GetVisibleMeshBufferObjects");
  out.Clear();
  unsigned int filter = 0;
  const Frustum fr = CurrentFrustum(filter);
  for (VisMeshBufferObject_cl* o : VisMeshBufferObject_cl::GetDrawOrder()) {
    if (!(o->GetVisibleBitmask() & filter)) continue;
    const VisBoundingBox_cl& box = o->GetVisibilityBoundingBox();
    if (!box.IsValid() || fr.Sees(box)) out.AppendEntry(o);
  }
}

int VisRenderLoopHelper_cl::GetVisibleOpaquePrimitives() {
  LogPass("GetVisibleOpaquePrimitives");
  const VisWorldGeometry_t* g = Vision::World.GetGeometry();
  if (!g) return 0;
  int n = 0;
  for (const VisSubMesh_t& sm : g->mesh.m_SubMeshes) {
    const VisSurface_cl* s = size_t(sm.m_iSurface) < g->surfaces.size() ? g->surfaces[size_t(sm.m_iSurface)].get() : nullptr;
    // A sub-mesh without a surface counts as opaque. The count covers the whole world geometry
    // without a view test, and terrain sectors are not part of it.
    if (!s || !IsBlended(s->GetTransparencyType())) ++n;
  }
  return n;
}

void VisRenderLoopHelper_cl::RenderSurfaceShaders() { LogPass("RenderSurfaceShaders"); }
void VisRenderLoopHelper_cl::RenderPrimitiveShaders() { LogPass("RenderPrimitiveShaders"); }

void VisRenderLoopHelper_cl::RenderPrimitiveBasePass() {
  LogPass("RenderPrimitiveBasePass");
  VisRenderPass::DrawWorld(2);
}

void VisRenderLoopHelper_cl::RenderMeshBufferObjects(const VisMeshBufferObjectCollection_cl& objects, int order) {
  LogPass("RenderMeshBufferObjects", order);
  VisRenderContext_cl* ctx = VisRenderContext_cl::GetCurrentContext();
  for (int i = 0; i < objects.GetNumEntries(); ++i) {
    VisMeshBufferObject_cl* o = objects.GetEntry(i);
    if (!o || (order != -1 && o->GetOrder() != order)) continue;
    o->AddRef();
    o->OnRender(ctx);
    o->Release();
  }
}

void VisRenderLoopHelper_cl::RenderMeshBufferObjectsWithShader(const VisMeshBufferObjectCollection_cl& objects, int order,
                                                               Shader_t* shader) {
  LogPass("RenderMeshBufferObjectsWithShader", order);
  VisRenderContext_cl* ctx = VisRenderContext_cl::GetCurrentContext();
  for (int i = 0; i < objects.GetNumEntries(); ++i) {
    VisMeshBufferObject_cl* o = objects.GetEntry(i);
    // Draws the object directly and does not call its OnRender, unlike RenderMeshBufferObjects. A
    // null shader falls back to the object's own effect.
    if (o && (order == -1 || o->GetOrder() == order)) VisRenderPass::DrawMeshBufferObject(o, ctx, shader);
  }
}

void VisRenderLoopHelper_cl::RenderMeshBufferObjectWithShader(VisMeshBufferObject_cl* object, Shader_t* shader) {
  LogPass("RenderMeshBufferObjectWithShader", object ? object->GetOrder() : 0);
  VisRenderPass::DrawMeshBufferObject(object, VisRenderContext_cl::GetCurrentContext(), shader);
}

void VisRenderLoopHelper_cl::RenderEntityWithSurfaceShaderList(VisBaseEntity_cl* entity, bool post) {
  LogPass(post ? "RenderEntityPost" : "RenderEntityPre");
  // Maps post to the modes of DrawEntity: 1 for the blended parts, 0 for the rest. A loop that
  // wants the whole entity has to make both calls.
  VisRenderPass::DrawEntity(entity, post ? 1 : 0, nullptr, 0);
}

void VisRenderLoopHelper_cl::RenderEntityWithShaders(VisBaseEntity_cl* entity, int count, Shader_t* const* shaders) {
  LogPass("RenderEntityWithShaders");
  // The check matters because DrawEntity takes null passes to mean the entity's own look; without
  // it a call lacking shaders would draw that instead of nothing. The mode has no effect once
  // passes are given.
  if (count > 0 && shaders) VisRenderPass::DrawEntity(entity, 2, shaders, count);
}

void VisRenderLoopHelper_cl::PerformHardwareOcclusionQuery() {
  LogPass("PerformHardwareOcclusionQuery");
  VisRenderPass::TestVisibilityObjects();
}

void VisRenderLoopHelper_cl::RenderProfilingInfo() { LogPass("RenderProfilingInfo"); }

void VisRenderLoopHelper_cl::RenderLines() {
  LogPass("RenderLines");
  VisRenderPass::DrawLines();
}

void VisRenderLoopHelper_cl::RenderScreenMasks(const VisScreenMaskCollection_cl* masks) {
  LogPass(masks ? "RenderScreenMaskCollection" : "RenderScreenMasks");
  VisRenderPass::RenderOverlay(masks);
  // Set only for the full overlay. Drawing a single collection leaves the flag alone, as the
  // frame's other masks, texts and lines are then still to come.
  if (!masks) VisCore::Get().m_bMasksDrawn = true;
}

void VisionRenderLoop_cl::OnDoRenderLoop(void*) { VisRenderPass::RenderCurrentContext(); }

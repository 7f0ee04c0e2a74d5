#include "world/detailpolygon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/loadtimeprofiler.h"
#include "app/registrations/appregistrations.h"
#include "baselib/console/console.h"
#include "baselib/streams/archive.h"
#include "engine/core/visglobals.h"
#include "engine/render/vismeshbuffer.h"
#include "engine/render/vismeshbufferobject.h"
#include "engine/render/visshaderpass.h"
#include "engine/render/visshaders.h"
#include "engine/render/vistexturemanager.h"
#include "engine/render/vistextureobject.h"
#include "world/archiveblock.h"
#include "world/blockreader.h"
#include "world/elementblock.h"
#include "world/escene.h"
#include "world/scenelink.h"

namespace detailpolygon {

VisMBVertexDescriptor_t Layout() {
  VisMBVertexDescriptor_t d;
  d.m_iStride = int(sizeof(DetailVertex));
  d.m_iPosOfs = 0;
  d.m_iColorOfs = 12;
  d.m_iTexCoordOfs = 16;
  d.m_iNormalOfs = 24;
  return d;
}

int DetailLevel() { return cvar::z4_detaillevel().GetInt(); }

// The colour map's stage kind and texture generation in the effect library.
constexpr int kColourMapKind = 5;
constexpr int kColourMapTexGen = 4;

}  // namespace detailpolygon

DetailPolygon::DetailPolygon() : EActor(ACTOR_DETAILPOLYGON) {
  mTextureName = "detail.tga";
  mOutline.mClosed = true;
  mOutline.mUndoable = true;
  mSecondOutline.mUndoable = false;
  mMeshBuffer = new VisMeshBuffer_cl(detailpolygon::Layout(), 0, VIS_MB_TRIANGLELIST);
  mMeshObject = new VisMeshBufferObject_cl(mMeshBuffer);
  mMeshObject->SetOrder(8, -1998);
  mMeshObject->SetVisibleBitmask(0);
  LoadTexture(mTextureName, false);
  if (Vision::IsInitialized())
    Vision::Shaders.RegisterShaderCallbackPerFrame("DetailPolygonUpdate", &DetailPolygon::UpdateShaderStages);
}

DetailPolygon::~DetailPolygon() = default;

void DetailPolygon::HideMesh() {
  if (mMeshObject != nullptr) mMeshObject->SetVisibleBitmask(0);
  if (mMeshBuffer != nullptr) mMeshBuffer->AllocateVertices(detailpolygon::Layout(), 0);
}

void DetailPolygon::Rebuild() {
  if (detailpolygon::DetailLevel() < 2) {
    if (mMeshObject != nullptr) mMeshObject->SetVisibleBitmask(0);
    return;
  }
  if (mType == kArea)
    BuildArea();
  else if (mType == kStrip)
    BuildStrip();
}

void DetailPolygon::SetType(int type) {
  mType = type;
  if (type == kArea) mOutline.mClosed = true;
  if (type == kStrip) mOutline.mClosed = false;
  Rebuild();
}

void DetailPolygon::SetWidth(float width) {
  mWidth = width;
  Rebuild();
}

void DetailPolygon::SetBorderWidth(float width) {
  mBorderWidth = width;
  Rebuild();
}

void DetailPolygon::SetBlendMode(int mode) {
  mBlendMode = mode;
  ApplyEffect();
}

void DetailPolygon::SetRepeat(float repeat) {
  mRepeat = repeat;
  ApplyEffect();
}

VTextureObject* DetailPolygon::LoadTexture(const BLString& name, bool adjustRepeat) {
  if (mMeshBuffer == nullptr) return nullptr;
  mTextureName = name;
  char file[1100];
  std::snprintf(file, sizeof file, "mod:/Textures/Detailpoly/%s", name.Text());
  VTextureObject* texture = Vision::IsInitialized() ? Vision::TextureManager.Load2DTexture(file) : nullptr;
  if (texture != nullptr && adjustRepeat) {
    if (texture->GetTextureWidth() == 512) mRepeat = 2.4f;
    if (texture->GetTextureWidth() == 256) mRepeat = 3.6f;
  }
  mTexture = texture;
  mMeshBuffer->SetChannelTexture(0, mBlendMode == kBlend ? nullptr : texture);
  mMeshBuffer->SetChannelTexture(1, mBlendMode == kBlend ? texture : nullptr);
  return texture;
}

void DetailPolygon::ApplyEffect() {
  if (mMeshBuffer == nullptr) return;
  const char* effect = nullptr;
  const char* blend = "";
  switch (mBlendMode) {
    case kBlend:
      effect = "BlendDetailPoly";
      blend = "blendmode=src_alpha,one_minus_src_alpha;";
      break;
    case kDetail:
      effect = "DetailPoly";
      blend = "blendmode=dst_color,src_color;";
      break;
    case kModulate:
      effect = "DetailPoly";
      blend = "blendmode=dst_color,zero;";
      break;
    default: break;
  }
  char parameters[160];
  std::snprintf(parameters, sizeof parameters, "%stexscale2=%f,%f;", blend, mRepeat, mRepeat);
  if (effect != nullptr && Vision::IsInitialized()) mMeshBuffer->SetDefaultEffect(effect, parameters);
  LoadTexture(mTextureName, false);
}

void DetailPolygon::UploadMesh() {
  if (mMeshBuffer == nullptr) return;
  mMeshBuffer->AllocateVertices(detailpolygon::Layout(), int(mTriangles.size()));
  mMeshBuffer->SetPrimitiveCount(int(mTriangles.size() / 3));
  if (!mTriangles.empty()) {
    auto* data = static_cast<DetailVertex*>(mMeshBuffer->LockVertices());
    if (data != nullptr) std::copy(mTriangles.begin(), mTriangles.end(), data);
    mMeshBuffer->UnLockVertices();
  }
  mMeshBuffer->SetTransparency(VIS_TRANSP_ALPHA);
  mMeshBuffer->SetDepthWrite(false);
  if (mMeshObject != nullptr) {
    mMeshObject->SetVisibleBitmask(0xffffffffu);
    mMeshObject->SetOrder(8, mType == kArea ? -1999 : -1998);
    VisBoundingBox_cl box;
    for (const DetailVertex& v : mTriangles)
      box.ExpandToInclude(VisVector_cl(v.position[0], v.position[1], v.position[2]));
    if (box.IsValid()) mMeshObject->SetVisibilityBoundingBox(box);
    ResetBox();
    if (box.IsValid()) ExtendBox(box);
  }
  ApplyEffect();
}

bool DetailPolygon::IsVisible() const { return mMeshObject != nullptr && mMeshObject->GetVisibleBitmask() != 0; }

void DetailPolygon::SetVisible(bool visible) {
  const int needed = mOutline.mClosed ? 3 : 2;
  if (visible && mOutline.GetVertexCount() < needed) return;
  if (visible && mMeshBuffer != nullptr && mMeshBuffer->GetVertexCount() == 0) return;
  if (mMeshObject != nullptr)
    mMeshObject->SetVisibleBitmask(detailpolygon::DetailLevel() > 1 && visible ? 0xffffffffu : 0u);
}

void DetailPolygon::UpdateShaderStages(Shader_t* shader, float) {
  if (shader == nullptr || gScene == nullptr) return;
  VTextureObject* texture = nullptr;
  float mapping[4] = {0, 0, 0, 0};
  if (!gScene->GetTerrainColourMap(texture, mapping)) return;
  for (int i = 0; i < shader->m_iStageCount && i < Shader_t::MAX_STAGES; ++i) {
    VisShaderStage_t& stage = shader->m_Stages[i];
    if (stage.m_iTextureKind != detailpolygon::kColourMapKind || stage.m_iTexGen != detailpolygon::kColourMapTexGen)
      continue;
    stage.m_pTexture = texture;
    // World x and y to the colour map's u and v.
    for (float& value : stage.m_TexMatrix) value = 0.0f;
    stage.m_TexMatrix[0] = mapping[0];
    stage.m_TexMatrix[5] = mapping[1];
    stage.m_TexMatrix[10] = mapping[2];
    stage.m_TexMatrix[15] = 1.0f;
    stage.SetTranslation(mapping[3], mapping[3]);
  }
}

// ---------------------------------------------------------------- blocks

bool DetailPolygon::WriteToMap(BLFile* file) {
  if (!EActor::WriteToMap(file)) return false;
  FileBlockWriter out(file);
  out.UInt(kMapVersion);
  if (!out.Ok() || !mOutline.WriteMap(file)) return false;
  out.Float(mWidth);
  out.Float(mBorderWidth);
  out.Int(mType);
  out.Int(mBlendMode);
  out.Float(mRepeat);
  out.Narrow(mTextureName);
  out.Float(mHeightOffset);
  out.Byte(mFitTexture ? 1 : 0);
  out.Int(int32_t(mTriangles.size() / 3));
  if (!mTriangles.empty()) out.Raw(mTriangles.data(), int32_t(mTriangles.size() * sizeof(DetailVertex)));
  return out.Ok();
}

bool DetailPolygon::ReadFromMap(BLFile* file) {
  if (!EActor::ReadFromMap(file)) return false;
  const ElementBlockName name("Detail polygon", mID);
  FileBlockReader in(file, name.Text());
  GetLoadTimeProfiler().Begin("DetailPolygon");
  auto read = [&]() {
    uint32_t version = 0;
    if (!in.UInt(version, "the version") || !AcceptBlockVersion("Detail polygon", mID, version, kMapVersion))
      return false;
    Polygon outline;
    if (!outline.ReadMap(file)) return in.Fail("the outline could not be read");
    float width = 150.0f, border = 1.0f, repeat = 1.0f, offset = 1.0f;
    int32_t type = kArea, blend = kDetail, triangles = 0;
    BLString texture;
    uint8_t fit = 0;
    if (!in.Float(width, "the width") || !in.Float(border, "the border width") || !in.Int(type, "the type") ||
        !in.Int(blend, "the blend mode") || !in.Float(repeat, "the repeat") || !in.Narrow(texture, "the texture"))
      return false;
    if (version >= 257 && (!in.Float(offset, "the height offset") || !in.Byte(fit, "the fit flag"))) return false;
    if (!std::isfinite(width) || !std::isfinite(border) || !std::isfinite(repeat) || !std::isfinite(offset))
      return in.Fail("a width, the repeat or the height offset is not a number");
    for (auto* n = outline.GetVertices().GetHead(); n != nullptr; n = n->next)
      if (!std::isfinite(n->value->x) || !std::isfinite(n->value->y) || !std::isfinite(n->value->z))
        return in.Fail("an outline point is not a number");
    std::vector<DetailVertex> vertices;
    if (version >= 258) {
      if (!in.Count(triangles, kMaxTriangles, 3 * int32_t(sizeof(DetailVertex)), "triangles")) return false;
      vertices.resize(size_t(triangles) * 3);
      if (triangles > 0 && !in.Raw(vertices.data(), int32_t(vertices.size() * sizeof(DetailVertex)), "the triangles"))
        return false;
    }
    mOutline.Copy(outline);
    mOutline.mClosed = type != kStrip;
    mWidth = width;
    mBorderWidth = border;
    mType = type;
    mBlendMode = blend;
    mRepeat = repeat;
    mTextureName = texture;
    mHeightOffset = offset;
    mFitTexture = fit != 0;
    if (version >= 258) {
      mTriangles.swap(vertices);
      UploadMesh();
    } else if (detailpolygon::DetailLevel() >= 2) {
      Rebuild();
    } else {
      HideMesh();
    }
    LoadTexture(mTextureName, false);
    return true;
  };
  const bool ok = read();
  GetLoadTimeProfiler().End("DetailPolygon");
  const SceneLink& link = GetSceneLink();
  if (ok && link.InEditor() && link.editorToolListAdd != nullptr) link.editorToolListAdd(this);
  return ok;
}

bool DetailPolygon::SerializeTo(Archive& a) {
  if (!EActor::SerializeTo(a) || !mOutline.SerializeTo(a) || !mSecondOutline.SerializeTo(a)) return false;
  a.Write(mWidth);
  a.Write(mBorderWidth);
  a.Write(static_cast<long>(mType));
  a.Write(static_cast<long>(mBlendMode));
  a.Write(mRepeat);
  a.Write(mTextureName);
  a.Write(mHeightOffset);
  a.Write(mFitTexture);
  a.Write(static_cast<long>(mTriangles.size() / 3));
  for (const DetailVertex& v : mTriangles) a.Write(static_cast<const void*>(&v), int(sizeof v));
  return true;
}

bool DetailPolygon::SerializeFrom(Archive& a) {
  if (!EActor::SerializeFrom(a)) return false;
  const ElementBlockName name("Detail polygon", mID);
  ArchiveBlockReader in(a, name.Text());
  Polygon outline, second;
  if (!outline.SerializeFrom(a) || !second.SerializeFrom(a)) return in.Fail("an outline could not be read");
  float width = 0, border = 0, repeat = 1, offset = 1;
  int32_t type = 0, blend = 0;
  uint32_t triangles = 0;
  BLString texture;
  bool fit = false;
  if (!in.Float(width, "the width") || !in.Float(border, "the border width") || !in.Int(type, "the type") ||
      !in.Int(blend, "the blend mode") || !in.Float(repeat, "the repeat") || !in.Narrow(texture, "the texture") ||
      !in.Float(offset, "the height offset") || !in.Bool(fit, "the fit flag") ||
      !in.Count(triangles, uint32_t(kMaxTriangles), 3 * int32_t(sizeof(DetailVertex)), "triangles"))
    return false;
  std::vector<DetailVertex> vertices(size_t(triangles) * 3);
  for (DetailVertex& v : vertices) {
    std::vector<uint8_t> bytes;
    if (!ReadDataBlock(a, bytes) || bytes.size() != sizeof(DetailVertex))
      return in.Fail("a triangle's vertex holds %zu bytes", bytes.size());
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<uint8_t*>(&v));
  }
  const bool closed = outline.mClosed, secondClosed = second.mClosed;
  mOutline.Copy(outline);
  mOutline.mClosed = closed;
  mSecondOutline.Copy(second);
  mSecondOutline.mClosed = secondClosed;
  mWidth = width;
  mBorderWidth = border;
  mType = type;
  mBlendMode = blend;
  mRepeat = repeat;
  mTextureName = texture;
  mHeightOffset = offset;
  mFitTexture = fit;
  mTriangles.swap(vertices);
  UploadMesh();
  LoadTexture(mTextureName, false);
  return true;
}

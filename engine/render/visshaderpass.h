#pragma once
// One pass of a compiled effect (Shader_t): its render state, its texture stages and the named
// values its GLSL program reads as uniforms. Shader callbacks change the values every frame, per
// rendered scene or per drawn primitive and set m_bChanged when they did.
//
// Uniforms a program may declare (each is set when declared):
//   vec4 u_color            constant colour (bytes / 255)
//   vec4 u_combinerConst, u_floatConst, u_user, u_depthConst
//   float u_floatConst5, u_fade, u_fadeValue, u_time
//   vec3 u_copyScale; vec4 u_copyRandom (first four); float u_copyRandom4, u_copyCount
//   float u_breeze[29]; vec3 u_grassRef; vec2 u_grassFade (near, far); vec2 u_offsets
//   per stage i (0..3): sampler2D s_stage<i>; mat4 u_texMatrix<i>; vec4 u_texGen<i>[4];
//     int u_stageKind<i>, u_texGenMode<i>, u_stageOp<i>
//   mat4 u_modelMatrix (model to world); vec3 u_cameraPos; vec4 u_viewport (x, y, w, h)
//   float u_softDistance (the draw's soft distance, else the first user value)
//   sampler2D s_sceneDepth, vec2 u_depthRange (near, far): the view's depth drawn so far
//   every "name=value;" of the effect's parameter text as u_<name> (float to vec4)
// Every "/flag;" of the parameter text is "#define SW_<FLAG> 1" (upper case) in both sources.

#include <cstdint>
#include <string>

#include "engine/math/vcolorref.h"
#include "engine/render/vistextureobject.h"

// Texture kinds of a stage.
enum VisStageTextureKind_e {
  VIS_STAGE_BASE = 0,        // the surface's (or mesh buffer channel's) own texture
  VIS_STAGE_TEXTURE = 5,     // the stage's own texture (m_pTexture)
  VIS_STAGE_SHADOWMAP = 10,  // a depth map, compared against the stage's depth range
};

// Texture-coordinate sources of a stage.
enum VisStageTexGen_e {
  VIS_TEXGEN_NONE = 0,       // the mesh's coordinates
  VIS_TEXGEN_EYELINEAR = 2,  // the four planes applied to the world position (s, t, r, q)
  VIS_TEXGEN_NORMAL = 4,     // the eye-space normal
};

// Blending of a pass.
enum VisPassBlend_e {
  VIS_BLEND_NONE = 0,
  VIS_BLEND_ALPHA = 1,
  VIS_BLEND_ADDITIVE = 2,
  VIS_BLEND_MULTIPLY = 3,
  VIS_BLEND_MODULATE2X = 4,
  VIS_BLEND_FROM_SOURCE = 5,  // the mesh buffer's or surface's own transparency
};

enum VisPassCull_e { VIS_CULL_NONE = 0, VIS_CULL_BACK = 1, VIS_CULL_FRONT = 2 };

struct VisShaderStage_t {
  int m_iOpCode = 0;
  int m_iTextureKind = VIS_STAGE_BASE;
  int m_iTexGen = VIS_TEXGEN_NONE;
  VTextureObjectPtr m_pTexture;  // one reference held
  float m_Planes[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  // Row by row; the translation of u and v is in elements 12 and 13 (the last row).
  float m_TexMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float m_DepthRange[2] = {0, 0};  // A and B of a shadow-map stage
  bool m_bInUse = false;
  uint8_t m_iFlags = 1;            // bit 0: depth comparison of a shadow-map stage
  int m_iChannel = 0;              // base stages: the mesh buffer's texture channel

  void SetTranslation(float u, float v) {
    m_TexMatrix[12] = u;
    m_TexMatrix[13] = v;
  }
  // Column c (0..3) of the matrix's first three rows.
  void SetColumn(int c, float x, float y, float z) {
    m_TexMatrix[c] = x;
    m_TexMatrix[4 + c] = y;
    m_TexMatrix[8 + c] = z;
  }
};

struct Shader_t {
  enum { MAX_STAGES = 4, BREEZE_VALUES = 29 };

  bool m_bChanged = false;
  VColorRef m_Color{255, 255, 255, 255};
  bool m_bCombinerMode = false;
  bool m_bFloatConstMode = false;
  float m_CombinerConst[4] = {0, 0, 0, 0};
  float m_FloatConst[4] = {0, 0, 0, 0};
  float m_fFloatConst5 = 0.0f;
  bool m_bFade = false;
  float m_User[4] = {0, 0, 0, 0};
  float m_DepthConst[4] = {0, 0, 0, 0};
  float m_fFadeValue = 0.0f;
  // Vegetation: the copies of one tree, the wind oscillators and the grass fade.
  float m_CopyScale[3] = {1, 1, 1};
  float m_CopyRandom[5] = {0, 0, 0, 0, 0};
  float m_fCopyCount = 0.0f;
  float m_Breeze[BREEZE_VALUES] = {};
  float m_GrassRef[3] = {0, 0, 0};
  float m_fGrassNear = 0.0f, m_fGrassFar = 0.0f;
  // Distortion passes: the offsets of the second lookup.
  float m_Offsets[2] = {0, 0};

  int m_iStageCount = 0;
  VisShaderStage_t m_Stages[MAX_STAGES];

  // Render state.
  int m_iBlend = VIS_BLEND_FROM_SOURCE;
  int m_iCull = VIS_CULL_BACK;
  bool m_bDepthWrite = true;
  bool m_bDepthTest = true;
  float m_fAlphaRef = -1.0f;  // alpha test reference; below 0 no alpha test
  // The sun's highlight on the surface: strength (0: none) and the shininess exponent.
  float m_Specular[2] = {0.0f, 16.0f};
  // Depth offset of the pass's polygons (glPolygonOffset's factor and units; negative nearer):
  // decals on the ground without fighting it for the depth.
  float m_fDepthBiasFactor = 0.0f, m_fDepthBiasUnits = 0.0f;

  // Names of the callbacks the engine calls for this pass (empty: none).
  std::string m_sPerFrame, m_sPerScene, m_sPerPrimitive;
  void* m_pUserData = nullptr;

  // Engine internals: the program of the effect library and its compiled variant.
  int m_iProgram = -1;
  unsigned int m_iVariant = 0;
};

/*
 * Names byte offsets into the start-up record and turns them into indices of its word array, so
 * the fields need no members of their own.
 */
#pragma once
// The engine start-up record: 127 32-bit words (508 bytes), version 4. Fields are addressed by
// byte offset.

#include <cstdint>

// The gaps are words without a name here: 0x10, 0x14 and 0x18 lie between the perspective and
// clear-screen entries.
enum VisConfigOffset_e {
  VISCFG_VERSION = 0x00,
  VISCFG_SIZE = 0x04,
  VISCFG_CLIPFAR = 0x08,
  VISCFG_PERSPECTIVE = 0x0C,
  VISCFG_CLEARSCREEN = 0x1C,
  VISCFG_TEXDETAIL = 0x3C,
  VISCFG_OBJDETAIL = 0x40,
  VISCFG_DEBUG = 0x64,
  VISCFG_CS_ENABLED = 0x88,
  VISCFG_CS_DETAIL = 0x8C,
  VISCFG_CS_LIGHTINGDETAIL = 0x90,
  VISCFG_CS_MORPHING = 0x94,
  VISCFG_CS_COLLISIONACCURACY = 0x98,
  VISCFG_HF_USELOD = 0xA0,
  VISCFG_HF_DETAIL = 0xA4,
  VISCFG_HF_COLLISIONACCURACY = 0xA8,
  VISCFG_OBJ_SHADOWS = 0xB0,
  VISCFG_WORLD_SHADOWS = 0xB4,
  VISCFG_OBJ_SHADOWING = 0xB8,
  VISCFG_OBJ_SELFSHADOWING = 0xC0,
  VISCFG_OBJ_SHADOWDETAIL = 0xCC,
  VISCFG_LIGHT_VOLUMETRIC = 0xE8,
  VISCFG_DEBUG2 = 0xEC,
  VISCFG_LIGHT_SPECULAR = 0xF4,
  VISCFG_WORLDLIGHT_PERPIXEL = 0x110,
  VISCFG_MODELLIGHT_PERPIXEL = 0x114,
  VISCFG_TEX_COMPRESSION = 0x14C,
  VISCFG_STENCIL = 0x158,
  VISCFG_RESERVED_ONE = 0x16C,
  VISCFG_GEOMEM_KIND = 0x170,
  VISCFG_GEOMEM_SIZE = 0x174,
};

struct VisConfig3_t {
  enum { VERSION = 4, SIZE = 508, WORDS = 127 };
  int32_t m_Words[WORDS];

  // The engine defaults (version 4, size 508).
  VisConfig3_t();
  // Offset 0x174 is byte 372 and so word 93. The offset is not checked: it must be a multiple of 4
  // from 0 to 504.
  int32_t& Word(int byteOffset) { return m_Words[byteOffset / 4]; }
  int32_t Word(int byteOffset) const { return m_Words[byteOffset / 4]; }
};
// Holds SIZE and WORDS together: 127 words of 4 bytes make 508.
static_assert(sizeof(VisConfig3_t) == 508, "start-up record size");

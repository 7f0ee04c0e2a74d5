#pragma once
// Line traces against the world geometry, the terrain height field and the entities, on
// bounding-volume hierarchies.

#include <cstdint>
#include <vector>

#include "engine/math/visvector.h"

class VisBaseEntity_cl;

enum VisTraceHitType_e { VIS_TRACETYPE_NONE = 0, VIS_TRACETYPE_WORLD = 1, VIS_TRACETYPE_ENTITY = 2 };

// TraceLine flags.
enum VisTraceFlags_e {
  VIS_TRACE_ALLHITS = 1,  // keep every hit (sorted by distance) for GetTraceInfoTable
};

struct VisTraceLineInfo_t {
  bool detected = false;
  int hitType = VIS_TRACETYPE_NONE;
  float distance = 0.0f;         // from the start, in units
  VisVector_cl touchPoint;
  VisVector_cl primitivePlane;   // unit normal of the surface hit (facing the start)
  VisBaseEntity_cl* colliderEntity = nullptr;
  int primitiveId = -1;          // world render primitive (world hits)
  int surfaceId = -1;            // world surface (world hits)
  int triangleIndex = -1;        // world or model triangle
};

// A hit found by a trace, with what orders it: the parameter along the segment, then the pass,
// then for entities their place (the squared distance of their position from the segment's start,
// then the position itself), then the number: equal hits are told apart by what a saved game
// keeps, and the slot decides only between entities on one spot.
struct VisTraceHit_t {
  float t = 0.0f;
  uint64_t key = 0;
  float nearness = 0.0f;
  float place[3] = {0.0f, 0.0f, 0.0f};
  VisTraceLineInfo_t info;
};

class VisCollisionToolkit_cl {
 public:
  // Traces start -> end against the world geometry whose collision mask shares a bit with
  // worldMask (the height field counts as mask 1: a hit without primitive and surface, its
  // triangle number in triangleIndex) and against the entities whose trace mask shares a bit
  // with entityMask (except ignore1, ignore2 and entities with trace accuracy 0). Returns 0 when
  // something is hit (the nearest hit goes to firstHit), non-zero when the line is free. Of hits
  // at equal distances the world's come first, then the terrain's, then the entities'; among
  // them the lower triangle number or entity slot.
  int TraceLine(const VisVector_cl& start, const VisVector_cl& end, unsigned int worldMask, unsigned int entityMask,
                VisBaseEntity_cl* ignore1, VisBaseEntity_cl* ignore2, VisTraceLineInfo_t* firstHit, int flags = 0);
  // Hits of the last trace (all of them with VIS_TRACE_ALLHITS, else at most the nearest):
  // with out null the number, else copies up to maxCount records and returns how many.
  int GetTraceInfoTable(VisTraceLineInfo_t* out = nullptr, int maxCount = 0) const;

  void SetTraceLineSettings(int settings) { m_iSettings = settings; }
  int GetTraceLineSettings() const { return m_iSettings; }
  long GetTraceCount() const { return m_iTraceCount; }

 private:
  friend int VisTraceLineExhaustive(const VisVector_cl& start, const VisVector_cl& end, unsigned int worldMask,
                                    unsigned int entityMask, VisBaseEntity_cl* ignore1, VisBaseEntity_cl* ignore2,
                                    VisTraceLineInfo_t* firstHit, int flags);
  int Trace(const VisVector_cl& start, const VisVector_cl& end, unsigned int worldMask, unsigned int entityMask,
            VisBaseEntity_cl* ignore1, VisBaseEntity_cl* ignore2, VisTraceLineInfo_t* firstHit, int flags,
            bool exhaustive);

  int m_iSettings = 0;
  long m_iTraceCount = 0;
  std::vector<VisTraceLineInfo_t> m_LastHits;
  std::vector<VisTraceHit_t> m_Found;
};

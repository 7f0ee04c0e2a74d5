#pragma once
// Numbers shared across the system.

namespace constantvalues {

// The scene grid: the world's extent divided into square cells.
inline constexpr int kWorldExtent = 32768;
inline constexpr int kSceneGridCellSize = 128;
inline constexpr int kSceneGridSide = kWorldExtent / kSceneGridCellSize;  // cells per side
inline constexpr int kSceneGridCells = kSceneGridSide * kSceneGridSide;

// The greatest squared distance within which a point of a polygon object
// counts as near (a radius of 20 units).
inline constexpr float kPolygonNearDistanceSquared = 400.0f;

// The text of every script process is wrapped between these two texts, which
// give the process its own namespace (the format's %s) and its process id
// (%i).
inline constexpr char kScriptWrapBegin[] = "namespace %s { const int PROCESS_ID=%i;\n";
inline constexpr char kScriptWrapEnd[] = "\n};";
inline constexpr int kScriptWrapBeginLength = sizeof kScriptWrapBegin - 1;
inline constexpr int kScriptWrapEndLength = sizeof kScriptWrapEnd - 1;

}  // namespace constantvalues

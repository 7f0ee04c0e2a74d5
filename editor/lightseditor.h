#pragma once
// The lights editor of the map-object tools.
class LightsEditor {
 public:
  // Advances the editor's preview once per frame.
  static void UpdatePreview();
};

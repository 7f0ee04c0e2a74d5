#include "editor/lightseditor.h"

// The editor has no preview yet.
void LightsEditor::UpdatePreview() {}

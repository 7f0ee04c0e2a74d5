/*
 * Gives the seven preview updates empty bodies, so a caller can run them per frame with no effect.
 */
#include "editor/prototypeeditors.h"

// The prototype editors have no previews yet.
void PrototypeEditors::UpdateChildEditorPreview() {}
void PrototypeEditors::UpdateChildActivatorPreview() {}
void PrototypeEditors::UpdateFireChildEditorPreview() {}
void PrototypeEditors::UpdatePhysicsEditorPreview() {}
void PrototypeEditors::UpdateHouseEditorPreview() {}
void PrototypeEditors::UpdateVehicleEditorPreview() {}
void PrototypeEditors::UpdateBridgeEditorPreview() {}

#pragma once
// The framework's fifteen element classes, registered with the class registry under their type
// names ("UIStaticText" for the tag "StaticText").
void RegisterUIElementClasses();

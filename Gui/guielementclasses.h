#pragma once
// The game's own element classes, registered by type name for the layouts.
void RegisterGameElementClasses();

#pragma once
// Fills the script host's entries that sit above the script runtime: the
// tool windows' mouse, the floor pick and the editor's side of EditorScript.
void InstallScriptHostEntries();

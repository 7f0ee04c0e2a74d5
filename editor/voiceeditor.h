#pragma once
// VoiceEditor: "Voice Editor", the editor of the scene's voice grid: its origin (placed by a click
// in the 3-D view while "SetPos" is down), its spacing (at least 1) and its columns and rows
// (1 to 26), and the named locations with their tags. The voice overlay shows the grid while the
// dialog is open and follows every change.
#include "editor/editortool.h"

struct VoiceLocation;

class VoiceEditor : public EditorTool {
 public:
  VoiceEditor();

  static constexpr int kMaxCells = 26;

  // Shows the dialog, refreshes it and shows the overlay's grid.
  void Open();
  // Hides the dialog and the overlay's grid.
  void Close();
  bool IsPlacing() const;
  void PlaceAt(float x, float y, float z);
  void SetSpacing(float spacing);
  void SetColumns(int columns);
  void SetRows(int rows);
  // The controls from the scene; the overlay rebuilds its grid.
  void Refresh();
  bool OnEvent(const XEvent& event) override;

  static constexpr int kTags = 38;
  // The list of locations in name order.
  void RefillLocations();
  // A new location at the floor under the screen's centre, named "Unnamed%i" with the first free
  // number, tag 0; selected.
  void AddLocation();
  void RemoveSelectedLocation();
  VoiceLocation* GetSelectedLocation() const;

 private:
  bool OnStepper(XControl* sender, int step);
  bool OnLocationChange(const XEvent& event);
  void ShowLocation(const VoiceLocation* location);
};

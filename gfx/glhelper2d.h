#pragma once
// 2-D drawing over the frame: brackets the overlay pass and scales 2-D
// coordinates to the screen.
class GLHelper2D {
 public:
  static void Begin2D();
  static void End2D();
  static void SetScreenSize(float width, float height);
  static float GetScreenWidth();
  static float GetScreenHeight();
  // Whether the overlay pass is open.
  static bool IsIn2D();
};

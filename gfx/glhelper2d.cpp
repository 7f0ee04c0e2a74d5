#include "gfx/glhelper2d.h"

namespace {
float sWidth = 800.0f;
float sHeight = 600.0f;
bool sIn2D = false;
}  // namespace

void GLHelper2D::Begin2D() { sIn2D = true; }
void GLHelper2D::End2D() { sIn2D = false; }

void GLHelper2D::SetScreenSize(float width, float height) {
  sWidth = width;
  sHeight = height;
}

float GLHelper2D::GetScreenWidth() { return sWidth; }
float GLHelper2D::GetScreenHeight() { return sHeight; }
bool GLHelper2D::IsIn2D() { return sIn2D; }

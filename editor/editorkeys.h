#pragma once
// The Windows key codes the editor's commands and camera test, the modifier state (left and
// right keys distinct, read through the input manager) and the degree factor.
namespace editorkeys {

constexpr int kEnter = 13, kShift = 16, kControl = 17, kAlt = 18;
constexpr int kPageUp = 33, kPageDown = 34, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
constexpr int kDelete = 46, kNumpad0 = 0x60;
constexpr int kLeftShift = 0xA0, kRightShift = 0xA1, kLeftControl = 0xA2, kRightControl = 0xA3;
constexpr int kLeftAlt = 0xA4, kRightAlt = 0xA5;
constexpr float kDegreesPerRadian = 57.29578f;

bool ShiftDown();
bool ControlDown();
bool AltDown();
bool LeftAltDown();
bool LeftControlDown();

}  // namespace editorkeys

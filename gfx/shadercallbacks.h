#pragma once
// The vegetation shader callbacks: "CopseCallback" draws a primitive several times with random
// scales and offsets, "BreezeForTrees" runs eight wind oscillators per shader, and
// "GrassLayerDistFade" fades a grass layer by the camera's distance.
struct Shader_t;

class ShaderCallbacks {
 public:
  // Registers the three with the engine; true only when all three are registered.
  static bool Register();

  static int CopseCallback(int argument1, int argument2, Shader_t* shader);
  static void BreezeForTrees(Shader_t* shader, float dt);
  static void GrassLayerDistFade(Shader_t* shader, float dt);

  // One wind oscillator.
  struct Oscillator {
    float value = 0, velocity = 0, countdown = 0, smoothedTarget = 0, target = 0;
    bool active = false;
    float minInterval = 0.1f, maxInterval = 15.0f, amplitude = 10.0f, smoothing = 0.75f, decay = 0.6f;
    float spring = 20.0f, damping = 0.2f;
    void Init();
    void Advance(float dt);
  };
  // Tests: the copy counter and the breeze states.
  static void ResetState();
  static int GetCopyCounter();
  static int GetBreezeStateCount();
};

#pragma once
// FireLight: the flickering orange point light of a burning fire object, strongest for a large
// fire at night; it is made when the fire burns and goes when the fire is out.
#include "engine/math/visvector.h"

class VisLightSource_cl;

class FireLight {
 public:
  // What the fire shows of itself for one frame.
  struct State {
    bool burning = false;
    VisVector_cl position;      // the fire's centre
    float innerRadius = 50.0f;  // the fire's size
    float heat = 0.0f;          // temperature over the material's highest, 0..1
    bool large = false;         // the large flames run
  };

  FireLight() = default;
  ~FireLight();
  FireLight(const FireLight&) = delete;
  FireLight& operator=(const FireLight&) = delete;

  // The light follows the fire: made while it burns, gone when it does not. night is 0 by day and
  // 1 at night; seconds the clock the flicker runs on; phase keeps neighbouring fires apart.
  void Update(const State& fire, float night, float seconds, float phase);
  void Remove();
  const VisLightSource_cl* GetLight() const { return mLight; }

  // The light's strength before the flicker and the time of day: grows with the fire's radius
  // and heat, more with the large flames.
  static float Strength(float innerRadius, float heat, bool large);
  // How far the light reaches (world units).
  static float Reach(float innerRadius, bool large);
  // The flicker's factor at the time, within 0.7..1.
  static float Flicker(float seconds, float phase);
  // The share of the strength shown at the time of day: 0.1 by day (the sun outshines it) up to 1
  // at night.
  static float DayShare(float night);
  // The orange of the fire's light.
  static constexpr unsigned char kRed = 255, kGreen = 130, kBlue = 40;

 private:
  VisLightSource_cl* mLight = nullptr;
};

#pragma once
// One plain particle of a layer.
struct Particle {
  bool alive = false;
  bool expired = false;  // its life has run out; it stays in its slot until freed
  float position[3] = {0, 0, 0};
  bool distortion = false;
  float distort[3] = {0, 0, 0};  // the current stretch vector
  float spinStart = 0, spinEnd = 0, spin = 0;
  float inverseDistort[3] = {1, 1, 1};  // 1 - the record's distortion at birth (kept for the blob)
  float size = 0;
  unsigned char colour[4] = {0, 0, 0, 0};
  float age = 0;
  float sizeVariationStart = 0, sizeVariationEnd = 0;
  float speedVariation = 0;
  float lifetime = 0;
  float direction[3] = {0, 0, 1};
};

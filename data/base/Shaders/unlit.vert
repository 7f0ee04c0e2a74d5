#version 120
// Particles, light maps, coronas, decals and overlays: texture times colour.
varying vec2 v_uv;
varying vec4 v_colour;

void main() {
  v_uv = gl_MultiTexCoord0.xy;
  v_colour = gl_Color;
  gl_Position = ftransform();
}

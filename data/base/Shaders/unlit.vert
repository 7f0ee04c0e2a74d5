#version 120
// Particles, light maps, coronas, decals and overlays: texture times colour. The first stage's
// texture matrix moves the coordinates (the clouds scroll by it).
uniform mat4 u_texMatrix0;
varying vec2 v_uv;
varying vec4 v_colour;

void main() {
  v_uv = (u_texMatrix0 * vec4(gl_MultiTexCoord0.xy, 0.0, 1.0)).xy;
  v_colour = gl_Color;
  gl_Position = ftransform();
}

#version 120
// The shadow casters' depth.
varying vec2 v_uv;

void main() {
  v_uv = gl_MultiTexCoord0.xy;
  gl_Position = ftransform();
}

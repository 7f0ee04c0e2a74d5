#version 120
// The texture alone (meshes whose vertices carry no colour).
uniform sampler2D s_stage0;
uniform vec4 u_color;
varying vec2 v_uv;
varying vec4 v_colour;

void main() {
  gl_FragColor = texture2D(s_stage0, v_uv) * u_color;
}

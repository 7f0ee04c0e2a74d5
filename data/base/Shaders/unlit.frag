#version 120
uniform sampler2D s_stage0;
uniform vec4 u_color;
uniform float u_alphaRef;
varying vec2 v_uv;
varying vec4 v_colour;

void main() {
  vec4 c = texture2D(s_stage0, v_uv) * v_colour * u_color;
  if (u_alphaRef >= 0.0 && c.a < u_alphaRef) discard;
  gl_FragColor = c;
}

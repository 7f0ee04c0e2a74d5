#version 120
uniform sampler2D s_stage0;
uniform float u_alphaRef;
varying vec2 v_uv;

void main() {
  if (u_alphaRef >= 0.0 && texture2D(s_stage0, v_uv).a < u_alphaRef) discard;
  gl_FragColor = vec4(1.0);
}

#version 120
uniform sampler2D s_stage0;
uniform sampler2D s_sceneDepth;
uniform vec4 u_color;
uniform float u_softDistance;
uniform vec4 u_viewport;
uniform vec2 u_depthRange;
varying vec2 v_uv;
varying vec4 v_colour;

float EyeDepth(float d) {
  float n = u_depthRange.x, f = u_depthRange.y;
  return 2.0 * n * f / (f + n - (2.0 * d - 1.0) * (f - n));
}

void main() {
  vec4 c = texture2D(s_stage0, v_uv) * v_colour * u_color;
  float scene = texture2D(s_sceneDepth, (gl_FragCoord.xy - u_viewport.xy) / u_viewport.zw).r;
  float gap = EyeDepth(scene) - EyeDepth(gl_FragCoord.z);
  c.a *= clamp(gap / max(u_softDistance, 1.0), 0.0, 1.0);
  gl_FragColor = c;
}

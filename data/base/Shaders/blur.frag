#version 120
// Five taps along the step.
uniform sampler2D s_stage0;
uniform vec4 u_blurstep;
varying vec2 v_uv;

void main() {
  vec2 s = u_blurstep.xy;
  vec3 c = texture2D(s_stage0, v_uv - 2.0 * s).rgb * 0.0625 + texture2D(s_stage0, v_uv - s).rgb * 0.25 +
           texture2D(s_stage0, v_uv).rgb * 0.375 + texture2D(s_stage0, v_uv + s).rgb * 0.25 +
           texture2D(s_stage0, v_uv + 2.0 * s).rgb * 0.0625;
  gl_FragColor = vec4(c, 1.0);
}

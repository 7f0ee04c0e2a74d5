#version 120
// The bright parts: (colour - bias) / (1 - bias), raised to the exponent, times the scale.
uniform sampler2D s_stage0;
uniform vec4 u_glowparams;
varying vec2 v_uv;

void main() {
  vec3 c = texture2D(s_stage0, v_uv).rgb;
  vec3 over = max(c - vec3(u_glowparams.x), 0.0) / max(1.0 - u_glowparams.x, 0.001);
  gl_FragColor = vec4(pow(over, vec3(max(u_glowparams.y, 0.01))) * u_glowparams.z, 1.0);
}

#version 120
// A tinted, slightly transparent surface: two sets of ripples crossing and moving with the time
// (u_user.x > 0: a river, its ripples run faster along v), lighter where the fringe fades towards
// the bank, lit by the sun's gradient of the time of day (stage 1, as the terrain's stage 2).
uniform sampler2D s_stage1;
uniform mat4 u_texMatrix1;
uniform vec4 u_color;
uniform vec4 u_user;
uniform float u_time;
varying vec3 v_world;
varying vec3 v_eyeNormal;
varying vec2 v_uv;
varying vec4 v_colour;

void main() {
  float flow = 1.0 + u_user.x * 2.0;
  float a = sin(v_uv.x * 40.0 + v_uv.y * 23.0 - u_time * 1.5 * flow);
  float b = sin(v_uv.x * -17.0 + v_uv.y * 47.0 - u_time * 2.3 * flow);
  float ripple = 0.5 + 0.25 * (a + b);
  vec2 g = (u_texMatrix1 * vec4(normalize(v_eyeNormal), 1.0)).xy;
  vec3 sun = texture2D(s_stage1, clamp(g, vec2(0.004), vec2(0.996))).rgb;
  vec3 deep = vec3(0.10, 0.28, 0.45), light = vec3(0.24, 0.48, 0.62), edge = vec3(0.62, 0.74, 0.80);
  vec3 water = mix(deep, light, ripple * 0.45 + 0.25 * ripple * ripple);
  // The fringe's alpha falls from 1 on the water to 0 on the bank.
  water = mix(water, edge, (1.0 - smoothstep(0.35, 0.95, v_colour.a)) * 0.7);
  gl_FragColor = vec4(water * (sun + vec3(0.06)) * u_color.rgb, v_colour.a * 0.82 * u_color.a);
}

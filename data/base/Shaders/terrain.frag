#version 120
// Stage 0 the surface texture, stage 1 the sun's depth map (when its kind is 10), stage 2 the
// time gradient (u: the normal against the sun, v: the time of day), stage 3 the ground's detail.
uniform sampler2D s_stage0;
uniform sampler2D s_stage1;
uniform sampler2D s_stage2;
uniform sampler2D s_stage3;
uniform mat4 u_texMatrix1;
uniform mat4 u_texMatrix2;
uniform vec4 u_texGen1[4];
uniform vec4 u_depthConst;
uniform vec4 u_color;
uniform int u_stageKind1;
uniform int u_stageFlags1;
uniform float u_ambient;
uniform float u_darken;
uniform float u_alphaRef;
uniform vec3 u_cameraPos;
varying vec3 v_world;
varying vec3 v_eyeNormal;
varying vec2 v_uv;
varying vec4 v_colour;

float Shade() {
  if (u_stageKind1 != 10) return 1.0;
  vec4 p = vec4(v_world, 1.0);
  float q = dot(u_texGen1[3], p);
  if (q < 1.0) return 1.0;
  vec2 st = vec2(dot(u_texGen1[0], p), dot(u_texGen1[1], p)) / q;
  vec2 uv = vec2(u_texMatrix1[3].x - 0.5 * st.x, u_texMatrix1[3].y + 0.5 * st.y);
  if (uv.x <= 0.0 || uv.x >= 1.0 || uv.y <= 0.0 || uv.y >= 1.0) return 1.0;
  float depth = texture2D(s_stage1, uv).r;
  if (u_stageFlags1 == 0) return depth;
  float reference = u_depthConst.x / q + u_depthConst.y;
  // Beyond the far plane the map says nothing.
  if (reference > 1.0) return 1.0;
  return depth < reference - 0.0015 ? 1.0 - u_color.r : 1.0;
}

void main() {
  vec4 base = texture2D(s_stage0, v_uv) * v_colour;
  if (u_alphaRef >= 0.0 && base.a < u_alphaRef) discard;
  vec2 g = (u_texMatrix2 * vec4(normalize(v_eyeNormal), 1.0)).xy;
  vec3 light = texture2D(s_stage2, clamp(g, vec2(0.004), vec2(0.996))).rgb;
  vec3 detail = texture2D(s_stage3, v_world.xy / 256.0).rgb * 2.0;
  float near = 1.0 - smoothstep(600.0, 2200.0, distance(u_cameraPos, v_world));
  vec3 rgb = base.rgb * mix(vec3(1.0), detail, near) * (light + vec3(u_ambient)) * Shade() * (1.0 - u_darken);
  gl_FragColor = vec4(rgb, base.a);
}

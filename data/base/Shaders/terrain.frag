#version 120
// Stage 0 the surface texture, stage 1 the sun's depth map (when its kind is 10), stage 2 the
// time gradient (u: the normal against the sun, v: the time of day), stage 3 the ground's detail.
// Up to four point lights (fires at night) add their colour, fading to nothing at their radius;
// a pass with a specular strength adds the highlight of the sun (the draw's directed light).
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
uniform vec2 u_specular;
uniform vec3 u_cameraPos;
uniform vec3 u_sunDir;
uniform vec3 u_sunColour;
uniform int u_pointCount;
uniform vec4 u_pointPos[4];
uniform vec4 u_pointColour[4];
varying vec3 v_world;
varying vec3 v_worldNormal;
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

vec3 PointLights(vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < 4; ++i) {
    if (i >= u_pointCount) break;
    vec3 d = u_pointPos[i].xyz - v_world;
    float x = min(length(d) / u_pointPos[i].w, 1.0);
    float fade = (1.0 - x * x) * (1.0 - x * x);
    // Wrapped: walls beside a fire catch some of it too.
    float facing = 0.3 + 0.7 * max(dot(n, normalize(d)), 0.0);
    sum += u_pointColour[i].rgb * fade * facing;
  }
  return sum;
}

// The sun's highlight, by the draw's directed light (none while the sun is below the horizon).
vec3 Highlight(vec3 n) {
  if (u_specular.x <= 0.0 || u_sunDir.z <= 0.0) return vec3(0.0);
  vec3 h = normalize(normalize(u_sunDir) + normalize(u_cameraPos - v_world));
  return u_sunColour * pow(max(dot(n, h), 0.0), u_specular.y) * u_specular.x;
}

void main() {
  vec4 base = texture2D(s_stage0, v_uv) * v_colour;
  if (u_alphaRef >= 0.0 && base.a < u_alphaRef) discard;
  vec3 n = normalize(v_eyeNormal);
  vec2 g = (u_texMatrix2 * vec4(n, 1.0)).xy;
  g = clamp(g, vec2(0.004), vec2(0.996));
  vec3 light = texture2D(s_stage2, g).rgb;
  vec3 detail = texture2D(s_stage3, v_world.xy / 256.0).rgb * 2.0;
  float near = 1.0 - smoothstep(600.0, 2200.0, distance(u_cameraPos, v_world));
  vec3 worldNormal = length(v_worldNormal) > 0.0 ? normalize(v_worldNormal) : vec3(0.0, 0.0, 1.0);
  float shade = Shade();
  vec3 rgb = base.rgb * mix(vec3(1.0), detail, near) * ((light + vec3(u_ambient)) * shade + PointLights(worldNormal)) * (1.0 - u_darken);
  rgb += Highlight(worldNormal) * shade * (1.0 - u_darken);
  gl_FragColor = vec4(rgb, base.a);
}

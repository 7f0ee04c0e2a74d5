#!/usr/bin/env python3
"""Writes the rendering helpers' data under data/base and their test fixtures under tests/gfx.

data/base: the effect library Shaders/kv4.fxlib with its GLSL programs, the fonts "default"
and "small" rendered from DejaVu Sans (Debian package fonts-dejavu-core, through python3-pil),
the particle effects of Emitters/ with their textures, the time gradient, highlight, burn, white,
light-map, corona and fake-shadow textures, the video player's buffer surface and the three post-processor
configurations with their pictures.

tests/gfx/data: a two-page font, particle files (a burst, a loop with collision, a sub-effect,
a file without "effect"), post-processor configurations (version 2, an unknown variable) and a
1 s 160 x 120 clip of colour bars with and without sound (AVI, run-length coded 8-bit frames,
16-bit PCM).

Run from anywhere with Debian's Python (python3-pil): /usr/bin/python3 devtools/data_make_gfx.py
"""
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import engine_make_fixtures as fx  # noqa: E402  (pictures)

ROOT = os.path.join(HERE, "..")
BASE = os.path.join(ROOT, "data", "base")
FIXTURES = os.path.join(ROOT, "tests", "gfx", "data")
GFX_FUZZ = os.path.join(ROOT, "tests", "gfx", "fuzz")
ENGINE_FUZZ = os.path.join(ROOT, "tests", "engine", "fuzz")
FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

DDPF_ALPHA = 0x2


def dds_alpha8(width, height, alpha_at):
    """White pixels with an 8-bit alpha (glyph pages, soft sprites)."""
    body = bytes(alpha_at(x, y) for y in range(height) for x in range(width))
    return fx.dds_header(width, height, DDPF_ALPHA, bits=8, masks=(0, 0, 0, 0xff)) + body


def clamp8(v):
    return max(0, min(255, int(v)))


# ---------------------------------------------------------------- GLSL

LIT_VERT = """#version 120
// Lit models and terrain: world position and normal, eye-space normal, texture coordinates.
uniform mat4 u_modelMatrix;
varying vec3 v_world;
varying vec3 v_worldNormal;
varying vec3 v_eyeNormal;
varying vec2 v_uv;
varying vec4 v_colour;

void main() {
  v_world = (u_modelMatrix * gl_Vertex).xyz;
  v_worldNormal = mat3(u_modelMatrix) * gl_Normal;
  v_eyeNormal = normalize(gl_NormalMatrix * gl_Normal);
  v_uv = gl_MultiTexCoord0.xy;
  v_colour = gl_Color;
  gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
"""

LIT_FRAG = """#version 120
// Stage 0 the surface texture, stage 1 the sun's depth map (when its kind is 10), stage 2 the
// time gradient (u: the normal against the sun, v: the time of day), stage 3 a burn texture.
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
  vec3 burn = texture2D(s_stage3, v_uv).rgb;
  vec3 worldNormal = length(v_worldNormal) > 0.0 ? normalize(v_worldNormal) : vec3(0.0, 0.0, 1.0);
  float shade = Shade();
  vec3 rgb = base.rgb * burn * ((light + vec3(u_ambient)) * shade + PointLights(worldNormal)) * (1.0 - u_darken);
  rgb += Highlight(worldNormal) * shade * (1.0 - u_darken);
  gl_FragColor = vec4(rgb, base.a);
}
"""

# The terrain: the lit program with a detail texture (stage 3, repeated every 256 units of the
# ground) that shows up close and fades out beyond 2,200 units from the eye.
TERRAIN_FRAG = LIT_FRAG.replace("""  vec3 burn = texture2D(s_stage3, v_uv).rgb;
""", """  vec3 detail = texture2D(s_stage3, v_world.xy / 256.0).rgb * 2.0;
  float near = 1.0 - smoothstep(600.0, 2200.0, distance(u_cameraPos, v_world));
""", 1).replace("vec3 rgb = base.rgb * burn *", "vec3 rgb = base.rgb * mix(vec3(1.0), detail, near) *", 1).replace(
    "// time gradient (u: the normal against the sun, v: the time of day), stage 3 a burn texture.",
    "// time gradient (u: the normal against the sun, v: the time of day), stage 3 the ground's detail.", 1)
# The lit program's lines that the terrain's version replaces must still be there.
assert "u_cameraPos" in TERRAIN_FRAG and "detail, near" in TERRAIN_FRAG and "burn" not in TERRAIN_FRAG

UNLIT_VERT = """#version 120
// Particles, light maps, coronas, decals and overlays: texture times colour. The first stage's
// texture matrix moves the coordinates (the clouds scroll by it).
uniform mat4 u_texMatrix0;
varying vec2 v_uv;
varying vec4 v_colour;

void main() {
  v_uv = (u_texMatrix0 * vec4(gl_MultiTexCoord0.xy, 0.0, 1.0)).xy;
  v_colour = gl_Color;
  gl_Position = ftransform();
}
"""

UNLIT_FRAG = """#version 120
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
"""

# Particles soft against the surfaces drawn before them: the colour's alpha falls to nothing as the
# gap between the particle and the depth behind it (both in eye space) closes over u_softDistance
# units (the layer's, after its particles' size, or the effect's first user value).
# Without a depth copy the depth reads white, the far plane: the particle is drawn hard.
SOFT_PARTICLE_FRAG = """#version 120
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
"""

UNLIT_TEX_FRAG = """#version 120
// The texture alone (meshes whose vertices carry no colour).
uniform sampler2D s_stage0;
uniform vec4 u_color;
varying vec2 v_uv;
varying vec4 v_colour;

void main() {
  gl_FragColor = texture2D(s_stage0, v_uv) * u_color;
}
"""

DEPTH_VERT = """#version 120
// The shadow casters' depth.
varying vec2 v_uv;

void main() {
  v_uv = gl_MultiTexCoord0.xy;
  gl_Position = ftransform();
}
"""

DEPTH_FRAG = """#version 120
uniform sampler2D s_stage0;
uniform float u_alphaRef;
varying vec2 v_uv;

void main() {
  if (u_alphaRef >= 0.0 && texture2D(s_stage0, v_uv).a < u_alphaRef) discard;
  gl_FragColor = vec4(1.0);
}
"""

HAZE_VERT = """#version 120
// Heat haze and water: the scene texture looked up through a distortion map.
uniform mat4 u_modelMatrix;
varying vec3 v_world;
varying vec2 v_uv;
varying vec4 v_colour;

void main() {
  v_world = (u_modelMatrix * gl_Vertex).xyz;
  v_uv = gl_MultiTexCoord0.xy;
  v_colour = gl_Color;
  gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
"""

HAZE_FRAG = """#version 120
uniform sampler2D s_stage0;
uniform sampler2D s_stage1;
uniform vec4 u_texGen0[4];
uniform mat4 u_texMatrix0;
uniform vec4 u_floatConst;
uniform vec2 u_offsets;
varying vec3 v_world;
varying vec2 v_uv;
varying vec4 v_colour;

void main() {
  vec4 p = vec4(v_world, 1.0);
  float q = max(dot(u_texGen0[3], p), 1.0);
  vec2 projected = vec2(dot(u_texGen0[0], p), dot(u_texGen0[1], p)) / q;
  vec2 coord = (u_texMatrix0 * vec4(projected, 0.0, 1.0)).xy;
  vec4 d = texture2D(s_stage1, v_uv + u_offsets);
  coord += (d.rg - vec2(0.5)) * u_floatConst.xy * d.a;
  gl_FragColor = vec4(texture2D(s_stage0, coord).rgb, d.a * v_colour.a);
}
"""

MASK_VERT = """#version 120
// Screen masks drawn through an effect.
varying vec2 v_uv;
varying vec4 v_colour;

void main() {
  v_uv = gl_MultiTexCoord0.xy;
  v_colour = gl_Color;
  gl_Position = ftransform();
}
"""

GLOW_FRAG = """#version 120
// The bright parts: (colour - bias) / (1 - bias), raised to the exponent, times the scale.
uniform sampler2D s_stage0;
uniform vec4 u_glowparams;
varying vec2 v_uv;

void main() {
  vec3 c = texture2D(s_stage0, v_uv).rgb;
  vec3 over = max(c - vec3(u_glowparams.x), 0.0) / max(1.0 - u_glowparams.x, 0.001);
  gl_FragColor = vec4(pow(over, vec3(max(u_glowparams.y, 0.01))) * u_glowparams.z, 1.0);
}
"""

BLUR_FRAG = """#version 120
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
"""

WATER_VERT = """#version 120
// Pools and rivers: the surface's colour by the vertex alpha (the fringe fades out), lit as the
// ground is by the time of day.
uniform mat4 u_modelMatrix;
varying vec3 v_world;
varying vec3 v_eyeNormal;
varying vec2 v_uv;
varying vec4 v_colour;

void main() {
  v_world = (u_modelMatrix * gl_Vertex).xyz;
  v_eyeNormal = normalize(gl_NormalMatrix * gl_Normal);
  v_uv = gl_MultiTexCoord0.xy;
  v_colour = gl_Color;
  gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
"""

WATER_FRAG = """#version 120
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
"""

DETAIL_VERT = """#version 120
// Detail polygons: the detail texture repeated, the terrain's colour map by the world position.
uniform mat4 u_modelMatrix;
varying vec3 v_world;
varying vec2 v_uv;
varying vec4 v_colour;

void main() {
  v_world = (u_modelMatrix * gl_Vertex).xyz;
  v_uv = gl_MultiTexCoord0.xy;
  v_colour = gl_Color;
  gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
"""

DETAIL_FRAG = """#version 120
// Drawn onto the ground by the colour blends: grey (0.5) leaves the ground as it is, so the fade
// runs towards it.
uniform sampler2D s_stage0;
uniform vec4 u_texscale2;
varying vec2 v_uv;
varying vec4 v_colour;

void main() {
  vec3 detail = texture2D(s_stage0, v_uv * u_texscale2.xy).rgb;
  gl_FragColor = vec4(mix(vec3(0.5), detail, v_colour.a), 1.0);
}
"""

BLEND_DETAIL_FRAG = """#version 120
// The detail texture (stage 1) over the terrain's colour map (stage 0, looked up by the world
// position through its texture matrix), blended in by the vertex alpha.
uniform sampler2D s_stage0;
uniform sampler2D s_stage1;
uniform mat4 u_texMatrix0;
uniform vec4 u_texscale2;
varying vec3 v_world;
varying vec2 v_uv;
varying vec4 v_colour;

void main() {
  vec2 mapped = (u_texMatrix0 * vec4(v_world.xy, 0.0, 1.0)).xy;
  vec3 ground = texture2D(s_stage0, mapped).rgb;
  vec3 detail = texture2D(s_stage1, v_uv * u_texscale2.xy).rgb;
  gl_FragColor = vec4(ground * detail * 2.0, v_colour.a);
}
"""

PROGRAMS = {
    "lit.vert": LIT_VERT, "lit.frag": LIT_FRAG, "unlit.vert": UNLIT_VERT, "unlit.frag": UNLIT_FRAG,
    "unlittex.frag": UNLIT_TEX_FRAG, "softparticle.frag": SOFT_PARTICLE_FRAG,
    "depthfill.vert": DEPTH_VERT, "depthfill.frag": DEPTH_FRAG, "haze.vert": HAZE_VERT, "haze.frag": HAZE_FRAG,
    "mask.vert": MASK_VERT, "glow.frag": GLOW_FRAG, "blur.frag": BLUR_FRAG,
    "water.vert": WATER_VERT, "water.frag": WATER_FRAG, "detail.vert": DETAIL_VERT, "detail.frag": DETAIL_FRAG,
    "blenddetail.frag": BLEND_DETAIL_FRAG, "terrain.frag": TERRAIN_FRAG,
}

# ---------------------------------------------------------------- the effect library

GRADIENT = "stage 2 texture Textures/Timegradients/timegradient.tga texgen 4"


def lit_effect(name, callback="ModelLightUpdate", shadows=True, alpha=False, burn=False, extra=(), shiny=False):
    lines = ["effect \"%s\"" % name, "  fallback VObject", "  pass", "    program lit",
             "    blend %s" % ("alpha" if alpha else "none"), "    cull back",
             "    depthwrite %s" % ("off" if alpha else "on"), "    stage 0 base",
             "    stage 1 shadowmap" if shadows else "    stage 1 base channel 1", "    " + GRADIENT]
    # Paint and glass: the sun's highlight.
    if shiny:
        lines.append("    specular 0.6 32")
    # A pass without a burn texture still sets stage 3 (white): the program keeps its sampler
    # from the pass drawn before, which may have been a burnt one.
    lines.append("    stage 3 param filename" if burn else "    stage 3 texture Textures/white.dds")
    lines += ["    " + e for e in extra]
    lines += ["    perframe %s" % callback, "    switchuser highlight 3 1", "end", ""]
    return lines


def plain_effect(name, program="unlit", blend="alpha", cull="none", depthwrite="off", depthtest="on", extra=()):
    lines = ["effect \"%s\"" % name, "  pass", "    program %s" % program, "    blend %s" % blend,
             "    cull %s" % cull, "    depthwrite %s" % depthwrite, "    depthtest %s" % depthtest,
             "    stage 0 base"]
    lines += ["    " + e for e in extra]
    lines += ["end", ""]
    return lines


def area_effects():
    """The map areas' effects: pools and rivers, decals (and the selected one), the detail polygons' two
    blends, and the waiting points' spheres."""
    out = []
    # Seven surfaces of each kind: they share the water program.
    # The sun's gradient lights them as the terrain.
    lit = ("stage 1 texture Textures/Timegradients/timegradient.tga texgen 4", "perframe TerrainLightUpdate")
    for i in range(7):
        out += plain_effect("Liquid%d" % i, program="water", extra=lit)
        out += plain_effect("River%d" % i, program="water", extra=("user 0 1",) + lit)
    # Decals lie on the ground and are lit as it is: the sun's gradient of the time of day, its shadow.
    out += ["effect \"Decal\"", "  pass", "    program lit", "    blend alpha", "    cull none", "    depthwrite off",
            "    depthtest on", "    stage 0 base", "    stage 1 shadowmap", "    " + GRADIENT,
            "    stage 3 texture Textures/white.dds", "    perframe TerrainLightUpdate", "end", ""]
    out += plain_effect("SelectedDecal", program="unlittex", extra=("color 255 150 150 255",))
    # The blend comes with the effect's parameters ("blendmode=..."): modulate2x unless they say otherwise.
    out += plain_effect("DetailPoly", program="detail", blend="modulate2x")
    out += ["effect BlendDetailPoly", "  pass", "    program blenddetail", "    blend alpha", "    cull none",
            "    depthwrite off", "    depthtest on", "    stage 0 base kind 5 texgen 4",
            "    stage 1 base channel 1", "    perframe DetailPolygonUpdate", "end", ""]
    out += plain_effect("Sphere", program="unlit")
    return out


def fxlib():
    out = ["kv4fxlib 1", "# The effect library of the game: GLSL programs and the effects made of them.", "",
           "program lit lit.vert lit.frag", "program unlit unlit.vert unlit.frag",
           "program unlittex unlit.vert unlittex.frag", "program softparticle unlit.vert softparticle.frag",
           "program depthfill depthfill.vert depthfill.frag", "program haze haze.vert haze.frag",
           "program glow mask.vert glow.frag", "program blur mask.vert blur.frag",
           "program water water.vert water.frag", "program detail detail.vert detail.frag",
           "program blenddetail detail.vert blenddetail.frag", "program terrain lit.vert terrain.frag", ""]
    for variant in ("Default", "NoCast", "NoRecv"):
        out += lit_effect("Light_" + variant, shadows=variant != "NoRecv")
    for variant in ("Default", "NoCast", "NoRecv"):
        out += lit_effect("ShinyLight_" + variant, shadows=variant != "NoRecv", shiny=True)
    for variant in ("Default", "NoCast", "NoRecv"):
        out += lit_effect("LightBurn_" + variant, shadows=variant != "NoRecv", burn=True)
    for variant in ("Default", "NoCast", "NoRecv"):
        out += lit_effect("LightBurn_%s_Alpha" % variant, shadows=variant != "NoRecv", alpha=True, burn=True)
    out += lit_effect("Light_Default_Occ")
    # A laid-down object fading out: "time" (when it began) and "fadetime" come with the parameters.
    out += lit_effect("Light_Default_Fade", callback="ModelFadeLightUpdate", alpha=True,
                      extra=("fade on", "paramuser time 2", "paramuser fadetime 3"))
    out += lit_effect("Light_NoRecv_Occ", shadows=False)
    out += lit_effect("Light_ShinyAlpha", alpha=True, shiny=True)
    out += lit_effect("Light_ShinyAlpha_Occ", alpha=True, shiny=True)
    out += lit_effect("ShinyLight_Default_Occ", shiny=True)
    out += lit_effect("ShinyLight_NoRecv_Occ", shadows=False, shiny=True)
    out += plain_effect("Brush")
    out += lit_effect("Preview", shadows=False)
    out += lit_effect("PreviewHighlight", callback="ModelHighlightUpdate", shadows=False)
    out += lit_effect("Preview_Alpha", shadows=False, alpha=True)
    out += lit_effect("PreviewHighlight_Alpha", callback="ModelHighlightUpdate", shadows=False, alpha=True)
    out += lit_effect("PreviewModel", shadows=False)
    out += plain_effect("VObject", blend="source", cull="back", depthwrite="on")
    out += plain_effect("Lightsource0", blend="additive")
    out += plain_effect("Lightsource1", blend="additive")
    out += plain_effect("Corona", blend="additive", depthtest="off")
    out += plain_effect("Smut", blend="multiply")
    for name in ("Fog", "Dust", "Rain", "Snow", "Hail"):
        if name == "Dust":
            # The clouds: two layers that the storm's "ChangeScrollSpeed" scrolls apart.
            layer = plain_effect(name, extra=("perframe ChangeScrollSpeed",))[1:-2]  # one pass
            out += ["effect \"Dust\""] + layer + layer + ["end", ""]
        else:
            out += plain_effect(name)
    out += plain_effect("StormFlash", blend="additive")
    # Particles without an effect of their own: blended as their layer says, fading out over the
    # last units before the surface behind them (60 unless their layer gives its own distance).
    out += plain_effect("SoftParticle", program="softparticle", blend="source", extra=("user 0 60",))
    # The ring under a selected unit, drawn twice (the second late and faint): the mesh carries no
    # texture, the effect names its ring.
    for name in SELECTOR_RINGS:
        out += ["effect \"%s\"" % name, "  pass", "    program unlit", "    blend alpha", "    cull none",
                "    depthwrite off", "    depthtest on",
                "    stage 0 texture Textures/Selection/%s.dds" % name.lower(), "end", ""]
    for name in ("Cursor", "FootPrint", "Bloodspot", "Bloodspot2", "Dirtspot", "Dirtspot2", "Water stream"):
        out += plain_effect(name)
    # The voice grid's strip over the terrain: its texture (repeated once a cell, mirrored) draws the
    # cells' edges and leaves their insides faintly tinted.
    out += ["effect \"VoiceGrid\"", "  pass", "    program unlit", "    blend alpha", "    cull none",
            "    depthwrite off", "    depthtest on", "    stage 0 texture Textures/voicegrid.dds", "end", ""]
    # The editor's translucent force-field sphere and direction arrows.
    out += plain_effect("ForceField")
    out += plain_effect("Arrow")
    out += plain_effect("LitPolygon", blend="additive")
    out += plain_effect("LitPolygon_glow", blend="additive")
    out += plain_effect("LitPolygon_darken", blend="multiply")
    out += plain_effect("Crosshair", program="unlittex")
    out += plain_effect("CrosshairSmall", program="unlittex", depthtest="off")
    # The fake shadow under an object: the soft dark blob of its texture, laid over the ground with a
    # depth bias so that the ground does not show through it. Two drawings of it lie over each other.
    for name in ("FakeShadow", "FakeShadow2", "FakeShadow3"):
        out += ["effect \"%s\"" % name, "  pass", "    program unlit", "    blend alpha", "    cull none",
                "    depthwrite off", "    depthtest on", "    depthbias -1 -8",
                "    stage 0 texture Textures/fakeshadow.dds", "end", ""]
    out += plain_effect("Selection", depthtest="off")
    out += lit_effect("HighlightObject", callback="ModelHighlightUpdate")
    out += lit_effect("HighlightObject_Alpha", callback="ModelHighlightUpdate", alpha=True)
    out += plain_effect("WaitingPointLight", extra=("perframe WaitingPointLightUpdate",))
    out += [line.replace("program lit", "program terrain").replace(
        "stage 3 texture Textures/white.dds", "stage 3 texture Textures/Terrain/detail.tga")
        for line in lit_effect("Terrain", callback="TerrainLightUpdate")]
    out += ["effect Haze", "  pass", "    program haze", "    blend alpha", "    cull none", "    depthwrite off",
            "    stage 0 scene", "    stage 1 base", "    perframe HazeUpdate", "end", ""]
    out += ["effect HazeNoAlpha", "  pass", "    program haze", "    blend none", "    cull none",
            "    depthwrite off", "    stage 0 scene", "    stage 1 base", "    perframe HazeUpdate", "end", ""]
    out += ["effect HeatHaze", "  pass", "    program haze", "    blend alpha", "    cull none", "    depthwrite off",
            "    stage 0 scene", "    stage 1 base", "    perframe HazeUpdate", "end", ""]
    out += ["effect WaterDistort", "  pass", "    program haze", "    blend alpha", "    cull none",
            "    depthwrite off", "    stage 0 scene", "    stage 1 base", "end", ""]
    out += ["effect Glow", "  pass", "    program glow", "    blend none", "    cull none", "    depthtest off",
            "    depthwrite off", "    stage 0 base", "end", ""]
    out += ["effect Blur", "  pass", "    program blur", "    blend none", "    cull none", "    depthtest off",
            "    depthwrite off", "    stage 0 base", "end", ""]
    out += area_effects()
    out += ["effect DepthFillSolid", "  pass", "    program depthfill", "    blend none", "    cull none",
            "    stage 0 base", "end", ""]
    out += ["effect DepthFillTransp", "  pass", "    program depthfill", "    blend none", "    cull none",
            "    alphatest 0.3", "    stage 0 base", "end", ""]
    return "\n".join(out)


# ---------------------------------------------------------------- fonts

def render_font(size, page_size):
    """Glyph records and an alpha page of DejaVu Sans at the pixel size, or None when it does not fit."""
    from PIL import Image, ImageDraw, ImageFont
    font = ImageFont.truetype(FONT_FILE, size)
    ascent, descent = font.getmetrics()
    line = ascent + descent
    page = Image.new("L", (page_size, page_size), 0)
    draw = ImageDraw.Draw(page)
    codes = list(range(32, 127)) + list(range(160, 256))
    records = bytearray()
    x, y = 0, 0
    for code in codes:
        ch = chr(code)
        advance = max(1, int(round(font.getlength(ch))))
        if x + advance + 2 > page_size:
            x = 0
            y += line + 2
        if y + line + 1 > page_size:
            return None
        draw.text((x, y), ch, font=font, fill=255)
        # The glyph shows one texel more than right - left and bottom - top.
        records += struct.pack("<Hhhhh", code, x, y, x + advance - 1, y + line - 1)
        x += advance + 2
    alpha = page.tobytes()
    return bytes(records), dds_alpha8(page_size, page_size, lambda px, py: alpha[py * page_size + px])


def font_files(size, page_size):
    while size > 6:
        made = render_font(size, page_size)
        if made is not None:
            return made
        size -= 1
    raise SystemExit("the font does not fit its page")


PIXEL_GLYPHS = {
    "A": ["###", "#.#", "###", "#.#", "#.#"], "B": ["##.", "#.#", "##.", "#.#", "##."],
    "H": ["#.#", "#.#", "###", "#.#", "#.#"], "I": ["###", ".#.", ".#.", ".#.", "###"],
    "O": ["###", "#.#", "#.#", "#.#", "###"], "W": ["#.#", "#.#", "#.#", "###", "#.#"],
}


def pixel_font_page(codes, scale=2):
    """A small pixel font page (128 x 128, alpha) over the codes, 8 x 12 cells; unknown letters are boxes."""
    size = 128
    page = [[0] * size for _ in range(size)]
    records = bytearray()
    for index, code in enumerate(codes):
        left, top = (index % 8) * 8, (index // 8) * 12
        shape = PIXEL_GLYPHS.get(chr(code).upper(), ["###", "#.#", "#.#", "#.#", "###"])
        if code == 32:
            shape = ["...", "...", "...", "...", "..."]
        for row, bits in enumerate(shape):
            for col, bit in enumerate(bits):
                if bit == "#":
                    for dy in range(scale):
                        for dx in range(scale):
                            page[top + 1 + row * scale + dy][left + 1 + col * scale + dx] = 255
        records += struct.pack("<Hhhhh", code, left, top, left + 3 * scale + 1, top + 5 * scale + 1)
    return bytes(records), dds_alpha8(size, size, lambda x, y: page[y][x])


# ---------------------------------------------------------------- particle effects

def attrs(d):
    return " ".join('%s="%s"' % (k, v) for k, v in d.items())


def layer(**p):
    """One "layer" element; p maps element names to attribute dicts (None for an empty element)."""
    out = ["  <layer>"]
    for name, values in p.items():
        name = {"shape": "Shape", "type": "Type", "collision": "Collision", "texname": "TexName",
                "enabled": "Enabled"}.get(name, name)
        out.append("    <%s/>" % name if values is None else "    <%s %s/>" % (name, attrs(values)))
    out.append("  </layer>")
    return "\n".join(out)


def effect(*layers):
    return '<?xml version="1.0" ?>\n<effect version="0.1">\n' + "\n".join(layers) + "\n</effect>\n"


def tex(name):
    return {"TexName": "base:/Textures/Particles/%s.dds" % name}


def flames(size, rate, count, radius, rise, life=1.2):
    """Additive flames: yellow at their foot, red and gone at their tips."""
    return layer(birthrate={"value": rate}, maxparticles={"count": count}, lifetime={"time": life, "variation": 0.3},
                 radius={"x": radius, "y": radius, "z": radius * 0.1}, center={"x": 0, "y": 0, "z": size * 0.6},
                 speed={"start": rise, "end": rise * 0.4,
                 "variation": rise * 0.2}, direction={"x": 0, "y": 0, "z": 1, "vx": 0.15, "vy": 0.15, "vz": 0.05},
                 size={"start": size, "startvariation": size * 0.2, "end": size * 0.6, "endvariation": size * 0.1},
                 startcolor={"r": 255, "g": 130, "b": 30, "a": 255}, endcolor={"r": 220, "g": 30, "b": 0, "a": 0},
                 colorAlpha={"numValues": 4, "scale": 255, "v0": 0.2, "v1": 0.45, "v2": 0.3, "v3": 0.0},
                 texname=tex("fire"), type={"Type": 1}, blending={"mode": 0},
                 rotation={"startspeed": 0.0, "startvar": 0.4, "endspeed": 0.0, "endvar": 0.4, "randomStart": 0})


def flame_core(size, rate, count, radius):
    """The white-yellow heart of a fire, short-lived and low."""
    return layer(birthrate={"value": rate}, maxparticles={"count": count}, lifetime={"time": 0.6, "variation": 0.15},
                 radius={"x": radius, "y": radius, "z": radius * 0.2}, center={"x": 0, "y": 0, "z": size * 0.6},
                 speed={"start": size * 0.5, "end": size * 0.2,
                 "variation": 10}, direction={"x": 0, "y": 0, "z": 1, "vx": 0.1, "vy": 0.1, "vz": 0.0},
                 size={"start": size, "startvariation": size * 0.15, "end": size * 0.5, "endvariation": size * 0.1},
                 startcolor={"r": 255, "g": 210, "b": 120, "a": 130}, endcolor={"r": 255, "g": 120, "b": 20, "a": 0},
                 texname=tex("fire"), type={"Type": 1}, blending={"mode": 0})


def embers(rate, count, radius, rise):
    """Glowing sparks carried up by the heat."""
    return layer(birthrate={"value": rate}, maxparticles={"count": count}, lifetime={"time": 1.8, "variation": 0.6},
                 radius={"x": radius, "y": radius, "z": radius * 0.3}, speed={"start": rise, "end": rise * 0.5,
                 "variation": rise * 0.3}, direction={"x": 0, "y": 0, "z": 1, "vx": 0.5, "vy": 0.5, "vz": 0.2},
                 size={"start": 22, "startvariation": 6, "end": 12, "endvariation": 3},
                 startcolor={"r": 255, "g": 200, "b": 90, "a": 255}, endcolor={"r": 255, "g": 80, "b": 0, "a": 0},
                 texname=tex("spark"), type={"Type": 1}, blending={"mode": 0}, detail={"value": 2})


def smoke_column(start, end, rate, count, radius, rise, grey, alpha, life=6.0, delay=0.3):
    """Alpha-blended smoke rising and spreading, drifting with the wind (world x), faint at its
    birth over the flames, thickest a little above them, thinning out as it spreads."""
    return layer(birthrate={"value": rate}, maxparticles={"count": count}, lifetime={"time": life, "variation": life * 0.2},
                 radius={"x": radius, "y": radius, "z": radius * 0.2}, center={"x": 0, "y": 0, "z": start * 0.6},
                 speed={"start": rise, "end": rise * 0.45,
                 "variation": rise * 0.15}, direction={"worldspace": 1, "x": 0.3, "y": 0.1, "z": 1, "vx": 0.15,
                 "vy": 0.15, "vz": 0.05}, size={"start": start, "startvariation": start * 0.2, "end": end,
                 "endvariation": end * 0.15}, startcolor={"r": grey, "g": grey, "b": grey + 2, "a": alpha},
                 endcolor={"r": grey + 25, "g": grey + 25, "b": grey + 28, "a": 0},
                 colorAlpha={"numValues": 5, "scale": alpha, "v0": 0.0, "v1": 1.0, "v2": 0.85, "v3": 0.45, "v4": 0.0},
                 texname=tex("smoke"), type={"Type": 1}, blending={"mode": 1}, delay={"time": delay},
                 rotation={"startspeed": 0.15, "startvar": 0.2, "endspeed": 0.05, "endvar": 0.1, "randomStart": 1})


EMITTERS = {
    # A fire seen from the strategy camera: a column of smoke from the first flames on (drawn
    # first, so that the flames glow through it), tall flames with a bright heart, embers.
    "fire01": effect(smoke_column(200, 900, 8, 60, 50, 230, 80, 150), flames(260, 40, 60, 60, 200),
                     flame_core(150, 20, 16, 40), embers(10, 24, 60, 260)),
    # The first flames of a fire object: already readable, already smoking.
    "fire_small": effect(smoke_column(160, 700, 6, 40, 30, 200, 95, 140, delay=0.3),
                         flames(180, 28, 40, 40, 160, life=1.0), flame_core(100, 12, 12, 25)),
    "smoke01": effect(smoke_column(160, 700, 7, 50, 40, 120, 95, 170, life=7.0, delay=0.0)),
    "waterjet": effect(
        layer(birthrate={"value": 80}, maxparticles={"count": 120}, lifetime={"time": 1.5, "variation": 0.2},
              speed={"start": 900, "end": 700, "variation": 50},
              direction={"worldspace": 0, "x": 1, "y": 0, "z": 0.3, "vx": 0.03, "vy": 0.03, "vz": 0.03},
              gravity={"x": 0, "y": 0, "z": -600}, size={"start": 15, "startvariation": 3, "end": 40,
              "endvariation": 5}, startcolor={"r": 200, "g": 220, "b": 255, "a": 200},
              endcolor={"r": 220, "g": 230, "b": 255, "a": 0}, texname=tex("drop"), type={"Type": 1},
              blending={"mode": 1}, alignment={"type": 0}, distort={"value": 1},
              distortion={"sx": 0, "sy": 0, "sz": 20, "ex": 0, "ey": 0, "ez": 5}, Collision={"Collision": 2})),
    # Where a jet lands: spray thrown up all round, drops falling back, and a low cloud of mist;
    # all continuous, as the jet keeps it running while it lands.
    "splash": effect(
        layer(birthrate={"value": 70}, maxparticles={"count": 60}, lifetime={"time": 0.8, "variation": 0.2},
              radius={"x": 40, "y": 40, "z": 0}, speed={"start": 480, "end": 140, "variation": 90},
              direction={"x": 0, "y": 0, "z": 1, "vx": 0.8, "vy": 0.8, "vz": 0.2},
              gravity={"x": 0, "y": 0, "z": -800}, size={"start": 90, "startvariation": 20, "end": 190,
              "endvariation": 30}, startcolor={"r": 200, "g": 226, "b": 255, "a": 240},
              endcolor={"r": 215, "g": 234, "b": 255, "a": 0}, texname=tex("spray"), type={"Type": 1},
              blending={"mode": 1}),
        layer(birthrate={"value": 25}, maxparticles={"count": 24}, lifetime={"time": 1.2, "variation": 0.3},
              radius={"x": 60, "y": 60, "z": 0}, speed={"start": 70, "end": 20, "variation": 20},
              direction={"x": 0, "y": 0, "z": 1, "vx": 0.8, "vy": 0.8, "vz": 0.2},
              size={"start": 180, "startvariation": 30, "end": 420, "endvariation": 50},
              startcolor={"r": 210, "g": 230, "b": 255, "a": 130}, endcolor={"r": 225, "g": 238, "b": 255, "a": 0},
              texname=tex("spray"), type={"Type": 1}, blending={"mode": 1})),
    # Smoke and a shock ring of dust along the ground (drawn first), a fireball with a flash,
    # debris flying out.
    "explosion": effect(
        layer(birthrate={"value": 200}, maxparticles={"count": 24}, lifetime={"time": 3.5, "variation": 1.0},
              radius={"x": 80, "y": 80, "z": 40}, center={"x": 0, "y": 0, "z": 150}, speed={"start": 260, "end": 30,
              "variation": 60}, direction={"x": 0, "y": 0, "z": 1, "vx": 0.6, "vy": 0.6, "vz": 0.3},
              size={"start": 350, "startvariation": 60, "end": 1000, "endvariation": 120},
              startcolor={"r": 60, "g": 55, "b": 50, "a": 200}, endcolor={"r": 80, "g": 78, "b": 75, "a": 0},
              colorAlpha={"numValues": 4, "scale": 200, "v0": 0.0, "v1": 1.0, "v2": 0.6, "v3": 0.0},
              texname=tex("smoke"), type={"Type": 0}, blending={"mode": 1}, delay={"time": 0.1},
              rotation={"startspeed": 0.2, "startvar": 0.2, "endspeed": 0.05, "endvar": 0.05, "randomStart": 1}),
        layer(birthrate={"value": 600}, maxparticles={"count": 36}, lifetime={"time": 0.8, "variation": 0.1},
              radius={"x": 80, "y": 80, "z": 0}, shape={"Shape": 2}, speed={"start": 1800, "end": 200,
              "variation": 150}, direction={"worldspace": 1, "x": 0, "y": 0, "z": 0, "vx": 1, "vy": 1, "vz": 0},
              size={"start": 160, "startvariation": 30, "end": 380, "endvariation": 40},
              startcolor={"r": 190, "g": 175, "b": 150, "a": 200}, endcolor={"r": 170, "g": 160, "b": 140, "a": 0},
              texname=tex("smoke"), type={"Type": 0}, blending={"mode": 1}),
        layer(birthrate={"value": 400}, maxparticles={"count": 40}, lifetime={"time": 0.9, "variation": 0.3},
              radius={"x": 80, "y": 80, "z": 80}, shape={"Shape": 2}, speed={"start": 700, "end": 60,
              "variation": 150}, direction={"x": 0, "y": 0, "z": 1, "vx": 1, "vy": 1, "vz": 1},
              size={"start": 400, "startvariation": 80, "end": 750, "endvariation": 120},
              startcolor={"r": 255, "g": 220, "b": 130, "a": 255}, endcolor={"r": 200, "g": 40, "b": 0, "a": 0},
              texname=tex("smoke"), type={"Type": 0}, blending={"mode": 0}),
        layer(birthrate={"value": 400}, maxparticles={"count": 3}, lifetime={"time": 0.3, "variation": 0.05},
              radius={"x": 10, "y": 10, "z": 10}, speed={"start": 0, "end": 0}, size={"start": 1200, "startvariation": 150,
              "end": 2000, "endvariation": 150}, startcolor={"r": 255, "g": 250, "b": 220, "a": 255},
              endcolor={"r": 255, "g": 200, "b": 120, "a": 0}, texname=tex("default"), type={"Type": 0}),
        layer(birthrate={"value": 300}, maxparticles={"count": 40}, lifetime={"time": 1.4, "variation": 0.4},
              speed={"start": 1100, "end": 350, "variation": 300}, direction={"x": 0, "y": 0, "z": 1, "vx": 1,
              "vy": 1, "vz": 0.5}, gravity={"x": 0, "y": 0, "z": -900}, size={"start": 40, "end": 20},
              startcolor={"r": 255, "g": 230, "b": 150, "a": 255}, endcolor={"r": 255, "g": 110, "b": 0, "a": 0},
              texname=tex("spark"), type={"Type": 0}, Collision={"Collision": 3})),
    "dust": effect(
        layer(birthrate={"value": 25}, maxparticles={"count": 60}, lifetime={"time": 2.5, "variation": 0.5},
              radius={"x": 60, "y": 60, "z": 0}, shape={"Shape": 1}, speed={"start": 40, "end": 10,
              "variation": 10}, size={"start": 60, "startvariation": 20, "end": 160, "endvariation": 30},
              startcolor={"r": 160, "g": 140, "b": 110, "a": 120}, endcolor={"r": 150, "g": 130, "b": 100, "a": 0},
              texname=tex("smoke"), type={"Type": 1}, blending={"mode": 1}, detail={"value": 2})),
    "rain": effect(
        layer(birthrate={"value": 300}, maxparticles={"count": 600}, lifetime={"time": 1.5, "variation": 0.2},
              radius={"x": 1500, "y": 1500, "z": 0}, shape={"Shape": 1}, speed={"start": 1400, "end": 1400},
              direction={"worldspace": 1, "x": 0.05, "y": 0, "z": -1, "vx": 0.01, "vy": 0.01, "vz": 0},
              size={"start": 6, "end": 6, "startvariation": 0, "endvariation": 0},
              startcolor={"r": 180, "g": 190, "b": 220, "a": 140}, endcolor={"r": 180, "g": 190, "b": 220, "a": 140},
              texname=tex("drop"), type={"Type": 1}, blending={"mode": 1}, distort={"value": 1},
              distortion={"sx": 0, "sy": 0, "sz": 40, "ex": 0, "ey": 0, "ez": 40}, fullinit=None)),
    "snow": effect(
        layer(birthrate={"value": 120}, maxparticles={"count": 500}, lifetime={"time": 6, "variation": 1},
              radius={"x": 1500, "y": 1500, "z": 0}, shape={"Shape": 1}, speed={"start": 120, "end": 120,
              "variation": 30}, direction={"worldspace": 1, "x": 0, "y": 0, "z": -1, "vx": 0.3, "vy": 0.3,
              "vz": 0}, size={"start": 12, "startvariation": 4, "end": 12, "endvariation": 4},
              startcolor={"r": 255, "g": 255, "b": 255, "a": 220}, endcolor={"r": 255, "g": 255, "b": 255, "a": 200},
              texname=tex("flake"), type={"Type": 1}, blending={"mode": 1}, fullinit=None,
              rotation={"startspeed": 1, "startvar": 0.5, "endspeed": 1, "endvar": 0.5, "randomStart": 1})),
    "sparks": effect(
        layer(birthrate={"value": 60}, maxparticles={"count": 80}, lifetime={"time": 0.7, "variation": 0.3},
              speed={"start": 400, "end": 100, "variation": 100}, direction={"x": 0, "y": 0, "z": 1, "vx": 0.7,
              "vy": 0.7, "vz": 0.3}, gravity={"x": 0, "y": 0, "z": -900}, size={"start": 6, "end": 3},
              startcolor={"r": 255, "g": 240, "b": 180, "a": 255}, endcolor={"r": 255, "g": 120, "b": 20, "a": 0},
              texname=tex("spark"), type={"Type": 1}, Collision={"Collision": 3})),
    "heathaze": effect(
        layer(birthrate={"value": 15}, maxparticles={"count": 30}, lifetime={"time": 2, "variation": 0.5},
              radius={"x": 30, "y": 30, "z": 0}, speed={"start": 80, "end": 60}, size={"start": 80, "end": 160},
              startcolor={"r": 255, "g": 255, "b": 255, "a": 200}, endcolor={"r": 255, "g": 255, "b": 255, "a": 0},
              texname={"TexName": "base:/Textures/Particles/haze.dds"}, type={"Type": 1}, haze={"enabled": 1})),
}
# The vehicles' explosion (vehicle prototypes without an "Emitter" name it).
EMITTERS["carexplosion01"] = EMITTERS["explosion"]
# A vehicle's smoke while its energy runs low: flames under black smoke for a short smoke-level
# duration ("carburns01"), grey smoke from the bonnet for a longer one ("SmokeAccidentCar").
EMITTERS["carburns01"] = effect(smoke_column(120, 600, 7, 50, 40, 170, 55, 170, life=5.0, delay=0.2),
                                flames(140, 25, 40, 45, 130, life=1.0))
EMITTERS["SmokeAccidentCar"] = effect(
    layer(birthrate={"value": 8}, maxparticles={"count": 40}, lifetime={"time": 4, "variation": 1},
          radius={"x": 30, "y": 30, "z": 0}, speed={"start": 60, "end": 20, "variation": 10},
          direction={"x": 0.1, "y": 0, "z": 1, "vx": 0.2, "vy": 0.2, "vz": 0.1},
          size={"start": 50, "startvariation": 10, "end": 220, "endvariation": 30},
          startcolor={"r": 150, "g": 150, "b": 150, "a": 150}, endcolor={"r": 110, "g": 110, "b": 110, "a": 0},
          texname=tex("smoke"), type={"Type": 1}, blending={"mode": 1}))
# The fires' large group: taller flames over dark smoke.
EMITTERS["fire_large"] = effect(smoke_column(240, 1100, 8, 70, 60, 250, 70, 160, life=7.0),
                                flames(320, 40, 60, 80, 240, life=1.4), flame_core(170, 16, 16, 50), embers(12, 30, 70, 280))
# The box's and the barrel's explosion, and the stream of the water jets.
EMITTERS["boxexplosion"] = EMITTERS["explosion"]
# The jets put one of these every 150 units along the stream, turned along it: light-blue drops
# flowing on along the stream for the 150 units to the next one, overlapping it, and widening.
EMITTERS["waterjet01"] = effect(
    layer(birthrate={"value": 40}, maxparticles={"count": 30}, lifetime={"time": 0.5, "variation": 0.05},
          radius={"x": 4, "y": 4, "z": 4}, speed={"start": 300, "end": 300, "variation": 10},
          direction={"x": 1, "y": 0, "z": 0, "vx": 0.04, "vy": 0.04, "vz": 0.04},
          size={"start": 44, "startvariation": 6, "end": 64, "endvariation": 8},
          startcolor={"r": 175, "g": 208, "b": 255, "a": 230}, endcolor={"r": 195, "g": 220, "b": 255, "a": 110},
          texname=tex("default"), type={"Type": 1}, blending={"mode": 1}))
# The extinguisher's powder cloud at the firefighter's hand.
EMITTERS["useextinguish"] = effect(
    layer(birthrate={"value": 50}, maxparticles={"count": 40}, lifetime={"time": 0.7, "variation": 0.1},
          radius={"x": 4, "y": 4, "z": 4}, speed={"start": 220, "end": 40, "variation": 30},
          direction={"x": 1, "y": 0, "z": 0, "vx": 0.15, "vy": 0.15, "vz": 0.15},
          size={"start": 20, "startvariation": 5, "end": 110, "endvariation": 20},
          startcolor={"r": 245, "g": 245, "b": 245, "a": 200}, endcolor={"r": 250, "g": 250, "b": 250, "a": 0},
          texname=tex("spray"), type={"Type": 1}, blending={"mode": 1}))
# The fire-fighting aircraft's water cloud and the spray of its drop.
EMITTERS["watercloud01"] = effect(
    layer(birthrate={"value": 150}, maxparticles={"count": 300}, lifetime={"time": 2.0, "variation": 0.4},
          radius={"x": 120, "y": 120, "z": 20}, speed={"start": 80, "end": 20, "variation": 20},
          direction={"x": 0, "y": 0, "z": -1, "vx": 0.5, "vy": 0.5, "vz": 0.2},
          gravity={"x": 0, "y": 0, "z": -400}, size={"start": 60, "startvariation": 15, "end": 160,
          "endvariation": 30}, startcolor={"r": 210, "g": 225, "b": 255, "a": 180},
          endcolor={"r": 230, "g": 235, "b": 255, "a": 0}, texname=tex("drop"), type={"Type": 1},
          blending={"mode": 1}))
EMITTERS["airextinguish"] = effect(
    layer(birthrate={"value": 300}, maxparticles={"count": 400}, lifetime={"time": 1.2, "variation": 0.3},
          radius={"x": 60, "y": 200, "z": 10}, speed={"start": 200, "end": 60, "variation": 40},
          direction={"x": 0, "y": 0, "z": -1, "vx": 0.3, "vy": 0.3, "vz": 0.1},
          gravity={"x": 0, "y": 0, "z": -700}, size={"start": 30, "startvariation": 8, "end": 90,
          "endvariation": 15}, startcolor={"r": 200, "g": 220, "b": 255, "a": 200},
          endcolor={"r": 220, "g": 230, "b": 255, "a": 0}, texname=tex("drop"), type={"Type": 1},
          blending={"mode": 1}))
EMITTERS["SmokeGrenade"] = effect(
    layer(birthrate={"value": 15}, maxparticles={"count": 60}, lifetime={"time": 6, "variation": 1},
          radius={"x": 20, "y": 20, "z": 0}, speed={"start": 40, "end": 15, "variation": 10},
          direction={"x": 0, "y": 0, "z": 1, "vx": 0.4, "vy": 0.4, "vz": 0.1},
          size={"start": 60, "startvariation": 20, "end": 320, "endvariation": 40},
          startcolor={"r": 200, "g": 200, "b": 205, "a": 160}, endcolor={"r": 180, "g": 180, "b": 185, "a": 0},
          texname=tex("smoke"), type={"Type": 1}, blending={"mode": 1}))

# The splinters of a door smashed by the axe.
EMITTERS["doorsplints01"] = effect(
    layer(birthrate={"value": 60}, maxparticles={"count": 40}, lifetime={"time": 1.5, "variation": 0.4},
          radius={"x": 20, "y": 5, "z": 40}, speed={"start": 150, "end": 40, "variation": 40},
          direction={"x": 1, "y": 0, "z": 0.3, "vx": 0.5, "vy": 0.5, "vz": 0.3},
          gravity={"x": 0, "y": 0, "z": -500}, size={"start": 8, "startvariation": 3, "end": 6,
          "endvariation": 2}, startcolor={"r": 150, "g": 110, "b": 70, "a": 255},
          endcolor={"r": 120, "g": 90, "b": 60, "a": 0}, texname=tex("smoke"), type={"Type": 1},
          blending={"mode": 1}, delay={"time": 0.0}))

# The scout's area scan: a ring of light spreading over the ground, once.
EMITTERS["minescan"] = effect(
    layer(birthrate={"value": 40}, maxparticles={"count": 40}, lifetime={"time": 2.0, "variation": 0.2},
          radius={"x": 10, "y": 10, "z": 0}, speed={"start": 300, "end": 100, "variation": 20},
          direction={"x": 1, "y": 0, "z": 0, "vx": 1.0, "vy": 1.0, "vz": 0.0},
          size={"start": 30, "startvariation": 5, "end": 60, "endvariation": 10},
          startcolor={"r": 80, "g": 255, "b": 120, "a": 200}, endcolor={"r": 40, "g": 200, "b": 80, "a": 0},
          texname=tex("smoke"), type={"Type": 0}, blending={"mode": 1}, delay={"time": 0.0}))

# The molotov bottle's burst (a burning splash of fuel, over within a second and a half: the bottle
# goes when it has ended), and the flash grenade's flash: a short white glare.
EMITTERS["explosioncar01"] = effect(
    layer(birthrate={"value": 200}, maxparticles={"count": 10}, lifetime={"time": 1.0, "variation": 0.3},
          radius={"x": 40, "y": 40, "z": 20}, center={"x": 0, "y": 0, "z": 80}, speed={"start": 150, "end": 30,
          "variation": 40}, direction={"x": 0, "y": 0, "z": 1, "vx": 0.5, "vy": 0.5, "vz": 0.3},
          size={"start": 200, "startvariation": 40, "end": 500, "endvariation": 60},
          startcolor={"r": 60, "g": 55, "b": 50, "a": 180}, endcolor={"r": 80, "g": 78, "b": 75, "a": 0},
          colorAlpha={"numValues": 3, "scale": 180, "v0": 0.0, "v1": 1.0, "v2": 0.0},
          texname=tex("smoke"), type={"Type": 0}, blending={"mode": 1}),
    layer(birthrate={"value": 400}, maxparticles={"count": 24}, lifetime={"time": 0.7, "variation": 0.2},
          radius={"x": 40, "y": 40, "z": 20}, shape={"Shape": 2}, speed={"start": 400, "end": 40, "variation": 100},
          direction={"x": 0, "y": 0, "z": 1, "vx": 1, "vy": 1, "vz": 0.6},
          size={"start": 200, "startvariation": 40, "end": 400, "endvariation": 60},
          startcolor={"r": 255, "g": 200, "b": 100, "a": 255}, endcolor={"r": 200, "g": 40, "b": 0, "a": 0},
          texname=tex("smoke"), type={"Type": 0}, blending={"mode": 0}),
    layer(birthrate={"value": 300}, maxparticles={"count": 24}, lifetime={"time": 0.9, "variation": 0.3},
          speed={"start": 700, "end": 200, "variation": 200}, direction={"x": 0, "y": 0, "z": 1, "vx": 1,
          "vy": 1, "vz": 0.5}, gravity={"x": 0, "y": 0, "z": -900}, size={"start": 30, "end": 15},
          startcolor={"r": 255, "g": 210, "b": 120, "a": 255}, endcolor={"r": 255, "g": 90, "b": 0, "a": 0},
          texname=tex("spark"), type={"Type": 0}, Collision={"Collision": 3}))
# The bites of the wolves and the zombies: a short red splash.
EMITTERS["bloodsplash01"] = effect(
    layer(birthrate={"value": 80}, maxparticles={"count": 20}, lifetime={"time": 0.6, "variation": 0.2},
          radius={"x": 5, "y": 5, "z": 5}, speed={"start": 80, "end": 20, "variation": 20},
          direction={"x": 0, "y": 0, "z": 1, "vx": 0.6, "vy": 0.6, "vz": 0.3},
          gravity={"x": 0, "y": 0, "z": -400}, size={"start": 6, "startvariation": 2, "end": 10,
          "endvariation": 3}, startcolor={"r": 150, "g": 10, "b": 10, "a": 230},
          endcolor={"r": 90, "g": 5, "b": 5, "a": 0}, texname=tex("spark"), type={"Type": 1},
          blending={"mode": 1}, delay={"time": 0.0}))
EMITTERS["wolfbites01"] = EMITTERS["bloodsplash01"]
# The pistol's shot: a small yellow flash at the muzzle.
EMITTERS["muzzleflash01"] = effect(
    layer(birthrate={"value": 200}, maxparticles={"count": 6}, lifetime={"time": 0.08, "variation": 0.02},
          speed={"start": 150, "end": 40, "variation": 0}, direction={"x": 1, "y": 0, "z": 0, "vx": 0.1, "vy": 0.1,
                                                                      "vz": 0.1},
          size={"start": 18, "startvariation": 2, "end": 6, "endvariation": 1},
          startcolor={"r": 255, "g": 230, "b": 120, "a": 255}, endcolor={"r": 255, "g": 120, "b": 0, "a": 0},
          texname=tex("spark"), type={"Type": 1}, blending={"mode": 1}, delay={"time": 0.0}))
EMITTERS["flashgrenade"] = effect(
    layer(birthrate={"value": 200}, maxparticles={"count": 40}, lifetime={"time": 0.4, "variation": 0.1},
          radius={"x": 10, "y": 10, "z": 10}, speed={"start": 60, "end": 10, "variation": 10},
          direction={"x": 0, "y": 0, "z": 1, "vx": 1.0, "vy": 1.0, "vz": 1.0},
          size={"start": 200, "startvariation": 40, "end": 400, "endvariation": 40},
          startcolor={"r": 255, "g": 255, "b": 255, "a": 255}, endcolor={"r": 255, "g": 255, "b": 240, "a": 0},
          texname=tex("spark"), type={"Type": 1}, blending={"mode": 1}, delay={"time": 0.0}))
# The diver's splash as he goes down and comes up, and the splash of a load the crane lifts out of the
# water: white spray thrown up and falling back.
EMITTERS["watersplashes01"] = effect(
    layer(birthrate={"value": 60}, maxparticles={"count": 30}, lifetime={"time": 0.8, "variation": 0.2},
          radius={"x": 15, "y": 15, "z": 0}, speed={"start": 150, "end": 30, "variation": 30},
          direction={"x": 0, "y": 0, "z": 1, "vx": 0.5, "vy": 0.5, "vz": 0.2},
          gravity={"x": 0, "y": 0, "z": -300}, size={"start": 10, "startvariation": 3, "end": 20,
          "endvariation": 5}, startcolor={"r": 230, "g": 240, "b": 255, "a": 220},
          endcolor={"r": 200, "g": 220, "b": 255, "a": 0}, texname=tex("spark"), type={"Type": 1},
          blending={"mode": 1}, delay={"time": 0.0}))
EMITTERS["watersplash05"] = EMITTERS["watersplashes01"]


# ---------------------------------------------------------------- textures

def soft(x, y, size, power=1.5):
    c = (size - 1) / 2.0
    d = math.hypot(x - c, y - c) / c
    return clamp8((1.0 - min(d, 1.0)) ** power * 255)


def value_noise(seed, cells):
    """Smooth noise in 0..1 over a square, tiled every cells cells (a lattice of random values,
    smoothly interpolated)."""
    state = seed * 2654435761 % 2 ** 32
    lattice = []
    for _ in range(cells * cells):
        state = (state * 1103515245 + 12345) % 2 ** 31
        lattice.append(state / 2.0 ** 31)

    def at(u, v):
        x, y = u * cells, v * cells
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)

        def g(i, j):
            return lattice[(j % cells) * cells + (i % cells)]
        top = g(x0, y0) + (g(x0 + 1, y0) - g(x0, y0)) * fx
        bottom = g(x0, y0 + 1) + (g(x0 + 1, y0 + 1) - g(x0, y0 + 1)) * fx
        return top + (bottom - top) * fy
    return at


def fractal(seed):
    octaves = [value_noise(seed + k, 4 << k) for k in range(3)]

    def at(u, v):
        return (octaves[0](u, v) * 0.55 + octaves[1](u, v) * 0.3 + octaves[2](u, v) * 0.15)
    return at


def flame_pixel(x, y, size, noise):
    """A flame tongue: round at its foot (the bottom rows), widest below its middle, narrowing to
    a flickering tip; white-yellow at its heart, orange at its edge."""
    u, v = (x + 0.5) / size, (y + 0.5) / size
    n = noise(u, v * 0.8)
    width = 0.44 * math.sin(math.pi * min(1.0, v) ** 1.6) + 1e-3
    sway = (n - 0.5) * 0.22 * (1.0 - v)
    dx = abs(u - 0.5 + sway) / width
    body = max(0.0, 1.0 - dx * dx) * (0.8 + 0.4 * (n - 0.5))
    heat = max(0.0, min(1.0, body * 1.5 * v ** 0.5))
    return (255, clamp8(130 + 125 * heat), clamp8(40 + 200 * heat ** 2), clamp8(255 * min(1.0, body * 1.5)))


def smoke_pixel(x, y, size, noise):
    """A billowing puff: round lumps, lighter on top and darker below, with a soft ragged edge."""
    u, v = (x + 0.5) / size, (y + 0.5) / size
    n = noise(u, v)
    d = math.hypot(u - 0.5, v - 0.5) / 0.5
    edge = max(0.0, 1.0 - d * (0.8 + 0.5 * n))
    alpha = min(1.0, edge * 2.2) * (0.55 + 0.45 * n)
    shade = 0.75 + 0.3 * (0.5 - v) + 0.25 * (n - 0.5)
    grey = clamp8(235 * max(0.45, min(1.0, shade)))
    return (grey, grey, clamp8(grey + 4), clamp8(255 * alpha))


def spray_pixel(x, y, size, noise):
    """Water spray: a cloud of fine drops, white-blue, brighter specks."""
    u, v = (x + 0.5) / size, (y + 0.5) / size
    n = noise(u, v)
    d = math.hypot(u - 0.5, v - 0.5) / 0.5
    alpha = max(0.0, 1.0 - d) ** 1.2 * (0.35 + 0.65 * n ** 2)
    return (clamp8(215 + 40 * n), clamp8(232 + 23 * n), 255, clamp8(255 * min(1.0, alpha * 1.3)))


def particle_textures():
    out = {}
    out["default"] = fx.dds_rgba32(32, 32, lambda x, y: (255, 255, 255, soft(x, y, 32)))
    flame_noise, smoke_noise, spray_noise = fractal(11), fractal(23), fractal(37)
    out["fire"] = fx.dds_rgba32(64, 64, lambda x, y: flame_pixel(x, y, 64, flame_noise))
    out["smoke"] = fx.dds_rgba32(64, 64, lambda x, y: smoke_pixel(x, y, 64, smoke_noise))
    out["spray"] = fx.dds_rgba32(32, 32, lambda x, y: spray_pixel(x, y, 32, spray_noise))
    out["spark"] = fx.dds_rgba32(16, 16, lambda x, y: (255, 250, 220, soft(x, y, 16, 0.8)))
    out["drop"] = fx.dds_rgba32(16, 32, lambda x, y: (210, 225, 255, clamp8(soft(x, y * 0.5, 16, 1.0))))
    out["flake"] = fx.dds_rgba32(16, 16, lambda x, y: (255, 255, 255, soft(x, y, 16, 0.7)))
    out["haze"] = fx.dds_rgba32(32, 32, lambda x, y: (
        clamp8(128 + 100 * math.sin(x * 0.6)), clamp8(128 + 100 * math.cos(y * 0.6)), 128, soft(x, y, 32)))
    return out


def time_gradient():
    """x: how much a surface faces the sun (0 away, 1 towards it); y: the time of day from 00:00."""
    w, h = 64, 64
    night, dawn, day = (0.35, 0.4, 0.62), (0.85, 0.55, 0.35), (1.0, 0.98, 0.9)
    rows = []
    for y in range(h):
        hour = y * 24.0 / h
        sun = max(0.0, math.sin((hour - 5.0) / 16.0 * math.pi)) if 5.0 <= hour <= 21.0 else 0.0
        warm = max(0.0, 1.0 - abs(sun - 0.25) * 4.0) * (1.0 if sun > 0 else 0.0)
        tint = [night[i] * (1 - sun) + day[i] * sun for i in range(3)]
        tint = [tint[i] * (1 - warm * 0.5) + dawn[i] * warm * 0.5 for i in range(3)]
        row = []
        for x in range(w):
            facing = x / (w - 1.0)
            light = 0.5 + 0.5 * facing * (0.3 + 0.7 * sun)
            row.append(tuple(clamp8(tint[i] * light * 255) for i in range(3)))
        rows.append(row)
    return fx.tga(w, h, rows, top_left=True)


def highlight_texture():
    w, h = 64, 64
    return fx.tga(w, h, [[(clamp8(120 + 135 * abs(math.sin(y / h * math.pi))),) * 3 for _ in range(w)]
                         for y in range(h)], top_left=True)


def burn_texture(seed):
    return fx.dds_rgb565(64, 64, lambda x, y: (clamp8(40 + 30 * math.sin((x + seed * 7) * 0.5) * math.cos(y * 0.37)),
                                               clamp8(30 + 20 * math.sin(y * 0.45 + seed)), 25))


def radial_tga(size, colour, power):
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            a = soft(x, y, size, power)
            row.append((colour[0], colour[1], colour[2], a))
        rows.append(row)
    return fx.tga(size, size, rows, components=4, top_left=True)


def corona_tga(size):
    rows = []
    c = (size - 1) / 2.0
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = (x - c) / c, (y - c) / c
            star = max(0.0, 1.0 - abs(dx) * 8) * max(0.0, 1.0 - abs(dy)) + max(0.0, 1.0 - abs(dy) * 8) * max(0.0, 1.0 - abs(dx))
            a = clamp8(soft(x, y, size, 3.0) + star * 200)
            row.append((255, 250, 230, a))
        rows.append(row)
    return fx.tga(size, size, rows, components=4, top_left=True)


# ---------------------------------------------------------------- post processors

def pp_config(version, variables):
    body = "".join('  <variable name="%s" value="%s"/>\n' % v for v in variables)
    return '<?xml version="1.0" ?>\n<postprocessor version="%d">\n%s</postprocessor>\n' % (version, body)


# ---------------------------------------------------------------- video

BARS = [(255, 255, 255), (255, 255, 0), (0, 255, 255), (0, 255, 0), (255, 0, 255), (255, 0, 0), (0, 0, 255), (0, 0, 0)]


def rle8_frame(width, height, index_at):
    """Bottom-up rows, each as runs (count, index), a 0 0 line end, and 0 1 at the end."""
    out = bytearray()
    for y in range(height - 1, -1, -1):
        x = 0
        while x < width:
            v = index_at(x, y)
            run = 1
            while x + run < width and run < 255 and index_at(x + run, y) == v:
                run += 1
            out += bytes([run, v])
            x += run
        out += b"\x00\x00"
    out[-2:] = b"\x00\x01"
    return bytes(out)


def rle8_avi(width, height, palette, frames, fps):
    """An AVI of run-length 8-bit frames (rle8_frame's) in a palette of (blue, green, red) colours."""
    colours = b"".join(bytes((b, g, r, 0)) for b, g, r in palette)
    avih = struct.pack("<IIIIIIIIII4I", 1000000 // fps, 0, 0, 0x10, len(frames), 0, 1, 65536, width, height, 0, 0, 0, 0)
    strh = struct.pack("<4s4sIHHIIIIIIIIhhhh", b"vids", b"mrle", 0, 0, 0, 0, 1, fps, 0, len(frames), 65536, 0xffffffff,
                       0, 0, 0, width, height)
    bih = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1, 0, 0, 0, len(palette), 0) + colours
    strl = riff_list(b"LIST", b"strl", chunk(b"strh", strh) + chunk(b"strf", bih))
    hdrl = riff_list(b"LIST", b"hdrl", chunk(b"avih", avih) + strl)
    movi, index, offset = b"", b"", 4
    for frame in frames:
        c = chunk(b"00dc", frame)
        index += struct.pack("<4sIII", b"00dc", 0x10, offset, len(frame))
        movi += c
        offset += len(c)
    body = hdrl + riff_list(b"LIST", b"movi", movi) + chunk(b"idx1", index)
    return b"RIFF" + struct.pack("<I", len(body) + 4) + b"AVI " + body


def chunk(tag, data):
    pad = b"\0" if len(data) % 2 else b""
    return tag + struct.pack("<I", len(data)) + data + pad


def riff_list(kind, tag, data):
    return kind + struct.pack("<I", len(data) + 4) + tag + data


def avi_clip(width, height, frames, fps, sound):
    palette = bytearray(256 * 4)
    for i, (r, g, b) in enumerate(BARS):
        palette[i * 4:i * 4 + 4] = bytes([b, g, r, 0])
    bar = width // len(BARS)

    def index_at(frame):
        # The colour bars, with a white marker moving along the bottom.
        return lambda x, y: 0 if (y >= height - 8 and x // 8 == frame) else min(x // bar, len(BARS) - 1)

    video = [rle8_frame(width, height, index_at(f)) for f in range(frames)]
    rate = 22050
    per_frame = rate // fps
    audio = []
    if sound:
        for f in range(frames):
            samples = [int(8000 * math.sin(2 * math.pi * 440 * (f * per_frame + i) / rate)) for i in range(per_frame)]
            audio.append(struct.pack("<%dh" % per_frame, *samples))
    streams = 2 if sound else 1
    avih = struct.pack("<IIIIIIIIII4I", 1000000 // fps, 0, 0, 0x10, frames, 0, streams, 65536, width, height, 0, 0, 0, 0)
    strh_v = struct.pack("<4s4sIHHIIIIIIIIhhhh", b"vids", b"mrle", 0, 0, 0, 0, 1, fps, 0, frames, 65536,
                         0xffffffff, 0, 0, 0, width, height)
    bih = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1, 0, 0, 0, 256, 0) + bytes(palette)
    strl = riff_list(b"LIST", b"strl", chunk(b"strh", strh_v) + chunk(b"strf", bih))
    if sound:
        strh_a = struct.pack("<4s4sIHHIIIIIIIIhhhh", b"auds", b"\0\0\0\0", 0, 0, 0, 0, 1, rate, 0, rate * frames // fps,
                             65536, 0xffffffff, 2, 0, 0, 0, 0)
        wfx = struct.pack("<HHIIHHH", 1, 1, rate, rate * 2, 2, 16, 0)
        strl += riff_list(b"LIST", b"strl", chunk(b"strh", strh_a) + chunk(b"strf", wfx))
    hdrl = riff_list(b"LIST", b"hdrl", chunk(b"avih", avih) + strl)
    movi = b""
    index = b""
    offset = 4
    for f in range(frames):
        c = chunk(b"00dc", video[f])
        index += struct.pack("<4sIII", b"00dc", 0x10, offset, len(video[f]))
        movi += c
        offset += len(c)
        if sound:
            c = chunk(b"01wb", audio[f])
            index += struct.pack("<4sIII", b"01wb", 0x10, offset, len(audio[f]))
            movi += c
            offset += len(c)
    body = hdrl + riff_list(b"LIST", b"movi", movi) + chunk(b"idx1", index)
    return b"RIFF" + struct.pack("<I", len(body) + 4) + b"AVI " + body


# ---------------------------------------------------------------- main

def voice_grid_texture():
    """One cell of the voice grid: its edges opaque white, its inside a faint white."""
    def at(x, y):
        return (255, 255, 255, 230 if min(x, y, 63 - x, 63 - y) < 3 else 24)
    return fx.dds_rgba32(64, 64, at)


# The selection rings: idle and busy units of the player, and the units of the other players.
SELECTOR_RINGS = {
    "Selector": (90, 235, 90), "Selector2": (90, 235, 90),
    "SelectorBusy": (245, 185, 40), "SelectorBusy2": (245, 185, 40),
    "selector_m1": (235, 75, 60), "selector2_m1": (235, 75, 60),
    "selector_m2": (75, 135, 245), "selector2_m2": (75, 135, 245),
    "selector_m3": (240, 220, 60), "selector2_m3": (240, 220, 60),
    "selector_m4": (195, 95, 235), "selector2_m4": (195, 95, 235),
}


def selector_ring_texture(colour, faint):
    """A round ring near the quad's edge in the colour, softened at both rims; clear elsewhere."""
    def at(x, y):
        r = math.hypot(x - 31.5, y - 31.5) / 32.0
        edge = min(r - 0.74, 0.92 - r) / 0.05
        alpha = (90 if faint else 230) * max(0.0, min(1.0, edge))
        return colour + (clamp8(alpha),)
    return fx.dds_rgba32(64, 64, at)


def fake_shadow_texture():
    """The fake shadow: black, densest in the middle and fading out towards the round edge."""
    def at(x, y):
        r = math.hypot(x - 31.5, y - 31.5) / 32.0
        return (0, 0, 0, clamp8(100.0 * max(0.0, 1.0 - r * r) ** 1.5))
    return fx.dds_rgba32(64, 64, at)


def main():
    w = fx.write
    shaders = os.path.join(BASE, "Shaders")
    w(os.path.join(shaders, "kv4.fxlib"), fxlib())
    for name, text in PROGRAMS.items():
        w(os.path.join(shaders, name), text)

    for name, size, page in (("default", 22, 256), ("small", 14, 256)):
        glyphs, dds = font_files(size, page)
        w(os.path.join(BASE, "Fonts", name + ".def"), glyphs)
        w(os.path.join(BASE, "Fonts", name + ".dds"), dds)

    for name, text in EMITTERS.items():
        w(os.path.join(BASE, "Emitters", name + ".xml"), text)
    for name, data in particle_textures().items():
        w(os.path.join(BASE, "Textures", "Particles", name + ".dds"), data)

    w(os.path.join(BASE, "Textures", "Timegradients", "timegradient.tga"), time_gradient())
    w(os.path.join(BASE, "Textures", "highlight.tga"), highlight_texture())
    w(os.path.join(BASE, "Textures", "voicegrid.dds"), voice_grid_texture())
    w(os.path.join(BASE, "Textures", "fakeshadow.dds"), fake_shadow_texture())
    for name, colour in SELECTOR_RINGS.items():
        w(os.path.join(BASE, "Textures", "Selection", name.lower() + ".dds"), selector_ring_texture(colour, "2" in name))
    w(os.path.join(BASE, "Textures", "white.dds"), fx.dds_rgba32(4, 4, lambda x, y: (255, 255, 255, 255)))
    for i in (1, 2, 3):
        w(os.path.join(BASE, "Textures", "fullburned%02d.dds" % i), burn_texture(i))
    w(os.path.join(BASE, "Textures", "lightmaps", "lightmap0_nos3tc.tga"), radial_tga(64, (255, 235, 190), 1.6))
    w(os.path.join(BASE, "Textures", "lightmaps", "rectangle2.tga"),
      fx.tga(32, 32, [[(255, 240, 200, 180)] * 32 for _ in range(32)], components=4, top_left=True))
    w(os.path.join(BASE, "Textures", "coronas", "corona0.tga"), corona_tga(64))
    w(os.path.join(BASE, "Textures", "Buffer", "videoplayer.dds"), fx.dds_luminance(512, 512, lambda x, y: 0))

    pp = os.path.join(BASE, "PostProcessors")
    w(os.path.join(pp, "PerceptionCore", "perception.dds"), fx.dds_rgba32(128, 128, lambda x, y: (
        20, 10, 30, clamp8(255 - soft(x, y, 128, 0.6)))))
    w(os.path.join(pp, "PerceptionCore", "pcore.xml"), pp_config(1, [
        ("texture1", "PostProcessors/PerceptionCore/perception.dds"), ("alpha", "0.8")]))
    w(os.path.join(pp, "MotionBlur", "mblur.xml"), pp_config(1, [("feedback", "0.05"), ("updatefreq", "2")]))
    w(os.path.join(pp, "Nightvision", "bright.dds"), fx.dds_luminance(64, 64, lambda x, y: 255))
    w(os.path.join(pp, "Nightvision", "interlace.dds"),
      fx.dds_rgba32(512, 392, lambda x, y: (0, 0, 0, 150 if y % 8 < 2 else 0)))
    w(os.path.join(pp, "Nightvision", "nvision.xml"), pp_config(1, [
        ("brightmask", "PostProcessors/Nightvision/bright.dds"),
        ("interlacemask", "PostProcessors/Nightvision/interlace.dds"), ("lightsteps", "2"),
        ("colorred", "0"), ("colorgreen", "160"), ("colorblue", "0")]))

    # Fixtures.
    glyphs0, page0 = pixel_font_page(list(range(32, 80)))
    glyphs1, page1 = pixel_font_page(list(range(80, 127)))
    w(os.path.join(FIXTURES, "twopage0.def"), glyphs0)
    w(os.path.join(FIXTURES, "twopage0.dds"), page0)
    w(os.path.join(FIXTURES, "twopage1.def"), glyphs1)
    w(os.path.join(FIXTURES, "twopage1.dds"), page1)
    w(os.path.join(FIXTURES, "burst.xml"), effect(
        layer(birthrate={"value": 1000}, maxparticles={"count": 50}, lifetime={"time": 1, "variation": 0},
              speed={"start": 100, "end": 100}, size={"start": 10, "end": 10}, type={"Type": 0})))
    w(os.path.join(FIXTURES, "loop_collision.xml"), effect(
        layer(birthrate={"value": 100}, maxparticles={"count": 20}, lifetime={"time": 2, "variation": 0},
              speed={"start": 0, "end": 0}, gravity={"x": 0, "y": 0, "z": -100}, type={"Type": 1},
              Collision={"Collision": 3}, restart={"delay": 0.5, "delayvar": 0})))
    w(os.path.join(FIXTURES, "subeffect.xml"), effect(
        layer(birthrate={"value": 10}, maxparticles={"count": 4}, lifetime={"time": 1, "variation": 0},
              emitter={"name": "burst"}, type={"Type": 1}),
        layer(birthrate={"value": 10}, maxparticles={"count": 5}, detail={"value": 2})))
    w(os.path.join(FIXTURES, "noeffect.xml"), '<?xml version="1.0" ?>\n<emitter version="0.1">\n'
      '  <layer/>\n</emitter>\n')
    w(os.path.join(FIXTURES, "version2.xml"), pp_config(2, [("alpha", "0.25")]))
    w(os.path.join(FIXTURES, "unknownvar.xml"), pp_config(1, [("alpha", "0.5"), ("nosuchvariable", "1"),
                                                              ("texture1", "x.dds")]))
    g = fx.Gltf()
    pos, nrm, uv, idx = fx.box_geometry((-50, -50, 0), (50, 50, 100))
    g.add_node({"name": "box", "mesh": g.add_mesh(pos, nrm, uv, idx, g.add_material("Box", colour=[0.9, 0.9, 0.9, 1]))})
    w(os.path.join(FIXTURES, "box.v3o"), g.text())
    g = fx.Gltf()
    g.add_node({"name": "ground", "mesh": fx.ground_grid(g, g.add_material("Ground", colour=[0.55, 0.7, 0.45, 1]),
                                                          1500, 8)})
    w(os.path.join(FIXTURES, "groundplane.v3o"), g.text())
    w(os.path.join(FIXTURES, "clip.avi"), avi_clip(160, 120, 10, 10, False))
    w(os.path.join(FIXTURES, "clip_sound.avi"), avi_clip(160, 120, 10, 10, True))
    fuzz_corpora(glyphs0, fxlib())


def edits(length, changes):
    """A seed of the structured block fuzzers: a length, then (offset, byte) edits."""
    out = struct.pack("<H", length)
    for offset, value in changes:
        out += struct.pack("<HB", offset, value)
    return out


def fuzz_corpora(glyphs, library):
    w = fx.write
    font = os.path.join(GFX_FUZZ, "font")
    w(os.path.join(font, "twopage0.def"), glyphs)
    w(os.path.join(font, "cut.def"), glyphs[:95])
    w(os.path.join(font, "inverted.def"), struct.pack("<Hhhhh", 65, 20, 20, 10, 10) + struct.pack("<Hhhhh", 32, 0, 0, 5, 9))
    w(os.path.join(font, "empty.def"), b"")
    particles = os.path.join(GFX_FUZZ, "particlefile")
    for name in ("fire01", "explosion", "rain"):
        w(os.path.join(particles, name + ".xml"), EMITTERS[name])
    w(os.path.join(particles, "curves.xml"), '<effect><layer><colorRed scale="2" numValues="3" value0="0" '
      'value1="1" value2="0"/><newsize scale="50" numValues="12"/><emitter name="fuzz"/></layer></effect>')
    w(os.path.join(particles, "noeffect.xml"), "<emitter><layer/></emitter>")
    blob = os.path.join(GFX_FUZZ, "particleblob")
    w(os.path.join(blob, "unchanged"), edits(0xffff, []))
    w(os.path.join(blob, "cut"), edits(300, []))
    w(os.path.join(blob, "counts"), edits(0xffff, [(0, 0xff), (4, 0x7f), (200, 0xff)]))
    w(os.path.join(blob, "raw_empty"), b"\xff" + struct.pack("<i", 0) + bytes(163))
    pp = os.path.join(GFX_FUZZ, "ppconfig")
    w(os.path.join(pp, "version1.xml"), pp_config(1, [("alpha", "0.5"), ("lightsteps", "5000")]))
    w(os.path.join(pp, "version2.xml"), pp_config(2, [("alpha", "0.25")]))
    w(os.path.join(pp, "odd.xml"), '<postprocessor version="1"><variable name="alpha"/><thing/>'
      '<variable value="1"/></postprocessor>')
    blocks = os.path.join(GFX_FUZZ, "saveblock")
    for which, name in enumerate(("lighting", "light", "bloom", "camera")):
        w(os.path.join(blocks, name), bytes([which]) + edits(0xffff, []))
        w(os.path.join(blocks, name + "_cut"), bytes([which]) + edits(40, []))
        w(os.path.join(blocks, name + "_edited"), bytes([which]) + edits(0xffff, [(3, 0x7f), (12, 0xff), (30, 0x80)]))
    fxlibs = os.path.join(ENGINE_FUZZ, "fxlib")
    w(os.path.join(fxlibs, "kv4.fxlib"), library)
    w(os.path.join(fxlibs, "small.fxlib"), "kv4fxlib 1\nprogram p a.vert b.frag\neffect E\n  fallback F\n  pass\n"
      "    program p\n    stage 0 param filename\n    switchuser highlight 3 1\nend\n")
    w(os.path.join(fxlibs, "broken.fxlib"), "kv4fxlib 1\neffect A\n  pass\n    blend sideways\neffect A\nend\nend\n")


if __name__ == "__main__":
    main()

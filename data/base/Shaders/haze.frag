#version 120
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

#version 120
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

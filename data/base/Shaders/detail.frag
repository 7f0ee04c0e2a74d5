#version 120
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

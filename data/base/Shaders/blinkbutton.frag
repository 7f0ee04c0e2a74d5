#version 120
// A blinking button: the mask's picture in its colour, brightened by the effect's colour constant.
uniform sampler2D s_stage0;
uniform vec4 u_color;
varying vec2 v_uv;
varying vec4 v_colour;

void main() {
  vec4 c = texture2D(s_stage0, v_uv) * v_colour;
  gl_FragColor = vec4(min(c.rgb + u_color.rgb, vec3(1.0)), c.a);
}

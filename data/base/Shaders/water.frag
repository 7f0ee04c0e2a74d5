#version 120
// A blue-green surface with a slow ripple; u_user.x moves the ripple along v (rivers flow).
uniform vec4 u_color;
uniform vec4 u_user;
uniform float u_time;
varying vec3 v_world;
varying vec2 v_uv;
varying vec4 v_colour;

void main() {
  float ripple = 0.5 + 0.5 * sin(v_uv.x * 40.0 + v_uv.y * 23.0 - u_time * (1.5 + u_user.x * 3.0));
  vec3 deep = vec3(0.10, 0.28, 0.45), light = vec3(0.22, 0.45, 0.60);
  gl_FragColor = vec4(mix(deep, light, ripple * 0.35) * u_color.rgb, v_colour.a * 0.85 * u_color.a);
}

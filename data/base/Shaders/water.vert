#version 120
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

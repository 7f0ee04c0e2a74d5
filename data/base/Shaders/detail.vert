#version 120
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

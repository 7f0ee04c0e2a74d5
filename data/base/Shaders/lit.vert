#version 120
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

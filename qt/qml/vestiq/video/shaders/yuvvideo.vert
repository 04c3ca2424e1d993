#version 440
#extension GL_GOOGLE_include_directive : enable
// A video frame's rectangle; its planes are sampled at the same coordinates.

#include "uniforms.glsl"

layout(location = 0) in vec4 vertexPosition;
layout(location = 1) in vec2 vertexTexCoord;
layout(location = 0) out vec2 texCoord;

void main()
{
    texCoord = vertexTexCoord;
    gl_Position = qt_Matrix * vertexPosition;
}

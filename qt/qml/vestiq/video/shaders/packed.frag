#version 440
#extension GL_GOOGLE_include_directive : enable
// A frame of one plane of packed (A, Y, Cb, Cr) pixels.

#include "uniforms.glsl"

layout(location = 0) in vec2 texCoord;
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D plane1;

void main()
{
    vec4 samples = vec4(texture(plane1, texCoord).gba, 1.0);
    fragColor = vec4((yuvToRgb * samples).rgb, 1.0) * qt_Opacity;
}

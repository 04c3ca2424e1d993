#version 440
#extension GL_GOOGLE_include_directive : enable
// A frame of a luma plane and one of chroma pairs (those of three planes are paired as they are
// uploaded).

#include "uniforms.glsl"

layout(location = 0) in vec2 texCoord;
layout(location = 0) out vec4 fragColor;

layout(binding = 1) uniform sampler2D plane1;
layout(binding = 2) uniform sampler2D plane2;

void main()
{
    vec4 samples = vec4(texture(plane1, texCoord).r, texture(plane2, texCoord).rg, 1.0);
    fragColor = vec4((yuvToRgb * samples).rgb, 1.0) * qt_Opacity;
}

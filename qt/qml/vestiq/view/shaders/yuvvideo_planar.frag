#version 440
// A frame of three planes (luma, Cb, Cr) through the frame's own YCbCr to RGB matrix.

layout(location = 0) in vec2 texCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    mat4 yuvToRgb;
    float qt_Opacity;
    float crFirst;
};

layout(binding = 1) uniform sampler2D luma;
layout(binding = 2) uniform sampler2D cb;
layout(binding = 3) uniform sampler2D cr;

void main()
{
    vec4 yuv = vec4(texture(luma, texCoord).r, texture(cb, texCoord).r, texture(cr, texCoord).r, 1.0);
    fragColor = vec4((yuvToRgb * yuv).rgb, 1.0) * qt_Opacity;
}

#version 440
// The video's layer through an RGB matrix that turns the colours Qt drew into the true ones.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    mat4 correction;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    vec4 pixel = texture(source, qt_TexCoord0);
    // Premultiplied colours: the matrix's offsets scale with alpha, so the letterbox stays clear.
    fragColor = vec4((correction * pixel).rgb, pixel.a) * qt_Opacity;
}

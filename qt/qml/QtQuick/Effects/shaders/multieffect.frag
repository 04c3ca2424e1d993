#version 440
// The picture's own stages in one pass, in MultiEffect's order: brightness, colorization, mask.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float brightness;
    float colorization;
    vec3 colorizationColor;
    float maskEnabled;
};

layout(binding = 1) uniform sampler2D source;
layout(binding = 2) uniform sampler2D maskSource;

void main()
{
    vec4 pixel = texture(source, qt_TexCoord0);
    // The colour stages work on straight colours; the smallest alpha keeps the division finite.
    vec3 colour = pixel.rgb / max(1.0 / 256.0, pixel.a);
    // Brightness moves every colour towards white (positive) or black (negative).
    colour = mix(colour, vec3(step(0.0, brightness)), abs(brightness));
    // Colorization tints the luminance: white becomes the colour, black stays black.
    float grey = (colour.r + colour.g + colour.b) / 3.0;
    colour = mix(colour, vec3(grey), colorization) * mix(vec3(1.0), colorizationColor, colorization);
    vec4 result = vec4(colour * pixel.a, pixel.a);
    if (maskEnabled > 0.5)
        result *= texture(maskSource, qt_TexCoord0).a;
    fragColor = result * qt_Opacity;
}

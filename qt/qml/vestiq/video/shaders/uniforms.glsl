// The uniform block of the video's shaders: where the picture goes, the matrix from a pixel's
// samples as its planes hold them (luma, then the chroma samples in their stored order, and 1) to
// (R, G, B, 1), and the opacity. The C++ side writes it as its Uniforms record.
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    mat4 yuvToRgb;
    float qt_Opacity;
};

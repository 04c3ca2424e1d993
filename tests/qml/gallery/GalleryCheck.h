#pragma once

#include <QImage>

class QQuickWindow;

// Checks a screenshot of the gallery: recoloured icons take their colour, pictures shown in
// their own colours keep them, and images are cut to their rounded corners. Reports failures
// on the console.
bool checkGallery(const QQuickWindow& window, const QImage& shot);

// make_icon_sizes ICON.ico OUTPUT_FOLDER NAME SIZE...: writes OUTPUT_FOLDER/<SIZE>x<SIZE>/apps/NAME.png
// for each size, the layout of an icon theme. Each picture comes from the smallest image of the
// icon that is at least that size (the largest one when none is), scaled down smoothly: the
// small images drawn for small sizes are kept, and nothing is scaled up that need not be.

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
    std::vector<QImage> readImages(const QString& path)
    {
        QImageReader reader(path);
        std::vector<QImage> images;
        do
        {
            QImage image = reader.read();
            if (!image.isNull())
                images.push_back(std::move(image));
        } while (reader.jumpToNextImage());
        return images;
    }

    const QImage& sourceFor(const std::vector<QImage>& images, int size)
    {
        const auto byWidth = [](const QImage& a, const QImage& b) { return a.width() < b.width(); };
        const QImage* smallestFitting = nullptr;
        for (const QImage& image : images)
            if (image.width() >= size && (!smallestFitting || byWidth(image, *smallestFitting)))
                smallestFitting = &image;
        return smallestFitting ? *smallestFitting : *std::max_element(images.begin(), images.end(), byWidth);
    }

    QImage pictureOf(const std::vector<QImage>& images, int size)
    {
        const QImage& source = sourceFor(images, size);
        const QImage picture = source.convertToFormat(QImage::Format_ARGB32);
        if (picture.width() == size && picture.height() == size)
            return picture;
        return picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
}

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 5)
    {
        std::fprintf(stderr, "usage: make_icon_sizes ICON.ico OUTPUT_FOLDER NAME SIZE...\n");
        return 2;
    }

    const std::vector<QImage> images = readImages(arguments.at(1));
    if (images.empty())
    {
        std::fprintf(stderr, "make_icon_sizes: no image in %s\n", qPrintable(arguments.at(1)));
        return 1;
    }

    const QDir output(arguments.at(2));
    for (const QString& sizeText : arguments.mid(4))
    {
        bool isNumber = false;
        const int size = sizeText.toInt(&isNumber);
        if (!isNumber || size <= 0)
        {
            std::fprintf(stderr, "make_icon_sizes: not a size: %s\n", qPrintable(sizeText));
            return 2;
        }
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString file = output.filePath(folder + QLatin1Char('/') + arguments.at(3) + QStringLiteral(".png"));
        if (!output.mkpath(folder) || !pictureOf(images, size).save(file, "PNG"))
        {
            std::fprintf(stderr, "make_icon_sizes: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}

/*
 * Turns a path into a QImage. Files whose suffix is svg, in any case, are drawn by QSvgRenderer at
 * the size rasterSize picks, and everything else goes through QImageReader. A failure at any step
 * gives a null image.
 */
#include "views/files/imageloader.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace Brindlewick {

QImage ImageLoader::load(const QString &path) {
    if (QFileInfo(path).suffix().toLower() == QLatin1String("svg"))
        return rasterizeSVG(path);
    QImageReader reader(path);
    // Applies the orientation stored in the file's metadata, so camera photos come out upright.
    reader.setAutoTransform(true);
    return reader.read();
}

QSize ImageLoader::rasterSize(const QSizeF &size) {
    const double w = size.width();
    const double h = size.height();
    // Written as !(w > 0) so that NaN is rejected too.
    if (!(w > 0) || !(h > 0))
        return {};
    const double longer = std::max(w, h);
    double s = 1;
    // Examples: 100×50 gets s = 10.24 and becomes 1024×512; 4000×3000 gets 0.512 and becomes
    // 2048×1536; 1500×800 is kept.
    if (longer < 1024)
        s = 1024 / longer;
    else if (longer > 2048)
        s = 2048 / longer;
    return {std::max(1, int(std::lround(w * s))), std::max(1, int(std::lround(h * s)))};
}

QImage ImageLoader::rasterizeSVG(const QString &path) {
    QSvgRenderer renderer;
    if (!renderer.load(path) || !renderer.isValid())
        return {};
    QSizeF size = renderer.viewBoxF().size();
    if (renderer.defaultSize().isValid() && !renderer.defaultSize().isEmpty())
        size = renderer.defaultSize();
    const QSize pixels = rasterSize(size);
    if (pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.end();
    return image;
}

} // namespace Brindlewick

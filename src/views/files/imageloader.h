#pragma once

// Reads pictures for the viewer: raster images as they are, SVG drawings rasterised so that the
// longer side is at least 1024 and at most 2048 pixels. Any thread (the viewer loads off the GUI
// thread; QImage and the SVG renderer need no GUI thread).

#include <QImage>
#include <QSize>
#include <QString>

namespace Brindlewick {

struct ImageLoader {
    // A null image when the file cannot be read.
    static QImage load(const QString &path);
    static QImage rasterizeSVG(const QString &path);
    // The pixel size for an SVG of `size`: scaled up to a longer side of 1024, down to 2048, else
    // kept; each side rounded and at least 1. An empty size for a non-positive one.
    static QSize rasterSize(const QSizeF &size);
};

} // namespace Brindlewick

/*
 * Shows one image. setUrl reads it on the m_load background slot and stores it. paintEvent scales
 * it to the widget in device pixels, centres it and caches the scaled copy.
 */
#include "views/files/imagepreview.h"

#include "views/files/imageloader.h"

#include <QPainter>

namespace Brindlewick {

ImagePreview::ImagePreview(QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("imagePreview"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setMinimumSize(1, 1);
}

void ImagePreview::setUrl(const QString &path) {
    if (path == m_loadedUrl)
        return;
    m_loadedUrl = path;
    m_load.run(
        this, [path] { return ImageLoader::load(path); },
        [this](const QImage &image) {
            m_image = image;
            // Dropping the cached copy makes paintEvent rescale from the new image, even when the
            // target size is unchanged.
            m_scaled = QImage();
            update();
            Q_EMIT imageLoaded();
        });
}

void ImagePreview::paintEvent(QPaintEvent *) {
    if (m_image.isNull())
        return;
    const qreal ratio = devicePixelRatioF();
    // Example: a 4000×3000 image in an 800×400 widget at ratio 2 fits a 1600×800 box as 1066×800,
    // drawn as 533×400 logical pixels from x = 133.5.
    const QSize target = m_image.size().scaled(size() * ratio, Qt::KeepAspectRatio);
    // Scaling a large photo on every paint would stall scrolling and resizing: keep one per size.
    if (m_scaled.size() != target)
        m_scaled = m_image.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(this);
    const QSizeF logical = QSizeF(target) / ratio;
    painter.drawImage(
        QRectF(QPointF((width() - logical.width()) / 2, (height() - logical.height()) / 2), logical),
        m_scaled);
}

} // namespace Brindlewick

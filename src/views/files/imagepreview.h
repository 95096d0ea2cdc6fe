#pragma once

// A picture scaled to fit (up or down, keeping its proportions), centred on the text background.
// The file is read off the GUI thread when the view is given a location, and again only for another
// location: a picture rewritten in place keeps its old image. No zoom or pan. GUI thread.

#include "base/backgroundtask.h"

#include <QImage>
#include <QWidget>

namespace Brindlewick {

class ImagePreview final : public QWidget {
    Q_OBJECT
public:
    explicit ImagePreview(QWidget *parent = nullptr);

    void setUrl(const QString &path);
    // The next setUrl reads the file again, even for the same location.
    void reload() { m_loadedUrl.clear(); }
    QString loadedUrl() const { return m_loadedUrl; }
    const QImage &image() const { return m_image; }

Q_SIGNALS:
    void imageLoaded();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_loadedUrl;
    QImage m_image;
    QImage m_scaled;
    BackgroundSlot m_load;
};

} // namespace Brindlewick

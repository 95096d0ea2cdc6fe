// Renders the application's SVG icon to the PNG sizes of the hicolor icon theme at build time, so
// the PNGs never drift from the drawing.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Expects the program name, the SVG file, the output folder, the icon name and then sizes. Fewer
// than four arguments exits with 2; an unreadable drawing or a failed write exits with 1.
int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: rendericon SVG OUTPUT-FOLDER NAME [SIZE...]\n");
        return 2;
    }
    QSvgRenderer renderer(args.at(1));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "rendericon: %s is not a valid SVG drawing\n", qUtf8Printable(args.at(1)));
        return 1;
    }
    for (int i = 4; i < args.size(); ++i) {
        const int size = args.at(i).toInt();
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // The image buffer starts uninitialised, so it is cleared before the drawing goes on it.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // With no target rectangle, the drawing is scaled to the whole image.
        renderer.render(&painter);
        // Ends the painting before the image is saved.
        painter.end();
        // For example, the folder "out" with size 48 gives out/48x48/apps/NAME.png.
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args.at(2)).arg(size);
        const QString path = folder + QLatin1Char('/') + args.at(3) + QStringLiteral(".png");
        if (!QDir().mkpath(folder) || !image.save(path)) {
            std::fprintf(stderr, "rendericon: could not write %s\n", qUtf8Printable(path));
            return 1;
        }
    }
    return 0;
}

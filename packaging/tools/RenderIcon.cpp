// Renders the programs' SVG icon into a square PNG of one size, for the icon theme's
// fixed-size folders. Used while building:
//   render_icon ICON.svg SIZE OUT.png
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <iostream>
#include <string>

#include "platform/ReplacingFile.h"

namespace {

int Usage() {
    std::cerr << "usage: render_icon ICON.svg SIZE OUT.png\n";
    return 2;
}

// The picture drawn on a transparent square of the size.
QImage Rendered(QSvgRenderer& svg, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return Usage();
    const std::string size = argv[2];
    if (size.empty() || size.size() > 4 || size.find_first_not_of("0123456789") != std::string::npos)
        return Usage();
    const int pixels = std::stoi(size);
    if (pixels < 1) return Usage();

    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::cerr << "render_icon: " << argv[1] << " is no SVG picture this renderer can draw\n";
        return 1;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!Rendered(svg, pixels).save(&buffer, "PNG")) {
        std::cerr << "render_icon: the PNG could not be made\n";
        return 1;
    }
    if (!vel::ReplaceFileContents(argv[3],
                                  std::string_view(png.constData(), static_cast<std::size_t>(png.size())))) {
        std::cerr << "render_icon: cannot write " << argv[3] << '\n';
        return 1;
    }
    return 0;
}

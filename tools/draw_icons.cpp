// Draws the project's own icon files into a resource folder:   oxa_draw_icons RESOURCES_DIR
// Flat shapes, so they read at 16 pixels and scale up cleanly.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

bool save(const QString& root, const QString& path, int size, const std::function<void(QPainter&, int)>& draw)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p, size);
    }
    const QString file = root + QLatin1Char('/') + path;
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (!image.save(file, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

// A rounded square in a colour with a white letter: the action icons.
std::function<void(QPainter&, int)> badge(QColor colour, const QString& glyph)
{
    return [=](QPainter& p, int s) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRoundedRect(QRectF(1, 1, s - 2, s - 2), s / 5.0, s / 5.0);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(s * 5 / 8);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, s, s), Qt::AlignCenter, glyph);
    };
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: oxa_draw_icons RESOURCES_DIR\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    const struct
    {
        const char* path;
        QColor colour;
        const char* glyph;
    } actions[] = {
        {"pelk_oxa_ui_actions/workstation/edit/copy.png", QColor(0x2f, 0x6d, 0xb5), "C"},
        {"pelk_oxa_ui_actions/workstation/edit/paste.png", QColor(0x2f, 0x8f, 0x5b), "P"},
        {"pelk_oxa_ui_actions/workstation/edit/preferences.png", QColor(0x3a, 0x7a, 0x8a), "O"},
        {"pelk_oxa_ui_actions/workstation/file/quit.png", QColor(0x8a, 0x2f, 0x2f), "Q"},
        {"pelk_oxa_ui_actions/workstation/view/shortcuts.png", QColor(0x6b, 0x4f, 0xa0), "K"},
        {"pelk_oxa_ui_actions/workstation/view/clearalerts.png", QColor(0x55, 0x55, 0x55), "X"},
        {"pelk_oxa_ui_actions/workstation/diagnostics/show.png", QColor(0xb0, 0x7a, 0x1f), "D"},
        {"pelk_oxa_ui_actions/workstation/diagnostics/throwcpp.png", QColor(0xa0, 0x30, 0x30), "!"},
        {"pelk_oxa_ui_actions/workstation/diagnostics/throwjava.png", QColor(0xa0, 0x5a, 0x30), "J"},
    };
    for (const auto& a : actions)
        ok = save(root, QString::fromLatin1(a.path), 32, badge(a.colour, QString::fromLatin1(a.glyph))) && ok;
    return ok ? 0 : 1;
}

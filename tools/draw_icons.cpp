// Draws the project's own icon files into a resource folder:   oxa_draw_icons RESOURCES_DIR
// Flat shapes, so they read at 16 pixels and scale up cleanly.

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

// One picture at its size in the file named, and the same shapes drawn at twice the resolution
// beside it ("name@2x.png"), which QIcon picks on a screen scaled by 2: crisp, not an enlarged copy.
bool save(const QString& root, const QString& path, int size, const std::function<void(QPainter&, int)>& draw)
{
    const QString file = root + QLatin1Char('/') + path;
    // The result is not checked here: if the folder cannot be made, the save below fails and
    // reports the file.
    QDir().mkpath(QFileInfo(file).absolutePath());
    for (const int scale : {1, 2}) {
        QImage image(size * scale, size * scale, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory, so the pixels the shapes leave free must be
        // cleared first.
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is saved.
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            // The painter does the enlarging, so draw works in the same units for both files. At
            // size 16 and scale 2 the image is 32 by 32 pixels, while draw still sees 0 to 16.
            p.scale(scale, scale);
            draw(p, size);
        }
        const QString target = scale == 1 ? file : file.chopped(4) + QStringLiteral("@%1x.png").arg(scale);
        if (!image.save(target, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
            return false;
        }
    }
    return true;
}

// A rounded square in a colour with a white letter: the action icons.
std::function<void(QPainter&, int)> badge(QColor colour, const QString& glyph)
{
    // Captures by value, because the returned function outlives the parameters of badge.
    return [=](QPainter& p, int s) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        // One unit stays free on each side. At size 32 the square is 30 wide with a corner radius
        // of 6.4.
        p.drawRoundedRect(QRectF(1, 1, s - 2, s - 2), s / 5.0, s / 5.0);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        // Integer arithmetic, multiplied before dividing: 32 * 5 / 8 gives 20 pixels, whereas 5 /
        // 8 on its own would be 0.
        font.setPixelSize(s * 5 / 8);
        p.setFont(font);
        // Text is drawn with the pen, which was switched off for the square and has to come back
        // here.
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, s, s), Qt::AlignCenter, glyph);
    };
}

// A device status: a disc or ring in the status's colour with its sign. The tally set is drawn for a
// tile on air (on the tally colour): outlined in dark grey, and a playing device in on-air red.
std::function<void(QPainter&, int)> deviceStatus(const QString& status, bool onAir)
{
    return [=](QPainter& p, int s) {
        // The inset leaves room for the outline: a pen 1 wide reaches half a unit outwards, to 1.0
        // from the edge.
        const QRectF disc(1.5, 1.5, s - 3, s - 3);
        const QPen outline = onAir ? QPen(QColor(0x30, 0x30, 0x30), 1.0) : QPen(Qt::NoPen);
        const auto fillDisc = [&](QColor colour) {
            p.setPen(outline);
            p.setBrush(colour);
            p.drawEllipse(disc);
        };
        const auto sign = [&](const QString& glyph) {
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setBold(true);
            font.setPixelSize(s * 11 / 16);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(QRect(0, 0, s, s), Qt::AlignCenter, glyph);
        };
        // A status that matches none of the branches draws nothing and gives a fully transparent
        // picture.
        if (status == QLatin1String("default")) {
            // Not heard from yet: an empty ring.
            p.setBrush(onAir ? QColor(255, 255, 255, 160) : QColor(Qt::transparent));
            p.setPen(QPen(QColor(0x90, 0x90, 0x90), s / 8.0));
            // Drawn one unit further in, because the pen is centred on the ellipse. At size 16 the
            // pen is 2 wide, so the outer edge of the ring falls at 2.5 - 1 = 1.5, level with the
            // filled discs.
            p.drawEllipse(disc.adjusted(1, 1, -1, -1));
        } else if (status == QLatin1String("idle")) {
            fillDisc(QColor(0x8a, 0x93, 0x9b));
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            const qreal m = s * 0.34;
            p.drawRect(QRectF(m, m, s - 2 * m, s - 2 * m)); // stopped
        } else if (status == QLatin1String("cueing")) {
            fillDisc(QColor(0xe0, 0x9a, 0x10));
            p.setPen(QPen(Qt::white, s / 8.0, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            const qreal m = s * 0.3;
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
            // This one starts at the top and runs 270 degrees by way of the left and the bottom,
            // leaving the upper right quarter open.
            p.drawArc(QRectF(m, m, s - 2 * m, s - 2 * m), 90 * 16, 270 * 16); // winding
        } else if (status == QLatin1String("cued")) {
            fillDisc(QColor(0xe0, 0x9a, 0x10));
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            // The bars cover 0.33 to 0.46 and 0.54 to 0.67 of the width, so the pair is centred;
            // top centres them vertically.
            const qreal w = s * 0.13, h = s * 0.4, top = (s - h) / 2;
            p.drawRect(QRectF(s * 0.33, top, w, h)); // ready: paused
            p.drawRect(QRectF(s * 0.54, top, w, h));
        } else if (status == QLatin1String("playing")) {
            fillDisc(onAir ? QColor(0xd0, 0x1f, 0x1f) : QColor(0x2e, 0x8b, 0x3e));
            QPainterPath play;
            // The corners average to 0.5 across ((0.38 + 0.74 + 0.38) / 3), which puts the
            // triangle's centre of gravity in the middle of the disc.
            play.moveTo(s * 0.38, s * 0.28);
            play.lineTo(s * 0.74, s * 0.5);
            play.lineTo(s * 0.38, s * 0.72);
            play.closeSubpath();
            p.fillPath(play, Qt::white);
        } else if (status == QLatin1String("offline")) {
            fillDisc(QColor(0x50, 0x50, 0x50));
            p.setPen(QPen(Qt::white, s / 8.0, Qt::SolidLine, Qt::RoundCap));
            const qreal m = s * 0.3;
            p.drawLine(QPointF(m, s - m), QPointF(s - m, m)); // unplugged
        } else if (status == QLatin1String("error")) {
            fillDisc(QColor(0xc6, 0x28, 0x28));
            sign(QStringLiteral("!"));
        }
    };
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing text with QFont needs a QGuiApplication. It also takes the options Qt itself knows,
    // such as -platform, out of argc and argv, so the argument count is checked after it is built.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: oxa_draw_icons RESOURCES_DIR\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    // The calls below put save before "&& ok", so a failed file does not stop the remaining ones
    // from being written, yet the failure is kept for the exit code. With ok first, the rest would
    // be skipped.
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
        {"pelk_oxa_ui_actions/workstation/diagnostics/writejournal.png", QColor(0xb0, 0x7a, 0x1f), "W"},
        {"pelk_oxa_ui_actions/workstation/diagnostics/reloadplaylists.png", QColor(0xb0, 0x7a, 0x1f), "R"},
        {"pelk_oxa_ui_actions/workstation/diagnostics/inventoryservice.png", QColor(0xb0, 0x7a, 0x1f), "S"},
        {"pelk_oxa_ui_actions/workstation/diagnostics/inventorychanges.png", QColor(0xb0, 0x7a, 0x1f), "M"},
        {"pelk_oxa_ui_actions/workstation/edit/delete.png", QColor(0x8a, 0x2f, 0x2f), "\u00d7"},
        {"pelk_oxa_ui_actions/workstation/item/show.png", QColor(0x2f, 0x6d, 0xb5), "I"},
        {"pelk_oxa_ui_actions/workstation/item/findininventory.png", QColor(0x3a, 0x7a, 0x8a), "F"},
        {"pelk_oxa_ui_actions/workstation/help/about.png", QColor(0x55, 0x55, 0x55), "?"},
        {"pelk_oxa_ui_actions/workstation/inventory/search.png", QColor(0x3a, 0x7a, 0x8a), "S"},
        {"pelk_oxa_ui_actions/workstation/inventory/rename.png", QColor(0x2f, 0x6d, 0xb5), "R"},
        {"pelk_oxa_ui_actions/workstation/inventory/delete.png", QColor(0x8a, 0x2f, 0x2f), "\u00d7"},
        {"pelk_oxa_ui_actions/workstation/inventory/protect.png", QColor(0x6b, 0x4f, 0xa0), "L"},
        {"pelk_oxa_ui_actions/workstation/inventory/unprotect.png", QColor(0x9a, 0x86, 0xc0), "U"},
        {"pelk_oxa_ui_actions/workstation/playout/channelgroups.png", QColor(0x1e, 0x6f, 0xc8), "G"},
        {"pelk_oxa_ui_actions/workstation/gpi/takenext.png", QColor(0x2e, 0x8b, 0x3e), "N"},
        {"pelk_oxa_ui_actions/workstation/gpi/tally/red.png", QColor(0xd0, 0x1f, 0x1f), "T"},
    };
    // The glyphs are decoded as UTF-8 because the table also holds characters outside ASCII, such
    // as the multiplication sign.
    for (const auto& a : actions)
        ok = save(root, QString::fromLatin1(a.path), 32, badge(a.colour, QString::fromUtf8(a.glyph))) && ok;

    // The expander's reveal triangles: pointing up when open, down when closed.
    const auto triangle = [](bool up) {
        // Takes up by value, since the outer call has returned by the time the shape is drawn.
        return [up](QPainter& p, int s) {
            QPainterPath path;
            const qreal m = s * 0.22;
            if (up) {
                // The y axis runs downwards, so the small y of this corner puts the tip at the
                // top.
                path.moveTo(s / 2.0, m);
                path.lineTo(s - m, s - m);
                path.lineTo(m, s - m);
            } else {
                path.moveTo(m, m);
                path.lineTo(s - m, m);
                path.lineTo(s / 2.0, s - m);
            }
            path.closeSubpath();
            p.fillPath(path, QColor(0x44, 0x44, 0x44));
        };
    };
    ok = save(root, QStringLiteral("pelk_oxa_ui_base/reveal/RevealButtonUp.png"), 16, triangle(true)) && ok;
    ok = save(root, QStringLiteral("pelk_oxa_ui_base/reveal/RevealButtonDown.png"), 16, triangle(false)) && ok;

    // The close button: a cross, grey at rest and red while pressed.
    const auto cross = [](QColor colour) {
        return [colour](QPainter& p, int s) {
            // At size 16 the pen is about 2.7 wide and its round caps reach some 1.3 past the line
            // ends, well within the margin of 4.
            p.setPen(QPen(colour, s / 6.0, Qt::SolidLine, Qt::RoundCap));
            const qreal m = s * 0.25;
            p.drawLine(QPointF(m, m), QPointF(s - m, s - m));
            p.drawLine(QPointF(s - m, m), QPointF(m, s - m));
        };
    };
    ok = save(root, QStringLiteral("pelk_oxa_ui_base/button_close_normal.png"), 16, cross(QColor(0x70, 0x70, 0x70))) && ok;
    ok = save(root, QStringLiteral("pelk_oxa_ui_base/button_close_pressed.png"), 16, cross(QColor(0xc0, 0x20, 0x20))) && ok;

    // The alert levels: a disc in the level's colour with its sign.
    const struct
    {
        // Becomes the file name, so it must match what the resource's users ask for.
        const char* name;
        QColor colour;
        const char* glyph;
    } levels[] = {{"critical", QColor(0xc6, 0x28, 0x28), "!"},  {"warning", QColor(0xe0, 0x9a, 0x10), "!"},
                  {"information", QColor(0x1e, 0x6f, 0xc8), "i"}, {"success", QColor(0x2e, 0x8b, 0x3e), "\u2713"},
                  {"null_type", QColor(0x99, 0x99, 0x99), "?"}};
    for (const auto& level : levels) {
        const QString glyph = QString::fromUtf8(level.glyph);
        // Capturing by reference is enough here, because save runs the function before it returns
        // and does not keep it.
        ok = save(root, QStringLiteral("pelk_oxa_ui_message/level/%1.png").arg(QLatin1String(level.name)), 16,
                  [&](QPainter& p, int s) {
                      p.setPen(Qt::NoPen);
                      p.setBrush(level.colour);
                      p.drawEllipse(QRectF(1, 1, s - 2, s - 2));
                      QFont font(QStringLiteral("DejaVu Sans"));
                      font.setBold(true);
                      // 16 * 11 / 16 gives 11 pixels, the same size as the sign in deviceStatus.
                      font.setPixelSize(s * 11 / 16);
                      p.setFont(font);
                      p.setPen(Qt::white);
                      p.drawText(QRect(0, 0, s, s), Qt::AlignCenter, glyph);
                  })
             && ok;
    }
    // The device statuses of a channel tile, one file per status value the framework reports, off air
    // and on air.
    for (const char* status : {"default", "idle", "cueing", "cued", "playing", "offline", "error"}) {
        for (const bool onAir : {false, true}) {
            // The flag picks the folder and the status the file name: "cued" on air goes to
            // pelk_oxa_ui_channel/tally/cued.png, off air to pelk_oxa_ui_channel/channel/cued.png.
            const QString path = QStringLiteral("pelk_oxa_ui_channel/%1/%2.png")
                                     .arg(onAir ? QLatin1String("tally") : QLatin1String("channel"), QLatin1String(status));
            ok = save(root, path, 16, deviceStatus(QLatin1String(status), onAir)) && ok;
        }
    }

    // The inventory's availability and protection icons.
    const QString inventory = QStringLiteral("pelk_oxa_ui_inventory/");
    ok = save(root, inventory + QStringLiteral("availableonall.png"), 16, [](QPainter& p, int s) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2e, 0x8b, 0x3e));
        p.drawEllipse(QRectF(1, 1, s - 2, s - 2));
        p.setPen(QPen(Qt::white, s / 8.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // drawPath also fills with the current brush, even for an open path, so the brush is
        // cleared to leave just the stroke.
        p.setBrush(Qt::NoBrush);
        QPainterPath tick;
        tick.moveTo(s * 0.27, s * 0.52);
        tick.lineTo(s * 0.44, s * 0.70);
        tick.lineTo(s * 0.74, s * 0.32);
        p.drawPath(tick);
    }) && ok;
    ok = save(root, inventory + QStringLiteral("availableonsome.png"), 16, [](QPainter& p, int s) {
        QPainterPath triangle;
        triangle.moveTo(s / 2.0, 1);
        triangle.lineTo(s - 1, s - 1.5);
        triangle.lineTo(1, s - 1.5);
        triangle.closeSubpath();
        p.fillPath(triangle, QColor(0xe0, 0x9a, 0x10));
        // The round cap matters for the dot as well: drawPoint with this pen paints a disc as wide
        // as the pen, about 1.8 at size 16.
        p.setPen(QPen(Qt::black, s / 9.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s / 2.0, s * 0.38), QPointF(s / 2.0, s * 0.64));
        p.drawPoint(QPointF(s / 2.0, s * 0.80));
    }) && ok;
    ok = save(root, inventory + QStringLiteral("cubes.png"), 16, [](QPainter& p, int s) {
        // Two stacked cubes: the media is on the devices, without a warning.
        const auto cube = [&p](QPointF o, qreal e) {
            // The three faces fill a hexagon inside a square of side e whose top left corner is o.
            // They meet at (e / 2, e / 2) and share their edges, so changing one corner means
            // changing it in the neighbouring face too.
            QPainterPath top, left, right;
            top.moveTo(o + QPointF(e / 2, 0));
            top.lineTo(o + QPointF(e, e / 4));
            top.lineTo(o + QPointF(e / 2, e / 2));
            top.lineTo(o + QPointF(0, e / 4));
            top.closeSubpath();
            left.moveTo(o + QPointF(0, e / 4));
            left.lineTo(o + QPointF(e / 2, e / 2));
            left.lineTo(o + QPointF(e / 2, e));
            left.lineTo(o + QPointF(0, e * 3 / 4));
            left.closeSubpath();
            right.moveTo(o + QPointF(e / 2, e / 2));
            right.lineTo(o + QPointF(e, e / 4));
            right.lineTo(o + QPointF(e, e * 3 / 4));
            right.lineTo(o + QPointF(e / 2, e));
            right.closeSubpath();
            // Three shades, lightest on top and darkest on the left, set the faces apart without
            // outlines.
            p.fillPath(top, QColor(0xb8, 0xc4, 0xd0));
            p.fillPath(left, QColor(0x70, 0x80, 0x90));
            p.fillPath(right, QColor(0x90, 0xa0, 0xb0));
        };
        // The order decides the overlap: the lower left cube comes first and the upper right one
        // covers part of it. They share the area from 0.38 to 0.65 across and 0.35 to 0.62 down.
        cube(QPointF(s * 0.05, s * 0.35), s * 0.6);
        cube(QPointF(s * 0.38, s * 0.02), s * 0.6);
    }) && ok;
    ok = save(root, inventory + QStringLiteral("transferring.png"), 16, [](QPainter& p, int s) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1e, 0x6f, 0xc8));
        p.drawEllipse(QRectF(1, 1, s - 2, s - 2));
        QPainterPath arrow;
        // The outline runs clockwise from the shaft's upper left corner. The shaft spans 0.42 to
        // 0.58 and the head 0.25 to 0.75, both symmetric about the tip's height of 0.5.
        arrow.moveTo(s * 0.22, s * 0.42);
        arrow.lineTo(s * 0.55, s * 0.42);
        arrow.lineTo(s * 0.55, s * 0.25);
        arrow.lineTo(s * 0.82, s * 0.5);
        arrow.lineTo(s * 0.55, s * 0.75);
        arrow.lineTo(s * 0.55, s * 0.58);
        arrow.lineTo(s * 0.22, s * 0.58);
        arrow.closeSubpath();
        p.fillPath(arrow, Qt::white);
    }) && ok;
    // Draws both padlocks from one set of measures: whole gives a closed one in the strong colour,
    // otherwise an open, paler one with a white patch on its body.
    const auto lock = [](bool whole) {
        return [whole](QPainter& p, int s) {
            const QColor colour = whole ? QColor(0x6b, 0x4f, 0xa0) : QColor(0x9a, 0x86, 0xc0);
            p.setPen(QPen(colour, s / 8.0));
            p.setBrush(Qt::NoBrush);
            // The upper half of an ellipse whose box runs from 0.08 to 0.58 down, so the arc ends
            // at its middle, 0.33. The straight legs start there and reach the body at 0.45.
            p.drawArc(QRectF(s * 0.28, s * 0.08, s * 0.44, s * 0.5), 0, 180 * 16);
            p.drawLine(QPointF(s * 0.28, s * 0.33), QPointF(s * 0.28, s * 0.45));
            // Leaving out the right leg makes the shackle look open.
            if (whole)
                p.drawLine(QPointF(s * 0.72, s * 0.33), QPointF(s * 0.72, s * 0.45));
            // Without this the shackle's pen would also outline the body and widen it by half the
            // pen, 1 unit on each side at size 16.
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawRoundedRect(QRectF(s * 0.16, s * 0.45, s * 0.68, s * 0.48), s / 10.0, s / 10.0);
            if (!whole) {
                p.setBrush(Qt::white);
                // The patch lies wholly inside the body, which spans 0.16 to 0.84 across and 0.45
                // to 0.93 down, so a coloured rim remains around it.
                p.drawRect(QRectF(s * 0.50, s * 0.52, s * 0.26, s * 0.34));
            }
        };
    };
    ok = save(root, inventory + QStringLiteral("protectedonall.png"), 16, lock(true)) && ok;
    ok = save(root, inventory + QStringLiteral("protectedonsome.png"), 16, lock(false)) && ok;
    // 1 means that at least one file could not be written; save has already named it on stderr.
    return ok ? 0 : 1;
}

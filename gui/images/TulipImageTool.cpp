// Draws the control library's pictures: each name as "name.png" and
// "name@2x.png", some also as "name.svg", the two spinners as animated GIFs
// (frames assembled by ImageMagick), and the resource file listing them under
// the prefix "/image".
//
//   tulip-image-tool <output folder> <ImageMagick convert>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QTextStream>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Drawings use a 24 × 24 grid (or the picture's own size in grid units) and
// are scaled to the output size.
using Draw = std::function<void(QPainter&)>;

// One output picture. width and height are pixels at scale 1, svg asks for an extra vector file,
// and draw paints in grid units on a painter that is already scaled. For the 18 × 18 checkbox, one
// unit is 18 / 24 = 0.75 px at scale 1 and 1.5 px at scale 2.
struct Picture {
    // Used as the file stem for every output of this entry and as the SVG title, converted with
    // fromLatin1, so it should stay plain ASCII.
    const char* name;
    int width;
    int height;
    // When true, main also writes name.svg at the scale 1 size and lists it in the resource file.
    bool svg;
    Draw draw;
};

// Shared palette: ink is the default colour of every helper below that takes an optional colour,
// soft draws placeholder artwork, and accent marks active or highlighted states.
const QColor ink("#3c3c43");
const QColor soft("#c7c9d1");
const QColor accent("#3f66ff");

// Round caps and joins give open polylines rounded ends and corners. The width is in grid units
// and scales with the painter, so 2.0 is 2 px on a 24 px icon and 4 px on its @2x copy.
QPen line(const QColor& color = ink, double width = 2.0)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Selects outline drawing and removes any brush, so shapes drawn next are not filled. Pen and
// brush stay on the painter until changed, which is why each drawing calls stroke or fill before
// its shapes.
void stroke(QPainter& p, const QColor& color = ink, double width = 2.0)
{
    p.setPen(line(color, width));
    p.setBrush(Qt::NoBrush);
}

// The opposite of stroke: no outline, solid brush. Helpers that end with fill leave the painter in
// this state for whatever the caller draws next.
void fill(QPainter& p, const QColor& color = ink)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
}

// Copies the braced point list into a vector so it can be handed to QPainter as a pointer and a
// count; the line is left open.
void polyline(QPainter& p, std::initializer_list<QPointF> points)
{
    const std::vector<QPointF> list(points);
    p.drawPolyline(list.data(), static_cast<int>(list.size()));
}

// Same as polyline but closes the shape, so it is also filled with the current brush.
void polygon(QPainter& p, std::initializer_list<QPointF> points)
{
    const std::vector<QPointF> list(points);
    p.drawPolygon(list.data(), static_cast<int>(list.size()));
}

// Draws a V about the grid centre with its tip at (0, 3), so angle 0 points down. With -90 the tip
// (0, 3) becomes (3, 0) and points right; with 180 it points up.
void chevron(QPainter& p, double angle)
{
    // save and restore keep the translate and rotate from leaking into later drawing of the same
    // picture.
    p.save();
    p.translate(12, 12);
    p.rotate(angle);
    stroke(p);
    polyline(p, {{-6, -3}, {0, 3}, {6, -3}});
    p.restore();
}

// A shaft from -7 to 7 with its head at +7, so angle 0 points right and 180 left. At -45 the tip
// (7, 0) turns to about (4.95, -4.95), up and to the right.
void longArrow(QPainter& p, double angle)
{
    p.save();
    p.translate(12, 12);
    p.rotate(angle);
    stroke(p);
    p.drawLine(QPointF(-7, 0), QPointF(7, 0));
    polyline(p, {{1, -6}, {7, 0}, {1, 6}});
    p.restore();
}

// A tick mark; the width parameter lets the white ticks on coloured discs be drawn heavier than
// the plain ink tick.
void check(QPainter& p, const QColor& color = ink, double width = 2.0)
{
    stroke(p, color, width);
    polyline(p, {{5, 12.5}, {10, 17.5}, {19, 7}});
}

// Two diagonals through the centre, each reaching r units along both axes. The default r of 6
// spans 6 to 18; the 4.5 used on discs spans 7.5 to 16.5.
void cross(QPainter& p, const QColor& color = ink, double r = 6.0)
{
    stroke(p, color);
    p.drawLine(QPointF(12 - r, 12 - r), QPointF(12 + r, 12 + r));
    p.drawLine(QPointF(12 + r, 12 - r), QPointF(12 - r, 12 + r));
}

// Stem first, then the dot, so the painter is left in fill mode after this call.
void exclamation(QPainter& p, const QColor& color = ink)
{
    stroke(p, color, 2.2);
    p.drawLine(QPointF(12, 7), QPointF(12, 13.5));
    fill(p, color);
    p.drawEllipse(QPointF(12, 17), 1.3, 1.3);
}

// Dot first, then stem, so unlike exclamation this leaves the painter in stroke mode.
void letterI(QPainter& p, const QColor& color = ink)
{
    fill(p, color);
    p.drawEllipse(QPointF(12, 7.5), 1.3, 1.3);
    stroke(p, color, 2.2);
    p.drawLine(QPointF(12, 11), QPointF(12, 17));
}

// The hook starts at the left of a 6.4 unit circle and sweeps 220° clockwise over the top, past
// the right side. A quadratic curve then bends it down to the stem end at y 14.2, above the dot at
// 17.5.
void question(QPainter& p, const QColor& color)
{
    stroke(p, color, 2.2);
    QPainterPath path;
    path.moveTo(8.8, 9.5);
    path.arcTo(QRectF(8.8, 5.5, 6.4, 6.4), 180, -220);
    path.quadTo(12, 12.5, 12, 14.2);
    p.drawPath(path);
    fill(p, color);
    p.drawEllipse(QPointF(12, 17.5), 1.3, 1.3);
}

// Outline circle of radius 9, leaving 3 units of margin inside the 24 grid for the pen.
void ring(QPainter& p, const QColor& color = ink)
{
    stroke(p, color);
    p.drawEllipse(QPointF(12, 12), 9, 9);
}

// Filled circle of radius 11 that serves as the background of the status icons with white symbols.
void disc(QPainter& p, const QColor& color)
{
    fill(p, color);
    p.drawEllipse(QPointF(12, 12), 11, 11);
}

// cx moves the figure sideways, and scale shrinks only the head radius and shoulder width. The
// vertical positions stay fixed, so with cx 9 and scale 0.8 the shoulders span 3.4 to 14.6 but
// still sit at y 14 to 20.
void person(QPainter& p, double cx, double scale, const QColor& color = ink)
{
    stroke(p, color, 2.0);
    p.drawEllipse(QPointF(cx, 8.5), 3.5 * scale, 3.5 * scale);
    QPainterPath body;
    body.moveTo(cx - 7 * scale, 20);
    body.cubicTo(cx - 7 * scale, 14, cx + 7 * scale, 14, cx + 7 * scale, 20);
    p.drawPath(body);
}

// The background circle has radius 12 and fills the whole grid. The body ellipse reaches down to y
// 28.5, so it is intersected with that circle to cut it off at the badge edge.
void personBadge(QPainter& p, const QColor& background, const QColor& figure)
{
    fill(p, background);
    p.drawEllipse(QPointF(12, 12), 12, 12);
    fill(p, figure);
    p.drawEllipse(QPointF(12, 9.5), 4.2, 4.2);
    QPainterPath body;
    body.addEllipse(QPointF(12, 22), 8, 6.5);
    QPainterPath clip;
    clip.addEllipse(QPointF(12, 12), 12, 12);
    p.drawPath(body.intersected(clip));
}

// Eight spokes, one every 45°, run from radius 7 to 9.5 and stand for teeth. They sit outside a
// 6.5 rim and around a 2.5 hub.
void gear(QPainter& p)
{
    stroke(p, ink, 1.8);
    QPainterPath teeth;
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        teeth.moveTo(12 + 7 * std::cos(a), 12 + 7 * std::sin(a));
        teeth.lineTo(12 + 9.5 * std::cos(a), 12 + 9.5 * std::sin(a));
    }
    p.drawPath(teeth);
    p.drawEllipse(QPointF(12, 12), 6.5, 6.5);
    p.drawEllipse(QPointF(12, 12), 2.5, 2.5);
}

// A closed outline with a flat base at y 17 and a short clapper line at y 20. The optional colour
// lets placeholders and the white disc icon reuse the same shape.
void bell(QPainter& p, const QColor& color = ink)
{
    stroke(p, color, 1.8);
    QPainterPath path;
    path.moveTo(5, 17);
    path.lineTo(6.5, 15);
    path.lineTo(6.5, 10.5);
    path.cubicTo(6.5, 4, 17.5, 4, 17.5, 10.5);
    path.lineTo(17.5, 15);
    path.lineTo(19, 17);
    path.closeSubpath();
    p.drawPath(path);
    p.drawLine(QPointF(10.5, 20), QPointF(13.5, 20));
}

// Four cubics mirrored about x 12 run from the bottom tip (12, 20) up to the notch at (12, 8) and
// back; filled selects a solid heart instead of an outline.
void heart(QPainter& p, bool filled, const QColor& color = ink)
{
    QPainterPath path;
    path.moveTo(12, 20);
    path.cubicTo(4, 14.5, 2.5, 10, 5, 7);
    path.cubicTo(7.5, 4.2, 11, 5.2, 12, 8);
    path.cubicTo(13, 5.2, 16.5, 4.2, 19, 7);
    path.cubicTo(21.5, 10, 20, 14.5, 12, 20);
    if (filled)
        fill(p, color);
    else
        stroke(p, color, 1.8);
    p.drawPath(path);
}

// The shackle is a half circle of diameter 7 that rises from the body top at y 10.5. The keyhole
// is a filled dot and slot in ink, which leaves the painter in fill mode.
void padlock(QPainter& p, bool keyhole)
{
    stroke(p, ink, 1.8);
    p.drawRoundedRect(QRectF(5.5, 10.5, 13, 9.5), 1.5, 1.5);
    QPainterPath shackle;
    shackle.moveTo(8.5, 10.5);
    shackle.lineTo(8.5, 8);
    shackle.arcTo(QRectF(8.5, 4.5, 7, 7), 180, -180);
    shackle.lineTo(15.5, 10.5);
    p.drawPath(shackle);
    if (keyhole) {
        fill(p);
        p.drawEllipse(QPointF(12, 14.3), 1.3, 1.3);
        p.drawRect(QRectF(11.4, 14.5, 1.2, 3));
    }
}

// A picture frame with a mountain line and a sun dot; it ends in fill mode.
void frame(QPainter& p, const QColor& color = ink)
{
    stroke(p, color, 1.8);
    p.drawRoundedRect(QRectF(3.5, 5, 17, 14), 2, 2);
    polyline(p, {{4.5, 17}, {9.5, 11.5}, {13, 15}, {15.5, 12.5}, {19.5, 16.5}});
    fill(p, color);
    p.drawEllipse(QPointF(15.5, 9), 1.4, 1.4);
}

// The handle starts 0.72r along each axis, about 1.02r from the centre, so it begins just outside
// the rim, and it ends at 1.6r. For search, with r 5.5 at (10.5, 10.5), it runs from (14.46,
// 14.46) to (19.3, 19.3).
void magnifier(QPainter& p, double cx, double cy, double r)
{
    stroke(p);
    p.drawEllipse(QPointF(cx, cy), r, r);
    p.drawLine(QPointF(cx + r * 0.72, cy + r * 0.72), QPointF(cx + r * 1.6, cy + r * 1.6));
}

// A 280° arc of radius 7 starts at 60°, leaving an 80° gap near the top right, where the arrowhead
// polyline sits.
void circularArrow(QPainter& p, bool clockwise)
{
    p.save();
    // For the anticlockwise version the picture is mirrored about x 12: translate by 24 and scale
    // by -1 map x to 24 - x, so 15.5 becomes 8.5.
    if (!clockwise) {
        p.translate(24, 0);
        p.scale(-1, 1);
    }
    stroke(p);
    QPainterPath arc;
    arc.arcMoveTo(QRectF(5, 5, 14, 14), 60);
    arc.arcTo(QRectF(5, 5, 14, 14), 60, 280);
    p.drawPath(arc);
    polyline(p, {{15.5, 3.8}, {15.5, 7.2}, {19, 7.2}});
    p.restore();
}

// A faint full circle at 25% opacity forms the track, and an opaque 100° arc starting at twelve
// o'clock sits on it. rotation turns both, which is how the GIF frames animate.
void spinnerArc(QPainter& p, const QColor& color, double rotation)
{
    p.save();
    p.translate(12, 12);
    p.rotate(rotation);
    QColor track = color;
    track.setAlphaF(0.25);
    stroke(p, track, 2.5);
    p.drawEllipse(QPointF(0, 0), 9, 9);
    stroke(p, color, 2.5);
    // drawArc takes angles in sixteenths of a degree, and a negative span runs clockwise: from
    // 1440 (90°) the arc sweeps 1600 sixteenths toward about two o'clock.
    p.drawArc(QRectF(-9, -9, 18, 18), 90 * 16, -100 * 16);
    p.restore();
}

// Draws a smaller picture around the grid's centre.
void centred(QPainter& p, double scale, const std::function<void()>& draw)
{
    // Save and restore keep the scaling from affecting drawing done after the callback.
    p.save();
    // Translating, scaling, then translating back scales about (12, 12), which stays fixed. With
    // scale 0.5, the point (4, 4) goes to (-8, -8), then (-4, -4), then (8, 8).
    p.translate(12, 12);
    p.scale(scale, scale);
    p.translate(-12, -12);
    draw();
    p.restore();
}

// Placeholders are larger, quiet pictures on a 24 grid like the icons: a
// pale card with a half-size drawing in its middle.
void placeholder(QPainter& p, const std::function<void()>& draw)
{
    // The card leaves a one unit margin: on a 120 px placeholder one unit is 5 px at scale 1, so
    // the card starts at 5 px.
    fill(p, QColor("#eef0f4"));
    p.drawRoundedRect(QRectF(1, 1, 22, 22), 3, 3);
    // At half size, a 1.8 unit pen becomes 0.9 units, which is 4.5 px on the 120 px picture at
    // scale 1.
    centred(p, 0.5, draw);
}

// Two 10 × 6 links overlap by one unit at the centre and are turned -45°, so they run from bottom
// left to top right.
void chain(QPainter& p)
{
    stroke(p, ink, 1.8);
    p.save();
    p.translate(12, 12);
    p.rotate(-45);
    p.drawRoundedRect(QRectF(-9.5, -3, 10, 6), 3, 3);
    p.drawRoundedRect(QRectF(-0.5, -3, 10, 6), 3, 3);
    p.restore();
}

// Built on the first call and kept for the rest of the run; the list order is the order in which
// files are written and listed in the resource file.
const std::vector<Picture>& pictures()
{
    static const std::vector<Picture> list = {
        {"account-preferences", 24, 24, true, [](QPainter& p) { person(p, 12, 1.0); }},
        {"advanced-preferences", 24, 24, true,
         [](QPainter& p) {
             // Three slider tracks, with the knobs drawn afterwards as filled dots at different
             // positions along them.
             stroke(p);
             for (double y : {6.0, 12.0, 18.0})
                 p.drawLine(QPointF(4, y), QPointF(20, y));
             fill(p);
             p.drawEllipse(QPointF(8, 6), 2.3, 2.3);
             p.drawEllipse(QPointF(16, 12), 2.3, 2.3);
             p.drawEllipse(QPointF(10, 18), 2.3, 2.3);
         }},
        {"arrow-down", 24, 24, false, [](QPainter& p) { chevron(p, 0); }},
        {"arrow-right", 24, 24, false, [](QPainter& p) { chevron(p, -90); }},
        {"arrow-up", 24, 24, false, [](QPainter& p) { chevron(p, 180); }},
        {"bin", 24, 24, false,
         [](QPainter& p) {
             stroke(p, ink, 1.8);
             p.drawLine(QPointF(4, 6.5), QPointF(20, 6.5));
             polyline(p, {{9.5, 6.5}, {9.5, 4}, {14.5, 4}, {14.5, 6.5}});
             polyline(p, {{6, 6.5}, {7, 20}, {17, 20}, {18, 6.5}});
             p.drawLine(QPointF(10.5, 10), QPointF(10.5, 16.5));
             p.drawLine(QPointF(13.5, 10), QPointF(13.5, 16.5));
         }},
        {"browser", 24, 24, false,
         [](QPainter& p) {
             stroke(p, ink, 1.8);
             p.drawRoundedRect(QRectF(3, 4.5, 18, 15), 2, 2);
             p.drawLine(QPointF(3, 9), QPointF(21, 9));
         }},
        {"calendar", 24, 24, false,
         [](QPainter& p) {
             stroke(p, ink, 1.8);
             p.drawRoundedRect(QRectF(3.5, 5, 17, 15), 2, 2);
             p.drawLine(QPointF(3.5, 9.5), QPointF(20.5, 9.5));
             p.drawLine(QPointF(8, 3), QPointF(8, 6.5));
             p.drawLine(QPointF(16, 3), QPointF(16, 6.5));
             fill(p);
             for (double y : {13.0, 16.5})
                 for (double x : {8.0, 12.0, 16.0})
                     p.drawEllipse(QPointF(x, y), 1.1, 1.1);
         }},
        {"checkbox", 18, 18, false,
         [](QPainter& p) {
             // The 18 px checkbox draws a grid rectangle from 3 to 21, which lands at 2.25 to
             // 15.75 px at scale 1.
             stroke(p, QColor("#8e9099"), 1.6);
             p.drawRoundedRect(QRectF(3, 3, 18, 18), 3, 3);
         }},
        {"checkbox-checked", 18, 18, false,
         [](QPainter& p) {
             fill(p, accent);
             // The filled boxes use 2.2 to 21.8 instead, slightly larger than the outline box,
             // because they have no pen width to add.
             p.drawRoundedRect(QRectF(2.2, 2.2, 19.6, 19.6), 3.5, 3.5);
             check(p, Qt::white, 2.4);
         }},
        {"checkbox-partially-checked", 18, 18, false,
         [](QPainter& p) {
             fill(p, accent);
             p.drawRoundedRect(QRectF(2.2, 2.2, 19.6, 19.6), 3.5, 3.5);
             stroke(p, Qt::white, 2.4);
             p.drawLine(QPointF(7, 12), QPointF(17, 12));
         }},
        {"checkbox-placeholder", 18, 18, false,
         [](QPainter& p) {
             fill(p, QColor("#e4e5ea"));
             p.drawRoundedRect(QRectF(2.2, 2.2, 19.6, 19.6), 3.5, 3.5);
         }},
        {"checkbox-placeholder-dark", 18, 18, false,
         [](QPainter& p) {
             fill(p, QColor("#45464f"));
             p.drawRoundedRect(QRectF(2.2, 2.2, 19.6, 19.6), 3.5, 3.5);
         }},
        {"checkmark-small", 16, 16, false, [](QPainter& p) { check(p, ink, 2.6); }},
        {"connection-preferences", 24, 24, true,
         [](QPainter& p) {
             ring(p);
             stroke(p, ink, 1.6);
             p.drawEllipse(QPointF(12, 12), 4, 9);
             p.drawLine(QPointF(3, 12), QPointF(21, 12));
         }},
        {"cross", 24, 24, false, [](QPainter& p) { cross(p); }},
        {"details-content-placeholder", 120, 120, false,
         [](QPainter& p) {
             // The lambda captures the painter by reference so it can draw through the
             // placeholder's centring transform.
             placeholder(p, [&] { frame(p, soft); });
         }},
        {"dialog_error_icon", 32, 32, false,
         [](QPainter& p) {
             // The 32 px dialog icons use a unit of 32 / 24 ≈ 1.33 px, so the disc of radius 11 is
             // about 14.7 px.
             disc(p, QColor("#fc461e"));
             cross(p, Qt::white, 4.5);
         }},
        {"dialog_info_icon", 32, 32, false,
         [](QPainter& p) {
             disc(p, QColor("#3f66ff"));
             letterI(p, Qt::white);
         }},
        {"dialog_question_icon", 32, 32, false,
         [](QPainter& p) {
             disc(p, QColor("#3f66ff"));
             question(p, Qt::white);
         }},
        {"dialog_success_icon", 32, 32, false,
         [](QPainter& p) {
             disc(p, QColor("#26b36b"));
             // The tick is shrunk to 0.8 about the centre so that its ends stay inside the disc.
             centred(p, 0.8, [&] {
                 check(p, Qt::white, 2.6);
             });
         }},
        {"dialog_warning_icon", 32, 32, false,
         [](QPainter& p) {
             fill(p, QColor("#ffa21f"));
             QPainterPath triangle;
             triangle.moveTo(12, 1.5);
             triangle.lineTo(23, 21.5);
             triangle.lineTo(1, 21.5);
             triangle.closeSubpath();
             p.drawPath(triangle);
             // The exclamation is moved down 1.5 units so it sits in the wider lower part of the
             // triangle; save and restore undo the shift.
             p.save();
             p.translate(0, 1.5);
             exclamation(p, Qt::white);
             p.restore();
         }},
        {"download", 24, 24, false,
         [](QPainter& p) {
             stroke(p);
             p.drawLine(QPointF(12, 4), QPointF(12, 15));
             polyline(p, {{7, 10.5}, {12, 15.5}, {17, 10.5}});
             polyline(p, {{4, 15}, {4, 20}, {20, 20}, {20, 15}});
         }},
        {"download-following", 24, 24, false,
         [](QPainter& p) {
             stroke(p);
             p.drawLine(QPointF(12, 3), QPointF(12, 13));
             polyline(p, {{7.5, 8.5}, {12, 13}, {16.5, 8.5}});
             fill(p, accent);
             p.drawEllipse(QPointF(12, 19), 2.5, 2.5);
         }},
        {"download-minimal", 24, 24, true,
         [](QPainter& p) {
             stroke(p);
             p.drawLine(QPointF(12, 5), QPointF(12, 17));
             polyline(p, {{7, 12}, {12, 17}, {17, 12}});
             p.drawLine(QPointF(7, 20), QPointF(17, 20));
         }},
        {"drag", 24, 24, false,
         [](QPainter& p) {
             fill(p);
             for (double y : {7.0, 12.0, 17.0})
                 for (double x : {9.0, 15.0})
                     p.drawEllipse(QPointF(x, y), 1.5, 1.5);
         }},
        {"dropdown-arrow", 12, 12, false,
         [](QPainter& p) {
             fill(p);
             polygon(p, {{5, 9}, {19, 9}, {12, 17}});
         }},
        {"error", 24, 24, false,
         [](QPainter& p) {
             ring(p, QColor("#fc461e"));
             exclamation(p, QColor("#fc461e"));
         }},
        {"exclamation", 24, 24, true,
         [](QPainter& p) {
             ring(p);
             exclamation(p);
         }},
        {"exclamation-point-tile", 24, 24, false,
         [](QPainter& p) {
             fill(p, QColor("#ffa21f"));
             p.drawRoundedRect(QRectF(2, 2, 20, 20), 4, 4);
             exclamation(p, Qt::white);
         }},
        {"feed", 24, 24, false,
         [](QPainter& p) {
             stroke(p, ink, 1.8);
             p.drawRoundedRect(QRectF(4, 4, 16, 16), 2, 2);
             p.drawLine(QPointF(8, 9), QPointF(16, 9));
             p.drawLine(QPointF(8, 12.5), QPointF(16, 12.5));
             p.drawLine(QPointF(8, 16), QPointF(13, 16));
         }},
        {"feedback", 24, 24, false,
         [](QPainter& p) {
             stroke(p, ink, 1.8);
             QPainterPath bubble;
             bubble.addRoundedRect(QRectF(3.5, 4.5, 17, 12), 3, 3);
             p.drawPath(bubble);
             polyline(p, {{8, 16.5}, {8, 20.5}, {12.5, 16.5}});
         }},
        {"filter", 24, 24, false,
         [](QPainter& p) {
             stroke(p);
             p.drawLine(QPointF(4, 7), QPointF(20, 7));
             p.drawLine(QPointF(7, 12), QPointF(17, 12));
             p.drawLine(QPointF(10, 17), QPointF(14, 17));
         }},
        {"folder", 24, 24, false,
         [](QPainter& p) {
             stroke(p, ink, 1.8);
             QPainterPath path;
             path.moveTo(3.5, 18.5);
             path.lineTo(3.5, 6);
             path.lineTo(9.5, 6);
             path.lineTo(11.5, 8);
             path.lineTo(20.5, 8);
             path.lineTo(20.5, 18.5);
             path.closeSubpath();
             p.drawPath(path);
         }},
        {"funnel", 24, 24, false,
         [](QPainter& p) {
             stroke(p, ink, 1.8);
             polygon(p, {{4, 5}, {20, 5}, {14, 12.5}, {14, 19}, {10, 17}, {10, 12.5}});
         }},
        {"hashtag", 24, 24, false,
         [](QPainter& p) {
             stroke(p, ink, 1.8);
             p.drawLine(QPointF(10, 4), QPointF(8, 20));
             p.drawLine(QPointF(16, 4), QPointF(14, 20));
             p.drawLine(QPointF(5, 9), QPointF(20, 9));
             p.drawLine(QPointF(4, 15), QPointF(19, 15));
         }},
        {"high-quality", 24, 24, true,
         [](QPainter& p) {
             stroke(p, ink, 1.8);
             QPainterPath star;
             for (int i = 0; i < 10; ++i) {
                 // Ten vertices alternate between radius 9 and radius 4, one every 36°, starting
                 // straight up, which gives a five-pointed star centred at y 12.5.
                 const double r = i % 2 ? 4 : 9;
                 const double a = -M_PI / 2 + i * M_PI / 5;
                 const QPointF point(12 + r * std::cos(a), 12.5 + r * std::sin(a));
                 // The first vertex starts the path and the rest connect to it; closeSubpath joins
                 // the last inner vertex back to the top.
                 if (i == 0)
                     star.moveTo(point);
                 else
                     star.lineTo(point);
             }
             star.closeSubpath();
             p.drawPath(star);
         }},
        {"home", 24, 24, false,
         [](QPainter& p) {
             stroke(p, ink, 1.8);
             polyline(p, {{3.5, 11.5}, {12, 4}, {20.5, 11.5}});
             polyline(p, {{6, 9.5}, {6, 20}, {18, 20}, {18, 9.5}});
             polyline(p, {{10, 20}, {10, 14.5}, {14, 14.5}, {14, 20}});
         }},
        {"info", 24, 24, false,
         [](QPainter& p) {
             ring(p);
             letterI(p);
         }},
        {"like", 24, 24, false, [](QPainter& p) { heart(p, false); }},
        {"liked-content-hidden-placeholder", 120, 120, false,
         [](QPainter& p) {
             placeholder(p, [&] {
                 heart(p, false, soft);
                 stroke(p, soft, 1.8);
                 p.drawLine(QPointF(4, 4), QPointF(20, 20));
             });
         }},
        {"link", 24, 24, false, [](QPainter& p) { chain(p); }},
        {"list-search", 24, 24, false,
         [](QPainter& p) {
             stroke(p);
             p.drawLine(QPointF(3, 6), QPointF(13, 6));
             p.drawLine(QPointF(3, 11), QPointF(9, 11));
             p.drawLine(QPointF(3, 16), QPointF(8, 16));
             magnifier(p, 15.5, 14, 3.5);
         }},
        {"location", 24, 24, false,
         [](QPainter& p) {
             stroke(p, ink, 1.8);
             QPainterPath pin;
             pin.moveTo(12, 21);
             pin.cubicTo(6, 14.5, 5.5, 12, 5.5, 9.5);
             // The arc runs from 180° through the top to 0°, forming the round head of the pin
             // between the two cubics.
             pin.arcTo(QRectF(5.5, 3, 13, 13), 180, -180);
             pin.cubicTo(18.5, 12, 18, 14.5, 12, 21);
             p.drawPath(pin);
             p.drawEllipse(QPointF(12, 9.5), 2.4, 2.4);
         }},
        {"lock-small", 16, 16, true, [](QPainter& p) { padlock(p, false); }},
        {"locked", 24, 24, false, [](QPainter& p) { padlock(p, false); }},
        {"login-spinner", 24, 24, false, [](QPainter& p) { spinnerArc(p, accent, 0); }},
        {"logout", 24, 24, false,
         [](QPainter& p) {
             stroke(p, ink, 1.8);
             polyline(p, {{11, 4}, {4.5, 4}, {4.5, 20}, {11, 20}});
             p.drawLine(QPointF(9.5, 12), QPointF(20, 12));
             polyline(p, {{16, 8}, {20, 12}, {16, 16}});
         }},
        {"logout-wide", 32, 24, false,
         [](QPainter& p) {
             // The wide variant is 32 × 24. The unit comes from the shorter side (24 / 24 = 1), so
             // the grid runs to x 32 and the arrow can reach x 28.
             stroke(p, ink, 1.8);
             polyline(p, {{11, 4}, {4.5, 4}, {4.5, 20}, {11, 20}});
             p.drawLine(QPointF(9.5, 12), QPointF(28, 12));
             polyline(p, {{24, 8}, {28, 12}, {24, 16}});
         }},
        {"media-error-placeholder", 120, 120, false,
         [](QPainter& p) {
             placeholder(p, [&] {
                 stroke(p, soft, 1.8);
                 p.drawRoundedRect(QRectF(3.5, 5, 17, 14), 2, 2);
                 p.drawLine(QPointF(9, 9), QPointF(15, 15));
                 p.drawLine(QPointF(15, 9), QPointF(9, 15));
             });
         }},
        {"media-stack-placeholder", 120, 120, false,
         [](QPainter& p) {
             placeholder(p, [&] {
                 stroke(p, soft, 1.8);
                 // The back card is outlined first, and the front card's area is then filled with
                 // the card colour. This hides the part of the back outline under it before the
                 // front frame is drawn.
                 p.drawRoundedRect(QRectF(7, 3, 14, 11), 2, 2);
                 fill(p, QColor("#eef0f4"));
                 p.drawRoundedRect(QRectF(3, 8, 14, 12), 2, 2);
                 frame(p, soft);
             });
         }},
        {"mobile-check", 24, 24, true,
         [](QPainter& p) {
             stroke(p, ink, 1.8);
             p.drawRoundedRect(QRectF(6.5, 2.5, 11, 19), 2, 2);
             p.drawLine(QPointF(10.5, 18.5), QPointF(13.5, 18.5));
             polyline(p, {{9, 10.5}, {11.3, 12.8}, {15, 8.5}});
         }},
        {"more-vertical", 24, 24, false,
         [](QPainter& p) {
             fill(p);
             for (double y : {5.5, 12.0, 18.5})
                 p.drawEllipse(QPointF(12, y), 1.8, 1.8);
         }},
        {"multiple", 24, 24, false,
         [](QPainter& p) {
             stroke(p, ink, 1.8);
             p.drawRoundedRect(QRectF(8, 3.5, 12.5, 12.5), 2, 2);
             polyline(p, {{16, 20.5}, {3.5, 20.5}, {3.5, 8}});
         }},
        {"music", 24, 24, false,
         [](QPainter& p) {
             stroke(p, ink, 1.8);
             polyline(p, {{9.5, 17}, {9.5, 5}, {19, 3.5}, {19, 15}});
             fill(p);
             p.drawEllipse(QPointF(7, 17.5), 3, 2.5);
             p.drawEllipse(QPointF(16.5, 15.5), 3, 2.5);
         }},
        {"new", 24, 24, false,
         [](QPainter& p) {
             fill(p, accent);
             p.drawEllipse(QPointF(12, 12), 6, 6);
         }},
        {"next", 24, 24, true,
         [](QPainter& p) {
             fill(p);
             polygon(p, {{6, 5}, {16, 12}, {6, 19}});
             p.drawRect(QRectF(16.5, 5, 2.2, 14));
         }},
        {"no-liked-content-placeholder", 120, 120, false,
         [](QPainter& p) {
             placeholder(p, [&] {
                 heart(p, false, soft);
             });
         }},
        {"normal-left-arrow", 24, 24, false, [](QPainter& p) { longArrow(p, 180); }},
        {"normal-right-arrow", 24, 24, false, [](QPainter& p) { longArrow(p, 0); }},
        {"notification-done", 24, 24, false,
         [](QPainter& p) {
             disc(p, QColor("#26b36b"));
             check(p, Qt::white, 2.2);
         }},
        {"notification-error", 24, 24, false,
         [](QPainter& p) {
             disc(p, QColor("#fc461e"));
             cross(p, Qt::white, 4.5);
         }},
        {"notification-info", 24, 24, false,
         [](QPainter& p) {
             disc(p, accent);
             letterI(p, Qt::white);
         }},
        {"notification-preferences", 24, 24, true, [](QPainter& p) { bell(p); }},
        {"notification-settings", 24, 24, false,
         [](QPainter& p) {
             bell(p);
             fill(p, accent);
             p.drawEllipse(QPointF(18, 5.5), 3, 3);
         }},
        {"notification-universal", 24, 24, false,
         [](QPainter& p) {
             disc(p, QColor("#8e9099"));
             centred(p, 0.62, [&] {
                 bell(p, Qt::white);
             });
         }},
        {"notification-web", 24, 24, false,
         [](QPainter& p) {
             disc(p, accent);
             centred(p, 0.62, [&] {
                 ring(p, Qt::white);
                 stroke(p, Qt::white, 1.6);
                 p.drawEllipse(QPointF(12, 12), 4, 9);
                 p.drawLine(QPointF(3, 12), QPointF(21, 12));
             });
         }},
        {"notifications-placeholder", 120, 120, false,
         [](QPainter& p) {
             placeholder(p, [&] {
                 bell(p, soft);
             });
         }},
        {"pause", 24, 24, true,
         [](QPainter& p) {
             fill(p);
             p.drawRoundedRect(QRectF(6.5, 5, 3.5, 14), 1, 1);
             p.drawRoundedRect(QRectF(14, 5, 3.5, 14), 1, 1);
         }},
        {"photo-post", 24, 24, false, [](QPainter& p) { frame(p); }},
        {"pin", 24, 24, false,
         [](QPainter& p) {
             stroke(p, ink, 1.8);
             polygon(p, {{9, 4}, {15, 4}, {14, 10}, {17, 14}, {7, 14}, {10, 10}});
             p.drawLine(QPointF(12, 14), QPointF(12, 20.5));
         }},
        {"pin-active", 24, 24, false,
         [](QPainter& p) {
             fill(p, accent);
             polygon(p, {{9, 4}, {15, 4}, {14, 10}, {17, 14}, {7, 14}, {10, 10}});
             stroke(p, accent, 1.8);
             p.drawLine(QPointF(12, 14), QPointF(12, 20.5));
         }},
        {"play", 24, 24, true,
         [](QPainter& p) {
             fill(p);
             polygon(p, {{7, 4.5}, {19, 12}, {7, 19.5}});
         }},
        {"plus", 24, 24, false,
         [](QPainter& p) {
             stroke(p);
             p.drawLine(QPointF(12, 5), QPointF(12, 19));
             p.drawLine(QPointF(5, 12), QPointF(19, 12));
         }},
        {"preferences", 24, 24, true, [](QPainter& p) { gear(p); }},
        {"previous", 24, 24, true,
         [](QPainter& p) {
             fill(p);
             polygon(p, {{18, 5}, {8, 12}, {18, 19}});
             p.drawRect(QRectF(5.3, 5, 2.2, 14));
         }},
        {"private-lock", 24, 24, true, [](QPainter& p) { padlock(p, true); }},
        {"profile-pic", 64, 64, false,
         [](QPainter& p) { personBadge(p, QColor("#dfe5ff"), QColor("#8fa3ff")); }},
        {"proxy", 24, 24, false,
         [](QPainter& p) {
             stroke(p, ink, 1.8);
             p.drawLine(QPointF(6, 12), QPointF(18, 6));
             p.drawLine(QPointF(6, 12), QPointF(18, 18));
             fill(p);
             p.drawEllipse(QPointF(6, 12), 2.8, 2.8);
             p.drawEllipse(QPointF(18, 6), 2.8, 2.8);
             p.drawEllipse(QPointF(18, 18), 2.8, 2.8);
         }},
        {"refresh", 24, 24, false, [](QPainter& p) { circularArrow(p, true); }},
        {"restart", 24, 24, true, [](QPainter& p) { circularArrow(p, false); }},
        {"saved", 24, 24, false,
         [](QPainter& p) {
             stroke(p, ink, 1.8);
             polygon(p, {{6.5, 4}, {17.5, 4}, {17.5, 20}, {12, 15.5}, {6.5, 20}});
         }},
        {"search", 24, 24, false, [](QPainter& p) { magnifier(p, 10.5, 10.5, 5.5); }},
        {"settings", 24, 24, false, [](QPainter& p) { gear(p); }},
        {"sort", 24, 24, false,
         [](QPainter& p) {
             stroke(p, ink, 1.8);
             p.drawLine(QPointF(8, 4.5), QPointF(8, 19));
             polyline(p, {{4.5, 8}, {8, 4.5}, {11.5, 8}});
             p.drawLine(QPointF(16, 5), QPointF(16, 19.5));
             polyline(p, {{12.5, 16}, {16, 19.5}, {19.5, 16}});
         }},
        {"spinner", 24, 24, false, [](QPainter& p) { spinnerArc(p, ink, 0); }},
        {"stop", 24, 24, false,
         [](QPainter& p) {
             fill(p);
             p.drawRoundedRect(QRectF(6, 6, 12, 12), 1.5, 1.5);
         }},
        {"subscriptions-placeholder", 120, 120, false,
         [](QPainter& p) {
             placeholder(p, [&] {
                 stroke(p, soft, 1.8);
                 for (double y : {6.0, 12.0, 18.0}) {
                     p.drawEllipse(QPointF(5, y), 2, 2);
                     p.drawLine(QPointF(10, y), QPointF(20, y));
                 }
             });
         }},
        {"tag", 24, 24, false,
         [](QPainter& p) {
             stroke(p, ink, 1.8);
             polygon(p, {{4, 4}, {12, 4}, {20.5, 12.5}, {12.5, 20.5}, {4, 12}});
             fill(p);
             p.drawEllipse(QPointF(8.5, 8.5), 1.5, 1.5);
         }},
        {"tick", 24, 24, false, [](QPainter& p) { check(p); }},
        {"user", 24, 24, false, [](QPainter& p) { person(p, 12, 1.0); }},
        {"user-placeholder", 64, 64, false,
         [](QPainter& p) { personBadge(p, QColor("#e4e5ea"), QColor("#b5b7c0")); }},
        {"users-liked", 24, 24, false,
         [](QPainter& p) {
             // The small heart is mapped by translate (10, 9) and scale 0.55: its x range 2.5 to
             // 21.5 becomes about 11.4 to 21.8, so it overlaps the lower right of the figure.
             person(p, 9, 0.8);
             p.save();
             p.translate(10, 9);
             p.scale(0.55, 0.55);
             heart(p, true, QColor("#fc461e"));
             p.restore();
         }},
        {"vector-arrow", 24, 24, false, [](QPainter& p) { longArrow(p, -45); }},
        {"video", 24, 24, false,
         [](QPainter& p) {
             stroke(p, ink, 1.8);
             p.drawRoundedRect(QRectF(3, 6.5, 13, 11), 2, 2);
             polygon(p, {{16, 10.5}, {21, 7.5}, {21, 16.5}, {16, 13.5}});
         }},
        {"watermark", 24, 24, false,
         [](QPainter& p) {
             stroke(p, ink, 1.8);
             QPainterPath drop;
             drop.moveTo(12, 3.5);
             drop.cubicTo(16, 9, 18.5, 12, 18.5, 14.5);
             // Sweeping -180 from 0° takes the arc from three o'clock down through six to nine,
             // forming the round bottom of the drop.
             drop.arcTo(QRectF(5.5, 8, 13, 13), 0, -180);
             drop.cubicTo(5.5, 12, 8, 9, 12, 3.5);
             p.drawPath(drop);
         }},
    };
    return list;
}

// Renders one picture at the given integer scale into a new image whose pixels are the picture
// size times scale.
QImage render(const Picture& picture, int scale)
{
    // A dropdown-arrow at scale 2 becomes a 24 × 24 image, and logout-wide becomes 64 × 48.
    QImage image(picture.width * scale, picture.height * scale, QImage::Format_ARGB32_Premultiplied);
    // A pixel ratio of 1 keeps painter coordinates in physical pixels, so the @2x size comes only
    // from unit and not from Qt's high-DPI scaling.
    image.setDevicePixelRatio(1);
    // A new QImage's pixels are not initialised, so the picture is first cleared to transparent
    // before anything is drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The grid is 24 units across the shorter side.
    const double unit = std::min(picture.width, picture.height) * scale / 24.0;
    // For logout-wide at scale 2, unit is 24 × 2 / 24 = 2, so the 32 unit grid fills the 64 px
    // width.
    painter.scale(unit, unit);
    picture.draw(painter);
    return image;
}

// Writes the vector copy at scale 1 size, with size and view box both in output pixels, so the
// same unit as a scale 1 PNG applies.
void writeSvg(const Picture& picture, const QString& path)
{
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(picture.width, picture.height));
    svg.setViewBox(QRect(0, 0, picture.width, picture.height));
    svg.setTitle(QString::fromLatin1(picture.name));
    // The SVG file is completed when the painter goes out of scope at the end of this function.
    QPainter painter(&svg);
    painter.setRenderHint(QPainter::Antialiasing);
    const double unit = std::min(picture.width, picture.height) / 24.0;
    painter.scale(unit, unit);
    picture.draw(painter);
}

// Twenty frames of one turn, 50 ms each, as the QML spinner turns.
bool writeSpinnerGif(const QString& convert, const QColor& color, const QString& path)
{
    // Frames go into a temporary folder that is removed, with its files, whenever this function
    // returns.
    QTemporaryDir frames;
    if (!frames.isValid())
        return false;
    // ImageMagick delays are in hundredths of a second, so 5 gives 50 ms per frame. Loop 0 repeats
    // forever, and Background disposal clears each frame before the next so the transparent areas
    // do not build up.
    QStringList arguments{"-delay", "5", "-loop", "0", "-dispose", "Background"};
    // Each frame turns the arc a further 18°, so 20 frames cover exactly 360° and the loop has no
    // jump.
    for (int i = 0; i < 20; ++i) {
        // The lambda captures i and color by reference, which holds only because the picture is
        // rendered on the next lines, within this loop iteration.
        const Picture frame{"frame", 24, 24, false, [&](QPainter& p) { spinnerArc(p, color, i * 18.0); }};
        const QString file = frames.filePath(QString::asprintf("frame-%02d.png", i));
        if (!render(frame, 1).save(file))
            return false;
        // Frames are passed in the order they were rendered, which is the order they play in; the
        // zero-padded names also sort the same way.
        arguments << file;
    }
    arguments << path;
    // Success needs convert to start and exit with 0; QProcess::execute returns negative values
    // when the program cannot start or crashes.
    return QProcess::execute(convert, arguments) == 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    // The platform has to be set before the application object is built, because Qt picks it then;
    // offscreen lets the tool draw without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The argument list includes the program name, so 3 means exactly the folder and the convert
    // path. A usage error exits with 2, and every other failure exits with 1.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: tulip-image-tool <output folder> <convert>\n");
        return 2;
    }
    QDir out(args[1]);
    // mkpath also succeeds when the folder already exists and creates any missing parent folders.
    if (!out.mkpath("."))
        return 1;

    // Names relative to the output folder, in write order, for the resource file, whose paths are
    // resolved relative to its own location.
    QStringList files;
    for (const Picture& picture : pictures()) {
        const QString name = QString::fromLatin1(picture.name);
        for (int scale : {1, 2}) {
            const QString file = scale == 1 ? name + ".png" : name + "@2x.png";
            // The first file that cannot be saved stops the run before the resource file is
            // written.
            if (!render(picture, scale).save(out.filePath(file))) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(out.filePath(file)));
                return 1;
            }
            files << file;
        }
        if (picture.svg) {
            writeSvg(picture, out.filePath(name + ".svg"));
            files << name + ".svg";
        }
    }
    // Two GIFs share the spinner drawing in different colours: spinner.gif in ink and
    // white-spinner.gif in white. They sit next to the static spinner.png from the list, which has
    // the same stem but a different extension.
    for (const auto& [name, color] : {std::pair{"spinner", ink}, std::pair{"white-spinner", QColor(Qt::white)}}) {
        const QString file = QString::fromLatin1(name) + ".gif";
        if (!writeSpinnerGif(args[2], color, out.filePath(file))) {
            std::fprintf(stderr, "cannot assemble %s\n", qPrintable(file));
            return 1;
        }
        files << file;
    }

    // Written last: the build reruns the tool when the list is missing.
    QSaveFile qrc(out.filePath("TulipImg.qrc"));
    // QSaveFile writes to a temporary file and only replaces the target on commit, so a
    // half-written list never appears under the final name.
    if (!qrc.open(QIODevice::WriteOnly))
        return 1;
    QTextStream stream(&qrc);
    // With the prefix /image, each listed file is found in the application at :/image/ followed by
    // its file name.
    stream << "<RCC>\n  <qresource prefix=\"/image\">\n";
    for (const QString& file : files)
        stream << "    <file>" << file << "</file>\n";
    stream << "  </qresource>\n</RCC>\n";
    // QTextStream buffers its output, so it is flushed into the save file before commit; text
    // still in the buffer would be missing from the file.
    stream.flush();
    // The exit status is 0 only when the list was renamed into place.
    return qrc.commit() ? 0 : 1;
}

.pragma library

// Picks the double-size picture on dense screens: "a.png" -> "a@2x.png".
function deviceDependentResource(resource, devicePixelRatio) {
    if (devicePixelRatio > 1.0)
        return String(resource).replace(".png", "@2x.png").replace(".gif", "@2x.gif");
    return resource;
}

// Relative luminance of the colour's channels.
function colorBrightness(c) {
    return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

function setAlpha(color, alpha) {
    return Qt.rgba(color.r, color.g, color.b, alpha);
}

// One channel of the source composited over the backdrop, colours on 0..255.
// Two fully transparent colours make a transparent result: the backdrop's
// channel is kept rather than dividing by zero.
function alphaCompose(backdropAlpha, sourceAlpha, compositeAlpha, backdropColor, sourceColor, compositeColor) {
    var ratio = compositeAlpha > 0 ? sourceAlpha / compositeAlpha : 0;
    return (1 - ratio) * backdropColor
        + ratio * Math.round((1 - backdropAlpha) * sourceColor + backdropAlpha * compositeColor);
}

// The soft-light blend of one channel (0..1), as the W3C compositing rules
// define it.
function softLight(backdrop, source) {
    if (source <= 0.5)
        return backdrop - (1 - 2 * source) * backdrop * (1 - backdrop);
    var d = backdrop <= 0.25 ? ((16 * backdrop - 12) * backdrop + 4) * backdrop : Math.sqrt(backdrop);
    return backdrop + (2 * source - 1) * (d - backdrop);
}

// c2 soft-lit onto c1, composited by their alphas.
function softLightBlend(c1, c2) {
    var a = c1.a + c2.a - c1.a * c2.a;
    var blended = Qt.rgba(softLight(c1.r, c2.r), softLight(c1.g, c2.g), softLight(c1.b, c2.b), 1);
    function channel(x) {
        return alphaCompose(c1.a, c2.a, a, c1[x] * 255, c2[x] * 255, blended[x] * 255) / 255;
    }
    return Qt.rgba(channel("r"), channel("g"), channel("b"), a);
}

function mergeColors(c1, c2, factor) {
    return Qt.rgba(c1.r * factor + c2.r * (1 - factor),
                   c1.g * factor + c2.g * (1 - factor),
                   c1.b * factor + c2.b * (1 - factor),
                   c1.a * factor + c2.a * (1 - factor));
}

// Where the text of a Text item ends, e.g. to place a marker after a wrapped
// label. Several lines: a link marker is appended for a moment and the last
// line is probed for it pixel by pixel.
function findEndOfWrappedText(label) {
    if (label.lineCount <= 1)
        return Qt.point(label.implicitWidth, 0);

    var lastLine = null;
    function onLineLaidOut(line) {
        if (line.isLast)
            lastLine = { x: line.x, y: line.y, height: line.height };
    }

    var text = label.text;
    var end = Qt.point(0, 0);
    label.lineLaidOut.connect(onLineLaidOut);
    label.text = text + "<a href=\"end\">\u2588</a>";
    if (lastLine !== null) {
        var middle = lastLine.y + lastLine.height / 2;
        for (var x = lastLine.x; x < label.width; ++x) {
            if (label.linkAt(x, middle) !== "") {
                end = Qt.point(x, lastLine.y);
                break;
            }
        }
    }
    label.lineLaidOut.disconnect(onLineLaidOut);
    label.text = text;
    return end;
}

// Writes every descendant of root that has active focus to the console.
function debugFocus(root) {
    for (var i = 0; i < root.children.length; ++i) {
        var child = root.children[i];
        if (child.activeFocus)
            console.log(child.toString(), child.objectName);
        debugFocus(child);
    }
}

function isDarkColor(background) {
    var temp = Qt.darker(background, 1);
    return temp.a > 0 && 1 - (0.299 * temp.r + 0.587 * temp.g + 0.114 * temp.b) >= 0.2;
}

#!/usr/bin/env python3
"""Draws the component library's pictures into qt/qml/Orvane/graphics/.

The SVG files are committed; run this only after changing a drawing. Icons are white line
drawings on a 24-unit grid (1.5-pixel strokes, round caps and joins); the small (S) files are
the same drawings on a 16-pixel canvas with strokes that stay 1.5 pixels wide. Device pictures
are PNG files rendered with ImageMagick.
"""
import math
import pathlib
import subprocess

ROOT = pathlib.Path(__file__).resolve().parent.parent / "qt/qml/Orvane/graphics"
# The mini-button presets name their pictures under qrc:/resources/images/Orvane/.
PRESET_ROOT = ROOT.parent / "resources/images/Orvane"
WHITE = "#FFFFFF"
INK = "#000000"  # parts cut out of filled shapes

# --- primitives on the 24-unit grid -------------------------------------------------------


def line(d):
    return f'<path d="{d}"/>'


def solid(d, color=WHITE):
    return f'<path d="{d}" fill="{color}" stroke="none"/>'


def circle(cx, cy, r):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}"/>'


def dot(cx, cy, r=1.1, color=WHITE):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{color}" stroke="none"/>'


def rect(x, y, w, h, rx=0):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}"/>'


def solid_rect(x, y, w, h, rx=0, color=WHITE):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{color}" stroke="none"/>'


def cut(d, width=1.75):
    """A dark line drawn over a filled white shape."""
    return f'<path d="{d}" stroke="{INK}" stroke-width="{width}"/>'


def flipped_vertically(*parts):
    return '<g transform="matrix(1 0 0 -1 0 24)">' + "".join(parts) + "</g>"


def mirrored(*parts):
    return '<g transform="matrix(-1 0 0 1 24 0)">' + "".join(parts) + "</g>"


def gear(cx, cy, outer, inner, teeth):
    points = []
    for i in range(teeth * 4):
        angle = 2 * math.pi * i / (teeth * 4) - math.pi / (teeth * 4)
        radius = outer if i % 4 in (1, 2) else inner
        points.append(f"{cx + radius * math.cos(angle):.2f} {cy + radius * math.sin(angle):.2f}")
    return line("M" + "L".join(points) + "Z")


def layout_grid(cells):
    """Video-wall layouts: cells as (column, row, columns spanned, rows spanned) on a grid."""
    columns = max(c + w for c, _, w, _ in cells)
    rows = max(r + h for _, r, _, h in cells)
    x0, y0, width, height, gap = 3.0, 4.5, 18.0, 15.0, 1.5
    cell_w = (width - gap * (columns - 1)) / columns
    cell_h = (height - gap * (rows - 1)) / rows
    parts = []
    for c, r, w, h in cells:
        parts.append(rect(round(x0 + c * (cell_w + gap), 2), round(y0 + r * (cell_h + gap), 2),
                          round(w * cell_w + (w - 1) * gap, 2), round(h * cell_h + (h - 1) * gap, 2), 1))
    return parts


# --- the icon drawings ---------------------------------------------------------------------

CAMERA = [rect(3, 6.5, 12.5, 11, 2), line("M15.5 10.5l5.5-3v9l-5.5-3")]
THUMB_UP = [rect(3.5, 10, 3.5, 10, 1), line("M7 10.5l3.6-6.3a1.8 1.8 0 0 1 3.3 1.3L13.2 9.5h5.1a2 2 0 0 1 2 2.4l-1.4 6.6a2 2 0 0 1-2 1.5H7")]
BRACKETS = [line("M4 9V6.5A2.5 2.5 0 0 1 6.5 4H9"), line("M15 4h2.5A2.5 2.5 0 0 1 20 6.5V9"),
            line("M20 15v2.5a2.5 2.5 0 0 1-2.5 2.5H15"), line("M9 20H6.5A2.5 2.5 0 0 1 4 17.5V15")]
LENS = [circle(10.5, 10.5, 6.5), line("M15.2 15.2L20 20")]
EYE = line("M2.5 12S6 5.5 12 5.5 21.5 12 21.5 12 18 18.5 12 18.5 2.5 12 2.5 12z")
SPEAKER = line("M4 9.5h3.5L12 5.5v13l-4.5-4H4z")
TRIANGLE = "M10.3 4.4a2 2 0 0 1 3.4 0l7.9 13.6a2 2 0 0 1-1.7 3H4.1a2 2 0 0 1-1.7-3z"
PERSON = [circle(12, 10, 2.2), line("M8.3 16.5a3.7 3.7 0 0 1 7.4 0")]
BELL = [line("M6 16.5V11a6 6 0 0 1 12 0v5.5l1.5 1.5h-15z"), line("M10 20.5a2 2 0 0 0 4 0")]

ICONS = {
    "Back": [line("M19.5 12h-15"), line("M10.5 6l-6 6 6 6")],
    "BellSound": BELL + [line("M2.5 8.5a9.5 9.5 0 0 1 3-5"), line("M21.5 8.5a9.5 9.5 0 0 0-3-5")],
    "Burger": [line("M4 6.5h16"), line("M4 12h16"), line("M4 17.5h16")],
    "Calendar": [rect(3.5, 5.5, 17, 15, 2.5), line("M3.5 10h17"), line("M8 3.5v4"), line("M16 3.5v4"),
                 dot(8, 14), dot(12, 14), dot(16, 14), dot(8, 17.2), dot(12, 17.2)],
    "Check": [line("M5 12.5l4.5 4.5L19 7.5")],
    "Checkbox": [solid_rect(3.5, 3.5, 17, 17, 3.5), cut("M7.5 12.2l3 3 6-6.4", 2)],
    "ChevronDown": [line("M6 9.5l6 6 6-6")],
    "ChevronDownLeft": [line("M7 9v8h8")],
    "ChevronDownRight": [line("M17 9v8H9")],
    "ChevronLeft": [line("M14.5 6l-6 6 6 6")],
    "ChevronRight": [line("M9.5 6l6 6-6 6")],
    "ChevronUp": [line("M6 14.5l6-6 6 6")],
    "ChevronUpLeft": [line("M7 15V7h8")],
    "ChevronUpRight": [line("M9 7h8v8")],
    "Circle": [circle(12, 12, 8.5)],
    "Cloud": [line("M7.2 18.5h10.3a4.3 4.3 0 0 0 .6-8.55A6.2 6.2 0 0 0 6.1 9.9a4.3 4.3 0 0 0 1.1 8.6z")],
    "Dislike": [flipped_vertically(*THUMB_UP)],
    "Download": [line("M12 3.5v12"), line("M7 10.5l5 5 5-5"), line("M4.5 20h15")],
    "Filter": [line("M4 5h16l-6.2 7.4v6.1l-3.6 1.8v-7.9z")],
    "FilterActive": [line("M3 5.5h12.5l-5 6v6.2l-2.8 1.5v-7.7z"), dot(19, 6, 3)],
    "Focus": BRACKETS + [circle(12, 12, 3)],
    "FocusFilled": BRACKETS + [dot(12, 12, 3.6)],
    "FullScreen": [line("M4 9V4h5"), line("M15 4h5v5"), line("M20 15v5h-5"), line("M9 20H4v-5")],
    "Hub": [circle(12, 12, 2.5), circle(12, 4.5, 1.8), circle(5, 18, 1.8), circle(19, 18, 1.8),
            line("M12 6.3v3.2"), line("M6.5 17l3.4-3.6"), line("M17.5 17l-3.4-3.6")],
    "Info": [circle(12, 12, 9), line("M12 11v5.5"), dot(12, 7.8)],
    "InputCross": [dot(12, 12, 9), cut("M9 9l6 6M15 9l-6 6")],
    "Kebab": [dot(12, 5.5, 1.7), dot(12, 12, 1.7), dot(12, 18.5, 1.7)],
    "LayoutSettings": [rect(4, 4, 7, 7, 1.5), rect(13, 4, 7, 7, 1.5), rect(4, 13, 7, 7, 1.5), gear(16.5, 16.5, 3.6, 2.6, 6)],
    "Like": THUMB_UP,
    "LockFilled": [line("M8 10.5V7.5a4 4 0 0 1 8 0v3"), solid_rect(4.5, 10, 15, 11, 2.5), dot(12, 14.8, 1.6, INK),
                   cut("M12 15.5v2.3", 1.6)],
    "Mic": [rect(9, 3, 6, 11.5, 3), line("M5.5 11a6.5 6.5 0 0 0 13 0"), line("M12 17.5V21"), line("M8.5 21h7")],
    "MicFilled": [solid_rect(8.5, 2.5, 7, 12.5, 3.5), line("M5.5 11a6.5 6.5 0 0 0 13 0"), line("M12 17.5V21"), line("M8.5 21h7")],
    "Minus": [line("M5 12h14")],
    "MotionVideo": [circle(15, 4.8, 2), line("M8 10.2l3.4-2.4 3.3 1.6 2 2.6h2.8"),
                    line("M11.6 8.2l-1.8 6.4 3.6 2.4V21"), line("M9.8 14.6l-2.3 6.4"), line("M2.5 10h3"), line("M2 14h3.5")],
    "Next": [solid("M5.5 6.6v10.8a1 1 0 0 0 1.55.83l7.7-5.4a1 1 0 0 0 0-1.66l-7.7-5.4A1 1 0 0 0 5.5 6.6z"),
             line("M18.5 6v12")],
    "Object": [line("M12 3l8 4.5v9L12 21l-8-4.5v-9z"), line("M4 7.5l8 4.5 8-4.5"), line("M12 12v9")],
    "ObjectDetection": BRACKETS + PERSON,
    "ObjectDetectiondisabled": BRACKETS + PERSON + [line("M3.5 3.5l17 17")],
    "OffFullScreen": [line("M9 4v5H4"), line("M15 4v5h5"), line("M20 15h-5v5"), line("M4 15h5v5")],
    "PTZ": [circle(12, 12, 3.5), solid("M12 2.5l2.6 3.2H9.4z"), solid("M12 21.5l2.6-3.2H9.4z"),
            solid("M2.5 12l3.2 2.6V9.4z"), solid("M21.5 12l-3.2 2.6V9.4z")],
    "Question": [circle(12, 12, 9), line("M9.4 9.6a2.7 2.7 0 1 1 3.9 2.4c-.8.4-1.3 1.1-1.3 2v.6"), dot(12, 17.2)],
    "Pause": [solid_rect(6, 5, 4, 14, 1.2), solid_rect(14, 5, 4, 14, 1.2)],
    "Pet": [line("M12 12.2c-3 0-6 3.6-6 6.2a2 2 0 0 0 2.5 1.9c1.2-.3 2.3-.6 3.5-.6s2.3.3 3.5.6a2 2 0 0 0 2.5-1.9c0-2.6-3-6.2-6-6.2z"),
            dot(5.6, 10.2, 1.8), dot(9.4, 6, 1.8), dot(14.6, 6, 1.8), dot(18.4, 10.2, 1.8)],
    "Photo": [line("M4 7.5h3.2l1.6-2.5h6.4l1.6 2.5H20a1.5 1.5 0 0 1 1.5 1.5v9.5A1.5 1.5 0 0 1 20 20H4a1.5 1.5 0 0 1-1.5-1.5V9A1.5 1.5 0 0 1 4 7.5z"),
              circle(12, 13.5, 3.5)],
    "Picker": [line("M8 9.5l4-4 4 4"), line("M8 14.5l4 4 4-4")],
    "PlaybackSpeed": [line("M4.6 18a8.5 8.5 0 1 1 14.8 0"), line("M12 14l4.2-4.6"), dot(12, 14, 1.6)],
    "Plus": [line("M12 5v14"), line("M5 12h14")],
    "Prev": [mirrored(solid("M5.5 6.6v10.8a1 1 0 0 0 1.55.83l7.7-5.4a1 1 0 0 0 0-1.66l-7.7-5.4A1 1 0 0 0 5.5 6.6z"),
                      line("M18.5 6v12"))],
    "ReportProblem": [line("M8.3 3h7.4L21 8.3v7.4L15.7 21H8.3L3 15.7V8.3z"), line("M12 7.5v5.5"), dot(12, 16.3)],
    "Restore": [line("M4.5 12a7.5 7.5 0 1 0 2.2-5.3L4.5 9"), line("M4.5 4.5V9H9")],
    "ScenarioVideo": [line("M13.5 2.5L5 13.5h6.5l-1 8 8.5-11h-6.5z")],
    "Search": LENS,
    "Settings": [gear(12, 12, 9.5, 7.3, 8), circle(12, 12, 3)],
    "SidebarRight": [rect(3, 4.5, 18, 15, 2.5), line("M15 4.5v15")],
    "SlideshowSingle": [rect(4.5, 5, 15, 14, 2), line("M4.5 15.5l4-4 3.5 3.5 2.5-2.5 5 5"), circle(15, 9.3, 1.4),
                        line("M1.5 8v8"), line("M22.5 8v8")],
    "Start": [solid("M7.5 5.6v12.8a1 1 0 0 0 1.53.85l10.2-6.4a1 1 0 0 0 0-1.7L9.03 4.75A1 1 0 0 0 7.5 5.6z")],
    "Square": [rect(4, 4, 16, 16, 3)],
    "Stat": [line("M6 20v-6"), line("M12 20V5"), line("M18 20v-9.5")],
    "Stop": [solid_rect(6, 6, 12, 12, 2)],
    "Uptime": [circle(12, 12, 8.5), line("M12 7.5V12l3 2")],
    "User": [circle(12, 8, 3.8), line("M4.5 20.5a7.5 7.5 0 0 1 15 0")],
    "Vehicle": [line("M5.5 11l1.7-4.3A1.8 1.8 0 0 1 8.9 5.5h6.2a1.8 1.8 0 0 1 1.7 1.2L18.5 11"), rect(3, 11, 18, 6, 2),
                line("M6.5 17v2.5"), line("M17.5 17v2.5"), dot(7, 14, 1.1), dot(17, 14, 1.1)],
    "Video": CAMERA,
    "VideoA": CAMERA + [dot(9.25, 12, 2.2)],
    "VideoEvents": CAMERA + [line("M9.25 9v3.2"), dot(9.25, 14.8, 1)],
    "VideoOff": CAMERA + [line("M3 3.5l17 17")],
    "ViewOff": [EYE, circle(12, 12, 3), line("M4 4l16 16")],
    "Volume": [SPEAKER, line("M15.5 9.2a4 4 0 0 1 0 5.6"), line("M18.2 6.5a7.8 7.8 0 0 1 0 11")],
    "VolumeOff": [SPEAKER, line("M15.5 9.5l5 5"), line("M20.5 9.5l-5 5")],
    "Warning": [line(TRIANGLE), line("M12 9v4.5"), dot(12, 17)],
    "WarningFilled": [solid(TRIANGLE), cut("M12 9v4.5", 2), dot(12, 17, 1.2, INK)],
    "Zoom": LENS + [line("M7.5 10.5h6"), line("M10.5 7.5v6")],
    "ZoomFilled": [dot(10.5, 10.5, 7.2), line("M15.5 15.5L20 20"), cut("M7.5 10.5h6M10.5 7.5v6")],
    "ZoomOut": LENS + [line("M7.5 10.5h6")],
    "template1": layout_grid([(0, 0, 1, 1)]),
    "template2": layout_grid([(0, 0, 1, 1), (1, 0, 1, 1)]),
    "template3": layout_grid([(0, 0, 1, 2), (1, 0, 1, 1), (1, 1, 1, 1)]),
    "template4": layout_grid([(0, 0, 1, 1), (1, 0, 1, 1), (0, 1, 1, 1), (1, 1, 1, 1)]),
    "template5": layout_grid([(0, 0, 3, 2), (3, 0, 1, 1), (3, 1, 1, 1), (0, 2, 2, 1), (2, 2, 2, 1)]),
    "template6": layout_grid([(0, 0, 2, 2), (2, 0, 1, 1), (2, 1, 1, 1), (0, 2, 1, 1), (1, 2, 1, 1), (2, 2, 1, 1)]),
    "template7": layout_grid([(0, 0, 2, 2), (2, 0, 2, 2), (0, 2, 1, 1), (1, 2, 1, 1), (2, 2, 1, 1), (3, 2, 1, 1)]),
    "template8": layout_grid([(0, 0, 3, 3), (3, 0, 1, 1), (3, 1, 1, 1), (3, 2, 1, 1),
                              (0, 3, 1, 1), (1, 3, 1, 1), (2, 3, 1, 1), (3, 3, 1, 1)]),
    "templateCustom": layout_grid([(0, 0, 1, 1), (1, 0, 1, 1), (0, 1, 1, 1)]) + [line("M16.5 14v5"), line("M14 16.5h5")],
}

# Which sizes exist: M (24 × 24) and/or S (16 × 16); the Style singleton's table says the same.
SIZES = {name: "MS" for name in ICONS}
SIZES.update({name: "M" for name in [
    "Back", "ChevronDownLeft", "ChevronDownRight", "ChevronUpLeft", "ChevronUpRight", "Focus",
    "FocusFilled", "InputCross", "LockFilled", "MicFilled", "Minus", "Object", "Question", "Restore",
    "Search", "SlideshowSingle", "TimelineCursor", "ViewOff", "WarningFilled", "Zoom", "ZoomFilled",
    "ZoomOut", "template1", "template2", "template3", "template4", "template5", "template6",
    "template7", "template8", "templateCustom"]})
SIZES.update({name: "S" for name in [
    "LayoutSettings", "Picker", "Plus", "SidebarRight", "VideoA", "VideoEvents", "leftArrow", "rightArrow"]})

LINE_STYLE = 'fill="none" stroke="#FFFFFF" stroke-linecap="round" stroke-linejoin="round"'


def svg(width, height, view_box, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="{view_box}">{body}</svg>\n')


def icon_svg(parts, width, height, scale, offset_y=0.0):
    """Grid drawing scaled to the canvas; strokes stay 1.5 pixels wide."""
    stroke = 1.5 / scale
    transform = f' transform="translate(0 {offset_y}) scale({scale:.6f})"' if scale != 1 or offset_y else ""
    return svg(width, height, f"0 0 {width} {height}",
               f'<g {LINE_STYLE} stroke-width="{stroke:.3f}"{transform}>' + "".join(parts) + "</g>")


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)


def draw_icons():
    folder = ROOT / "icons"
    for name, parts in ICONS.items():
        for letter in SIZES[name]:
            if name == "Cross":
                continue
            if letter == "M":
                text = icon_svg(parts, 24, 24, 1)
            elif name == "Stat":
                text = icon_svg(parts, 12, 12, 0.5)
            elif name == "VideoOff":
                text = icon_svg(parts, 16, 14, 2 / 3, -1)
            else:
                text = icon_svg(parts, 16, 16, 2 / 3)
            write(folder / f"{name}-{letter}.svg", text)
    # The close cross is drawn on a 20-unit view box in a 24-pixel canvas.
    write(folder / "Cross-M.svg", svg(24, 24, "0 0 20 20",
          f'<g {LINE_STYLE} stroke-width="1.25"><path d="M5 5l10 10M15 5L5 15"/></g>'))
    write(folder / "Cross-S.svg", icon_svg([line("M6.5 6.5l11 11M17.5 6.5l-11 11")], 16, 16, 2 / 3))
    # Shown as drawn by plain images: the playhead marker and the range-slider handles.
    write(folder / "TimelineCursor-M.svg", svg(5, 60, "0 0 5 60",
          '<rect width="5" height="60" fill="#000000" fill-opacity="0.35"/>'
          '<path d="M0 0h5v3.5L3 6v54H2V6L0 3.5z" fill="#FFFFFF"/>'))
    write(folder / "leftArrow-S.svg", svg(4, 8, "0 0 4 8", '<path d="M4 0v8L0 4z" fill="#5E5E5E"/>'))
    write(folder / "rightArrow-S.svg", svg(4, 8, "0 0 4 8", '<path d="M0 0v8l4-4z" fill="#5E5E5E"/>'))


# --- mini-button preset pictures: 24-unit icons at the presets' own paths ----------------
# The presets that show icons of the library name them through resource aliases
# (resources/CMakeLists.txt); these are the presets' own pictures.

SUN_RAYS = [line(f"M{12 + 6.2 * math.cos(a):.2f} {12 + 6.2 * math.sin(a):.2f}"
                 f"L{12 + 8.8 * math.cos(a):.2f} {12 + 8.8 * math.sin(a):.2f}")
            for a in (i * math.pi / 4 for i in range(8))]
PRESET_PICTURES = {
    "common_icons/Impulse": [line("M2.5 12.5h4l2-5.5 3.5 11 3-9.5 1.8 4h4.7")],
    "common_icons/Copy": [rect(8.5, 8.5, 12, 12, 2), line("M15.5 5.5V5a1.5 1.5 0 0 0-1.5-1.5H5A1.5 1.5 0 0 0 3.5 5v9A1.5 1.5 0 0 0 5 15.5h.5")],
    "common_icons/Upload": [line("M12 15.5v-12"), line("M7 8.5l5-5 5 5"), line("M4.5 20h15")],
    "common_icons/BrightnessHigh": [circle(12, 12, 3.6)] + SUN_RAYS,
    "notifications/Fire": [line("M12 21a6.5 6.5 0 0 0 6.5-6.5c0-4.2-3.2-6.6-4.4-11-2.6 1.8-3.7 4.3-3.4 6.9"
                                "-1-.6-1.7-1.6-2-2.8-1.7 1.8-3.2 4.1-3.2 6.9A6.5 6.5 0 0 0 12 21z"),
                           line("M12 21a2.8 2.8 0 0 1-2.8-2.8c0-1.8 1.6-2.9 2.8-4.7 1.2 1.8 2.8 2.9 2.8 4.7A2.8 2.8 0 0 1 12 21z")],
    "notifications/Unlock": [line("M8 10.5V7.5a4 4 0 0 1 7.6-1.8"), rect(4.5, 10.5, 15, 10.5, 2.5), line("M12 14.5v2.5")],
}


def draw_preset_pictures():
    for name, parts in PRESET_PICTURES.items():
        write(PRESET_ROOT / f"{name}-M.svg", icon_svg(parts, 24, 24, 1))


# --- illustrations: 88-unit line drawings, 3-pixel strokes --------------------------------

ILLUSTRATION_STYLE = 'fill="none" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"'
CAMERA_XL = ('<rect x="10" y="26" width="46" height="36" rx="6"/>'
             '<path d="M56 38l18-10v32L56 50"/>')

ILLUSTRATIONS = {
    "Slideshow": (90, 88, '<path d="M22 18h50a6 6 0 0 1 6 6v36"/>'
                          '<rect x="10" y="28" width="58" height="44" rx="6"/>'
                          '<path d="M10 62l16-16 12 12 8-8 22 22"/><circle cx="52" cy="42" r="5"/>'),
    "Layout": (88, 88, '<rect x="12" y="12" width="28" height="28" rx="5"/><rect x="48" y="12" width="28" height="28" rx="5"/>'
                       '<rect x="12" y="48" width="28" height="28" rx="5"/><rect x="48" y="48" width="28" height="28" rx="5"/>'),
    "ChannelNotFound": (88, 88, CAMERA_XL + '<path d="M27 38a6 6 0 1 1 8.5 5.5c-1.6.8-2.5 2.2-2.5 4V50"/>'
                                            '<circle cx="33" cy="56" r="1.5" fill="#FFFFFF"/>'),
    "PTZ": (88, 88, '<path d="M24 30h40"/><path d="M28 30v8a16 16 0 0 0 32 0v-8"/><circle cx="44" cy="40" r="6"/>'
                    '<path d="M44 12v8M38 16l6-6 6 6"/><path d="M12 44h8M16 38l-6 6 6 6"/>'
                    '<path d="M76 44h-8M72 38l6 6-6 6"/><path d="M34 74h20M44 62v12"/>'),
    "NotFound": (88, 89, '<rect x="10" y="18" width="52" height="40" rx="6"/><path d="M10 48l14-12 10 9"/>'
                         '<circle cx="58" cy="58" r="14"/><path d="M68 68l12 12"/><path d="M53 53l10 10M63 53l-10 10"/>'),
    "AccessInstaller": (88, 89, '<path d="M30 36V26a14 14 0 0 1 28 0v10"/><rect x="20" y="36" width="48" height="38" rx="7"/>'
                                '<circle cx="44" cy="52" r="5"/><path d="M44 57v8"/>'),
    "Protection": (88, 88, '<path d="M44 10l28 10v20c0 18-12 32-28 38-16-6-28-20-28-38V20z"/><path d="M31 44l9 9 18-19"/>'),
    "Error": (88, 88, '<circle cx="44" cy="44" r="32"/><path d="M32 32l24 24M56 32L32 56"/>'),
    "Warning": (88, 88, '<path d="M39 14a6 6 0 0 1 10 0l29 52a6 6 0 0 1-5 9H15a6 6 0 0 1-5-9z"/><path d="M44 34v18"/>'
                        '<circle cx="44" cy="62" r="2" fill="#FFFFFF"/>'),
}


def draw_illustrations():
    for name, (width, height, body) in ILLUSTRATIONS.items():
        write(ROOT / "illustrations" / f"{name}-Illustration-XL.svg",
              svg(width, height, f"0 0 {width} {height}", f'<g {ILLUSTRATION_STYLE}>{body}</g>'))


# --- multicolour icons: a coloured disc with a black mark ---------------------------------

CHECK_MARK = "M7 12.4l3.3 3.3L17 9"
MULTICOLOR = {
    "Check-Multicolor-S": (16, "#5AE4AF", CHECK_MARK),
    "Check-Multicolor-M": (24, "#5AE4AF", CHECK_MARK),
    "Ok-Multicolor-L": (40, "#ADF75E", CHECK_MARK),
    "Error-Multicolor-L": (40, "#FF725C", "M8.5 8.5l7 7M15.5 8.5l-7 7"),
    "Warning-Multicolor-L": (40, "#F8DF52", "M12 7v6"),
}


def draw_multicolor_icons():
    for name, (size, color, mark) in MULTICOLOR.items():
        scale = size / 24
        extra = '<circle cx="12" cy="16.6" r="1.15" fill="#000000"/>' if name.startswith("Warning") else ""
        body = (f'<g transform="scale({scale:.6f})"><circle cx="12" cy="12" r="12" fill="{color}"/>'
                f'<path d="{mark}" fill="none" stroke="#000000" stroke-width="2" stroke-linecap="round" '
                f'stroke-linejoin="round"/>{extra}</g>')
        write(ROOT / "multicolor_icons" / f"{name}.svg", svg(size, size, f"0 0 {size} {size}", body))


# --- device pictures: one PNG per model, colour and size ----------------------------------

DEVICE_COLORS = {"White": ("#F2F2F2", "#C9C9C9"), "Black": ("#2B2B2B", "#111111"),
                 "Graphite": ("#55595E", "#33363A"), "Sand": ("#D9C7A7", "#B09C7A")}
# Each model's silhouette as ImageMagick draw commands on a 320-pixel canvas in the body colour,
# "SHADE" ones in the darker shade, and "LENS x,y,radius" for the lens.
DEVICE_MODELS = {
    "Bullet": ["roundrectangle 40,110 250,190 30,30", "SHADE roundrectangle 230,120 280,180 16,16",
               "roundrectangle 150,190 180,250 8,8", "roundrectangle 90,245 240,270 10,10"],
    "Dome": ["ellipse 160,170 110,70 180,360", "SHADE roundrectangle 40,160 280,190 14,14",
             "LENS 160,215,30"],
    "Turret": ["roundrectangle 70,220 250,250 14,14", "circle 160,150 160,65", "SHADE roundrectangle 60,140 260,160 8,8",
               "LENS 160,150,30"],
    "Cube": ["roundrectangle 80,70 240,230 36,36", "SHADE roundrectangle 120,230 200,260 10,10",
             "LENS 160,140,38"],
    "Ptz": ["roundrectangle 90,60 230,120 18,18", "circle 160,190 160,100", "SHADE roundrectangle 70,170 250,186 8,8",
            "LENS 160,215,25"],
    "Generic": ["roundrectangle 50,120 220,200 20,20", "SHADE polygon 220,140 280,115 280,205 220,180",
                "LENS 135,160,25"],
}
DEVICE_SETS = [("Bullet", "White"), ("Bullet", "Black"), ("Dome", "White"), ("Dome", "Black"),
               ("Turret", "White"), ("Turret", "Black"), ("Turret", "Graphite"), ("Turret", "Sand"),
               ("Cube", "White"), ("Cube", "Black"), ("Ptz", "White"), ("Ptz", "Black"), ("Generic", "White")]
DEVICE_SIZES = {"Small": 80, "Medium": 160, "Large": 320}


def draw_device_images():
    folder = ROOT / "device_images"
    folder.mkdir(parents=True, exist_ok=True)
    for model, colour in DEVICE_SETS:
        body, shade = DEVICE_COLORS[colour]
        args = ["convert", "-size", "320x320", "xc:none", "-stroke", "none"]
        for command in DEVICE_MODELS[model]:
            if command.startswith("SHADE "):
                args += ["-fill", shade, "-draw", command[6:]]
            elif command.startswith("LENS "):
                x, y, r = (int(v) for v in command[5:].split(","))
                args += ["-fill", "#0E0E0E", "-draw", f"circle {x},{y} {x},{y + r}",
                         "-fill", "#3A4A5C", "-draw", f"circle {x},{y} {x},{y + r // 2}",
                         "-fill", "#8FA3B8", "-draw", f"circle {x - r // 3},{y - r // 3} {x - r // 3},{y - r // 3 + r // 8}"]
            else:
                args += ["-fill", body, "-draw", command]
        for size_name, pixels in DEVICE_SIZES.items():
            out = folder / f"{model}-{colour}-{size_name}.png"
            subprocess.run(args + ["-resize", f"{pixels}x{pixels}", "-strip", f"PNG32:{out}"], check=True)


def check_counts():
    counts = {folder: len(list((ROOT / folder).glob(pattern))) for folder, pattern in
              [("icons", "*.svg"), ("illustrations", "*.svg"), ("multicolor_icons", "*.svg"), ("device_images", "*.png")]}
    counts["presets"] = len(list(PRESET_ROOT.glob("*/*.svg")))
    assert counts == {"icons": 135, "illustrations": 9, "multicolor_icons": 5, "device_images": 39, "presets": 6}, counts


if __name__ == "__main__":
    draw_icons()
    draw_preset_pictures()
    draw_illustrations()
    draw_multicolor_icons()
    draw_device_images()
    check_counts()

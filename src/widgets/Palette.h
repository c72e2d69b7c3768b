#pragma once
#include <QColor>
#include <QString>

// The app's colours, named by what they are for. Code and style sheets use these names, never the
// numbers; a style sheet spells a colour with css().
namespace Palette {
// Bars, the main buttons, amounts and whatever is chosen.
inline constexpr QColor orange{255, 136, 102};
// An orange button held down.
inline constexpr QColor orangePressed{230, 110, 80};
// The half-see-through orange a pill button shows while held.
inline constexpr QColor orangeFaded{255, 136, 102, 128};
// Prices of goods.
inline constexpr QColor price{255, 102, 0};
// Titles and body text.
inline constexpr QColor text{51, 51, 51};
// Captions and second lines.
inline constexpr QColor secondaryText{102, 102, 102};
// Dates, hints and the texts of empty lists.
inline constexpr QColor mutedText{153, 153, 153};
// One-point lines between rows and under fields.
inline constexpr QColor separator{221, 221, 221};
// Frames of chips, small buttons and pictures; the face of a grey button.
inline constexpr QColor border{220, 220, 220};
// The faint frames of goods cells and sort buttons.
inline constexpr QColor hairline{240, 240, 240};
// Behind a screen's content.
inline constexpr QColor background{238, 238, 238};
// The tab bar.
inline constexpr QColor tabBar{248, 248, 248};
// A settings row held down.
inline constexpr QColor rowPressed{217, 217, 217};
// A button that cannot be used yet; dashed frames.
inline constexpr QColor disabled{204, 204, 204};
// The ring round the control the keyboard is on: seen on white, grey and the orange bars.
inline constexpr QColor focusRing{0, 122, 255};
// Text that opens something when tapped.
inline constexpr QColor link{0, 122, 255};
// The second accent: paid orders and the visit graph's chosen range.
inline constexpr QColor blue{74, 181, 246};
// The dimming behind tips, the red packet and a sold-out mark.
inline constexpr QColor dimming{0, 0, 0, 150};
// The shade under a tip's words: opaque, so no text of the page runs through them.
inline constexpr QColor tipShade{40, 40, 40};

// `color` with another alpha (0 clear, 255 solid).
inline QColor withAlpha(QColor color, int alpha) {
    color.setAlpha(alpha);
    return color;
}

// "rgb(r, g, b)", or "rgba(r, g, b, a)" when the colour is see-through, for style sheets.
QString css(const QColor &color);
} // namespace Palette

/*
 * Turns the stored syntax colour table and the widget's palette into the colours a pane paints
 * with. Contrast is judged by the relative luminance of the sRGB channels. ReadableOn keeps a
 * colour that reaches the readable ratio against a background; otherwise it mirrors the colour's
 * lightness and, if that is still too faint, blends it step by step towards black or white.
 * PaneColors does this work once, when it is constructed, so painting reads finished colours from
 * its fields and from Syntax().
 */
#include "ui/TextPaneColors.h"

#include <algorithm>
#include <cmath>

#include "syntax/SyntaxColors.h"
#include "syntax/SyntaxParser.h"

namespace vl {

namespace {

// Linearises each channel and weights it, giving 0 for black and 1 for white.
double Luminance(const QColor& color) {
    auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

// Divides the lighter luminance by the darker, each raised by 0.05, giving 1 for equal colours up
// to 21 for black on white (1.05 / 0.05).
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Blends each channel linearly: share 0 gives a, 1 gives b, and 0.25 moves a quarter of the way;
// the result is always opaque.
QColor Mix(const QColor& a, const QColor& b, double share) {
    return QColor::fromRgbF(static_cast<float>(a.redF() * (1 - share) + b.redF() * share),
                            static_cast<float>(a.greenF() * (1 - share) + b.greenF() * share),
                            static_cast<float>(a.blueF() * (1 - share) + b.blueF() * share));
}

// The contrast ratio of normal text that reads comfortably (the usual accessibility figure).
constexpr double kReadable = 4.5;

}  // namespace

QColor ColorFromRef(ColorRef color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

QColor ReadableOn(const QColor& color, const QColor& background) {
    if (Contrast(color, background) >= kReadable) return color;
    float hue = 0, saturation = 0, lightness = 0;
    color.getHslF(&hue, &saturation, &lightness);
    const float mirrored = 1.0f - lightness;
    QColor turned = QColor::fromHslF(hue, saturation, std::clamp(mirrored, 0.0f, 1.0f));
    // Mirroring a middle grey changes little: lean towards the far end until it reads.
    const QColor far = Luminance(background) > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
    // Each pass blends the current result further, with shares 0.25, 0.5, 0.75 and finally 1.0,
    // which leaves pure black or white; the loop stops as soon as the ratio is reached.
    for (double share = 0.25; Contrast(turned, background) < kReadable && share <= 1.0;
         share += 0.25)
        turned = Mix(turned, far, share);
    return turned;
}

PaneColors::PaneColors(const QPalette& palette, const CSyntaxColors& colors) {
    const PlatformColors light;
    // A stored background or text colour other than the light theme's defaults was chosen by the
    // user and wins over the palette.
    background = colors.Color(kColourBackground) == light.window
                     ? palette.color(QPalette::Base)
                     : ColorFromRef(colors.Color(kColourBackground));
    text = colors.Color(kColourNormal) == light.windowText
               ? palette.color(QPalette::Text)
               : ReadableOn(ColorFromRef(colors.Color(kColourNormal)), background);
    gutter = Mix(background, palette.color(QPalette::Window), 0.7);
    gutterText = Mix(text, background, 0.45);
    selection = palette.color(QPalette::Highlight);
    selectionText = palette.color(QPalette::HighlightedText);
    currentLine = Mix(background, selection, 0.12);
    marks = Mix(text, background, 0.6);
    caret = text;
    bookmark = ReadableOn(QColor(0x3b, 0x7d, 0xd8), gutter);
    changedUnsaved = QColor(0xe8, 0xa3, 0x17);
    changedSaved = QColor(0x4c, 0xaf, 0x50);
    // Worked out once per paint rather than once per character.
    for (int i = 0; i < static_cast<int>(m_syntax.size()); ++i)
        m_syntax[static_cast<size_t>(i)] =
            i == kColourNormal ? text : ReadableOn(ColorFromRef(colors.Color(i)), background);
}

QColor PaneColors::Syntax(int index) const {
    return index >= 0 && index < static_cast<int>(m_syntax.size())
               ? m_syntax[static_cast<size_t>(index)]
               : text;
}

}  // namespace vl

#pragma once
// The colours a pane draws with, from the widget's palette and the syntax colour table. Plain
// text and backgrounds follow the palette, so a dark desktop theme gives a dark pane; the stored
// syntax colours were chosen for light backgrounds, so where one would be hard to read on the
// palette's background its lightness is mirrored (dark blue becomes light blue), keeping its hue.

#include <QColor>
#include <QPalette>
#include <array>

#include "platform/SettingsValues.h"
#include "syntax/SyntaxColors.h"

namespace vl {

QColor ColorFromRef(ColorRef color);
// `color`, or the same hue with its lightness mirrored when it is hard to read on `background`.
QColor ReadableOn(const QColor& color, const QColor& background);

struct PaneColors {
    PaneColors(const QPalette& palette, const CSyntaxColors& colors);
    // The colour of a syntax colour index, readable on the background.
    QColor Syntax(int index) const;

    QColor background;
    QColor text;
    QColor gutter;
    QColor gutterText;
    QColor currentLine;
    QColor selection;
    QColor selectionText;
    QColor marks;  // whitespace and line-ending marks
    QColor caret;
    QColor bookmark;
    QColor changedUnsaved;
    QColor changedSaved;

private:
    std::array<QColor, CSyntaxColors::kColorCount> m_syntax;
};

}  // namespace vl

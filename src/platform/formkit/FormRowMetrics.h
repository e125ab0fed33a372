#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace platform {

class FormAppearance;
class FormElement;

// The kinds of form rows: a row widget of one kind can show any element of that kind.
enum class FormRowKind { Value, Badge, Entry, Button };

FormRowKind formRowKind(const FormElement &element);
QString formRowKindName(FormRowKind kind);
// What a value row shows at its right: a label's value, a choice's or a date's text.
QString formRowValueText(const FormElement &element);

// Where the parts of a form row lie, worked out from the element and the row's size alone:
// the form table sizes every row with it before any row widget exists, and the row widgets
// place their parts with it, so the two agree. Rows are one line high; a value too long for
// its line wraps and makes its row taller.
//
// An instance keeps the text widths it measured; a table uses one for a whole pass.
class FormRowMetrics
{
public:
    static constexpr int kRowHeight = 44;

    struct Parts {
        QRect title;     // empty when the row shows no title
        QString titleText;   // the title, shortened with "…" when it does not fit
        QRect value;     // the value label or the badge; empty when there is none
        QRect chevron;   // empty when the row is not selectable
        QRect field;     // the entry's text field or the button
    };

    // The height of the element's row at the width.
    int rowHeight(const FormElement &element, int width);
    // The same, always from the value's text laid out as its label draws it (rowHeight skips
    // that for values it can tell fit one line).
    int measuredRowHeight(const FormElement &element, int width);
    // The parts of the element's row of the size.
    Parts parts(const FormElement &element, const QSize &size);

    // The height of the text on one line, as a label draws it (characters that the font
    // lacks come from taller fallback fonts).
    int textHeight(const QFont &font, const QString &text);

    static QFont chevronFont();
    static QString chevronText();

private:
    // A character's advance, and how far its ink reaches past it to the right.
    struct CharWidth {
        qreal advance = -1; // -1: not measured yet; infinite: only laying the text out tells
        qreal overhang = 0;
    };
    // The runs of letters a character can stand in. A character of no script of its own
    // (digits, punctuation, spaces) is drawn with the fonts of the run around it, and those
    // of kana and Hangul runs draw even digits differently.
    enum Run { CommonRun, LatinRun, HanRun, HiraganaRun, KatakanaRun, HangulRun, RunCount };
    using RunWidths = std::array<CharWidth, RunCount>;
    struct FontWidths {
        explicit FontWidths(const QFont &f);
        // The metrics of the face of that family in the font's size and style.
        const QFontMetricsF &face(const QString &family);
        QFont font;
        QFontMetricsF metrics;
        qreal kerning; // what kerning may add to a character's advance
        QHash<QString, int> widths;
        QHash<QString, int> heights;
        std::array<RunWidths, 128> ascii{};
        QHash<char16_t, RunWidths> others;
        QHash<QString, QFontMetricsF> faces;
    };
    FontWidths &widthsFor(const QFont &font);
    int textWidth(const QFont &font, const QString &text);
    // At least the width the text needs to stay on one line, without laying it out; infinite
    // when only laying it out can tell.
    static qreal upperWidth(FontWidths &widths, const QString &text);
    // The run a character stands in by its own script; -1 for characters that are shaped
    // together with others, or drawn as something else.
    static int runOf(QChar ch);
    static CharWidth measure(FontWidths &widths, QChar ch, Run run);
    int titleWidth(const QString &title, const QFont &font, int available, bool somethingRight);
    static int valueLeft(int titleWidth);
    int valueRight(const FormElement &element, int width);
    // The room a value row gives its value at the width.
    int valueRoom(const FormElement &element, const FormAppearance &look, int width);
    static int wrappedHeight(const QFont &font, const QString &value, int room);

    std::vector<std::unique_ptr<FontWidths>> m_fonts;
};

} // namespace platform

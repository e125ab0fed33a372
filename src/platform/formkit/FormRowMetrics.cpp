#include "platform/formkit/FormRowMetrics.h"

#include "platform/formkit/FormElements.h"
#include "platform/formkit/FormRoot.h"

#include "platform/ui/Fonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>
#include <limits>

namespace platform {

namespace {
// As the rows always looked: text from 15 points in, 10 from the right edge (15 beside an
// entry), 6 between parts.
constexpr int kLeft = 15;
constexpr int kRight = 10;
constexpr int kEntryRight = 15;
constexpr int kSpacing = 6;
constexpr int kBadgePadding = 8;
// Parts at the left take at most this share of the row when something stands at the right.
constexpr int kTitleShareNumerator = 2;
constexpr int kTitleShareDenominator = 3;

int ceilWidth(qreal width)
{
    return int(std::ceil(width - 0.001));
}
} // namespace

FormRowKind formRowKind(const FormElement &element)
{
    if (dynamic_cast<const FormLabelElement *>(&element))
        return FormRowKind::Value;
    if (dynamic_cast<const FormBadgeElement *>(&element))
        return FormRowKind::Badge;
    if (dynamic_cast<const FormEntryElement *>(&element))
        return FormRowKind::Entry;
    if (dynamic_cast<const FormButtonElement *>(&element))
        return FormRowKind::Button;
    return FormRowKind::Value;
}

QString formRowKindName(FormRowKind kind)
{
    switch (kind) {
    case FormRowKind::Value: return QStringLiteral("value");
    case FormRowKind::Badge: return QStringLiteral("badge");
    case FormRowKind::Entry: return QStringLiteral("entry");
    case FormRowKind::Button: return QStringLiteral("button");
    }
    return {};
}

QString formRowValueText(const FormElement &element)
{
    if (auto *label = dynamic_cast<const FormLabelElement *>(&element))
        return label->value();
    if (auto *choice = dynamic_cast<const FormChoiceElement *>(&element))
        return choice->shownText();
    if (auto *date = dynamic_cast<const FormDateElement *>(&element))
        return date->shownText();
    return {};
}

QFont FormRowMetrics::chevronFont()
{
    return platform::systemFontOfSize(20);
}

QString FormRowMetrics::chevronText()
{
    return QStringLiteral("\u203A");
}

FormRowMetrics::FontWidths &FormRowMetrics::widthsFor(const QFont &font)
{
    // Rows of one look share their fonts: comparing the shared data is enough most times.
    for (const auto &widths : m_fonts) {
        if (widths->font.isCopyOf(font))
            return *widths;
    }
    for (const auto &widths : m_fonts) {
        if (widths->font == font)
            return *widths;
    }
    m_fonts.push_back(std::make_unique<FontWidths>(font));
    return *m_fonts.back();
}

int FormRowMetrics::textWidth(const QFont &font, const QString &text)
{
    if (text.isEmpty())
        return 0;
    FontWidths &widths = widthsFor(font);
    auto it = widths.widths.constFind(text);
    if (it == widths.widths.constEnd())
        it = widths.widths.insert(text, ceilWidth(widths.metrics.horizontalAdvance(text)));
    return *it;
}

int FormRowMetrics::textHeight(const QFont &font, const QString &text)
{
    FontWidths &widths = widthsFor(font);
    auto it = widths.heights.constFind(text);
    if (it == widths.heights.constEnd()) {
        // Measured as a label measures itself.
        const QFontMetrics metrics(font);
        const int height = metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft, text).height();
        it = widths.heights.insert(text, qMax(height, metrics.height()));
    }
    return *it;
}

// Kerning mostly narrows, but some pairs are pushed apart, by a small part of an em in text
// faces (DejaVu Sans: at most 0.075 em, "«Æ"; "AA" and "-J" too). A tenth of an em for each
// character is more than any pair takes.
FormRowMetrics::FontWidths::FontWidths(const QFont &f) : font(f), metrics(f), kerning(0.1 * QFontInfo(f).pixelSize())
{
}

const QFontMetricsF &FormRowMetrics::FontWidths::face(const QString &family)
{
    auto it = faces.find(family);
    if (it == faces.end()) {
        QFont f = font;
        f.setFamilies({family});
        it = faces.insert(family, QFontMetricsF(f));
    }
    return *it;
}

int FormRowMetrics::runOf(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c < 128) {
        // Line breaks, and other control characters that drawing turns into something else.
        if (c < 0x20 || c == 0x7f)
            return -1;
        return ch.isLetter() ? LatinRun : CommonRun;
    }
    // Marks are drawn onto their letter, format characters change how their neighbours are
    // drawn; separators, as above.
    const QChar::Category category = ch.category();
    if (ch.isSurrogate() || ch.isMark() || category == QChar::Other_Control || category == QChar::Other_Format
        || category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
        return -1;
    // Scripts drawn a glyph for each character; the others (Thai, Indic, Arabic, ...) join,
    // reorder and split their letters.
    switch (ch.script()) {
    case QChar::Script_Common:
        return CommonRun;
    case QChar::Script_Latin:
        return LatinRun;
    case QChar::Script_Han:
        return HanRun;
    case QChar::Script_Hiragana:
        return HiraganaRun;
    case QChar::Script_Katakana:
        return KatakanaRun;
    // Syllables only: conjoining jamo are joined into syllables.
    case QChar::Script_Hangul:
        return c >= 0xAC00 && c <= 0xD7A3 ? HangulRun : -1;
    default:
        return -1;
    }
}

FormRowMetrics::CharWidth FormRowMetrics::measure(FontWidths &widths, QChar ch, Run run)
{
    // Laid out after a letter of the run, as a label draws it: which font the character gets
    // there, and whether it stays one glyph (one that no font has may be split up).
    static constexpr char16_t kLetters[RunCount] = {0, u'a', u'\u4E00', u'\u3042', u'\u30A2', u'\uAC00'};
    constexpr CharWidth unknown{std::numeric_limits<qreal>::infinity(), 0};
    QString text;
    if (run != CommonRun)
        text += QChar(kLetters[run]);
    text += ch;
    QTextLayout layout(text, widths.font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> glyphs = layout.glyphRuns(int(text.size()) - 1, 1);
    if (glyphs.size() != 1 || glyphs.first().glyphIndexes().size() != 1)
        return unknown;
    const QRawFont font = glyphs.first().rawFont();
    const qreal advance = font.advancesForGlyphIndexes(glyphs.first().glyphIndexes()).value(0).x();
    // Lines are broken by the ink of that font's glyph, as its metrics give it.
    const QFontMetricsF &face = widths.face(font.familyName());
    if (!face.inFont(ch) || std::abs(face.horizontalAdvance(ch) - advance) > 0.001)
        return unknown;
    return CharWidth{advance, qMax<qreal>(0, -face.rightBearing(ch))};
}

qreal FormRowMetrics::upperWidth(FontWidths &widths, const QString &text)
{
    // Measuring every value of a long list would cost more than showing it. For scripts drawn
    // a glyph for each character, characters measured one by one, each with room for kerning,
    // add up to at least the laid-out width. A line also breaks when the ink of its last
    // character reaches past the room, so the farthest reach of any character is added. A
    // value within its room by this needs no measuring.
    constexpr qreal kUnknown = std::numeric_limits<qreal>::infinity();
    unsigned runs = 1u << CommonRun;
    for (const QChar ch : text) {
        const int run = runOf(ch);
        if (run < 0)
            return kUnknown;
        runs |= 1u << run;
    }
    qreal sum = 0;
    qreal overhang = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        RunWidths &w = c < 128 ? widths.ascii[c] : widths.others[c];
        const int own = runOf(ch);
        // A character of its own script stands in its own run; the others, in any run the
        // text makes: the widest of them.
        qreal advance = 0;
        qreal ink = 0;
        for (int run = 0; run < RunCount; ++run) {
            if (own == CommonRun ? !(runs & (1u << run)) : run != own)
                continue;
            CharWidth &width = w[run];
            if (width.advance < 0)
                width = measure(widths, ch, Run(run));
            advance = qMax(advance, width.advance);
            ink = qMax(ink, width.overhang);
        }
        if (std::isinf(advance))
            return kUnknown;
        sum += advance + widths.kerning;
        overhang = qMax(overhang, ink);
    }
    return sum + overhang;
}

int FormRowMetrics::titleWidth(const QString &title, const QFont &font, int available, bool somethingRight)
{
    if (title.isEmpty())
        return 0;
    const int cap = somethingRight ? available * kTitleShareNumerator / kTitleShareDenominator : available;
    return qMin(textWidth(font, title), qMax(0, cap));
}

int FormRowMetrics::valueRight(const FormElement &element, int width)
{
    int right = width - kRight;
    if (element.isSelectable())
        right -= textWidth(chevronFont(), chevronText()) + kSpacing;
    return right;
}

int FormRowMetrics::valueLeft(int titleWidth)
{
    return titleWidth > 0 ? kLeft + titleWidth + kSpacing : kLeft;
}

int FormRowMetrics::valueRoom(const FormElement &element, const FormAppearance &look, int width)
{
    const int right = valueRight(element, width);
    const int title = titleWidth(element.title(), look.labelFont, right - kLeft, true);
    return right - valueLeft(title);
}

int FormRowMetrics::wrappedHeight(const QFont &font, const QString &value, int room)
{
    // Laid out as the value label draws it: right aligned, wrapped at words, line breaks kept.
    const QFontMetrics metrics(font);
    const int lines =
        metrics.boundingRect(QRect(0, 0, qMax(1, room), 1 << 20), Qt::AlignRight | Qt::TextWordWrap, value).height();
    // Still one line (its characters may come from taller fallback fonts): a row's height.
    // A single line turns line feeds into spaces, but not line separators.
    QString line = value;
    line.replace(QChar::LineSeparator, QLatin1Char(' '));
    const int oneLine =
        metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignRight | Qt::TextSingleLine, line).height();
    if (lines <= oneLine)
        return qMax(kRowHeight, lines);
    // More lines: the row keeps the margins a single line has.
    const int margin = qMax(0, (kRowHeight - metrics.height()) / 2);
    return qMax(kRowHeight, lines + 2 * margin);
}

int FormRowMetrics::rowHeight(const FormElement &element, int width)
{
    // Labels first: long results are made of them.
    const auto *label = dynamic_cast<const FormLabelElement *>(&element);
    if (!label && formRowKind(element) != FormRowKind::Value)
        return kRowHeight;
    const QString value = label ? label->value() : formRowValueText(element);
    if (value.isEmpty())
        return kRowHeight;
    const FormAppearancePtr look = element.effectiveAppearance();
    const int room = valueRoom(element, *look, width);
    FontWidths &widths = widthsFor(look->valueFont);
    if (room > 0 && upperWidth(widths, value) <= room - 1)
        return kRowHeight;
    return wrappedHeight(look->valueFont, value, room);
}

int FormRowMetrics::measuredRowHeight(const FormElement &element, int width)
{
    if (formRowKind(element) != FormRowKind::Value)
        return kRowHeight;
    const QString value = formRowValueText(element);
    if (value.isEmpty())
        return kRowHeight;
    const FormAppearancePtr look = element.effectiveAppearance();
    return wrappedHeight(look->valueFont, value, valueRoom(element, *look, width));
}

FormRowMetrics::Parts FormRowMetrics::parts(const FormElement &element, const QSize &size)
{
    Parts parts;
    const FormAppearancePtr look = element.effectiveAppearance();
    const int width = size.width();
    const int height = size.height();
    const FormRowKind kind = formRowKind(element);
    if (kind == FormRowKind::Button) {
        parts.field = QRect(0, 0, width, height);
        return parts;
    }

    const int right = kind == FormRowKind::Entry ? width - kEntryRight : valueRight(element, width);
    bool somethingRight = true;
    if (kind == FormRowKind::Value)
        somethingRight = !formRowValueText(element).isEmpty();
    else if (kind == FormRowKind::Badge)
        somethingRight = !static_cast<const FormBadgeElement &>(element).badge().isEmpty();
    const int title = titleWidth(element.title(), look->labelFont, right - kLeft, somethingRight);
    if (title > 0) {
        parts.title = QRect(kLeft, 0, title, height);
        const QFontMetrics metrics(look->labelFont);
        parts.titleText = metrics.horizontalAdvance(element.title()) > title
            ? metrics.elidedText(element.title(), Qt::ElideRight, title)
            : element.title();
    }
    const int left = valueLeft(title);

    if (kind == FormRowKind::Entry) {
        parts.field = QRect(left, 0, qMax(0, right - left), height);
        return parts;
    }
    if (element.isSelectable()) {
        const int chevron = textWidth(chevronFont(), chevronText());
        parts.chevron = QRect(width - kRight - chevron, 0, chevron, height);
    }
    if (kind == FormRowKind::Badge) {
        const QString badge = static_cast<const FormBadgeElement &>(element).badge();
        if (!badge.isEmpty()) {
            const int w = qMin(textWidth(look->valueFont, badge) + 2 * kBadgePadding, qMax(0, right - left));
            const int h = textHeight(look->valueFont, badge) + 2;
            parts.value = QRect(right - w, (height - h) / 2, w, h);
        }
        return parts;
    }
    if (somethingRight)
        parts.value = QRect(left, 0, qMax(0, right - left), height);
    return parts;
}

} // namespace platform

/*
 * Checks platform::Label and the font helpers against plain QLabel output and painted ink. Every
 * font helper must report the requested size in pixels and draw a full-height character within
 * that size. A Label must cut a single line that is too wide down to a prefix ending in "…", and
 * must follow changes of width, text and font. Otherwise it must draw exactly as a QLabel does
 * when given the same shown text. styledLabel builds both kinds the same way so their grabs can be
 * compared pixel for pixel, and inkRect finds what was drawn against the known background colour.
 */
#include "common/PlatformTestMain.h"

#include "common/Ink.h"
#include "common/PlainTexts.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/widgets/IconFont.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

#include <memory>

using platform::Label;

namespace {

// The two must agree: kLabelBackground is the stylesheet's #428bca, which inkRect treats as
// background so that only text counts as ink.
const QString kLabelStyle = QStringLiteral("color:white;background-color:#428bca;");
const QColor kLabelBackground(0x42, 0x8b, 0xca);

// A label of the given size as the client's titles are made, and the same one as a plain QLabel.
template<typename L>
std::unique_ptr<L> styledLabel(const QString &text, int width, Qt::Alignment align)
{
    // A template, so Label and QLabel get the same 44-high size, alignment, bold 24 font, style
    // and text, and differ only in class.
    auto label = std::make_unique<L>();
    label->resize(width, 44);
    label->setAlignment(align);
    label->setFont(platform::boldSystemFontOfSize(24));
    label->setStyleSheet(kLabelStyle);
    label->setText(text);
    return label;
}

} // namespace

class TestLabel : public QObject
{
    Q_OBJECT
private slots:
    // A size in points is that many logical pixels, whichever way the font was made.
    void fontSizesArePixels_data()
    {
        // Every size is tried with five fonts: system, bold, named Helvetica, a 30-point font
        // resized, and the icon font.
        QTest::addColumn<QFont>("font");
        QTest::addColumn<int>("size");
        for (int size : {8, 12, 14, 16, 24}) {
            QTest::addRow("system %d", size) << platform::systemFontOfSize(size) << size;
            QTest::addRow("bold %d", size) << platform::boldSystemFontOfSize(size) << size;
            QTest::addRow("named %d", size) << platform::fontWithName(QStringLiteral("Helvetica"), size) << size;
            QFont typographic;
            // Starting from a point size means fontWithSize has to replace a size that was set in
            // points, not just fill in an empty one.
            typographic.setPointSize(30);
            QTest::addRow("resized %d", size) << platform::fontWithSize(typographic, size) << size;
            QTest::addRow("icon %d", size) << platform::IconFont::font(size) << size;
        }
    }

    void fontSizesArePixels()
    {
        QFETCH(QFont, font);
        QFETCH(int, size);
        // QFontInfo reports what the resolved font really has. Here that must equal the requested
        // number, counted as pixels.
        QCOMPARE(QFontInfo(font).pixelSize(), size);
        // What is drawn: a full-height Chinese character fits the size (Qt's own point would
        // draw it a third taller).
        QImage picture(2 * size, 2 * size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            QPainter p(&picture);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("国"));
        }
        const QRect ink = inkRect(picture, Qt::white);
        // Ink height must lie between two thirds and nine eighths of the size. For size 24 that is
        // 16 to 27 pixels.
        QVERIFY2(ink.height() * 8 <= size * 9 && ink.height() >= size * 2 / 3, qPrintable(QString::number(ink.height())));
    }

    void resizingKeepsTheFace()
    {
        // fontWithSize must keep bold, italic and families. systemFontOfSize(0) must come out at
        // pixel size 1, so a zero size is raised to 1.
        QFont bold = platform::boldSystemFontOfSize(10);
        bold.setItalic(true);
        const QFont resized = platform::fontWithSize(bold, 18);
        QVERIFY(resized.bold());
        QVERIFY(resized.italic());
        QCOMPARE(resized.families(), bold.families());
        QVERIFY(!platform::systemFontOfSize(12).bold());
        QCOMPARE(platform::systemFontOfSize(0).pixelSize(), 1);
    }

    // Too long a single line ends in "…" at its tail, whatever the alignment; what fits is drawn
    // whole. What is drawn is exactly a plain label showing that text.
    void longTextEndsInAnEllipsis_data()
    {
        // Each row gives text, label width, alignment as an int and whether the text must be cut.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("align");
        QTest::addColumn<bool>("cut");
        const int centre = Qt::AlignCenter;
        const int left = Qt::AlignLeft | Qt::AlignVCenter;
        const int right = Qt::AlignRight | Qt::AlignVCenter;
        // In the bold 24 font, the eight-character title fits in 200 pixels and the
        // eleven-character one does not, whatever the alignment. Empty text is never cut.
        QTest::newRow("fits, centred") << QStringLiteral("个人申报明细查询") << 200 << centre << false;
        QTest::newRow("too long, centred") << QStringLiteral("个人所得税完税情况查询") << 200 << centre << true;
        QTest::newRow("too long, left") << QStringLiteral("个人所得税完税情况查询") << 200 << left << true;
        QTest::newRow("too long, right") << QStringLiteral("个人所得税完税情况查询") << 200 << right << true;
        QTest::newRow("latin") << QStringLiteral("Personal income tax paid") << 150 << centre << true;
        QTest::newRow("empty") << QString() << 200 << centre << false;
    }

    void longTextEndsInAnEllipsis()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, align);
        QFETCH(bool, cut);
        const int centre = Qt::AlignCenter;
        auto label = styledLabel<Label>(text, width, Qt::Alignment(align));
        QCOMPARE(label->text(), text);
        const QString shown = label->shownText();
        if (cut) {
            // A cut text ends in "…", keeps at least one character before it, starts the same way
            // as the full text, and its advance fits the width.
            QVERIFY(shown.endsWith(QStringLiteral("…")));
            QVERIFY(shown.size() > 1);
            QVERIFY(text.startsWith(shown.chopped(1)));
            QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= width);
        } else {
            QCOMPARE(shown, text);
        }

        // A QLabel styled the same way and given the shown text must grab to an identical image.
        // So Label only chooses the text and draws nothing of its own.
        auto plain = styledLabel<QLabel>(shown, width, Qt::Alignment(align));
        const QImage drawn = label->grab().toImage();
        QCOMPARE(drawn, plain->grab().toImage());
        // A centred text keeps both ends inside the label.
        const QRect ink = inkRect(drawn, kLabelBackground);
        // Only centred, non-empty text is checked this way, since left- or right-aligned text may
        // touch its edge.
        if (!text.isEmpty() && align == centre)
            QVERIFY2(ink.left() > 0 && ink.right() < width - 1,
                     qPrintable(QStringLiteral("%1..%2").arg(ink.left()).arg(ink.right())));
    }

    void widthAndTextChangesAreFollowed()
    {
        // The shown text must be worked out again after each change: 200 wide cuts it, 300 fits
        // it, a longer text cuts again, and a bold size-12 font fits it again.
        auto label = styledLabel<Label>(QStringLiteral("个人所得税完税情况查询"), 200, Qt::AlignCenter);
        QVERIFY(label->shownText().endsWith(QStringLiteral("…")));
        label->resize(300, 44);
        QCOMPARE(label->shownText(), label->text());
        label->setText(QStringLiteral("个人所得税完税情况查询个人所得税"));
        QVERIFY(label->shownText().endsWith(QStringLiteral("…")));
        label->setFont(platform::boldSystemFontOfSize(12));
        QCOMPARE(label->shownText(), label->text());
    }

    // Several lines, and markup that the code itself asks for, are drawn as QLabel draws them.
    void wrappedAndRichTextAreLeftAlone_data()
    {
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<bool>("rich");
        QTest::addColumn<QString>("text");
        QTest::newRow("wrapped") << true << false << QStringLiteral("个人所得税完税情况查询个人所得税完税情况查询");
        QTest::newRow("rich") << false << true << QStringLiteral("<b>个人所得税完税情况查询</b>");
    }

    void wrappedAndRichTextAreLeftAlone()
    {
        QFETCH(bool, wrap);
        QFETCH(bool, rich);
        QFETCH(QString, text);
        auto label = styledLabel<Label>(text, 200, Qt::AlignCenter);
        auto plain = styledLabel<QLabel>(text, 200, Qt::AlignCenter);
        // Both labels get the same wrap and format settings, so any difference between the grabs
        // comes from Label itself.
        for (QLabel *l : {static_cast<QLabel *>(label.get()), plain.get()}) {
            l->setWordWrap(wrap);
            if (rich)
                l->setTextFormat(Qt::RichText);
        }
        // With wrapping or rich text set, shownText stays the full text, with no "…".
        QCOMPARE(label->shownText(), text);
        QCOMPARE(label->grab().toImage(), plain->grab().toImage());
    }

    // Outside text is shown as its characters: nothing in it is read as markup, on one line or
    // wrapped, whichever way the label was made.
    void markupLikeTextIsDrawnAsItsCharacters_data() { plaintexts::addMarkupRows(); }

    void markupLikeTextIsDrawnAsItsCharacters()
    {
        QFETCH(QString, text);
        // Four combinations: one line or wrapped, and text given at construction or later through
        // setText. Each must show the characters as given.
        for (const bool wrap : {false, true}) {
            for (const bool madeWithText : {false, true}) {
                auto label = madeWithText ? std::make_unique<Label>(text) : std::make_unique<Label>();
                label->setFont(platform::systemFontOfSize(14));
                label->setWordWrap(wrap);
                label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (!madeWithText)
                    label->setText(text);
                // A wrapped label is 100 wide, so the text breaks over lines, and gets at least
                // the height heightForWidth asks for. A single line gets 600, so it is not cut.
                const int width = wrap ? 100 : 600;
                label->resize(width, qMax(44, label->heightForWidth(width)));
                QCOMPARE(label->shownText(), text);
                const QString difference = plaintexts::differenceFromPlain(*label, text);
                QVERIFY2(difference.isEmpty(), qPrintable(difference));
            }
        }
    }

    // In a row with a field, the label can give way down to its ellipsis.
    void aLayoutMayNarrowIt()
    {
        // A 160-wide row with no margins and a field at least 100 wide leaves the label less than
        // its size hint. The layout must shrink it, and the label then shows an ellipsis.
        QWidget row;
        row.resize(160, 44);
        auto *layout = new QHBoxLayout(&row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *label = new Label(QStringLiteral("纳税人识别号纳税人识别号"), &row);
        label->setFont(platform::systemFontOfSize(14));
        auto *field = new QLineEdit(&row);
        field->setMinimumWidth(100);
        layout->addWidget(label);
        layout->addWidget(field, 1);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QVERIFY(label->width() < label->sizeHint().width());
        QVERIFY(label->shownText().endsWith(QStringLiteral("…")));
        QVERIFY(field->width() >= 100);
    }
};

LQ_PLATFORM_TEST_MAIN(TestLabel)

#include "tst_label.moc"

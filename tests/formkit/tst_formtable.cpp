#include "common/PlainTexts.h"
#include "common/ShownForm.h"
#include "platform/formkit/FormElements.h"
#include "platform/formkit/FormRowMetrics.h"
#include "platform/formkit/FormRowWidget.h"
#include "platform/formkit/FormTableView.h"
#include "platform/formkit/FormViewController.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QtTest>

using namespace platform;

namespace {

// The rows a viewport of this height can hold at once, with the table's margin above and
// below: no row is shorter than 44 points.
constexpr int kViewport = 568 - 64;
constexpr int kRowsInReach = (kViewport + 2 * FormTableView::kMargin) / FormRowWidget::kRowHeight + 2;

QString amount(int record)
{
    return QStringLiteral("%1.00").arg(100 + record);
}

// Records as a query result shows them: a titled section of four rows each, the last a
// badge when `badges`.
FormRootPtr resultRoot(int records, bool badges = false)
{
    auto root = std::make_shared<FormRoot>();
    root->setGrouped(true);
    for (int i = 0; i < records; ++i) {
        auto section = std::make_shared<FormSection>(QStringLiteral("完税情况 %1").arg(i));
        section->addElement(std::make_shared<FormLabelElement>(QStringLiteral("所属期起"), QStringLiteral("2015-%1-01").arg(i % 12 + 1, 2, 10, QLatin1Char('0'))));
        section->addElement(std::make_shared<FormLabelElement>(QStringLiteral("所属期止"), QStringLiteral("2015-%1-28").arg(i % 12 + 1, 2, 10, QLatin1Char('0'))));
        section->addElement(std::make_shared<FormLabelElement>(QStringLiteral("实缴税额"), amount(i)));
        if (badges) {
            auto badge = std::make_shared<FormBadgeElement>(QStringLiteral("明细"), QStringLiteral("点击查看明细"));
            badge->setOnSelected([](FormElement &) {});
            section->addElement(badge);
        } else {
            section->addElement(std::make_shared<FormLabelElement>(QStringLiteral("入库日期"), QStringLiteral("2015-01-10")));
        }
        root->addSection(section);
    }
    return root;
}

FormLabelElement *labelAt(const FormRoot &root, int section, int row)
{
    return static_cast<FormLabelElement *>(root.sections().at(section)->elements().at(row).get());
}

// Refuses an edit that would make the text longer than eight characters.
class EightAtMost : public QObject, public FormEntryDelegate
{
public:
    bool formEntryShouldChange(FormEntryElement &entry, int, int length, const QString &replacement) override
    {
        return entry.textValue().size() - length + replacement.size() <= 8;
    }
};

// A long sign-up form: one section of entries, far more than a screen holds. The first is a
// password entry when `secureFirst`, limited to eight characters, and gives up the keyboard
// on return; every third of the others starts with a text.
QList<std::shared_ptr<FormEntryElement>> longEntryForm(FormRootPtr &root, int count, bool secureFirst,
                                                       EightAtMost *limit)
{
    root = std::make_shared<FormRoot>();
    root->setGrouped(true);
    auto section = std::make_shared<FormSection>(QStringLiteral("学员信息"));
    QList<std::shared_ptr<FormEntryElement>> entries;
    for (int i = 0; i < count; ++i) {
        auto entry = std::make_shared<FormEntryElement>(
            QStringLiteral("第%1项").arg(i), i > 0 && i % 3 == 0 ? QStringLiteral("预填%1").arg(i) : QString(),
            QStringLiteral("请输入第%1项").arg(i));
        entry->setKey(QStringLiteral("entry%1").arg(i));
        entry->setReturnKeyType(i == 0 ? FormReturnKeyType::Done : FormReturnKeyType::Next);
        section->addElement(entry);
        entries << entry;
    }
    entries.first()->setSecureTextEntry(secureFirst);
    entries.first()->setPlaceholder(QStringLiteral("请输入密码"));
    entries.first()->setDelegate(limit);
    root->addSection(section);
    return entries;
}

// A form screen on the root, shown in a phone-sized window.
struct Shown : ShownForm<> {
    using ShownForm::ShownForm;
    FormTableView *table() const { return screen->tableView(); }
    QList<FormRowWidget *> madeRows() const { return table()->findChildren<FormRowWidget *>(); }
    qsizetype madeRows(FormRowKind kind) const
    {
        const QList<FormRowWidget *> rows = madeRows();
        return std::count_if(rows.cbegin(), rows.cend(), [kind](FormRowWidget *row) { return row->kind() == kind; });
    }
    QRect viewport() const { return table()->viewport()->rect(); }
    QRect onViewport(QWidget *widget) const { return QRect(widget->mapTo(table()->viewport(), QPoint()), widget->size()); }
};

// Every shown row stands where the layout puts its element and shows that element.
bool rowsShowTheirElements(FormTableView *table)
{
    for (FormRowWidget *row : table->visibleRows()) {
        if (!row->isVisible() || QRectF(row->geometry()) != table->rectForElement(row->element()))
            return false;
        if (auto *label = dynamic_cast<FormLabelElement *>(row->element())) {
            auto *value = row->findChild<QLabel *>(QStringLiteral("value"));
            if (!value || value->text() != label->value())
                return false;
        }
    }
    return true;
}

// How the row of the label, shown by `row`, falls short at the width: its height differs from
// the measured one, or its value label needs more room than it has. Empty when neither.
QString heightFault(FormRowMetrics &metrics, FormRowWidget &row, const std::shared_ptr<FormLabelElement> &label,
                    int width)
{
    const int height = metrics.rowHeight(*label, width);
    const int measured = metrics.measuredRowHeight(*label, width);
    if (height != measured)
        return QStringLiteral("at %1: %2, measured %3").arg(width).arg(height).arg(measured);
    row.resize(width, height);
    if (row.height() != height)
        return QStringLiteral("at %1: the row is %2 high, not %3").arg(width).arg(row.height()).arg(height);
    auto *shown = row.findChild<QLabel *>(QStringLiteral("value"));
    if (!label->value().isEmpty() && shown->heightForWidth(shown->width()) > shown->height()) {
        return QStringLiteral("at %1: the label needs %2, has %3")
            .arg(width)
            .arg(shown->heightForWidth(shown->width()))
            .arg(shown->height());
    }
    return {};
}

// How the value falls short as the second row of a shown result screen: drawn otherwise than a
// plain label draws it, with less room than it needs, or overlapped by the row after it.
QString resultScreenFault(const QString &value)
{
    auto root = resultRoot(2);
    labelAt(*root, 0, 1)->setValue(value);
    Shown result(root);
    if (!QTest::qWaitForWindowExposed(result.window.get()))
        return QStringLiteral("the result screen was not shown");
    FormRowWidget *row = result.screen->rowForElement(labelAt(*root, 0, 1));
    auto *shown = row->findChild<QLabel *>(QStringLiteral("value"));
    const QString difference = plaintexts::differenceFromPlain(*shown, value);
    if (!difference.isEmpty())
        return difference;
    if (shown->heightForWidth(shown->width()) > shown->height())
        return QStringLiteral("the label needs %1, has %2")
            .arg(shown->heightForWidth(shown->width()))
            .arg(shown->height());
    const int next = result.screen->rowForElement(labelAt(*root, 0, 2))->y();
    if (next != row->geometry().bottom() + 1)
        return QStringLiteral("the next row starts at %1, not %2").arg(next).arg(row->geometry().bottom() + 1);
    return {};
}

QString codePoints(const QString &text)
{
    QStringList points;
    for (const char32_t c : text.toUcs4())
        points << QStringLiteral("U+%1").arg(quint32(c), 4, 16, QLatin1Char('0')).toUpper();
    return points.join(QLatin1Char(' '));
}

// A value as replies may carry it: Latin with pairs that kerning pushes apart, scripts whose
// letters are shaped together (Thai, Devanagari, Arabic), CJK with its punctuation, kana and
// Hangul, spaces; mostly of one kind, now and then mixed, of any length up to two lines.
QString generatedValue(QRandomGenerator &random)
{
    static const QList<QStringList> pieces = {
        {QStringLiteral("AA"), QStringLiteral("AV"), QStringLiteral("VA"), QStringLiteral("To"), QStringLiteral("Ta"),
         QStringLiteral("Yo"), QStringLiteral("-J"), QStringLiteral("LT"), QStringLiteral("Te"), QStringLiteral("Wa"),
         QStringLiteral("AY"), QStringLiteral("«Æ"), QStringLiteral("r”"), QStringLiteral("ffi"), QStringLiteral("fj"),
         QStringLiteral("1,234.00"), QStringLiteral("2015-01-10"), QStringLiteral("Lanqiao")},
        {QStringLiteral("ทำ"), QStringLiteral("กำ"), QStringLiteral("น้ำ"), QStringLiteral("ำ"),
         QStringLiteral("สำนักงาน"), QStringLiteral("ภาษี"), QStringLiteral("ท้องถิ่น"), QStringLiteral("ที่")},
        {QStringLiteral("\u0958"), QStringLiteral("\u095C"), QStringLiteral("\u095E"), QStringLiteral("क\u093C"),
         QStringLiteral("क्ष"), QStringLiteral("त्र"), QStringLiteral("ज्ञ"), QStringLiteral("श्र"), QStringLiteral("द्ध"),
         QStringLiteral("हिन्दी"), QStringLiteral("कर"), QStringLiteral("र्क"), QStringLiteral("कि")},
        {QStringLiteral("مصلحة"), QStringLiteral("الضرائب"), QStringLiteral("لا"), QStringLiteral("ـ"),
         QStringLiteral("بيت"), QStringLiteral("١٢٣")},
        {QStringLiteral("岚桥"), QStringLiteral("地税"), QStringLiteral("完税证明"), QStringLiteral("，"),
         QStringLiteral("。"),   QStringLiteral("（"),   QStringLiteral("）"),       QStringLiteral("〖"),
         QStringLiteral("〗"),   QStringLiteral("“"),    QStringLiteral("”"),        QStringLiteral("、"),
         QStringLiteral("："),   QStringLiteral("￥"),   QStringLiteral("２０１５"), QStringLiteral("あい"),
         QStringLiteral("アイ"), QStringLiteral("ー"),   QStringLiteral("・"),       QStringLiteral("세금"),
         QStringLiteral("가")},
        {QStringLiteral(" "), QStringLiteral("  "), QStringLiteral("\u3000"), QStringLiteral("\u00A0")},
    };
    // Single characters too: any printable ASCII (no '<', which would make the label read
    // the value as markup), Thai and Devanagari letters.
    const auto single = [&random]() -> QChar {
        switch (random.bounded(3)) {
        case 0: {
            const char16_t c = char16_t(0x20 + random.bounded(0x5f));
            return QChar(c == u'<' ? u'>' : c);
        }
        case 1:
            return QChar(char16_t(0x0E01 + random.bounded(0x33)));
        default:
            return QChar(char16_t(0x0915 + random.bounded(0x25)));
        }
    };
    const int length = 1 + random.bounded(60);
    const bool mixed = random.bounded(3) == 0;
    const qsizetype kind = random.bounded(pieces.size() - 1);
    QString value;
    while (value.size() < length) {
        if (random.bounded(6) == 0) {
            value += single();
            continue;
        }
        const QStringList &from = mixed ? pieces.at(random.bounded(pieces.size()))
            : random.bounded(5) == 0    ? pieces.last()
                                        : pieces.at(kind);
        value += from.at(random.bounded(from.size()));
    }
    return value;
}

} // namespace

class TestFormTable : public QObject
{
    Q_OBJECT
private slots:
    void longListsMakeRowsOnlyInReach()
    {
        Shown shown(resultRoot(10000));
        QVERIFY(QTest::qWaitForWindowExposed(shown.window.get()));
        QVERIFY(shown.madeRows().size() <= kRowsInReach);
        QVERIFY(!shown.madeRows().isEmpty());
        QVERIFY(rowsShowTheirElements(shown.table()));
        const qsizetype first = shown.madeRows().size();

        // Through the whole list, a little less than a screen at a time: rows are handed on.
        const int end = shown.table()->verticalScrollBar()->maximum();
        QVERIFY(end > 2000000);
        for (int y = 0; y <= end; y += 331)
            shown.table()->setContentOffset(QPointF(0, y));
        QVERIFY2(shown.madeRows().size() <= kRowsInReach, qPrintable(QString::number(shown.madeRows().size())));
        QVERIFY(shown.madeRows().size() <= first + 2);
        QVERIFY(rowsShowTheirElements(shown.table()));
        // Section titles too.
        QVERIFY(shown.table()->findChildren<QLabel *>().size() < 5 * kRowsInReach);
    }

    void rowsAreReusedByKind()
    {
        Shown shown(resultRoot(500, true));
        QVERIFY(QTest::qWaitForWindowExposed(shown.window.get()));
        const int end = shown.table()->verticalScrollBar()->maximum();
        for (int y = 0; y <= end; y += 97)
            shown.table()->setContentOffset(QPointF(0, y));
        // A screen holds at most three sections' badges and a screenful of labels.
        QVERIFY2(shown.madeRows(FormRowKind::Badge) <= 4, qPrintable(QString::number(shown.madeRows(FormRowKind::Badge))));
        QVERIFY(shown.madeRows(FormRowKind::Value) <= kRowsInReach);
        QVERIFY(rowsShowTheirElements(shown.table()));
        for (FormRowWidget *row : shown.table()->visibleRows())
            QCOMPARE(row->kind(), formRowKind(*row->element()));
        // Rows put aside show nothing and carry no name to be found by.
        for (FormRowWidget *row : shown.madeRows()) {
            if (!row->isVisible()) {
                QVERIFY(!row->element());
                QVERIFY(row->objectName().isEmpty());
            }
        }
    }

    void scrollingToTheEndShowsTheLastRow_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<bool>("byWheel");
        QTest::newRow("100 records by the wheel") << 100 << true;
        QTest::newRow("10,000 records to the end") << 10000 << false;
    }

    void scrollingToTheEndShowsTheLastRow()
    {
        QFETCH(int, records);
        QFETCH(bool, byWheel);
        FormRootPtr root = resultRoot(records);
        Shown shown(root);
        QVERIFY(QTest::qWaitForWindowExposed(shown.window.get()));
        FormTableView *table = shown.table();
        if (byWheel) {
            const QPoint centre = shown.viewport().center();
            for (int turn = 0; turn < 2000 && table->contentOffset().y() < table->maximumContentOffset().y(); ++turn) {
                QWheelEvent wheel(centre, table->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, -120),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QCoreApplication::sendEvent(table->viewport(), &wheel);
            }
        } else {
            table->setContentOffset(table->maximumContentOffset());
        }
        QCOMPARE(table->contentOffset().y(), table->maximumContentOffset().y());

        FormLabelElement *last = labelAt(*root, records - 1, 3);
        FormRowWidget *row = shown.screen->rowForElement(last);
        QVERIFY(row);
        QVERIFY(row->isVisible());
        QCOMPARE(row->findChild<QLabel *>(QStringLiteral("value"))->text(), QStringLiteral("2015-01-10"));
        QCOMPARE(row->findChild<QLabel *>()->text(), QStringLiteral("入库日期"));
        // Wholly on screen, above the grouped table's bottom margin.
        QVERIFY(shown.viewport().contains(shown.onViewport(row)));
        QCOMPARE(shown.onViewport(row).bottom() + 1, shown.viewport().height() - 10);
        FormRowWidget *amountRow = shown.screen->rowForElement(labelAt(*root, records - 1, 2));
        QVERIFY(amountRow);
        QCOMPARE(amountRow->findChild<QLabel *>(QStringLiteral("value"))->text(), amount(records - 1));
        QVERIFY(rowsShowTheirElements(table));
    }

    void titlesHiddenElementsAndSeparators()
    {
        auto root = resultRoot(3);
        auto hidden = std::make_shared<FormLabelElement>(QStringLiteral("隐藏"), QStringLiteral("x"));
        hidden->setHidden(true);
        root->sections().at(0)->addElement(hidden);
        Shown shown(root);
        QVERIFY(QTest::qWaitForWindowExposed(shown.window.get()));
        QVERIFY(!shown.screen->rowForElement(hidden.get()));
        // The last row shown ends its section without a line, whatever hidden rows follow it.
        QVERIFY(shown.screen->rowForElement(labelAt(*root, 0, 2))->hasSeparator());
        QVERIFY(!shown.screen->rowForElement(labelAt(*root, 0, 3))->hasSeparator());
        QCOMPARE(shown.screen->rowForElement(labelAt(*root, 0, 2))->height(), 45);
        QCOMPARE(shown.screen->rowForElement(labelAt(*root, 0, 3))->height(), 44);

        QStringList titles;
        for (QLabel *title : shown.table()->findChildren<QLabel *>(QStringLiteral("sectionTitle"))) {
            QVERIFY(title->isVisible());
            titles << title->text();
        }
        titles.sort();
        QCOMPARE(titles, QStringList({QStringLiteral("完税情况 0"), QStringLiteral("完税情况 1"), QStringLiteral("完税情况 2")}));

        // Far down a long list, only the titles in reach are named.
        Shown many(resultRoot(1000));
        QVERIFY(QTest::qWaitForWindowExposed(many.window.get()));
        many.table()->setContentOffset(QPointF(0, many.table()->maximumContentOffset().y() / 2));
        const QList<QLabel *> named = many.table()->findChildren<QLabel *>(QStringLiteral("sectionTitle"));
        QVERIFY(!named.isEmpty() && named.size() <= 4);
        for (QLabel *title : named)
            QVERIFY(title->isVisible() && title->text().startsWith(QStringLiteral("完税情况 ")));
    }

    void longValuesWrapAndMoveTheRowsBelow()
    {
        auto root = resultRoot(2);
        Shown shown(root);
        QVERIFY(QTest::qWaitForWindowExposed(shown.window.get()));
        FormLabelElement *first = labelAt(*root, 0, 0);
        FormLabelElement *second = labelAt(*root, 0, 1);
        const int before = shown.screen->rowForElement(second)->y();
        QCOMPARE(shown.screen->rowForElement(first)->height(), 45);

        first->setValue(QStringLiteral("岚桥市临江区滨江大道一千二百三十四号岚桥国际金融中心东塔二十八层"));
        QTRY_VERIFY(shown.screen->rowForElement(first)->height() > 45);
        FormRowWidget *row = shown.screen->rowForElement(first);
        auto *value = row->findChild<QLabel *>(QStringLiteral("value"));
        // The label has the room its lines need, and the next row starts where this one ends.
        QVERIFY(value->heightForWidth(value->width()) <= value->height());
        QVERIFY(value->heightForWidth(value->width()) > 2 * value->fontMetrics().height() - 2);
        QCOMPARE(shown.screen->rowForElement(second)->y(), row->geometry().bottom() + 1);
        QVERIFY(shown.screen->rowForElement(second)->y() > before);

        first->setValue(QStringLiteral("短"));
        QTRY_COMPARE(shown.screen->rowForElement(second)->y(), before);
    }

    void valueRowsHoldEveryLine_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << QString();
        QTest::newRow("short") << QStringLiteral("2015-01-10");
        QTest::newRow("amount") << QStringLiteral("1,234,567.00");
        QTest::newRow("long, wraps") << QStringLiteral(
            "岚桥市临江区滨江大道一千二百三十四号岚桥国际金融中心东塔二十八层");
        QTest::newRow("long Latin, wraps")
            << QStringLiteral("Binjiang Avenue 1234, Lanqiao Financial Centre, East Tower");
        QTest::newRow("line breaks") << QStringLiteral("第一行\n第二行\n第三行");
        QTest::newRow("CR LF") << QStringLiteral("第一行\r\n第二行");
        QTest::newRow("trailing line break") << QStringLiteral("第一行\n");
        QTest::newRow("a line break alone") << QStringLiteral("\n");
        QTest::newRow("CR alone") << QStringLiteral("第一行\r第二行");
        QTest::newRow("line separator") << QStringLiteral("第一行\u2028第二行");
        QTest::newRow("paragraph separator") << QStringLiteral("第一行\u2029第二行");
        QTest::newRow("tab") << QStringLiteral("金额\t1,234.00");
        QTest::newRow("Chinese punctuation") << QStringLiteral("（岚桥）地税，合计：￥1,234.00。“完税”");
        QTest::newRow("full-width digits") << QStringLiteral("２０１５年１２月３１日");
        QTest::newRow("combining marks") << QStringLiteral("Cafe\u0301 Zu\u0308rich");
        QTest::newRow("outside the BMP") << QStringLiteral("完税证明😀𠀀𠀁");
        QTest::newRow("soft hyphen, zero width space") << QStringLiteral("Steuer\u00ADberatungs\u200Bzentrum");
        QTest::newRow("ink past the last letter") << QStringLiteral("ƒjord fff ⅟ 1⁄");
        QTest::newRow("Arabic") << QStringLiteral("مصلحة الضرائب المحلية");
        QTest::newRow("Thai") << QStringLiteral("สำนักงานภาษีท้องถิ่น");
        QTest::newRow("Hangul jamo") << QStringLiteral("\u1100\u1161\u11A8\u1100\u1161\u11A8");
        // Pairs kerned apart, and a letter drawn as two glyphs: wider laid out than one by one.
        QTest::newRow("pairs kerned apart") << QStringLiteral("AAAAAA AAAAAA AAAAAA");
        QTest::newRow("Thai SARA AM") << QStringLiteral("ทำ ทำ ทำ ทำ ทำ ทำ ทำ");
        QTest::newRow("Devanagari nukta") << QStringLiteral("\u0958\u095C \u0958\u095C \u0958\u095C \u0958\u095C");
        QTest::newRow("CJK brackets after kana") << QStringLiteral("〖あ〗〖あ〗〖あ〗〖あ〗〖あ〗");
        QTest::newRow("digits after Hangul") << QStringLiteral("세금 1,234.00 세금 5,678.00");
        for (const auto &[name, text] : plaintexts::markupLike())
            QTest::addRow("markup-like: %s", name) << text;
    }

    // At every width from narrow to wider than the phone, a value row is as tall as its value
    // label needs to draw every line, and the quick check never gives another height than
    // measuring the value does.
    void valueRowsHoldEveryLine()
    {
        QFETCH(QString, value);
        auto label = std::make_shared<FormLabelElement>(QStringLiteral("实缴税额"), value);
        FormRowWidget row(FormRowKind::Value, {});
        row.setElement(label);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        for (int width = 100; width <= 360; ++width) {
            FormRowMetrics metrics;
            const QString fault = heightFault(metrics, row, label, width);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }

        // And so in a result screen.
        const QString inResult = resultScreenFault(value);
        QVERIFY2(inResult.isEmpty(), qPrintable(inResult));
    }

    void generatedValuesHoldEveryLine_data()
    {
        QTest::addColumn<quint32>("seed");
        bool given = false;
        const quint32 seed = qEnvironmentVariable("LQ_FORM_ROW_SEED").toUInt(&given);
        if (given) {
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
            return;
        }
        for (quint32 seed = 1; seed <= 8; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }

    // As above, for values made up at random, one table's measures shared by all of them.
    // LQ_FORM_ROW_SEED=n runs the values of that seed alone.
    void generatedValuesHoldEveryLine()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        FormRowWidget row(FormRowKind::Value, {});
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        FormRowMetrics metrics;
        for (int i = 0; i < 40; ++i) {
            const QString value = generatedValue(random);
            auto label = std::make_shared<FormLabelElement>(QStringLiteral("实缴税额"), value);
            row.setElement(label);
            for (int width = 100; width <= 360; ++width) {
                const QString fault = heightFault(metrics, row, label, width);
                QVERIFY2(fault.isEmpty(),
                         qPrintable(QStringLiteral("seed %1, value %2 \"%3\" (%4) %5")
                                        .arg(seed)
                                        .arg(i)
                                        .arg(value, codePoints(value), fault)));
            }
        }
    }

    // A reply's value, and a badge, are drawn as their characters, as a plain label draws them,
    // and the row is as tall as what is drawn.
    void valuesAndBadgesAreDrawnAsTheirCharacters_data() { plaintexts::addMarkupRows(); }

    void valuesAndBadgesAreDrawnAsTheirCharacters()
    {
        QFETCH(QString, text);
        auto label = std::make_shared<FormLabelElement>(QStringLiteral("实缴税额"), text);
        FormRowWidget row(FormRowKind::Value, {});
        row.setElement(label);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        auto *value = row.findChild<QLabel *>(QStringLiteral("value"));
        for (const int width : {100, 160, 240, 320, 360}) {
            row.resize(width, FormRowMetrics().rowHeight(*label, width));
            const QString difference = plaintexts::differenceFromPlain(*value, text);
            QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("at %1: %2").arg(width).arg(difference)));
            QVERIFY(value->heightForWidth(value->width()) <= value->height());
        }

        auto badge = std::make_shared<FormBadgeElement>(QString(), text);
        FormRowWidget badgeRow(FormRowKind::Badge, {});
        badgeRow.setElement(badge);
        badgeRow.resize(360, FormRowWidget::kRowHeight);
        badgeRow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&badgeRow));
        auto *shownBadge = badgeRow.findChild<QLabel *>(QStringLiteral("badge"));
        const QString difference = plaintexts::differenceFromPlain(*shownBadge, text);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        // And so in a result screen.
        const QString inResult = resultScreenFault(text);
        QVERIFY2(inResult.isEmpty(), qPrintable(inResult));
    }

    void aFocusedEntryKeepsItsTextOutOfSight()
    {
        auto root = resultRoot(200);
        auto entry = std::make_shared<FormEntryElement>(QStringLiteral("用户名"));
        entry->setKey(QStringLiteral("userId"));
        auto top = std::make_shared<FormSection>();
        top->addElement(entry);
        root->addSection(top);   // at the end: scrolled to first
        Shown shown(root);
        QVERIFY(QTest::qWaitForWindowExposed(shown.window.get()));
        shown.window->activateWindow();
        QVERIFY(shown.screen->scrollToElement(entry.get()));
        QLineEdit *edit = shown.screen->rowForElement(entry.get())->lineEdit();
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClicks(edit, QStringLiteral("abc"));

        // Far away the row stays as it is, with the keyboard.
        shown.table()->setContentOffset(QPointF(0, 0));
        QVERIFY(!shown.viewport().intersects(shown.onViewport(edit)));
        QVERIFY(edit->hasFocus());
        QTest::keyClicks(edit, QStringLiteral("d"));
        QCOMPARE(entry->textValue(), QStringLiteral("abcd"));
        QVERIFY(shown.screen->scrollToElement(entry.get()));
        QCOMPARE(shown.screen->rowForElement(entry.get())->lineEdit(), edit);
        QCOMPARE(edit->text(), QStringLiteral("abcd"));

        // Without the keyboard it goes like any row; the text is the element's.
        edit->clearFocus();
        shown.table()->setContentOffset(QPointF(0, 0));
        QVERIFY(!shown.screen->rowForElement(entry.get()));
        QVERIFY(shown.table()->findChild<QLineEdit *>(QStringLiteral("userId")) == nullptr);
        QVERIFY(shown.screen->scrollToElement(entry.get()));
        QCOMPARE(shown.screen->rowForElement(entry.get())->lineEdit()->text(), QStringLiteral("abcd"));
        QCOMPARE(shown.table()->findChild<QLineEdit *>(QStringLiteral("userId")), shown.screen->rowForElement(entry.get())->lineEdit());
    }

    void aReusedEntryRowStartsClean_data()
    {
        QTest::addColumn<bool>("secureFirst");
        QTest::newRow("from a plain entry") << false;
        QTest::newRow("from a password entry") << true;
    }

    // Typed into the first entry and then deleted, text must not come back through undo in
    // the entry whose row is the first entry's row handed on.
    void aReusedEntryRowStartsClean()
    {
        QFETCH(bool, secureFirst);
        FormRootPtr root;
        EightAtMost limit;
        const QList<std::shared_ptr<FormEntryElement>> entries = longEntryForm(root, 60, secureFirst, &limit);
        FormEntryElement *first = entries.first().get();
        Shown shown(root);
        QVERIFY(QTest::qWaitForWindowExposed(shown.window.get()));
        shown.window->activateWindow();
        FormRowWidget *row = shown.screen->rowForElement(first);
        QLineEdit *edit = row->lineEdit();
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClicks(edit, QStringLiteral("secret"));
        QCOMPARE(first->textValue(), QStringLiteral("secret"));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(first->textValue(), QStringLiteral(""));

        // The user goes on to the next entry, then scrolls down until the first row is reused.
        QLineEdit *second = shown.screen->rowForElement(entries.at(1).get())->lineEdit();
        second->setFocus();
        QTRY_VERIFY(second->hasFocus());
        const int end = shown.table()->verticalScrollBar()->maximum();
        QVERIFY(end > 1000);
        for (int y = 0; y <= end && (row->element() == first || !row->element()); y += 97)
            shown.table()->setContentOffset(QPointF(0, y));
        QVERIFY(row->element() && row->element() != first);
        QVERIFY(row->isVisible());
        QCOMPARE(row->lineEdit(), edit);
        auto *other = static_cast<FormEntryElement *>(row->element());

        // Everything the field holds is the other entry's.
        QCOMPARE(edit->text(), other->textValue().isNull() ? QString() : other->textValue());
        QCOMPARE(edit->echoMode(), QLineEdit::Normal);
        QCOMPARE(edit->placeholderText(), other->placeholder());
        QVERIFY(!edit->isUndoAvailable());
        QVERIFY(!edit->isRedoAvailable());
        QVERIFY(!edit->isModified());
        QVERIFY(!edit->hasSelectedText());
        QCOMPARE(edit->cursorPosition(), edit->text().size());
        QVERIFY(!edit->hasFocus());

        // Undo and redo there find nothing of the first entry's.
        const QString otherText = other->textValue();
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(edit->text(), otherText.isNull() ? QString() : otherText);
        QCOMPARE(other->textValue(), otherText);
        QCOMPARE(other->textValue().isNull(), otherText.isNull());
        for (const auto &entry : entries)
            QVERIFY2(!entry->textValue().contains(QStringLiteral("secret")), qPrintable(entry->key()));

        // Its limits and return key are the other entry's too: no eight-character limit, and
        // return hands the keyboard on instead of giving it up.
        QTest::keyClicks(edit, QStringLiteral("0123456789"));
        QCOMPARE(other->textValue(), otherText + QStringLiteral("0123456789"));
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(!edit->hasFocus());
        FormRowWidget *next =
            shown.screen->rowForElement(entries.at(entries.indexOf(other->shared_from_this()) + 1).get());
        QVERIFY(next);
        QTRY_VERIFY(next->lineEdit()->hasFocus());

        // A redraw of the entry the user is typing in keeps what can be undone.
        QTest::keyClicks(next->lineEdit(), QStringLiteral("ab"));
        static_cast<FormEntryElement *>(next->element())->setPlaceholder(QStringLiteral("新的提示"));
        QCOMPARE(next->lineEdit()->placeholderText(), QStringLiteral("新的提示"));
        QVERIFY(next->lineEdit()->isUndoAvailable());

        // Back at the top, the first entry shows what it holds, the empty text, in its own way.
        shown.table()->setContentOffset(QPointF(0, 0));
        FormRowWidget *top = shown.screen->rowForElement(first);
        QVERIFY(top);
        QCOMPARE(top->lineEdit()->text(), QString());
        QCOMPARE(top->lineEdit()->echoMode(), secureFirst ? QLineEdit::Password : QLineEdit::Normal);
        QCOMPARE(top->lineEdit()->placeholderText(), QStringLiteral("请输入密码"));
        QVERIFY(!top->lineEdit()->isUndoAvailable());
    }

    void nextGoesToTheNextEntryOutOfSight()
    {
        auto root = std::make_shared<FormRoot>();
        auto section = std::make_shared<FormSection>();
        auto first = std::make_shared<FormEntryElement>(QStringLiteral("姓名"));
        first->setReturnKeyType(FormReturnKeyType::Next);
        section->addElement(first);
        for (int i = 0; i < 30; ++i)
            section->addElement(std::make_shared<FormLabelElement>(QStringLiteral("说明"), QString::number(i)));
        auto second = std::make_shared<FormEntryElement>(QStringLiteral("手机"));
        section->addElement(second);
        root->addSection(section);
        Shown shown(root);
        QVERIFY(QTest::qWaitForWindowExposed(shown.window.get()));
        shown.window->activateWindow();
        QVERIFY(!shown.screen->rowForElement(second.get()));
        QLineEdit *edit = shown.screen->rowForElement(first.get())->lineEdit();
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClick(edit, Qt::Key_Return);
        FormRowWidget *next = shown.screen->rowForElement(second.get());
        QVERIFY(next);
        QVERIFY(shown.viewport().contains(shown.onViewport(next)));
        QTRY_VERIFY(next->lineEdit()->hasFocus());
    }

    void draggingARowScrollsInsteadOfChoosingIt()
    {
        auto root = resultRoot(20, true);
        int chosen = 0;
        for (const FormSectionPtr &section : root->sections())
            section->elements().last()->setOnSelected([&chosen](FormElement &) { ++chosen; });
        Shown shown(root);
        QVERIFY(QTest::qWaitForWindowExposed(shown.window.get()));
        FormRowWidget *badge = shown.screen->rowForElement(root->sections().at(1)->elements().last().get());
        QVERIFY(badge);
        QWindow *window = shown.window->windowHandle();
        const QPoint start = badge->mapTo(shown.window.get(), badge->rect().center());
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        for (int dy = 10; dy <= 150; dy += 10)
            QTest::mouseMove(window, start - QPoint(0, dy));
        QTest::mouseRelease(window, Qt::LeftButton, {}, start - QPoint(0, 150));
        QCOMPARE(shown.table()->contentOffset(), QPointF(0, 150));
        QCOMPARE(chosen, 0);

        // A short wobble is still a tap.
        badge = shown.screen->rowForElement(root->sections().at(2)->elements().last().get());
        const QPoint at = badge->mapTo(shown.window.get(), badge->rect().center());
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        QTest::mouseMove(window, at + QPoint(2, 2));
        QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(2, 2));
        QCOMPARE(chosen, 1);
        QCOMPARE(shown.table()->contentOffset(), QPointF(0, 150));
    }
};

int main(int argc, char **argv)
{
    Application app(argc, argv);
    TestFormTable test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_formtable.moc"

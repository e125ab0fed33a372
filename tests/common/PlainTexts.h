#pragma once

// Outside texts that Qt would read as markup if a label let it, and a plain-text twin of a label
// to compare what the two draw.

#include "platform/ui/Label.h"

#include <QLabel>
#include <QList>
#include <QString>
#include <QTest>

#include <memory>
#include <utility>

namespace plaintexts {

// Name and text, for a _data() table.
inline QList<std::pair<const char *, QString>> markupLike()
{
    return {
        {"bold tag", QStringLiteral("A<b>B</b>C")},
        {"line breaks", QStringLiteral("2015<br>2016<br>2017")},
        {"entities", QStringLiteral("&lt;x&gt;")},
        {"image", QStringLiteral("<img src=x>")},
        {"lone <", QStringLiteral("<")},
        {"paragraph", QStringLiteral("<p>岚桥</p>地税")},
        {"link", QStringLiteral("<a href=\"https://127.0.0.1/\">办税</a>")},
        {"comment", QStringLiteral("<!-- 备注 -->实缴")},
        {"table", QStringLiteral("<table><tr><td>1</td><td>2</td></tr></table>")},
        {"ampersand", QStringLiteral("A&B &amp; C")},
        {"comparison", QStringLiteral("1 < 2 > 0")},
    };
}

// Adds a "text" column with the texts above.
inline void addMarkupRows()
{
    QTest::addColumn<QString>("text");
    for (const auto &[name, text] : markupLike())
        QTest::newRow(name) << text;
}

// A QLabel that shows the text as its characters, made like the label: beside it in the same
// parent (so that it inherits the same look), of the same size, font, colours, alignment,
// wrapping, margins and style. It stays hidden.
inline std::unique_ptr<QLabel> plainTwin(const QLabel &label, const QString &text)
{
    auto twin = std::make_unique<QLabel>(label.parentWidget());
    twin->hide();
    twin->setTextFormat(Qt::PlainText);
    twin->setFont(label.font());
    twin->setPalette(label.palette());
    twin->setAutoFillBackground(label.autoFillBackground());
    twin->setAlignment(label.alignment());
    twin->setWordWrap(label.wordWrap());
    twin->setMargin(label.margin());
    twin->setIndent(label.indent());
    twin->setStyleSheet(label.styleSheet());
    twin->ensurePolished();
    twin->setContentsMargins(label.contentsMargins());
    twin->setText(text);
    twin->setGeometry(label.geometry());
    return twin;
}

// Why the label does not draw and measure the text as its plain twin does; empty when it does.
// The platform's label ends a line too long for it in "…": its twin draws that line.
inline QString differenceFromPlain(QLabel &label, const QString &text)
{
    if (label.text() != text)
        return QStringLiteral("shows \"%1\" instead of \"%2\"").arg(label.text(), text);
    const auto measuring = plainTwin(label, text);
    if (label.heightForWidth(label.width()) != measuring->heightForWidth(label.width()))
        return QStringLiteral("needs %1 at width %2, plain text needs %3")
            .arg(label.heightForWidth(label.width()))
            .arg(label.width())
            .arg(measuring->heightForWidth(label.width()));
    const auto *own = qobject_cast<platform::Label *>(&label);
    const auto drawing = own ? plainTwin(label, own->shownText()) : plainTwin(label, text);
    if (label.grab().toImage() != drawing->grab().toImage())
        return QStringLiteral("draws other pixels than plain text at %1x%2").arg(label.width()).arg(label.height());
    if (label.textFormat() != Qt::PlainText)
        return QStringLiteral("text format %1, not plain").arg(int(label.textFormat()));
    return {};
}

} // namespace plaintexts

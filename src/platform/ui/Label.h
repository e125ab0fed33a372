#pragma once

#include <QLabel>

namespace platform {

// A label as the phone draws one: its text is shown as the characters it holds, never read as
// markup (replies, feeds and pages reach labels as they came), and a single line longer than
// the label ends in "…" at its tail instead of being clipped (a centred text would otherwise
// lose both ends). text() stays the whole text; wrapped texts, and markup that code builds
// itself and asks for with Qt::RichText, are drawn as QLabel draws them.
class Label : public QLabel
{
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);
    explicit Label(const QString &text, QWidget *parent = nullptr);

    // The text as it is drawn at the label's current width and font.
    QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool elides() const;
};

} // namespace platform

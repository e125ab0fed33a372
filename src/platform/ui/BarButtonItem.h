#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform {

// An item of the navigation bar: a titled button or a custom view.
class BarButtonItem : public QObject
{
    Q_OBJECT
public:
    enum class Style { Plain, Bordered, Done };

    explicit BarButtonItem(const QString &title, Style style = Style::Plain, QObject *parent = nullptr);
    // Takes the custom view; the item deletes it unless the view went first.
    explicit BarButtonItem(QWidget *customView, QObject *parent = nullptr);
    ~BarButtonItem() override;

    // The platform's back-arrow item: a flat button with the back icon and white `title`
    // (object name "backButton") as custom view; a tap triggers the item.
    static BarButtonItem *backArrowItem(const QString &title, QObject *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    Style style() const { return m_style; }
    QWidget *customView() const { return m_customView; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // What a tap on the item does.
    void trigger();

signals:
    void triggered();
    void changed();

private:
    QString m_title;
    Style m_style = Style::Plain;
    QPointer<QWidget> m_customView;
    bool m_enabled = true;
};

} // namespace platform

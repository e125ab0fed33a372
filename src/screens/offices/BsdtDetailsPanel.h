#pragma once

#include "model/TaxLocationObject.h"

#include <QObject>
#include <QPointer>
#include <QPushButton>

class QLabel;
class QWidget;
namespace platform {
class TableView;
class TextField;
} // namespace platform

// The map screen's panel over the map: the office described last, the start-point field,
// the four search buttons and the list of found places. Its widgets belong to the view it
// is built in; the buttons are announced, the screen decides what they do.
class BsdtDetailsPanel : public QObject
{
    Q_OBJECT
public:
    // Builds the panel in `host`, above everything there, at (0, 0, width, height).
    BsdtDetailsPanel(QWidget *host, int width, int height);
    ~BsdtDetailsPanel() override;

    // Name, address and telephone; the work time only when the office has one.
    void showOffice(const TaxLocationObject &office);
    void setHidden(bool hidden);

    QWidget *view() const { return _detailsView; }
    platform::TextField *locTextView() const { return _locTextView; }
    platform::TableView *placeList() const { return _dataTableView; }

signals:
    void queryClicked(QPushButton *button);
    void transitClicked(QPushButton *button);
    void driveClicked(QPushButton *button);
    void walkClicked(QPushButton *button);

private:
    QPushButton *makePanelButton(const QString &title, char32_t glyph, const QRect &frame);

    QPointer<QWidget> _detailsView;
    QPointer<QLabel> _titleLable;
    QPointer<QLabel> _addressLable;
    QPointer<QLabel> _telphoneLable;
    QPointer<QLabel> _worktimeLable;
    QPointer<platform::TextField> _locTextView;
    QPointer<platform::TableView> _dataTableView;
};

/*
 * Builds the map screen's details panel as a white widget in the host: four text labels, a
 * start-point field, four icon-font buttons whose clicks become signals carrying the clicked
 * button, and a place list underneath. showOffice fills the labels, and setHidden shows or hides
 * the whole panel at once.
 */
#include "screens/offices/BsdtDetailsPanel.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/widgets/ButtonStyle.h"
#include "platform/widgets/IconFont.h"

#include <QLabel>
#include <QPushButton>

namespace {
// Makes a left-aligned, vertically centred label that wraps only when more than one line is asked
// for, and records that count in the "numberOfLines" property.
QLabel *panelLabel(QWidget *panel, const QRect &frame, const QFont &font, int lines)
{
    auto *label = new platform::Label(panel);
    label->setGeometry(frame);
    label->setFont(font);
    label->setWordWrap(lines > 1);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setProperty("numberOfLines", lines);
    return label;
}
} // namespace

BsdtDetailsPanel::BsdtDetailsPanel(QWidget *host, int W, int H)
{
    // Three buttons and four 10-pixel gaps share the width: for W = 320, bw = 93, so the route
    // buttons start at x 10, 113 and 216.
    const int bw = (W - 40) / 3;

    _detailsView = new QWidget(host);
    _detailsView->setObjectName(QStringLiteral("detailsView"));
    _detailsView->setGeometry(0, 0, W, H);
    _detailsView->setAutoFillBackground(true);
    // The style rule is scoped to the object name, so the white background is not applied to the
    // child widgets.
    _detailsView->setStyleSheet(QStringLiteral("#detailsView{background-color:white;}"));

    // The rows run down from y 10: title, address, telephone and work time, then the start row at
    // 240, the route buttons at 300 and the list at 350.
    _titleLable = panelLabel(_detailsView, QRect(10, 10, W, 40), platform::boldSystemFontOfSize(20), 1);
    _addressLable = panelLabel(_detailsView, QRect(10, 50, W, 40), platform::boldSystemFontOfSize(14), 2);
    _telphoneLable = panelLabel(_detailsView, QRect(10, 90, W - 20, 80), platform::boldSystemFontOfSize(14), 4);
    _worktimeLable = panelLabel(_detailsView, QRect(10, 170, W - 20, 60), platform::boldSystemFontOfSize(14), 3);

    auto *startLabel = new platform::Label(QStringLiteral("起点:"), _detailsView);
    startLabel->setGeometry(10, 240, 40, 40);

    _locTextView = new platform::TextField(QRect(50, 240, 160, 40), _detailsView);
    _locTextView->setObjectName(QStringLiteral("locTextView"));
    _locTextView->setLayerBorder(Qt::gray, 1, 5);
    _locTextView->setReturnKeyType(platform::ReturnKeyType::Done);
    _locTextView->setFont(platform::systemFontOfSize(16));

    QPushButton *query = makePanelButton(QStringLiteral("查询"), 0xf002, QRect(220, 240, bw, 40));
    query->setObjectName(QStringLiteral("queryButton"));
    // Each lambda captures its own button, so every signal hands the screen the button that was
    // pressed.
    connect(query, &QPushButton::clicked, this, [this, query] { emit queryClicked(query); });
    QPushButton *transit = makePanelButton(QStringLiteral("公交"), 0xf0d1, QRect(10, 300, bw, 40));
    transit->setObjectName(QStringLiteral("transitButton"));
    connect(transit, &QPushButton::clicked, this, [this, transit] { emit transitClicked(transit); });
    QPushButton *drive = makePanelButton(QStringLiteral("自驾"), 0xf018, QRect(bw + 20, 300, bw, 40));
    drive->setObjectName(QStringLiteral("driveButton"));
    connect(drive, &QPushButton::clicked, this, [this, drive] { emit driveClicked(drive); });
    QPushButton *walk = makePanelButton(QStringLiteral("步行"), 0xf007, QRect(2 * bw + 30, 300, bw, 40));
    walk->setObjectName(QStringLiteral("walkButton"));
    connect(walk, &QPushButton::clicked, this, [this, walk] { emit walkClicked(walk); });

    _dataTableView = new platform::TableView(QRect(0, 350, W, H - 340), platform::TableView::Style::Plain, _detailsView);
    _dataTableView->setObjectName(QStringLiteral("placeList"));
    _dataTableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);

    _detailsView->raise();
    _detailsView->show();
}

BsdtDetailsPanel::~BsdtDetailsPanel() = default;

QPushButton *BsdtDetailsPanel::makePanelButton(const QString &title, char32_t glyph, const QRect &frame)
{
    auto *button = new QPushButton(_detailsView);
    button->setGeometry(frame);
    // Without the icon font the system font is used, and the glyph is still appended to the title.
    QFont font = platform::IconFont::isAvailable() ? platform::IconFont::font(14) : platform::systemFontOfSize(14);
    button->setFont(font);
    platform::applyPrimaryButtonStyle(button);
    // The icon font's title operation: the title, two blanks, the glyph.
    button->setText(title + QStringLiteral("  ") + platform::IconFont::glyph(glyph));
    return button;
}

void BsdtDetailsPanel::showOffice(const TaxLocationObject &office)
{
    // A missing address or telephone shows as nothing after its label.
    _titleLable->setText(office.name);
    _addressLable->setText(QStringLiteral("地址:") + office.addr);
    _telphoneLable->setText(QStringLiteral("联系电话:") + office.tel);
    if (!office.worktime.isNull())
        _worktimeLable->setText(QStringLiteral("工作时间:") + office.worktime);
}

void BsdtDetailsPanel::setHidden(bool hidden)
{
    // _detailsView is a QPointer, so it turns null once the panel widget is destroyed with its
    // host, and the call then does nothing.
    if (_detailsView)
        _detailsView->setHidden(hidden);
}

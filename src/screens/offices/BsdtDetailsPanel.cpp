// The details panel of the map screen: the office's texts, the start-point field, the
// search buttons and the found-place list.
#include "screens/offices/BsdtViewController.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/widgets/ButtonStyle.h"
#include "platform/widgets/IconFont.h"

#include <QLabel>
#include <QPushButton>

namespace {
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

QPushButton *BsdtViewController::makePanelButton(const QString &title, char32_t glyph, const QRect &frame)
{
    auto *button = new QPushButton(_detailsView);
    button->setGeometry(frame);
    QFont font = platform::IconFont::isAvailable() ? platform::IconFont::font(14) : platform::systemFontOfSize(14);
    button->setFont(font);
    platform::applyPrimaryButtonStyle(button);
    // The icon font's title operation: the title, two blanks, the glyph.
    button->setText(title + QStringLiteral("  ") + platform::IconFont::glyph(glyph));
    return button;
}

void BsdtViewController::detailsTaxLocationDialogInit()
{
    const int W = int(_screenWidth);
    const int H = int(_screenHeight);
    const int bw = (W - 40) / 3;

    _detailsView = new QWidget(view());
    _detailsView->setObjectName(QStringLiteral("detailsView"));
    _detailsView->setGeometry(0, 0, W, H);
    _detailsView->setAutoFillBackground(true);
    _detailsView->setStyleSheet(QStringLiteral("#detailsView{background-color:white;}"));

    _titleLable = panelLabel(_detailsView, QRect(10, 10, W, 40), platform::boldSystemFontOfSize(20), 1);
    _addressLable = panelLabel(_detailsView, QRect(10, 50, W, 40), platform::boldSystemFontOfSize(14), 2);
    _telphoneLable = panelLabel(_detailsView, QRect(10, 90, W - 20, 80), platform::boldSystemFontOfSize(14), 4);
    _worktimeLable = panelLabel(_detailsView, QRect(10, 170, W - 20, 60), platform::boldSystemFontOfSize(14), 3);

    auto *startLabel = new QLabel(QStringLiteral("起点:"), _detailsView);
    startLabel->setGeometry(10, 240, 40, 40);

    _locTextView = new platform::TextField(QRect(50, 240, 160, 40), _detailsView);
    _locTextView->setObjectName(QStringLiteral("locTextView"));
    _locTextView->setLayerBorder(Qt::gray, 1, 5);
    _locTextView->setReturnKeyType(platform::ReturnKeyType::Done);
    _locTextView->setFont(platform::systemFontOfSize(16));
    // The screen is on screen when the panel is first built (or will be): its delegates
    // follow the appearance.
    _locTextView->setDelegate(_mapView && _mapView->delegate() ? this : nullptr);

    QPushButton *query = makePanelButton(QStringLiteral("查询"), 0xf002, QRect(220, 240, bw, 40));
    query->setObjectName(QStringLiteral("queryButton"));
    connect(query, &QPushButton::clicked, this, [this, query] { onQueryPoiSearch(query); });
    QPushButton *transit = makePanelButton(QStringLiteral("公交"), 0xf0d1, QRect(10, 300, bw, 40));
    transit->setObjectName(QStringLiteral("transitButton"));
    connect(transit, &QPushButton::clicked, this, [this, transit] { onClickTransitSearch(transit); });
    QPushButton *drive = makePanelButton(QStringLiteral("自驾"), 0xf018, QRect(bw + 20, 300, bw, 40));
    drive->setObjectName(QStringLiteral("driveButton"));
    connect(drive, &QPushButton::clicked, this, [this, drive] { onClickDriveSearch(drive); });
    QPushButton *walk = makePanelButton(QStringLiteral("步行"), 0xf007, QRect(2 * bw + 30, 300, bw, 40));
    walk->setObjectName(QStringLiteral("walkButton"));
    connect(walk, &QPushButton::clicked, this, [this, walk] { onClickWalkSearch(walk); });

    _dataTableView = new platform::TableView(QRect(0, 350, W, H - 340), platform::TableView::Style::Plain, _detailsView);
    _dataTableView->setObjectName(QStringLiteral("placeList"));
    _dataTableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    _dataTableView->setDelegate(this);
    _dataTableView->setDataSource(this);

    _detailsView->raise();
    _detailsView->show();
}

/*
 * Builds the home screen's sections, each placed below the sum of the heights above it: the
 * picture carousel, a four-tab bar, a function grid and a footer pinned to the bottom. The grid
 * holds eight cells, filled for the first tab. All 32 function pictures are loaded up front, so
 * changeFuncItems can swap pictures, captions and tags in place when a tab is tapped or the grid
 * is swiped. The tags set here are what dispatchTag reads.
 */
#include "screens/home/HomeViewController.h"

#include "platform/ui/Gestures.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTags.h"
#include "platform/widgets/ImageCarousel.h"
#include "platform/widgets/ImageView.h"
#include "model/ColorUtils.h"

#include <QLabel>

namespace {
// How long an icon takes to fade into its new picture on a tab change, in milliseconds.
constexpr int kFadeMs = 300;

QString tabPicture(int number, bool active)
{
    // Tabs are numbered from 1, and the active one uses the _a picture, e.g. tabPicture(2, true)
    // gives images/index_tab_nav_2_a.png.
    return active ? QStringLiteral("images/index_tab_nav_%1_a.png").arg(number)
                  : QStringLiteral("images/index_tab_nav_%1.png").arg(number);
}

QRect frame(float x, float y, float w, float h)
{
    // Float layout values are rounded to whole pixels here.
    return QRectF(x, y, w, h).toRect();
}
} // namespace

QWidget *HomeViewController::createView(const QRect &rect, const QColor &color, QWidget *parent)
{
    auto *v = new QWidget(parent);
    v->setGeometry(rect);
    v->setAttribute(Qt::WA_StyledBackground);
    // A fully transparent colour gives a transparent background; otherwise name() writes #rrggbb,
    // so any partial alpha is dropped. WA_StyledBackground lets a plain QWidget paint its
    // style-sheet background.
    v->setStyleSheet(color.alpha() == 0 ? QStringLiteral("background:transparent;")
                                        : QStringLiteral("background-color:%1;").arg(color.name()));
    return v;
}

void HomeViewController::createScrollPicView(QWidget *parent)
{
    const float y = _statusBarHeight + _headerViewHeight + _noticeViewHeight;
    auto *carousel = new platform::ImageCarousel(frame(0, y, _screenWidth, _splitPicViewHeight), parent);
    carousel->setObjectName(QStringLiteral("homeCarousel"));
    // The carousel pictures are decoded now, not lazily.
    carousel->setImages({platform::loadImage(QStringLiteral("images/index_pic_1.jpg")),
                         platform::loadImage(QStringLiteral("images/index_pic_2.jpg")),
                         platform::loadImage(QStringLiteral("images/index_pic_3.jpg"))});
}

QWidget *HomeViewController::createFuncTabView(QWidget *parent)
{
    const float y = _statusBarHeight + _headerViewHeight + _noticeViewHeight + _splitPicViewHeight;
    QWidget *bar = createView(frame(0, y, _screenWidth, _funcTabViewHeight), Qt::transparent, parent);
    bar->setObjectName(QStringLiteral("homeTabBar"));
    for (int i = 1; i <= 4; ++i) {
        // _currentFuncTab counts from 0 and i from 1, so the tab where i == _currentFuncTab + 1
        // gets the active picture.
        auto *tab = new platform::ImageView(platform::loadImage(tabPicture(i, i == _currentFuncTab + 1)), bar);
        tab->setGeometry(frame((i - 1) * _screenWidth / 4, 0, _screenWidth / 4, _funcTabViewHeight));
        _mainTabFuncImageViewArray.append(tab);
        imageTabFuncViewDelegateAddGestureRecognizer(tab, _mainFuncNavBarTag + i);
    }
    return bar;
}

QWidget *HomeViewController::createFuncView(QWidget *parent)
{
    const float y = _statusBarHeight + _headerViewHeight + _noticeViewHeight + _splitPicViewHeight + _funcTabViewHeight;
    QWidget *grid = createView(frame(0, y, _screenWidth, _funcViewHeight), Qt::white, parent);
    grid->setObjectName(QStringLiteral("homeGrid"));
    funcViewSwipeDelegateAddGestureRecognizer(grid);
    // Four 79-wide cells take 316 of a row, and the rest is split into five equal gaps, e.g. (376
    // − 316) / 5 = 12.
    const float gap = (_screenWidth - 316) / 5;
    const QFont captionFont = platform::boldSystemFontOfSize(12);
    for (int t = 1; t <= 4; ++t) {
        for (int j = 1; j <= 8; ++j) {
            const QImage picture = platform::loadImage(QStringLiteral("images/index_main_%1_%2.png").arg(t).arg(j));
            _mainFuncImageArray.append(picture);
            // Only the first tab's eight cells are built; the other tabs' pictures are kept for
            // changeFuncItems.
            if (t != 1)
                continue;
            const bool firstRow = j <= 4;
            // With gap 12, the first row's cells start at x = 12, 103, 194 and 285; the second row
            // repeats these positions, so j = 5 gives 12 again.
            const float x = firstRow ? gap * j + 79 * (j - 1) : 79 * (j - 5) + gap * (j - 4);
            auto *cell = new QWidget(grid);
            cell->setGeometry(QRectF(x, firstRow ? 20 : 110, 79, 80).toRect());
            cell->setProperty("frameX", double(x));
            // Colours follow the cell's position, so they stay the same when the tab changes.
            const QString colour = firstRow ? _funcFirstColorArray.at(j - 1) : _funcSecondColorArray.at(j - 5);
            auto *square = new QWidget(cell);
            square->setObjectName(QStringLiteral("homeIconSquare"));
            square->setGeometry(15, 0, 50, 50);
            square->setAttribute(Qt::WA_StyledBackground);
            square->setStyleSheet(QStringLiteral("#homeIconSquare{background-color:%1;border-radius:10px;}")
                                      .arg(colorWithHexString(colour).name()));
            auto *icon = new platform::ImageView(picture, square);
            icon->setGeometry(5, 5, 40, 40);
            // Tag _mainFuncTag + j equals what changeFuncItems gives tab 0, slot j − 1.
            imageViewDelegateAddGestureRecognizer(icon, _mainFuncTag + j);
            _mainFuncImageViewsArray.append(icon);
            auto *caption = new platform::Label(_mainFuncNameArray.at(j - 1), cell);
            caption->setGeometry(0, 50, 80, 20);
            caption->setFont(captionFont);
            caption->setAlignment(Qt::AlignCenter);
            caption->setStyleSheet(QStringLiteral("color:#333333;background:transparent;"));
            caption->setTextInteractionFlags(Qt::NoTextInteraction);
            platform::setTag(caption, _mainFuncTextTag + j);
            _mainFuncTextViewArray.append(caption);
        }
    }
    return grid;
}

QWidget *HomeViewController::createFooterView(QWidget *parent)
{
    QWidget *footer = createView(frame(0, _screenHeight - _footerViewHeight, _screenWidth, _footerViewHeight),
                                 colorWithHexString(_grayColorHex), parent);
    footer->setObjectName(QStringLiteral("homeFooter"));
    QList<QImage> pictures;
    for (int i = 1; i <= 4; ++i)
        pictures.append(platform::loadImage(QStringLiteral("images/index_bottom_%1.png").arg(i)));
    // Widths follow the first picture's aspect ratio; without it the four share the row.
    const QSizeF first = platform::pointSize(pictures.first());
    // E.g. a first picture of 90 × 60 points in a 50-high footer gives f = 75. On a 375-wide
    // screen the gap is then (375 − 300) / 3 = 25, placing the pictures at 0, 100, 200 and 300.
    const float f = first.height() > 0 ? float(_footerViewHeight * first.width() / first.height()) : _screenWidth / 4;
    const float gap = (_screenWidth - 4 * f) / 3;
    for (int i = 1; i <= 4; ++i) {
        auto *picture = new platform::ImageView(pictures.at(i - 1), footer);
        picture->setGeometry(frame((f + gap) * (i - 1), 0, f, _footerViewHeight));
        imageViewDelegateAddGestureRecognizer(picture, _quickNavBarTag + i);
    }
    return footer;
}

void HomeViewController::imageTabFuncViewDelegateAddGestureRecognizer(QWidget *v, std::int32_t tag)
{
    // Clears the flag so the widget receives mouse events; unlike the tiles, tabs get no pointing
    // cursor.
    v->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    platform::setTag(v, tag);
    auto *tap = new platform::TapGestureRecognizer(v);
    connect(tap, &platform::GestureRecognizer::recognized, this, &HomeViewController::onClickTabFuncImageView);
}

void HomeViewController::imageViewDelegateAddGestureRecognizer(QWidget *v, std::int32_t tag)
{
    v->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    v->setCursor(Qt::PointingHandCursor);
    platform::setTag(v, tag);
    auto *tap = new platform::TapGestureRecognizer(v);
    connect(tap, &platform::GestureRecognizer::recognized, this, &HomeViewController::onClickImageView);
}

void HomeViewController::funcViewSwipeDelegateAddGestureRecognizer(QWidget *v)
{
    // Both directions go to one handler, which reads the direction from the recognizer.
    auto *right = new platform::SwipeGestureRecognizer(v, platform::SwipeRight);
    connect(right, &platform::GestureRecognizer::recognized, this, &HomeViewController::handleSwipeFrom);
    auto *left = new platform::SwipeGestureRecognizer(v, platform::SwipeLeft);
    connect(left, &platform::GestureRecognizer::recognized, this, &HomeViewController::handleSwipeFrom);
}

void HomeViewController::onClickTabFuncImageView(platform::GestureRecognizer *recognizer)
{
    // Tab tags run from _mainFuncNavBarTag + 1 to + 4, giving t from 0 to 3; any other tag is
    // ignored.
    const int t = platform::tag(recognizer->view()) - _mainFuncNavBarTag - 1;
    if (t < 0 || t > 3)
        return;
    _currentFuncTab = t;
    changeFuncItems(t);
}

void HomeViewController::changeFuncItems(std::int32_t t)
{
    if (t < 0 || t > 3)
        return;
    // Every tab picture is reloaded, so only the chosen tab shows as active.
    for (int k = 0; k < _mainTabFuncImageViewArray.size(); ++k)
        _mainTabFuncImageViewArray.at(k)->setImage(platform::loadImage(tabPicture(k + 1, k == t)));
    for (int k = 0; k < _mainFuncTextViewArray.size(); ++k) {
        QLabel *caption = _mainFuncTextViewArray.at(k);
        // E.g. t = 2, k = 0 gives tag _mainFuncTextTag + 21 and name index 16; value() yields an
        // empty text past the end of the names.
        platform::setTag(caption, _mainFuncTextTag + 10 * t + k + 1);
        caption->setText(_mainFuncNameArray.value(8 * t + k));
    }
    for (int k = 0; k < _mainFuncImageViewsArray.size(); ++k) {
        platform::ImageView *icon = _mainFuncImageViewsArray.at(k);
        platform::setTag(icon, _mainFuncTag + 10 * t + k + 1);
        // Icons follow the same tag scheme as the captions, so dispatchTag maps an icon back to
        // name index 8 × t + k.
        icon->setImage(_mainFuncImageArray.value(8 * t + k), kFadeMs);
    }
}

void HomeViewController::handleSwipeFrom(platform::GestureRecognizer *recognizer)
{
    auto *swipe = qobject_cast<platform::SwipeGestureRecognizer *>(recognizer);
    if (!swipe)
        return;
    // A left swipe moves to the next tab and a right swipe moves back, stopping at tabs 0 and 3
    // without wrapping.
    if (swipe->direction() == platform::SwipeLeft && _currentFuncTab < 3) {
        ++_currentFuncTab;
        changeFuncItems(_currentFuncTab);
    } else if (swipe->direction() == platform::SwipeRight && _currentFuncTab > 0) {
        --_currentFuncTab;
        changeFuncItems(_currentFuncTab);
    }
}

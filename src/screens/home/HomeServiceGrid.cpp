/*
 * Builds the home screen's tab bar and eight-tile service grid, and switches the tiles between
 * four groups of eight services. The constructor fixes the 32 names and the tab pictures.
 * fillTabBar and fillGrid must then run once each, filling the view lists that changeFuncItems
 * later walks. Tab taps and grid swipes both end in changeFuncItems, which rewrites each tile's
 * picture, caption and tag from the group index, and nameForTag reverses that tag scheme. Taps on
 * a tile's picture leave through the tileTapped signal.
 */
#include "screens/home/HomeServiceGrid.h"

#include "model/ColorUtils.h"
#include "platform/ui/Gestures.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTags.h"
#include "platform/widgets/ColorView.h"
#include "platform/widgets/ImageView.h"

#include <QLabel>

namespace {
// Length of the cross-fade, in milliseconds, when a tile's picture changes group.
constexpr int kFadeMs = 300;

// Square colours by column; the second row uses the same four in reverse order.
const QString kBlue = QStringLiteral("0091ff");
const QString kGreen = QStringLiteral("10cb3c");
const QString kYellow = QStringLiteral("ffa500");
const QString kRed = QStringLiteral("ff5534");

// Rounds a float layout rectangle to the integer rectangle that widgets take.
QRect frame(float x, float y, float w, float h)
{
    return QRectF(x, y, w, h).toRect();
}
} // namespace

// The names run in four groups of eight: group t holds indices 8t to 8t+7, with tiles 1–4 on the
// top row and 5–8 below, so index 16, the first of group 2, is "发票查询".
HomeServiceGrid::HomeServiceGrid()
    : _funcFirstColorArray{kBlue, kGreen, kYellow, kRed}
    , _funcSecondColorArray{kRed, kYellow, kGreen, kBlue}
    , _mainFuncNameArray{
          QStringLiteral("地税微博"), QStringLiteral("地税微信"), QStringLiteral("服务电话"), QStringLiteral("办税大厅"),
          QStringLiteral("通知公告"), QStringLiteral("地税动态"), QStringLiteral("在线咨询"), QStringLiteral("局长信箱"),
          QStringLiteral("办税指南"), QStringLiteral("最新文件"), QStringLiteral("规范文件"), QStringLiteral("优惠政策"),
          QStringLiteral("全站搜索"), QStringLiteral("基本税法"), QStringLiteral("社保法规"), QStringLiteral("税种介绍"),
          QStringLiteral("发票查询"), QStringLiteral("纳税信用查询"), QStringLiteral("社保缴费查询"), QStringLiteral("社保证明"),
          QStringLiteral("企业服务"), QStringLiteral("个人服务"), QStringLiteral("专家预约"), QStringLiteral("纳税人学堂"),
          QStringLiteral("办税日历"), QStringLiteral("办税地图"), QStringLiteral("个税计算"), QStringLiteral("社保计算"),
          QStringLiteral("车船税计算"), QStringLiteral("契税计算"), QStringLiteral("私房出租计算"), QStringLiteral("常用电话"),
      }
{
    // Read when first drawn and kept, so a tab switch decodes nothing it has shown before.
    for (int i = 1; i <= 4; ++i) {
        _tabImageArray.append(platform::LazyImage::fromBundle(QStringLiteral("images/index_tab_nav_%1.png").arg(i)));
        _tabActiveImageArray.append(
            platform::LazyImage::fromBundle(QStringLiteral("images/index_tab_nav_%1_a.png").arg(i)));
    }
}

HomeServiceGrid::~HomeServiceGrid() = default;

platform::TapGestureRecognizer *HomeServiceGrid::makeTappable(QWidget *v, std::int32_t tag, bool pointingHand)
{
    // A view left transparent to mouse events would pass presses to its parent, and the recogniser
    // on it would never fire.
    v->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    if (pointingHand)
        v->setCursor(Qt::PointingHandCursor);
    // The tag is how every handler identifies the view; changeFuncItems rewrites the tile tags.
    platform::setTag(v, tag);
    return new platform::TapGestureRecognizer(v);
}

void HomeServiceGrid::fillTabBar(QWidget *bar, float width, float height)
{
    for (int i = 1; i <= 4; ++i) {
        // Tab i-1 shows its active picture when it is the current group; the tags come out as
        // 301–304 from the tab bar tag of 300.
        auto *tab = new platform::ImageView(tabPicture(i - 1, i == _currentFuncTab + 1), bar);
        tab->setGeometry(frame((i - 1) * width / 4, 0, width / 4, height));
        _mainTabFuncImageViewArray.append(tab);
        addTabTap(tab, _mainFuncNavBarTag + i);
    }
}

void HomeServiceGrid::fillGrid(QWidget *grid, float width)
{
    addSwipes(grid);
    // Five equal gaps around four 79-wide tiles: a width of 320 leaves (320 - 316) / 5 = 0.8
    // between the tiles and at each edge.
    const float gap = (width - 316) / 5;
    const QFont captionFont = platform::boldSystemFontOfSize(12);
    for (int t = 1; t <= 4; ++t) {
        for (int j = 1; j <= 8; ++j) {
            // Each icon is read when first drawn, at the size it is drawn, and kept.
            _mainFuncImageArray.append(
                platform::LazyImage::fromBundle(QStringLiteral("images/index_main_%1_%2.png").arg(t).arg(j)));
            // All 32 pictures are listed so changeFuncItems can index any group, but only group
            // 1's eight tiles are built; the other groups reuse them.
            if (t != 1)
                continue;
            const platform::LazyImage &picture = _mainFuncImageArray.last();
            const bool firstRow = j <= 4;
            // Both rows give the same four positions: j = 5 yields gap, as j = 1 does, and j = 8
            // yields 3·79 + 4·gap, as j = 4 does.
            const float x = firstRow ? gap * j + 79 * (j - 1) : 79 * (j - 5) + gap * (j - 4);
            auto *cell = new QWidget(grid);
            // Top row at y 20 and bottom row at y 110; each tile is 79 by 80.
            cell->setGeometry(QRectF(x, firstRow ? 20 : 110, 79, 80).toRect());
            cell->setProperty("frameX", double(x));
            const QString colour = firstRow ? _funcFirstColorArray.at(j - 1) : _funcSecondColorArray.at(j - 5);
            auto *square = new platform::ColorView(colorWithHexString(colour), 10, cell);
            square->setObjectName(QStringLiteral("homeIconSquare"));
            square->setGeometry(15, 0, 50, 50);
            auto *icon = new platform::ImageView(picture, square);
            icon->setGeometry(5, 5, 40, 40);
            // Only the picture is tappable, tagged 401–408 for group 1; the signal carries the
            // recogniser so the receiver reads the tag from its view.
            connect(makeTappable(icon, _mainFuncTag + j, true), &platform::GestureRecognizer::recognized, this,
                    &HomeServiceGrid::tileTapped);
            _mainFuncImageViewsArray.append(icon);
            auto *caption = new platform::Label(_mainFuncNameArray.at(j - 1), cell);
            caption->setGeometry(0, 50, 80, 20);
            caption->setFont(captionFont);
            caption->setAlignment(Qt::AlignCenter);
            QPalette captionColour = caption->palette();
            captionColour.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x33));
            caption->setPalette(captionColour);
            caption->setTextInteractionFlags(Qt::NoTextInteraction);
            // Captions are tagged 601–608 for group 1, in step with the icons above them.
            platform::setTag(caption, _mainFuncTextTag + j);
            _mainFuncTextViewArray.append(caption);
        }
    }
}

void HomeServiceGrid::addTabTap(QWidget *v, std::int32_t tag)
{
    connect(makeTappable(v, tag, false), &platform::GestureRecognizer::recognized, this,
            &HomeServiceGrid::onClickTabFuncImageView);
}

void HomeServiceGrid::addSwipes(QWidget *v)
{
    auto *right = new platform::SwipeGestureRecognizer(v, platform::SwipeRight);
    connect(right, &platform::GestureRecognizer::recognized, this, &HomeServiceGrid::handleSwipeFrom);
    auto *left = new platform::SwipeGestureRecognizer(v, platform::SwipeLeft);
    connect(left, &platform::GestureRecognizer::recognized, this, &HomeServiceGrid::handleSwipeFrom);
}

void HomeServiceGrid::onClickTabFuncImageView(platform::GestureRecognizer *recognizer)
{
    // Tab tags 301–304 become group indices 0–3; any other tag is ignored.
    const int t = platform::tag(recognizer->view()) - _mainFuncNavBarTag - 1;
    if (t < 0 || t > 3)
        return;
    // The current tab is set here, before the redraw, because changeFuncItems never sets it.
    _currentFuncTab = t;
    changeFuncItems(t);
}

void HomeServiceGrid::changeFuncItems(std::int32_t t)
{
    if (t < 0 || t > 3)
        return;
    for (int k = 0; k < _mainTabFuncImageViewArray.size(); ++k)
        _mainTabFuncImageViewArray.at(k)->setImage(tabPicture(k, k == t));
    // For group t, tile k (0–7) gets caption tag 600 + 10t + k + 1 and name index 8t + k: t = 2, k
    // = 0 gives tag 621 and "发票查询".
    for (int k = 0; k < _mainFuncTextViewArray.size(); ++k) {
        QLabel *caption = _mainFuncTextViewArray.at(k);
        platform::setTag(caption, _mainFuncTextTag + 10 * t + k + 1);
        caption->setText(_mainFuncNameArray.value(8 * t + k));
    }
    for (int k = 0; k < _mainFuncImageViewsArray.size(); ++k) {
        platform::ImageView *icon = _mainFuncImageViewsArray.at(k);
        // Icon tags follow the same pattern from 400, so group 2's first tile becomes 421; value()
        // yields an empty picture for an index past the list.
        platform::setTag(icon, _mainFuncTag + 10 * t + k + 1);
        const qsizetype index = 8 * t + k;
        icon->setImage(_mainFuncImageArray.value(index), kFadeMs);
    }
}

void HomeServiceGrid::handleSwipeFrom(platform::GestureRecognizer *recognizer)
{
    auto *swipe = qobject_cast<platform::SwipeGestureRecognizer *>(recognizer);
    if (!swipe)
        return;
    // A left swipe moves to the next group and a right swipe to the previous one; the ends do not
    // wrap.
    if (swipe->direction() == platform::SwipeLeft && _currentFuncTab < 3) {
        ++_currentFuncTab;
        changeFuncItems(_currentFuncTab);
    } else if (swipe->direction() == platform::SwipeRight && _currentFuncTab > 0) {
        --_currentFuncTab;
        changeFuncItems(_currentFuncTab);
    }
}

const platform::LazyImage &HomeServiceGrid::tabPicture(int tab, bool active) const
{
    // at() needs tab in 0–3; the callers pass indices from their four-tab loops.
    return active ? _tabActiveImageArray.at(tab) : _tabImageArray.at(tab);
}

QString HomeServiceGrid::nameForTag(int tag) const
{
    // Reverses the tile tag scheme: 421 gives offset 21, so group 2, tile 1, and index 8·2 + 1 - 1
    // = 16. Tags outside the scheme, such as 501, land past the list, and value() returns an empty
    // name.
    const int offset = tag - _mainFuncTag;
    return _mainFuncNameArray.value(8 * (offset / 10) + offset % 10 - 1);
}

/*
 * Fills the notice bar with an icon and one label per configured notice, all placed in the same
 * spot beside the icon. It then starts a repeating timer, and each tick shows only the next label.
 * A tap on a label is passed on as noticeTapped along with its recognizer. The label's tag, copied
 * from its notice, is what addressesForTag looks up.
 */
#include "screens/home/HomeNoticeTicker.h"

#include "model/JsonConfigObject.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/Gestures.h"
#include "platform/ui/ViewTags.h"
#include "platform/widgets/ImageView.h"

#include <QLabel>

namespace {
constexpr int kTickMs = 3000;
}

HomeNoticeTicker::HomeNoticeTicker() = default;

HomeNoticeTicker::~HomeNoticeTicker() = default;

void HomeNoticeTicker::fill(QWidget *bar, float width, float height)
{
    const QString iconName = QStringLiteral("images/index_tongzhi.png");
    // The icon's point size sets its frame, centred vertically, and the left edge of every label.
    const QSizeF iconSize = platform::pointSize(iconName);
    auto *icon = new platform::ImageView(platform::LazyImage::fromBundle(iconName), bar);
    icon->setObjectName(QStringLiteral("homeNoticeIcon"));
    icon->setGeometry(QRectF(0, (height - iconSize.height()) / 2, iconSize.width(), iconSize.height()).toRect());

    // Drops the labels of an earlier fill, so the ticker cycles only through the new ones.
    _noticeLableArray.clear();
    const auto &notices = gJsonConfig().noticeArray;
    const int w = int(iconSize.width());
    const QFont font = platform::systemFontOfSize(14);
    // A missing notice list builds no labels, and null entries are skipped, so a label's position
    // need not match its notice's.
    for (qsizetype k = 0; notices && k < notices->size(); ++k) {
        const auto &notice = notices->at(k);
        if (!notice)
            continue;
        auto *label = new platform::Label(notice->title, bar);
        label->setGeometry(QRectF(w, 0, width - w, height).toRect());
        label->setFont(font);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QPalette colour = label->palette();
        colour.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(colour);
        label->setCursor(Qt::PointingHandCursor);
        platform::setTag(label, notice->tag);
        auto *tap = new platform::TapGestureRecognizer(label);
        connect(tap, &platform::GestureRecognizer::recognized, this, &HomeNoticeTicker::noticeTapped);
        label->setVisible(k == 0);
        _noticeLableArray.append(label);
    }

    // Runs for the life of the process, also while other screens cover the home screen.
    _showTimer = new QTimer(this);
    _showTimer->setInterval(kTickMs);
    connect(_showTimer, &QTimer::timeout, this, &HomeNoticeTicker::handleMaxShowTimer);
    _showTimer->start();
}

void HomeNoticeTicker::handleMaxShowTimer()
{
    // With three labels the index runs 0, 1, 2, 0; with none it stays 0 and nothing changes.
    ++_noticeIndex;
    if (_noticeIndex >= _noticeLableArray.size())
        _noticeIndex = 0;
    for (int i = 0; i < _noticeLableArray.size(); ++i) {
        if (QLabel *label = _noticeLableArray.at(i))
            label->setVisible(i == _noticeIndex);
    }
}

QStringList HomeNoticeTicker::addressesForTag(int tag)
{
    QStringList addresses;
    const auto &notices = gJsonConfig().noticeArray;
    if (!notices)
        return addresses;
    // Every matching notice adds its address, in configuration order; a null list gives an empty
    // result.
    for (const auto &notice : *notices) {
        if (notice && notice->tag == tag)
            addresses.append(notice->url);
    }
    return addresses;
}

QList<QLabel *> HomeNoticeTicker::labels() const
{
    QList<QLabel *> labels;
    // Labels already destroyed read as null through QPointer and are left out.
    for (const auto &l : _noticeLableArray) {
        if (l)
            labels.append(l);
    }
    return labels;
}

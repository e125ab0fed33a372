#pragma once

#include "platform/widgets/LazyImage.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QStringList>

#include <cstdint>

class QLabel;
class QWidget;
namespace platform {
class GestureRecognizer;
class ImageView;
class TapGestureRecognizer;
} // namespace platform

// The home screen's service grid: four tab pictures over eight tiles that show one group of
// the 32 services at a time. A tap on a tab picture or a swipe on the grid switches the group;
// the tiles keep their coloured squares and change picture, caption and tag.
class HomeServiceGrid : public QObject
{
    Q_OBJECT
public:
    HomeServiceGrid();
    ~HomeServiceGrid() override;

    // Tags the view and gives it a tap recogniser, which the caller connects.
    static platform::TapGestureRecognizer *makeTappable(QWidget *view, std::int32_t tag, bool pointingHand);

    // The four tab pictures in `bar`, each a quarter of `width`, `height` high.
    void fillTabBar(QWidget *bar, float width, float height);
    // Loads all 32 pictures and builds the eight tiles of the first group in `grid`.
    void fillGrid(QWidget *grid, float width);

    void addTabTap(QWidget *view, std::int32_t tag);
    void addSwipes(QWidget *view);
    void onClickTabFuncImageView(platform::GestureRecognizer *recognizer);
    // Shows group `tab` (0–3) in the tiles; the current tab is the caller's to set.
    void changeFuncItems(std::int32_t tab);
    void handleSwipeFrom(platform::GestureRecognizer *recognizer);

    int currentFuncTab() const { return _currentFuncTab; }
    // The name of the service whose tile tag is `tag` (401–408, 411–418, …).
    QString nameForTag(int tag) const;

signals:
    // A tile's picture was tapped; its tag says which service.
    void tileTapped(platform::GestureRecognizer *recognizer);

private:
    // The picture of tab `tab` (0–3), plain or as the current tab.
    const platform::LazyImage &tabPicture(int tab, bool active) const;

    QStringList _funcFirstColorArray;
    QStringList _funcSecondColorArray;
    QList<platform::LazyImage> _tabImageArray;
    QList<platform::LazyImage> _tabActiveImageArray;
    QList<platform::ImageView *> _mainTabFuncImageViewArray;
    QList<platform::ImageView *> _mainFuncImageViewsArray;
    QList<platform::LazyImage> _mainFuncImageArray;
    QList<QLabel *> _mainFuncTextViewArray;
    QStringList _mainFuncNameArray;
    std::int32_t _mainFuncNavBarTag = 300;
    std::int32_t _mainFuncTag = 400;
    std::int32_t _mainFuncTextTag = 600;
    std::int32_t _currentFuncTab = 0;
};

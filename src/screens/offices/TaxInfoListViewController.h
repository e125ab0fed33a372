/*
 * Declares the office list screen, which acts as both data source and delegate of its own table.
 * Each filtered office in _dataParentArray gives one section, and the flag vector together with
 * selectIndex decides which single section is open. The widget members are QPointer, so they read
 * as null once their widgets are gone, while the map screen is held by a shared pointer.
 */
#pragma once

#include "model/TaxLocationObject.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "base/TavoViewController.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class BsdtViewController;
class QPushButton;

namespace platform {
class SwipeGestureRecognizer;
} // namespace platform

// The tax offices of one type (district bureaus or service halls) as an accordion: one
// section per top-level office, opened to list its sub-offices; a chosen sub-office is shown
// on the shared map screen.
class TaxInfoListViewController : public TavoViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate
{
    Q_OBJECT
public:
    explicit TaxInfoListViewController(QObject *parent = nullptr);
    ~TaxInfoListViewController() override;

    // A pure filter: returns the offices whose type equals the key at the given index and changes
    // no state.
    QList<TaxLocationPtr> resetDataPrarentArray(const QList<TaxLocationPtr> &offices, int currentTaxLocTypeIndex) const;
    void taxLocTypeChnage(platform::SegmentedControl *sender);
    void viewSwipeDelegateAddGestureRecognizer(QWidget *view);
    void handleSwipeFrom(platform::SwipeGestureRecognizer *recognizer);
    void sectionClick(QPushButton *sender);

    int numberOfSectionsInTableView(platform::TableView *tableView) override;
    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForHeaderInSection(platform::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(platform::TableView *tableView, int section) override;
    qreal heightForFooterInSection(platform::TableView *tableView, int section) override;
    QWidget *viewForFooterInSection(platform::TableView *tableView, int section) override;
    void willDisplayCell(platform::TableView *tableView, platform::TableViewCell *cell,
                         const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView, const platform::IndexPath &indexPath) override;

    // Read by tests.
    platform::SegmentedControl *segmentControl() const { return _segmentControl; }
    platform::TableView *tableView() const { return _dataTableView; }
    const QList<TaxLocationPtr> &dataParentArray() const { return _dataParentArray; }
    int currentTaxLocTypeIndex() const { return _currentTaxLocTypeIndex; }
    // True only for the section whose flag is 1 and which was tapped last.
    bool isSectionOpen(int section) const;

protected:
    void viewDidLoad() override;

private:
    void tabTaxLocationSegInit();
    void taxInfoListViewInit();
    void showType(int index);
    // Returns a reference into flag, growing the vector with zeros as needed.
    char &flagAt(int section);

    float _screenWidth = 0;
    float _screenHeight = 0;
    float _segemntHeight = 60;
    float _taxInfoListViewHeaderHeight = 60;
    float _footerHeight = 0;
    // Added to a section index to form the tag of that section's header button.
    int _headerButtonAddTag = 0;
    QString _primaryColorHex;
    QStringList _taxLocTypeArray;
    int _currentTaxLocTypeIndex = 0;
    QPointer<platform::SegmentedControl> _segmentControl;
    QList<TaxLocationPtr> _dataParentArray;
    QPointer<platform::TableView> _dataTableView;
    // One char per section: 1 means open, 0 means closed.
    std::vector<char> flag;
    // The section tapped last; only this section can be open.
    int selectIndex = 0;
    // The shared map screen that row taps fill and push.
    std::shared_ptr<BsdtViewController> _bsdtVc;
};

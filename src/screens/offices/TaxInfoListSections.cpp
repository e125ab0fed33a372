// The office list's accordion: section headers that open and close, and the sub-office rows
// of the open section.
#include "screens/offices/TaxInfoListViewController.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewTags.h"
#include "model/ColorUtils.h"

#include <QLabel>
#include <QPushButton>

// Grows the flag vector with zeros so that any non-negative section index can be read or written.
// For example, flagAt(4) on a two-entry vector makes it five entries long, with the three new
// entries set to 0.
char &TaxInfoListViewController::flagAt(int section)
{
    if (section >= int(flag.size()))
        flag.resize(size_t(section) + 1, 0);
    return flag[size_t(section)];
}

// A section counts as open only when its flag is 1 and it is also the last tapped section, so at
// most one section lists rows at a time. Indexes past the end of the vector read as closed.
bool TaxInfoListViewController::isSectionOpen(int section) const
{
    return section >= 0 && section < int(flag.size()) && flag[size_t(section)] == 1 && section == selectIndex;
}

int TaxInfoListViewController::numberOfSectionsInTableView(platform::TableView *)
{
    return int(_dataParentArray.size());
}

// Closed sections report no rows, which hides their sub-offices. An open section reports its
// office's child count, or 0 if the office or its child list is null.
int TaxInfoListViewController::numberOfRowsInSection(platform::TableView *, int section)
{
    if (!isSectionOpen(section))
        return 0;
    const TaxLocationPtr office = _dataParentArray.value(section);
    return office && office->childArray ? int(office->childArray->size()) : 0;
}

// Only hands out a reusable cell. The text is set in willDisplayCell, so a reused cell keeps its
// old text until then.
platform::TableViewCell *TaxInfoListViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                          const platform::IndexPath &)
{
    const QString identifier = QStringLiteral("Cell");
    platform::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = new platform::TableViewCell(platform::TableViewCell::CellStyle::Default, identifier);
        cell->textLabel()->setFont(platform::fontWithName(QStringLiteral("Arial"), 14));
    }
    return cell;
}

void TaxInfoListViewController::willDisplayCell(platform::TableView *, platform::TableViewCell *cell,
                                                const platform::IndexPath &indexPath)
{
    const TaxLocationPtr office = _dataParentArray.value(indexPath.section);
    // The row is checked against the child list, so a stale index path leaves the cell's text
    // unchanged.
    if (office && office->childArray && indexPath.row < office->childArray->size())
        cell->textLabel()->setText(office->childArray->at(indexPath.row)->name);
}

qreal TaxInfoListViewController::heightForHeaderInSection(platform::TableView *, int)
{
    return _taxInfoListViewHeaderHeight;
}

// The header is a white label with a transparent flat button over the same frame. The button's tag
// is the section plus _headerButtonAddTag, and sectionClick subtracts that offset to recover the
// section.
QWidget *TaxInfoListViewController::viewForHeaderInSection(platform::TableView *, int section)
{
    const QRect frame(0, 0, int(_screenWidth), int(_taxInfoListViewHeaderHeight));
    auto *header = new QWidget;
    header->setGeometry(frame);
    header->setAttribute(Qt::WA_TranslucentBackground);
    platform::setTag(header, section);

    auto *label = new platform::Label(header);
    label->setGeometry(frame);
    label->setText(_dataParentArray.value(section) ? _dataParentArray.at(section)->name : QString());
    label->setFont(platform::fontWithName(QStringLiteral("Helvetica"), 18));
    label->setStyleSheet(QStringLiteral("QLabel{color:%1;background-color:white;}")
                             .arg(colorWithHexString(_primaryColorHex).name()));

    auto *button = new QPushButton(header);
    button->setGeometry(frame);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton{background-color:transparent;border:none;}"));
    platform::setTag(button, section + _headerButtonAddTag);
    connect(button, &QPushButton::clicked, this, [this, button] { sectionClick(button); });
    return header;
}

qreal TaxInfoListViewController::heightForFooterInSection(platform::TableView *, int)
{
    return _footerHeight;
}

QWidget *TaxInfoListViewController::viewForFooterInSection(platform::TableView *, int)
{
    auto *footer = new QWidget;
    footer->setGeometry(0, 0, int(_screenWidth), int(_footerHeight));
    footer->setStyleSheet(QStringLiteral("background-color:white;"));
    return footer;
}

// Tapping another section closes the open one and opens the tapped one; tapping the same section
// again toggles it. For example, with section 2 open, tapping 5 sets flag 2 to 0, selectIndex to 5
// and flag 5 to 1, then reloads and scrolls section 5's header to the top.
void TaxInfoListViewController::sectionClick(QPushButton *sender)
{
    const int s = platform::tag(sender) - _headerButtonAddTag;
    if (s != selectIndex && flagAt(selectIndex) == 1)
        flagAt(selectIndex) = 0;
    selectIndex = s;
    flagAt(s) = flagAt(s) == 1 ? 0 : 1;
    _dataTableView->reloadData();
    if (flagAt(s) == 1) {
        _dataTableView->setContentOffset(_dataTableView->rectForHeaderInSection(s).topLeft(), true);
        _dataTableView->flashScrollIndicators();
    }
}

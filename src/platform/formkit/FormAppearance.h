#pragma once

#include <QColor>
#include <QFont>

#include <memory>

namespace platform {

// How the rows of a form look. Roots share one default appearance until a screen gives its
// root a copy, so changes to a copy touch that root (or element) only.
class FormAppearance
{
public:
    FormAppearance();

    // The appearance every new root starts with; shared by all of them.
    static std::shared_ptr<FormAppearance> defaultAppearance();
    std::shared_ptr<FormAppearance> copy() const;

    // Fonts come from platform::systemFontOfSize and its kin (sizes in points).
    QFont labelFont;                    // titles of rows and buttons
    QFont valueFont;                    // values, badges, chosen texts
    QFont entryFont;                    // text typed into entries
    QColor actionColorEnabled;          // button titles
    Qt::Alignment buttonAlign;          // button titles
    QColor backgroundColorEnabled;      // row background
    QColor tableGroupedBackgroundColor; // behind the sections; transparent shows the screen
    QColor sectionTitleColor;
    QColor valueColor;
};

using FormAppearancePtr = std::shared_ptr<FormAppearance>;

} // namespace platform

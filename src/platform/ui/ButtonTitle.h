#pragma once

#include <QString>

class QAbstractButton;

namespace platform {

// Shows the title as its characters: a button would read "&" as the mark of a keyboard
// shortcut, hiding it and letting Alt and the next letter press the button.
void setPlainTitle(QAbstractButton *button, const QString &title);

} // namespace platform

#pragma once

#include <QString>

// The script that hands a held school login to a page: setVo('<xyxh>','<dltxid>').
// The values come from the server's reply, so each is escaped as a script string and
// cannot end its literal; an absent value is the empty text.
QString schoolLoginScript(const QString &xyxh, const QString &dltxid);

// The text as the inside of a single- or double-quoted script string.
QString javaScriptStringEscaped(const QString &text);

/*
 * Escapes text character by character for use inside a quoted script string, then wraps two such
 * values in a setVo call.
 */
#include "screens/web/SchoolLoginScript.h"

QString javaScriptStringEscaped(const QString &text)
{
    QString out;
    // Most characters copy one to one, so the input size is a lower bound for the output.
    out.reserve(text.size());
    for (const QChar c : text) {
        const ushort u = c.unicode();
        switch (u) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\'': out += QLatin1String("\\'"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        // Closing tags would end an inline script if the text ever lands in markup.
        case '<': out += QLatin1String("\\x3C"); break;
        case '>': out += QLatin1String("\\x3E"); break;
        default:
            // Control characters and the two script line terminators.
            if (u < 0x20 || u == 0x7f || u == 0x2028 || u == 0x2029)
                out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out;
}

QString schoolLoginScript(const QString &xyxh, const QString &dltxid)
{
    // Both values sit in single quotes, which javaScriptStringEscaped turns into \' inside the
    // text.
    return QStringLiteral("setVo('") + javaScriptStringEscaped(xyxh) + QStringLiteral("','")
        + javaScriptStringEscaped(dltxid) + QStringLiteral("')");
}

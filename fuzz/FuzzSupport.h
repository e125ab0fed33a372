#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstdint>

// What every target shares: a silent log (the readers log per entry) and the input as
// bytes or as text.
namespace fuzz {

void silenceLog();
inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}
inline QString text(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace fuzz

// A finding that is no crash: the reader broke one of its own rules.
#define LQ_FUZZ_CHECK(cond) \
    do { if (!(cond)) { fprintf(stderr, "rule broken: %s\n", #cond); abort(); } } while (0)

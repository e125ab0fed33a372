/*
 * Encodes a QImage as a single-frame GIF with one 256-entry global palette. writeGif maps each
 * pixel to a palette index, index 0 taking every pixel under half alpha, and retries with coarser
 * colour rounding while more than 255 colours are needed; it then writes the header, palette, a
 * graphic control extension and an image descriptor, followed by the indices compressed by
 * LzwEncoder and cut into sub-blocks of at most 255 bytes. Each encoder is made for one image, so
 * its table and bit buffer start empty.
 */
#include "GifWriter.h"

#include <QFile>
#include <QHash>

#include <vector>

namespace {

// Variable-length-code LZW as the GIF format defines it.
class LzwEncoder
{
public:
    // writeGif passes 8, which makes the clear code 256 and the end code 257.
    explicit LzwEncoder(int minCodeSize) : m_min(minCodeSize) {}

    // Extends the current string while prefix plus the next index is in the table; otherwise emits
    // the prefix's code, adds the longer string as a new code and starts again from that index.
    QByteArray encode(const std::vector<quint8> &indices)
    {
        const int clear = 1 << m_min;
        const int end = clear + 1;
        reset();
        put(clear);
        int prefix = -1;
        for (quint8 k : indices) {
            if (prefix < 0) {
                prefix = k;
                continue;
            }
            // The prefix code, at most 4095, sits above the 8-bit index: prefix 300 and index 5
            // give key (300 << 8) | 5 = 76805.
            const quint32 key = (quint32(prefix) << 8) | k;
            auto it = m_table.constFind(key);
            if (it != m_table.constEnd()) {
                prefix = it.value();
                continue;
            }
            put(prefix);
            // Codes stop at 4096, the 12-bit limit; once full, a clear code resets the table and
            // the width. Width grows when adding entry 512 moves m_next to 513, above 1 << 9, so
            // later codes take 10 bits.
            if (m_next < 4096) {
                m_table.insert(key, m_next++);
                if (m_next > (1 << m_size) && m_size < 12)
                    ++m_size;
            } else {
                put(clear);
                reset();
            }
            prefix = k;
        }
        // Flushes the unfinished string; an empty input gives only the clear and end codes.
        if (prefix >= 0)
            put(prefix);
        put(end);
        // Remaining bits go out in a final zero-padded byte.
        if (m_bits > 0)
            m_out.append(char(m_acc & 0xff));
        return m_out;
    }

private:
    // Restarts at the minimum width plus one, 9 bits here, with 258 as the first free code after
    // clear and end; the output and bit buffer are kept, so this also works mid-stream.
    void reset()
    {
        m_table.clear();
        m_size = m_min + 1;
        m_next = (1 << m_min) + 2;
    }
    // Packs codes least significant bit first: a 9-bit 256 into an empty buffer writes byte 0x00
    // and keeps one bit pending.
    void put(int code)
    {
        m_acc |= quint32(code) << m_bits;
        m_bits += m_size;
        while (m_bits >= 8) {
            m_out.append(char(m_acc & 0xff));
            m_acc >>= 8;
            m_bits -= 8;
        }
    }

    int m_min;
    int m_size = 0;
    int m_next = 0;
    QHash<quint32, int> m_table;
    QByteArray m_out;
    quint32 m_acc = 0;
    int m_bits = 0;
};

// Writes a 16-bit value low byte first, as GIF stores sizes.
void put16(QByteArray &out, int v)
{
    out.append(char(v & 0xff));
    out.append(char((v >> 8) & 0xff));
}

} // namespace

bool writeGif(const QImage &source, const QString &path)
{
    // Unpremultiplied ARGB32, so each scanline reads as QRgb values with true colour channels.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    // Index 0 is transparent; colours are rounded to 4 bits per channel when too many.
    for (const int shift : {0, 2, 4}) {
        QList<QRgb> palette{0};
        QHash<QRgb, int> lookup;
        std::vector<quint8> indices;
        indices.reserve(size_t(w) * size_t(h));
        bool overflow = false;
        for (int y = 0; y < h && !overflow; ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                // Pixels under half alpha all take index 0 and add no palette entry.
                if (qAlpha(line[x]) < 128) {
                    indices.push_back(0);
                    continue;
                }
                const int mask = 0xff & ~((1 << shift) - 1);
                const QRgb c = qRgb(qRed(line[x]) & mask, qGreen(line[x]) & mask, qBlue(line[x]) & mask);
                int index = lookup.value(c, -1);
                if (index < 0) {
                    // Index 0 is taken, so 255 colours fit; the 256th sets overflow, which also
                    // ends the row loop.
                    if (palette.size() >= 256) {
                        overflow = true;
                        break;
                    }
                    index = int(palette.size());
                    palette.append(c);
                    lookup.insert(c, index);
                }
                indices.push_back(quint8(index));
            }
        }
        if (overflow)
            continue;
        QByteArray out("GIF89a");
        put16(out, w);
        put16(out, h);
        out.append(char(0xf7));   // global table of 256 entries, 8 bits per colour
        out.append(char(0));
        out.append(char(0));
        for (int i = 0; i < 256; ++i) {
            // Unused palette entries are written as black.
            const QRgb c = i < palette.size() ? palette.at(i) : 0;
            out.append(char(qRed(c)));
            out.append(char(qGreen(c)));
            out.append(char(qBlue(c)));
        }
        // Graphic control extension: colour 0 is transparent.
        out.append("\x21\xf9\x04\x01\x00\x00\x00\x00", 8);
        // Image descriptor: placed at 0,0 with the full size and no local colour table.
        out.append(char(0x2c));
        put16(out, 0);
        put16(out, 0);
        put16(out, w);
        put16(out, h);
        out.append(char(0));
        out.append(char(8));   // minimum code size
        // The code size must match the byte written just above.
        const QByteArray data = LzwEncoder(8).encode(indices);
        // 600 bytes of data become sub-blocks of 255, 255 and 90 bytes, each preceded by its
        // length.
        for (qsizetype i = 0; i < data.size(); i += 255) {
            const QByteArray block = data.mid(i, 255);
            out.append(char(block.size()));
            out.append(block);
        }
        // A zero-length block ends the image data, then the trailer byte ends the file.
        out.append(char(0));
        out.append(char(0x3b));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        // True only if the whole buffer reached the file.
        return f.write(out) == out.size();
    }
    // Reached only when even 4-bit rounding needs more than 255 colours; nothing is written then.
    return false;
}

// SPDX-License-Identifier: MIT
// A valid black PNG of any size, in a few megabytes and a fraction of a
// second however many pixels it holds (a 30,000 x 30,000 picture, a
// 50-megapixel photo): every row deflates to the same bytes after a full
// flush, so one row's output is repeated.
#pragma once

#include <QByteArray>

#include <zlib.h>

#include <cstdint>
#include <string>

namespace ohmara::testing_support {

inline void pngChunk(QByteArray& png, const char* type, const QByteArray& data) {
    const auto be32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            png.append(static_cast<char>((v >> shift) & 0xFF));
    };
    be32(static_cast<std::uint32_t>(data.size()));
    const QByteArray body = QByteArray(type, 4) + data;
    png.append(body);
    be32(static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.constData()),
                                          static_cast<uInt>(body.size()))));
}

inline QByteArray blackPng(std::uint32_t width, std::uint32_t height) {
    const std::string row(1 + 3 * static_cast<size_t>(width), '\0');
    z_stream z{};
    deflateInit(&z, 9);
    const auto pass = [&](const std::string& in, int flush) {
        std::string out(deflateBound(&z, static_cast<uLong>(in.size())) + 64, '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        z.avail_in = static_cast<uInt>(in.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        deflate(&z, flush);
        out.resize(out.size() - z.avail_out);
        return out;
    };
    const std::string first = pass(row, Z_FULL_FLUSH), repeated = pass(row, Z_FULL_FLUSH);
    std::string last = pass("", Z_FINISH);
    deflateEnd(&z);
    last.resize(last.size() - 4); // zlib's checksum covered two rows only
    QByteArray stream = QByteArray::fromStdString(first);
    for (std::uint32_t i = 1; i < height; ++i)
        stream.append(repeated.data(), static_cast<qsizetype>(repeated.size()));
    stream.append(last.data(), static_cast<qsizetype>(last.size()));
    // Adler-32 of n zero bytes: a stays 1, b gains 1 a byte.
    const std::uint64_t n = static_cast<std::uint64_t>(row.size()) * height;
    const std::uint32_t adler = static_cast<std::uint32_t>((n % 65521) << 16 | 1);
    for (int shift = 24; shift >= 0; shift -= 8)
        stream.append(static_cast<char>((adler >> shift) & 0xFF));

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    for (const std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.append(static_cast<char>((v >> shift) & 0xFF));
    header.append("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace
    pngChunk(png, "IHDR", header);
    pngChunk(png, "IDAT", stream);
    pngChunk(png, "IEND", {});
    return png;
}

} // namespace ohmara::testing_support

// SPDX-License-Identifier: MIT
#include "photocommand.h"

#include "core/resistorvalue.h"
#include "ohmara/regionoption.h"
#include "photo/phototexts.h"
#include "photoio/photoreading.h"

#include <QByteArray>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QImageReader>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ohmara {

namespace {

// The options that make the program a command; any other start is the
// window's, as before.
bool asksForCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Everything after `--` is a file name, so `ohmara -- --help` is left to the window.
        if (a == "--") break;
        // The long options also match with a value attached: `--region=1,2,3,4` begins with
        // `--region=`, while `--regional` does not match. The two-character ones match only as
        // they stand.
        for (const std::string_view option :
             {"--read-photo", "--region", "-h", "--help", "-?", "--help-all", "-v", "--version"})
            if (a == option || (option.size() > 2 && a.rfind(std::string(option) + "=", 0) == 0))
                return true;
    }
    return false;
}

// The arguments that are no options, as the system passed them: a file's
// name need not be UTF-8, and Qt's copy of the arguments would lose the
// bytes that are not. `-` alone is a name (standard input); after `--`
// everything is.
std::vector<std::string> namesIn(int argc, char** argv) {
    std::vector<std::string> names;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Only the first `--` is dropped; a second one finds options already off and counts as a
        // name.
        if (options && a == "--") {
            options = false;
            continue;
        }
        // Without this skip, `--region 1,2,3,4 a.png` would list `1,2,3,4` as a file. The form
        // `--region=1,2,3,4` is one argument and falls to the leading-dash test below.
        if (options && a == "--region") { // its value follows
            ++i;
            continue;
        }
        // An empty argument is kept as a name, and testing for it first keeps front() from being
        // called on an empty view.
        if (!options || a == "-" || a.empty() || a.front() != '-') names.emplace_back(a);
    }
    return names;
}

// The length of the well-formed UTF-8 sequence at `at`, or 0.
size_t utf8Length(std::string_view s, size_t at) {
    // Past the end a byte reads as 0, which lies in no range a following byte may have, so a
    // sequence cut short by the end of the text fails the checks below.
    const auto byte = [&](size_t i) {
        return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u;
    };
    const unsigned lead = byte(at);
    size_t length = 0;
    unsigned low = 0x80, high = 0xBF; // the second byte's range
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // A second byte below this would spell a character under U+0800, which has a shorter form.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // The same for characters under U+10000; after 0xF4, a second byte above 0x8F would pass
        // U+10FFFF, the last code point.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // Bytes 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong
        // forms, and 0xF5 and up start nothing.
        return 0;
    }
    // Only the second byte's range depends on the lead; the loop holds any later ones to 0x80 to
    // 0xBF.
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if (byte(at + k) < 0x80 || byte(at + k) > 0xBF) return 0;
    return length;
}

// A JSON string. A byte that is not part of well-formed UTF-8 (a file name
// in another encoding) is written as \udc80 to \udcff, the byte plus
// 0xDC00, as Python's "surrogateescape" reads it back to the same bytes.
std::string json(std::string_view text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t length = utf8Length(text, i);
        char escaped[8];
        if (length == 0) {
            std::snprintf(escaped, sizeof escaped, "\\u%04x", 0xDC00u + c);
            out += escaped;
            ++i;
            continue;
        }
        if (length > 1) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // JSON allows no raw control characters below 0x20 inside a string.
            if (c < 0x20) {
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    return out + "\"";
}

// Three decimals at most, never the locale's decimal comma.
std::string number(double value) {
    char text[32];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
    std::string s(text, error == std::errc() ? end : text);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    // Trimming "1.000" leaves "1.", which JSON does not accept, so one zero goes back: "1.0".
    // "0.250" simply becomes "0.25".
    if (!s.empty() && s.back() == '.') s += '0';
    return s;
}

// The value in ohms as a JSON number, exactly: the rings show whole
// hundredths of an ohm, so at most two decimals ("0.47", "4700", "0.1").
std::string ohms(const ResistorValue& value) {
    const std::int64_t h = hundredths(value);
    std::string s = std::to_string(h / 100);
    if (const std::int64_t cents = h % 100; cents != 0) {
        // The leading zero must be kept for a single hundredth digit: 5 gives ".05", while 10
        // gives ".1" and 47 gives ".47". Whole ohms skip this and get no point at all.
        s += cents < 10 ? ".0" : ".";
        s += std::to_string(cents % 10 == 0 ? cents / 10 : cents);
    }
    return s;
}

// What one output line says about a file. The reading is borrowed, not owned: it must stay alive
// until line() has run, and null stands for no proposals.
struct Answer {
    std::string_view status;
    std::string reason;
    const photo::Reading* reading = nullptr; // with proposals, when read
};

// Builds one file's JSON object, without the newline, which the caller adds. Every key is written
// even when there is no reading; the proposals are then an empty array. File names and reasons
// pass through json(), which escapes line breaks, so an object cannot spill over onto a second
// line.
std::string line(const std::string& file, const Answer& answer) {
    std::string out = "{\"file\": " + json(file) + ", \"status\": " + json(answer.status) +
                      ", \"reason\": " + json(answer.reason) + ", \"proposals\": [";
    const photo::Reading* r = answer.reading;
    for (size_t i = 0; r && i < r->proposals.size(); ++i) {
        const photo::Proposal& p = r->proposals[i];
        out += i ? ", " : "";
        out += "{\"rings\": [";
        for (size_t k = 0; k < 4; ++k)
            out += (k ? ", " : "") + json(photo::englishColourName(p.rings[k]));
        // The results of bandCode are dereferenced unchecked, so the first three colours must each
        // have a code for their place.
        const ResistorValue value =
            valueOf(*bandCode(Ring::First, p.rings[0]), *bandCode(Ring::Second, p.rings[1]),
                    *bandCode(Ring::Third, p.rings[2]), p.rings[3]);
        // A ring the reader did not find, or found without telling its
        // colour, is named by its place, 1 to 4; an assumed or unclear
        // tolerance ring claims no tolerance.
        const auto places = [](const std::array<bool, 4>& which) {
            // For true, false, true, false this gives "1, 3"; the caller adds the brackets, so no
            // marked ring gives an empty array.
            std::string list;
            for (size_t k = 0; k < 4; ++k)
                if (which[k]) list += (list.empty() ? "" : ", ") + std::to_string(k + 1);
            return list;
        };
        // A percentage of 0 means the fourth colour states no tolerance; that too is written as
        // null.
        const int percent = colourCode(p.rings[3]).tolerancePercent;
        const bool claimed = !p.assumed[3] && !p.unclear[3] && percent != 0;
        out += "], \"text\": " + json(copyText(value, '.')) + ", \"ohms\": " + ohms(value) +
               ", \"tolerance\": " + (claimed ? std::to_string(percent) : std::string("null")) +
               ", \"assumed\": [" + places(p.assumed) + "], \"unclear\": [" + places(p.unclear) +
               "], \"probability\": " + number(p.probability) + "}";
    }
    return out + "]}";
}

// The answer for a photo with no reading. The status text must stay the one readPhotos compares
// with, since exit status 1 depends on it.
Answer unreadable(const QString& why) { return {"unreadable", why.toStdString(), nullptr}; }

// Standard input, all of it, within the same bound as any photo: more than
// the decoded limit cannot be a photo Ohmara reads.
DecodedPhoto decodeStandardInput() {
    QByteArray data;
    const qsizetype most = static_cast<qsizetype>(kPhotoAllocationLimitMb) * 1048576;
    char buffer[65536];
    // fread returns 0 both at the end of the input and on an error; ferror after the loop tells
    // the two apart.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) {
        data.append(buffer, static_cast<qsizetype>(n));
        // Checked after each chunk, so endless input is given up at most one buffer past the
        // limit.
        if (data.size() > most) return unreadablePhoto(photo::Unreadable::TooLarge);
    }
    if (std::ferror(stdin)) return unreadablePhoto(photo::Unreadable::CannotRead);
    return decodePhotoData(data);
}

// Reads the files in the order given and prints a line for each as soon as it is done. An
// unreadable photo or a region outside one does not stop the run; a failed write does, at once and
// with status 1. Otherwise 2 outranks 1, which outranks 0.
int readPhotos(const std::vector<std::string>& files, const std::optional<PhotoRegion>& region) {
    int status = 0;
    bool regionOutside = false; // a usage error, above any file's
    bool stdinRead = false;
    for (const std::string& file : files) {
        DecodedPhoto decoded;
        if (file == "-") {
            // Standard input can be drained only once, so a second `-` gets its own unreadable
            // answer rather than a decode of no data.
            if (stdinRead) {
                decoded = unreadablePhoto(photo::Unreadable::CannotRead,
                                          QStringLiteral("standard input was read already"));
            } else {
                decoded = decodeStandardInput();
                stdinRead = true;
            }
        } else {
            decoded = decodePhotoFile(file);
        }
        Answer answer;
        // Declared outside the branches below because the answer points into it until line() has
        // been called.
        PhotoResult result;
        std::string outside;
        if (decoded.image.isNull()) {
            answer = unreadable(decoded.error);
        } else if (auto read = readInRegion(decoded, region, outside); !read) {
            // This file gets no JSON line on standard output, only the message here, and the
            // remaining files are still read.
            std::fprintf(stderr, "ohmara: %s: %s\n", file.c_str(), outside.c_str());
            regionOutside = true;
            continue;
        } else if (result = std::move(*read); !result.error.isEmpty()) {
            answer = unreadable(result.error);
        } else {
            answer = {photo::statusName(result.reading.status),
                      std::string(photo::reasonText(result.reading.reason)), &result.reading};
        }
        if (answer.status == "unreadable") status = 1;
        const std::string out = line(file, answer) + "\n";
        // A full disk or a closed pipe: the answers are lost, and so the
        // run failed, whatever the photos were.
        if (std::fputs(out.c_str(), stdout) == EOF || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "ohmara: cannot write the answers: %s\n", std::strerror(errno));
            return 1;
        }
    }
    return regionOutside ? 2 : status;
}

} // namespace

// Looks at the raw arguments before creating any application object, so that on nullopt the caller
// is free to create the window's. Otherwise it parses, answers help and version, checks the region
// and the names, and hands over to readPhotos.
std::optional<int> runCommandLine(int argc, char** argv) {
    if (!asksForCommandLine(argc, argv)) return std::nullopt;
    // No display is needed, nor opened.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ohmara"));
    QCoreApplication::setApplicationVersion(QStringLiteral(OHMARA_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Reads four-band resistor colour codes. Without options, opens the window; "
                       "given a FILE, opens the window and reads that photo in it."));
    parser.addHelpOption();
    parser.addVersionOption();
    // Asked of Qt at run time, so the help lists the formats its installed image plugins offer.
    QStringList formats;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        formats << QString::fromLatin1(format.toUpper());
    const QCommandLineOption readPhoto(
        QStringLiteral("read-photo"),
        QStringLiteral(
            "Read the resistor in each photo and print one JSON object a line: the file, "
            "the status (confident, unsure, not-four-band, no-resistor or unreadable), "
            "the reason and up to five proposals, best first. A FILE of - is standard input; "
            "-- ends the options."));
    parser.addOption(readPhoto);
    const QCommandLineOption regionOption(
        QStringLiteral("region"),
        QStringLiteral("With --read-photo: read only this box of each photo, in pixels of the "
                       "photo as stored in the file: left, top, width, height."),
        QStringLiteral("X,Y,W,H"));
    parser.addOption(regionOption);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A photo in a format Ohmara reads: %1.")
                                     .arg(formats.join(QStringLiteral(", "))),
                                 QStringLiteral("[FILE...]"));
    // parse() only reports a failure, whereas process() would end the program itself with status 1
    // instead of the 2 used for usage errors. It also leaves help and version to be handled by
    // hand below.
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "ohmara: %s\nTry 'ohmara --help'.\n", qPrintable(parser.errorText()));
        return 2;
    }
    // showHelp and showVersion end the process and do not return. They come before the checks on
    // region and files, so `--help` works without either.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
    std::optional<PhotoRegion> region;
    if (parser.isSet(regionOption)) {
        if (!parser.isSet(readPhoto)) {
            std::fputs("ohmara: --region needs --read-photo.\nTry 'ohmara --help'.\n", stderr);
            return 2;
        }
        const RegionParse parsed = parseRegion(parser.value(regionOption).toStdString());
        if (!parsed.region) {
            std::fprintf(stderr, "ohmara: --region %s: %s\nTry 'ohmara --help'.\n",
                         qPrintable(parser.value(regionOption)), parsed.error.c_str());
            return 2;
        }
        region = parsed.region;
    }
    const std::vector<std::string> files = namesIn(argc, argv);
    // Help and version have ended the process and a lone --region has been refused, so
    // --read-photo is known to be set here.
    if (files.empty()) {
        std::fprintf(stderr,
                     "ohmara: --read-photo needs at least one file.\nTry 'ohmara --help'.\n");
        return 2;
    }
    return readPhotos(files, region);
}

// Expects the arguments as QApplication left them; Qt's own options would otherwise be refused as
// unknown. The first error is printed and ends the scan. A photo may already be set by then, as
// with two file names, so the caller must look at exitStatus first.
WindowStart windowStart(int argc, char** argv) {
    WindowStart start;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (options && a == "--") {
            options = false;
        } else if (options && a.size() > 1 && a.front() == '-') {
            std::fprintf(stderr, "ohmara: unknown option '%s'.\nTry 'ohmara --help'.\n", argv[i]);
            start.exitStatus = 2;
            return start;
        } else if (a == "-") {
            // This holds after `--` as well; a file really named `-` can be given as `./-`.
            std::fprintf(stderr, "ohmara: standard input is read with --read-photo only.\n");
            start.exitStatus = 2;
            return start;
        } else if (start.photo) {
            std::fprintf(stderr, "ohmara: the window reads one photo at a time; "
                                 "--read-photo reads several.\nTry 'ohmara --help'.\n");
            start.exitStatus = 2;
            return start;
        } else {
            // An empty argument also counts as the one photo, since the test above asks whether a
            // name was set, not what it holds.
            start.photo = std::string(a);
        }
    }
    return start;
}

} // namespace ohmara

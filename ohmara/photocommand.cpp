// SPDX-License-Identifier: MIT
#include "photocommand.h"

#include "core/resistorvalue.h"
#include "photo/phototexts.h"
#include "photoio/photoreading.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace ohmara {

namespace {

// The options that make the program a command; any other start is the
// window's, as before.
bool asksForCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--") break;
        for (const std::string_view option :
             {"--read-photo", "-h", "--help", "-?", "--help-all", "-v", "--version"})
            if (a == option || (option.size() > 2 && a.rfind(std::string(option) + "=", 0) == 0))
                return true;
    }
    return false;
}

std::string json(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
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
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += ch;
            }
        }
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
    if (!s.empty() && s.back() == '.') s += '0';
    return s;
}

std::string line(const QString& file, std::string_view status, std::string_view reason,
                 const std::vector<photo::Proposal>& proposals) {
    std::string out = "{\"file\": " + json(file.toStdString()) + ", \"status\": " + json(status) +
                      ", \"reason\": " + json(reason) + ", \"proposals\": [";
    for (size_t i = 0; i < proposals.size(); ++i) {
        const auto& p = proposals[i];
        out += i ? ", " : "";
        out += "{\"rings\": [";
        for (size_t r = 0; r < 4; ++r)
            out += (r ? ", " : "") + json(photo::englishColourName(p.rings[r]));
        const ResistorValue value =
            valueOf(*bandCode(Ring::First, p.rings[0]), *bandCode(Ring::Second, p.rings[1]),
                    *bandCode(Ring::Third, p.rings[2]), p.rings[3]);
        out += "], \"text\": " + json(copyText(value, '.')) +
               ", \"probability\": " + number(p.probability) + "}";
    }
    return out + "]}";
}

int readPhotos(const QStringList& files) {
    int status = 0;
    for (const QString& file : files) {
        const DecodedPhoto decoded = decodePhotoFile(file);
        std::string out;
        if (decoded.image.isNull()) {
            out = line(file, "unreadable", decoded.error.toStdString(), {});
            status = 1;
        } else {
            const PhotoResult result = readPhotoImage(decoded.image);
            if (!result.error.isEmpty()) {
                out = line(file, "unreadable", result.error.toStdString(), {});
                status = 1;
            } else {
                const photo::Reading& r = result.reading;
                out = line(file, photo::statusName(r.status), photo::reasonText(r.reason),
                           r.proposals);
            }
        }
        std::fputs((out + "\n").c_str(), stdout);
        std::fflush(stdout);
    }
    return status;
}

} // namespace

std::optional<int> runCommandLine(int argc, char** argv) {
    if (!asksForCommandLine(argc, argv)) return std::nullopt;
    // No display is needed, nor opened.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ohmara"));
    QCoreApplication::setApplicationVersion(QStringLiteral(OHMARA_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Reads four-band resistor colour codes. Without options, opens the window."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption readPhoto(
        QStringLiteral("read-photo"),
        QStringLiteral(
            "Read the resistor in each photo and print one JSON object a line: the file, "
            "the status (confident, unsure, not-four-band, no-resistor or unreadable), "
            "the reason and up to five proposals, best first."));
    parser.addOption(readPhoto);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A photo (JPEG, PNG, WebP...)."),
                                 QStringLiteral("[FILE...]"));
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "ohmara: %s\nTry 'ohmara --help'.\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) {
        std::fprintf(stderr,
                     "ohmara: --read-photo needs at least one file.\nTry 'ohmara --help'.\n");
        return 2;
    }
    return readPhotos(files);
}

} // namespace ohmara

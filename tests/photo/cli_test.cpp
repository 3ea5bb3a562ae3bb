// SPDX-License-Identifier: MIT
// `ohmara --read-photo` as a user runs it: without a display, on photos the
// renderer draws and saves when the test runs, and on files that are not
// photos at all. Each file gets one JSON line; the exit status says whether
// every file could be read.
#include "tests/photo/renderer.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

using namespace ohmara;
using namespace ohmara::photo::testing;

namespace {

struct ProcessRun {
    int status = -1;
    std::string out, err;
    long peakKb = 0;
};

// How the program is started: its arguments, variables added to the
// environment, and what its standard input holds.
struct Launch {
    std::vector<std::string> args;
    std::vector<std::string> env = {};
    std::string input = {};
    bool pipeSignalIgnored = false; // as under a parent that ignores SIGPIPE
};

// The program with the display variables taken away, its output and its
// peak memory.
ProcessRun run(const Launch& launch) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
            v.rfind("QT_QPA_PLATFORM=", 0) == 0 || v.rfind("OHMARA_PHOTO_PLUGIN=", 0) == 0)
            continue;
        env.push_back(v);
    }
    env.insert(env.end(), launch.env.begin(), launch.env.end());
    std::vector<char*> envp, argv;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> all{OHMARA_EXE};
    all.insert(all.end(), launch.args.begin(), launch.args.end());
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    for (const int fd : {in[1], out[0], err[0]}) posix_spawn_file_actions_addclose(&actions, fd);
    // This process ignores SIGPIPE (a program that reads no input must
    // not kill the test); the program gets the default unless asked.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    if (!launch.pipeSignalIgnored) sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    ProcessRun r;
    const int spawned =
        posix_spawn(&pid, OHMARA_EXE, &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) return r;
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // The input is small enough for the pipe, or the program reads it
    // before it writes anything.
    for (size_t done = 0; done < launch.input.size();) {
        const ssize_t n = write(in[1], launch.input.data() + done, launch.input.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    close(in[1]);
    // Standard error is small; read it after standard output.
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        r.out.append(buffer, static_cast<size_t>(n));
    for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;)
        r.err.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    close(err[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.peakKb = usage.ru_maxrss;
    return r;
}

ProcessRun run(const std::vector<std::string>& args) { return run(Launch{args}); }

std::vector<QJsonObject> lines(const std::string& out) {
    std::vector<QJsonObject> objects;
    for (const QByteArray& line : QByteArray::fromStdString(out).split('\n')) {
        if (line.isEmpty()) continue;
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        objects.push_back(doc.object());
    }
    return objects;
}

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QImage image(const Photo& p) {
    return QImage(p.rgb.data(), p.width, p.height, p.width * 3, QImage::Format_RGB888).copy();
}

void chunk(QByteArray& png, const char* type, const QByteArray& data) {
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

// A valid 30,000 x 30,000 black PNG of a few megabytes: every row deflates
// to the same bytes after a full flush, so one row's output is repeated.
QByteArray hugePng(std::uint32_t side) {
    const std::string row(1 + 3 * static_cast<size_t>(side), '\0');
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
    EXPECT_EQ(pass(row, Z_FULL_FLUSH), repeated);
    std::string last = pass("", Z_FINISH);
    deflateEnd(&z);
    last.resize(last.size() - 4); // zlib's checksum covered three rows only
    QByteArray stream = QByteArray::fromStdString(first);
    for (std::uint32_t i = 1; i < side; ++i)
        stream.append(repeated.data(), static_cast<qsizetype>(repeated.size()));
    stream.append(last.data(), static_cast<qsizetype>(last.size()));
    // Adler-32 of n zero bytes: a stays 1, b gains 1 a byte.
    const std::uint64_t n = static_cast<std::uint64_t>(row.size()) * side;
    const std::uint32_t adler = static_cast<std::uint32_t>((n % 65521) << 16 | 1);
    for (int shift = 24; shift >= 0; shift -= 8)
        stream.append(static_cast<char>((adler >> shift) & 0xFF));

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    for (const std::uint32_t v : {side, side})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.append(static_cast<char>((v >> shift) & 0xFF));
    header.append("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", stream);
    chunk(png, "IEND", {});
    return png;
}

class ReadPhoto : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { std::signal(SIGPIPE, SIG_IGN); }
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir_;
};

TEST_F(ReadPhoto, PrintsOneLineAPhotoAsTheIssueGivesIt) {
    Scene s;
    s.rings = {Colour::Yellow, Colour::Purple, Colour::Red, Colour::Gold};
    s.angle = 15;
    ASSERT_TRUE(image(render(s)).save(path("resistor.jpg"), "JPEG", 92));
    Scene five = s;
    five.rings = {Colour::Brown, Colour::Black, Colour::Black, Colour::Red, Colour::Brown};
    five.body = Paint::Blue;
    ASSERT_TRUE(image(render(five)).save(path("five \"bands\".png"), "PNG"));
    QImage paper(640, 480, QImage::Format_RGB888);
    paper.fill(QColor(235, 235, 230));
    ASSERT_TRUE(paper.save(path("paper.png"), "PNG"));

    const ProcessRun r =
        run({"--read-photo", path("resistor.jpg").toStdString(),
             path("five \"bands\".png").toStdString(), path("paper.png").toStdString()});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto objects = lines(r.out);
    ASSERT_EQ(objects.size(), 3u) << r.out;
    // The keys in the issue's order, on one line each.
    EXPECT_EQ(r.out.find("{\"file\": "), 0u);
    EXPECT_NE(r.out.find("\", \"status\": \""), std::string::npos);

    const QJsonObject& good = objects[0];
    EXPECT_EQ(good["file"].toString(), path("resistor.jpg"));
    EXPECT_EQ(good["status"].toString(), "confident");
    EXPECT_FALSE(good["reason"].toString().isEmpty());
    const QJsonArray proposals = good["proposals"].toArray();
    ASSERT_GE(proposals.size(), 1);
    ASSERT_LE(proposals.size(), 5);
    const QJsonObject best = proposals[0].toObject();
    EXPECT_EQ(best["rings"].toArray(), QJsonArray({"yellow", "violet", "red", "gold"}));
    EXPECT_EQ(best["text"].toString(), QString::fromUtf8("4.7 k OHM ±5%"));
    EXPECT_GT(best["probability"].toDouble(), 0.5);
    EXPECT_LE(best["probability"].toDouble(), 1.0);

    EXPECT_EQ(objects[1]["file"].toString(), path("five \"bands\".png"));
    EXPECT_EQ(objects[1]["status"].toString(), "not-four-band");
    EXPECT_TRUE(objects[1]["proposals"].toArray().isEmpty());
    EXPECT_EQ(objects[2]["status"].toString(), "no-resistor");
}

// Each is answered with a status and a reason, none crashes, and the run
// says that some files could not be read.
TEST_F(ReadPhoto, AnswersFilesThatAreNotPhotos) {
    Scene s;
    s.rings = {Colour::Brown, Colour::Black, Colour::Red, Colour::Gold};
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image(render(s)).save(&buffer, "JPEG", 90));
    }
    write(path("truncated.jpg"), jpeg.left(jpeg.size() / 3));
    write(path("empty.png"), {});
    write(path("text.jpg"), "4.7 k OHM\n");
    QByteArray noise(20000, '\0');
    std::uint32_t x = 7;
    for (auto& c : noise) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
    write(path("noise.png"), noise);
    write(path("huge.png"), hugePng(30000));

    const std::vector<std::string> files{"truncated.jpg", "empty.png", "text.jpg",
                                         "noise.png",     "huge.png",  "missing.jpg"};
    std::vector<std::string> args{"--read-photo"};
    for (const auto& f : files) args.push_back(path(f.c_str()).toStdString());
    const ProcessRun r = run(args);
    EXPECT_EQ(r.status, 1) << r.err;
    const auto objects = lines(r.out);
    ASSERT_EQ(objects.size(), files.size()) << r.out;
    for (size_t i = 0; i < files.size(); ++i) {
        const QJsonObject& o = objects[i];
        EXPECT_EQ(o["file"].toString(), path(files[i].c_str()));
        EXPECT_FALSE(o["reason"].toString().isEmpty()) << files[i];
        EXPECT_TRUE(o["proposals"].toArray().isEmpty()) << files[i];
        // A truncated JPEG may decode in part; then it is read as it is.
        if (files[i] == "truncated.jpg")
            EXPECT_NE(o["status"].toString(), "confident");
        else
            EXPECT_EQ(o["status"].toString(), "unreadable") << files[i];
    }
    EXPECT_NE(objects[4]["reason"].toString().indexOf("30000"), -1)
        << "the huge picture says how large it is";
    // The 30,000 x 30,000 picture (2.7 GB decoded) is refused, not allocated.
    EXPECT_LT(r.peakKb, 512 * 1024);
}

TEST_F(ReadPhoto, UsageErrorsHelpAndVersion) {
    struct Row {
        std::vector<std::string> args;
        int status;
        const char* says; // in standard output (help, version) or error
    };
    const Row rows[] = {
        {{"--read-photo"}, 2, "needs at least one file"},
        {{"--read-photo", "--colour=red", "x.jpg"}, 2, "Unknown option"},
        {{"--help"}, 0, "--read-photo"},
        {{"--version"}, 0, "ohmara "},
    };
    for (const Row& row : rows) {
        const ProcessRun r = run(row.args);
        EXPECT_EQ(r.status, row.status) << row.args[0];
        EXPECT_NE((r.out + r.err).find(row.says), std::string::npos)
            << row.args[0] << ": " << r.out << r.err;
    }
}

// The module is compared with the size and checksum recorded beside it
// before it is loaded (a truncated module kills the system's loader), and
// used only when it was built for this version: each refusal is an
// unreadable photo with the reason, never a crash.
TEST_F(ReadPhoto, RefusesAModuleItCannotTrust) {
    Scene s;
    s.rings = {Colour::Yellow, Colour::Purple, Colour::Red, Colour::Gold};
    ASSERT_TRUE(image(render(s)).save(path("resistor.png"), "PNG"));
    const QString real = QString::fromUtf8(OHMARA_PHOTO_MODULE);
    const auto copy = [&](const char* folder) {
        QDir(dir_.path()).mkdir(QString::fromLatin1(folder));
        const QString to =
            dir_.filePath(QString::fromLatin1(folder)) + '/' + QFileInfo(real).fileName();
        EXPECT_TRUE(QFile::copy(real, to));
        EXPECT_TRUE(QFile::copy(real + ".sha256", to + ".sha256"));
        return to;
    };
    const QString truncated = copy("truncated"), altered = copy("altered"),
                  unrecorded = copy("unrecorded"), whole = copy("whole");
    // Cut inside the code the loader maps: loaded as it is, the first page
    // the file no longer has kills the program (SIGBUS).
    QFile::resize(truncated, 64 * 1024);
    {
        QFile f(altered);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(f.size() / 2);
        char byte = 0;
        f.getChar(&byte);
        f.seek(f.size() / 2);
        f.putChar(static_cast<char>(byte ^ 0x5A));
    }
    QFile::remove(unrecorded + ".sha256");
    struct Row {
        QString module;
        const char* says; // in the reason; empty for a module that is used
    };
    const Row rows[] = {
        {whole, ""},
        {truncated, "damaged"},
        {altered, "checksum differs"},
        {unrecorded, "no record of its size and checksum"},
        {QString::fromUtf8(OHMARA_STALE_PHOTO_MODULE), "built for another version of Ohmara"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.module.toStdString());
        const ProcessRun r = run(Launch{{"--read-photo", path("resistor.png").toStdString()},
                                        {"OHMARA_PHOTO_PLUGIN=" + row.module.toStdString()}});
        const auto objects = lines(r.out);
        ASSERT_EQ(objects.size(), 1u) << r.out << r.err;
        const QJsonObject& o = objects[0];
        if (*row.says == '\0') {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(o["status"].toString(), "confident");
            continue;
        }
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(o["status"].toString(), "unreadable");
        EXPECT_TRUE(o["proposals"].toArray().isEmpty());
        EXPECT_TRUE(o["reason"].toString().contains(QString::fromUtf8(row.says)))
            << o["reason"].toString().toStdString();
    }
}

} // namespace

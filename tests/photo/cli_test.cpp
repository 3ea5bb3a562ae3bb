// SPDX-License-Identifier: MIT
// `ohmara --read-photo` as a user runs it: without a display, on photos the
// renderer draws and saves when the test runs, and on files that are not
// photos at all. Each file gets one JSON line; the exit status says whether
// every file could be read.
#include "core/resistorvalue.h"
#include "photo/phototexts.h"
#include "tests/blackpng.h"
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

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

using namespace ohmara;
using namespace ohmara::photo::testing;
using namespace std::chrono_literals;
using ohmara::testing_support::blackPng;

namespace {

struct ProcessRun {
    int status = -1;
    std::string out, err;
    long peakKb = 0;
};

// How the program is started: its arguments, variables added to the
// environment, what its standard input holds, where its output goes, its
// folder, and whether it runs as an unprivileged user.
struct Launch {
    enum class Output { Captured, FullDisk, ClosedPipe };
    std::vector<std::string> args;
    std::vector<std::string> env = {};
    std::string input = {};
    Output output = Output::Captured;
    bool pipeSignalIgnored = false; // as under a parent that ignores SIGPIPE
    std::string folder = {};
    bool asNobody = false; // root reads any file: permissions need another user
};

// The program with the display variables taken away, its output and its
// peak memory. It is killed after a minute: a read that hangs fails.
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
    if (launch.asNobody && geteuid() == 0)
        all = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", OHMARA_EXE};
    all.insert(all.end(), launch.args.begin(), launch.args.end());
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    if (launch.output == Launch::Output::FullDisk)
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    for (const int fd : {in[1], out[0], err[0]}) posix_spawn_file_actions_addclose(&actions, fd);
    if (!launch.folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, launch.folder.c_str());
    // A pipe nobody reads: its reading end closed before the program writes.
    if (launch.output == Launch::Output::ClosedPipe) close(out[0]);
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
    const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) return r;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        if (!finished.wait_for(lock, 60s, [&] { return done; })) kill(pid, SIGKILL);
    });
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // The input is small enough for the pipe, or the program reads it
    // before it writes anything.
    for (size_t sent = 0; sent < launch.input.size();) {
        const ssize_t n = write(in[1], launch.input.data() + sent, launch.input.size() - sent);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    close(in[1]);
    // Standard error is small; read it after standard output.
    char buffer[4096];
    if (launch.output != Launch::Output::ClosedPipe) {
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
            r.out.append(buffer, static_cast<size_t>(n));
        close(out[0]);
    }
    for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;)
        r.err.append(buffer, static_cast<size_t>(n));
    close(err[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    {
        const std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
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

QByteArray encoded(const QImage& picture, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, format, quality));
    return bytes;
}

QImage image(const Photo& p) {
    return QImage(p.rgb.data(), p.width, p.height, p.width * 3, QImage::Format_RGB888).copy();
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
    EXPECT_EQ(best["ohms"], QJsonValue(4700));
    EXPECT_EQ(best["tolerance"], QJsonValue(5));
    EXPECT_EQ(best["assumed"].toArray(), QJsonArray());
    EXPECT_EQ(best["unclear"].toArray(), QJsonArray());
    EXPECT_GT(best["probability"].toDouble(), 0.5);
    EXPECT_LE(best["probability"].toDouble(), 1.0);
    EXPECT_NE(r.out.find("\"ohms\": 4700, \"tolerance\": 5"), std::string::npos) << r.out;

    EXPECT_EQ(objects[1]["file"].toString(), path("five \"bands\".png"));
    EXPECT_EQ(objects[1]["status"].toString(), "not-four-band");
    EXPECT_TRUE(objects[1]["proposals"].toArray().isEmpty());
    EXPECT_EQ(objects[2]["status"].toString(), "no-resistor");
}

// Every proposal's plain numbers agree with its rings: "ohms" exactly (a
// plain decimal, never an exponent), "tolerance" in percent.
void expectPlainNumbers(const std::string& out) {
    for (const QJsonObject& o : lines(out)) {
        for (const QJsonValue& value : o["proposals"].toArray()) {
            const QJsonObject p = value.toObject();
            std::array<Colour, 4> rings{};
            for (size_t k = 0; k < 4; ++k) {
                const QString name = p["rings"].toArray()[static_cast<qsizetype>(k)].toString();
                for (const ColourCode& c : kColourCodes)
                    if (name == QString::fromUtf8(c.name.data(),
                                                  static_cast<qsizetype>(c.name.size())) ||
                        (name == "violet" && c.colour == Colour::Purple))
                        rings[k] = c.colour;
            }
            const ResistorValue v =
                valueOf(*bandCode(Ring::First, rings[0]), *bandCode(Ring::Second, rings[1]),
                        *bandCode(Ring::Third, rings[2]), rings[3]);
            EXPECT_EQ(p["ohms"].toDouble(), static_cast<double>(hundredths(v)) / 100)
                << p["text"].toString().toStdString();
            if (!p["tolerance"].isNull()) {
                EXPECT_EQ(p["tolerance"].toInt(), colourCode(rings[3]).tolerancePercent);
            }
            // An assumed or unclear tolerance ring claims no tolerance.
            if (p["assumed"].toArray().contains(4) || p["unclear"].toArray().contains(4)) {
                EXPECT_TRUE(p["tolerance"].isNull()) << p["text"].toString().toStdString();
            }
        }
    }
    EXPECT_EQ(out.find("e+"), std::string::npos);
    EXPECT_EQ(out.find("e-"), std::string::npos);
}

TEST_F(ReadPhoto, GivesEachProposalItsPlainNumbers) {
    std::vector<std::string> args{"--read-photo"};
    int i = 0;
    for (const auto& rings :
         {std::vector{Colour::Yellow, Colour::Purple, Colour::Silver, Colour::Gold},
          std::vector{Colour::Brown, Colour::Black, Colour::Gold, Colour::Silver},
          std::vector{Colour::Red, Colour::Red, Colour::Blue, Colour::Brown}}) {
        Scene s;
        s.rings = rings;
        s.angle = 10;
        const std::string file =
            path(("code" + std::to_string(i++) + ".png").c_str()).toStdString();
        ASSERT_TRUE(image(render(s)).save(QString::fromStdString(file), "PNG"));
        args.push_back(file);
    }
    const ProcessRun r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(lines(r.out).size(), 3u) << r.out;
    expectPlainNumbers(r.out);
}

// Each is answered with a status and a reason, none crashes, and the run
// says that some files could not be read.
TEST_F(ReadPhoto, AnswersFilesThatAreNotPhotos) {
    Scene s;
    s.rings = {Colour::Brown, Colour::Black, Colour::Red, Colour::Gold};
    const QByteArray jpeg = encoded(image(render(s)), "JPEG", 90);
    write(path("truncated.jpg"), jpeg.left(jpeg.size() / 3));
    write(path("empty.png"), {});
    write(path("text.jpg"), "4.7 k OHM\n");
    QByteArray noise(20000, '\0');
    std::uint32_t x = 7;
    for (auto& c : noise) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
    write(path("noise.png"), noise);
    write(path("huge.png"), blackPng(30000, 30000));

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
        EXPECT_EQ(o["status"].toString(), "unreadable") << files[i];
    }
    EXPECT_NE(objects[4]["reason"].toString().indexOf("30000"), -1)
        << "the huge picture says how large it is";
    // libjpeg hands over a truncated file's picture, grey where the data ran
    // out: it is damaged, never read as if it were whole.
    EXPECT_EQ(objects[0]["reason"].toString(), "The image is damaged or incomplete.");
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
        // The formats the help names are those read: WebP and TIFF with Qt's
        // extra decoders, which the package depends on.
        {{"--help"}, 0, "WEBP"},
        {{"--help"}, 0, "TIFF"},
        // The window reads one photo; it is told so before it opens.
        {{"-platform", "offscreen", "a.png", "b.png"}, 2, "one photo at a time"},
        {{"-platform", "offscreen", "--colour=red"}, 2, "unknown option"},
        {{"--version"}, 0, "ohmara "},
    };
    for (const Row& row : rows) {
        const ProcessRun r = run(row.args);
        EXPECT_EQ(r.status, row.status) << row.args[0];
        EXPECT_NE((r.out + r.err).find(row.says), std::string::npos)
            << row.args[0] << ": " << r.out << r.err;
    }
}

// A gold tolerance ring rendered part of the way to brown: the value is
// read with confidence, its tolerance is not claimed, and the line says
// which ring is unclear. (Drawn with the renderer's first seed; at this
// blend the ring's own odds are split between gold and brown, its colour
// leaning to gold and its sheen, which mirrors less than real gold's, to
// paint.)
TEST_F(ReadPhoto, AnUnclearToleranceRingClaimsNoTolerance) {
    Scene s;
    s.rings = {Colour::Yellow, Colour::Purple, Colour::Red, Colour::Gold};
    s.angle = 20;
    s.lastBlend = 0.4;
    ASSERT_TRUE(image(render(s)).save(path("brownish gold.png"), "PNG"));
    const ProcessRun r = run({"--read-photo", path("brownish gold.png").toStdString()});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto objects = lines(r.out);
    ASSERT_EQ(objects.size(), 1u) << r.out;
    EXPECT_EQ(objects[0]["status"].toString(), "confident") << r.out;
    EXPECT_EQ(objects[0]["reason"].toString().toStdString(),
              photo::reasonText(photo::Reason::ValueRead));
    const QJsonObject best = objects[0]["proposals"].toArray()[0].toObject();
    EXPECT_EQ(best["ohms"], QJsonValue(4700)) << r.out;
    EXPECT_TRUE(best["tolerance"].isNull()) << r.out;
    EXPECT_EQ(best["unclear"].toArray(), QJsonArray({4})) << r.out;
    EXPECT_EQ(best["assumed"].toArray(), QJsonArray()) << r.out;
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

// What happened, in its own words: a name that is not there, a loop of
// symbolic links, a folder, a pipe (never opened for reading, so nothing
// waits on it), a file without read permission.
TEST_F(ReadPhoto, SaysWhyAFileCannotBeRead) {
    ASSERT_EQ(symlink("loop.png", path("loop.png").toUtf8().constData()), 0);
    ASSERT_EQ(mkfifo(path("pipe.jpg").toUtf8().constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.png"));
    struct Row {
        const char* name;
        const char* reason;
    };
    const Row rows[] = {
        {"missing.jpg", "The file does not exist."},
        {"loop.png", "The name leads to a loop of symbolic links."},
        {"folder.png", "The path is a folder, not a file."},
        {"pipe.jpg", "The path is not a regular file (a pipe, a device or a socket)."},
    };
    std::vector<std::string> args{"--read-photo"};
    for (const Row& row : rows) args.push_back(path(row.name).toStdString());
    const ProcessRun r = run(args);
    EXPECT_EQ(r.status, 1) << r.err;
    const auto objects = lines(r.out);
    ASSERT_EQ(objects.size(), std::size(rows)) << r.out;
    for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(objects[i]["status"].toString(), "unreadable");
        EXPECT_EQ(objects[i]["reason"].toString(), rows[i].reason);
    }

    // Root reads any file: the program runs as nobody, in a folder nobody
    // may enter, on a file nobody may read.
    const QString open = dir_.filePath("open");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("open"));
    ASSERT_TRUE(QFile::setPermissions(dir_.path(),
                                      QFile::permissions(dir_.path()) | QFileDevice::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(open, QFile::permissions(open) | QFileDevice::ExeOther |
                                                QFileDevice::ReadOther));
    Scene s;
    s.rings = {Colour::Brown, Colour::Black, Colour::Red, Colour::Gold};
    const QString locked = open + "/locked.png";
    ASSERT_TRUE(image(render(s)).save(locked, "PNG"));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    Launch asNobody{{"--read-photo", locked.toStdString()}};
    asNobody.asNobody = true;
    const ProcessRun denied = run(asNobody);
    EXPECT_EQ(denied.status, 1) << denied.err;
    ASSERT_EQ(lines(denied.out).size(), 1u) << denied.out << denied.err;
    EXPECT_EQ(lines(denied.out)[0]["reason"].toString(),
              "The file cannot be read: permission denied.");
}

// `-` is standard input; after `--` every argument is a file, even one
// named like an option.
TEST_F(ReadPhoto, ReadsStandardInputAndNamesAfterTheOptionsEnd) {
    Scene s;
    s.rings = {Colour::Yellow, Colour::Purple, Colour::Red, Colour::Gold};
    const QByteArray png = encoded(image(render(s)), "PNG");
    write(path("-x.png"), png);
    write(path("--version"), png);
    Launch launch{{"--read-photo", "-", "--", "-x.png", "--version", "-"}};
    launch.input = png.toStdString();
    launch.folder = dir_.path().toStdString();
    const ProcessRun r = run(launch);
    EXPECT_EQ(r.status, 1) << r.err; // standard input is read once
    const auto objects = lines(r.out);
    ASSERT_EQ(objects.size(), 4u) << r.out << r.err;
    const char* names[] = {"-", "-x.png", "--version"};
    for (size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(objects[i]["file"].toString(), names[i]);
        EXPECT_EQ(objects[i]["status"].toString(), "confident") << i;
    }
    EXPECT_EQ(objects[3]["status"].toString(), "unreadable");
}

// A name in another encoding is read, and comes back byte for byte: each
// byte that is not UTF-8 as \udc80 to \udcff.
TEST_F(ReadPhoto, GivesANameThatIsNotUtf8BackByteForByte) {
    Scene s;
    s.rings = {Colour::Yellow, Colour::Purple, Colour::Red, Colour::Gold};
    const std::string name = dir_.path().toStdString() + "/caf\xe9 \xff\xfe \xd9\x85.png";
    ASSERT_TRUE(
        image(render(s)).save(QString::fromStdString(dir_.path().toStdString() + "/a.png"), "PNG"));
    ASSERT_EQ(rename((dir_.path().toStdString() + "/a.png").c_str(), name.c_str()), 0);
    const ProcessRun r = run({"--read-photo", name});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("/caf\\udce9 \\udcff\\udcfe \xd9\x85.png\", \"status\": \"confident\""),
              std::string::npos)
        << r.out;
}

// Answers that cannot be written (a full disk, a pipe whose reader left
// while SIGPIPE is ignored) fail the run, whatever the photos were.
TEST_F(ReadPhoto, FailsWhenItsAnswersCannotBeWritten) {
    Scene s;
    s.rings = {Colour::Brown, Colour::Black, Colour::Red, Colour::Gold};
    ASSERT_TRUE(image(render(s)).save(path("resistor.png"), "PNG"));
    for (const auto output : {Launch::Output::FullDisk, Launch::Output::ClosedPipe}) {
        Launch launch{{"--read-photo", path("resistor.png").toStdString()}};
        launch.output = output;
        launch.pipeSignalIgnored = true;
        const ProcessRun r = run(launch);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find("cannot write the answers"), std::string::npos) << r.err;
    }
}

// WebP and TIFF, which --help names, are read; a 50-megapixel photo fits
// within the allocation limit.
TEST_F(ReadPhoto, ReadsEveryFormatItNamesAndLargePhotos) {
    Scene s;
    s.rings = {Colour::Yellow, Colour::Purple, Colour::Red, Colour::Gold};
    const QImage resistor = image(render(s));
    ASSERT_TRUE(resistor.save(path("resistor.webp"), "WEBP", 95));
    ASSERT_TRUE(resistor.save(path("resistor.tiff"), "TIFF"));
    write(path("50mp.png"), blackPng(8660, 5774));
    const ProcessRun r = run({"--read-photo", path("resistor.webp").toStdString(),
                              path("resistor.tiff").toStdString(), path("50mp.png").toStdString()});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto objects = lines(r.out);
    ASSERT_EQ(objects.size(), 3u) << r.out;
    EXPECT_EQ(objects[0]["status"].toString(), "confident");
    EXPECT_EQ(objects[1]["status"].toString(), "confident");
    EXPECT_EQ(objects[2]["status"].toString(), "no-resistor")
        << objects[2]["reason"].toString().toStdString();
}

} // namespace

// SPDX-License-Identifier: MIT
// Measuring: per band, per value and per answer, a folder at a time and all
// of them together, with a calibration table; or a line per photo.
#include "photo/phototexts.h"
#include "photo/verdict.h"
#include "tests/photo/eval/interval.h"
#include "tests/photo/eval/photos.h"

#include <QDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace ohmara::photo::eval {

namespace {

// Compares only the leading rings the label tells, so a label without a tolerance matches on
// three. A truth without exactly four bands matches nothing.
bool sameValue(const Truth& truth, const std::array<Colour, 4>& rings) {
    return truth.bands.size() == 4 &&
           std::equal(rings.begin(), rings.begin() + static_cast<long>(knownRings(truth)),
                      truth.bands.begin());
}

// Where the truth stands among the answer's distinct values (1 is the first
// proposal; 0: not proposed). Proposals that differ only in a ring the label
// does not tell are one value, their probabilities summed.
struct Ranked {
    size_t rank = 0;
    double topProbability = 0; // of the first distinct value
};

// Walks the proposals in order, keeping one entry in `seen` per distinct value. With three known
// rings and proposals A gold 0.5, A silver 0.2, B 0.1, the two A's merge to a topProbability of
// 0.7, and a truth of B gets rank 2, not 3.
Ranked rankOf(const Truth& truth, const Reading& r) {
    Ranked out;
    std::vector<std::array<Colour, 4>> seen;
    const size_t known = knownRings(truth);
    const auto same = [&](const std::array<Colour, 4>& a, const std::array<Colour, 4>& b) {
        return std::equal(a.begin(), a.begin() + static_cast<long>(known), b.begin());
    };
    for (const Proposal& p : r.proposals) {
        // Must come before the duplicate check, which skips the rest of the loop. The first
        // proposal is not added here, as `seen` is still empty; it sets the sum further down.
        if (!seen.empty() && same(p.rings, seen.front())) out.topProbability += p.probability;
        if (std::any_of(seen.begin(), seen.end(),
                        [&](const std::array<Colour, 4>& s) { return same(s, p.rings); }))
            continue;
        if (seen.empty()) out.topProbability = p.probability;
        seen.push_back(p.rings);
        if (!out.rank && sameValue(truth, p.rings)) out.rank = seen.size();
    }
    return out;
}

// Answers grouped by the probability of their first value, and how many of
// each group were right.
constexpr std::array<double, 8> kCalibrationEdges{0, 0.2, 0.4, 0.6, 0.8, 0.9, 0.95, 1.0001};

// Running sums for one group of photos. Five-band photos have counters of their own and are not in
// `photos`, the base of the four-band shares. The top-2 and top-3 counts include the top-1 hits.
struct Tally {
    int photos = 0, bands = 0, bandTop1 = 0, bandTop2 = 0, valueTop1 = 0, valueTop3 = 0;
    int confident = 0, confidentRight = 0, refused = 0;
    int fiveBand = 0, fiveRefused = 0, fiveConfident = 0;
    std::map<std::pair<size_t, size_t>, int> counts; // (true, found) band counts
    int axisRight = 0, axisFound = 0;
    // Turns false for good with the first photo whose truth comes from a label, as labels carry no
    // angle; the axis line is then not printed.
    bool axisKnown = true;
    // One bin fewer than there are edges: bin i runs from edge i up to, but not including, edge i
    // + 1.
    std::array<int, kCalibrationEdges.size() - 1> answers{}, right{};
    std::array<double, kCalibrationEdges.size() - 1> probabilitySum{};
    int rightUnsure = 0;
    std::map<std::string, int> heldBack; // of those, by the rules that held them back
};

// What held an unsure answer back from being confident: the verdict's
// rules it failed, with the figure each rule judged where it has one.
std::string heldText(const Evidence& e, bool withFigures) {
    // These two cases return before the rules are asked, so they stand alone in the text.
    if (!e.readable) return "no reading";
    if (e.fiveFound) return "five rings";
    const Holds holds = holdsBack(e);
    std::string text;
    for (size_t i = 0; i < kHoldCount; ++i) {
        if (!holds[i]) continue;
        const Hold h = static_cast<Hold>(i);
        char figure[48] = "";
        // Without figures the text serves as a key in heldBack: photos held by the same rules must
        // give the same string, or each would get a row of its own.
        if (withFigures) {
            // The -1 marks a rule that has no figure; only its name is then printed. Choice shows
            // the smaller of its two figures.
            const double value = h == Hold::Probability   ? e.bestProbability
                                 : h == Hold::RingFloor   ? e.weakestRing
                                 : h == Hold::StrangeRing ? e.strangest
                                 : h == Hold::Direction   ? e.sameDirection
                                 : h == Hold::SmallBody   ? e.bodyLength
                                 : h == Hold::Choice      ? std::min(e.topShare, e.patternFit)
                                                          : -1;
            if (value >= 0) std::snprintf(figure, sizeof figure, " %.3g", value);
        }
        text += (text.empty() ? "" : ", ") + std::string(holdName(h)) + figure;
    }
    return text;
}

// A share's 95% interval as printed: the figures come from tens of photos,
// where a point or two is chance.
std::string range(int hits, int trials) {
    // With no trials the interval would be the whole of 0 to 100%, which would look like a result.
    if (trials <= 0) return "-";
    const Interval i = shareInterval(hits, trials);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f-%.1f%%", 100 * i.low, 100 * i.high);
    return text;
}

void printTally(const char* title, const Tally& t) {
    // A share of nothing prints as 0 instead of dividing by zero.
    const auto pct = [](int a, int b) { return b ? 100.0 * a / b : 0.0; };
    std::printf("%s\n", title);
    std::printf("  four-band photos: %d\n", t.photos);
    if (t.photos) {
        std::printf("    band colour: top-1 %.1f%%, top-2 %.1f%% (%d bands)\n",
                    pct(t.bandTop1, t.bands), pct(t.bandTop2, t.bands), t.bands);
        std::printf("    whole value: top-1 %.1f%%, top-3 %.1f%%\n", pct(t.valueTop1, t.photos),
                    pct(t.valueTop3, t.photos));
        std::printf("      95%%: top-1 %s, top-3 %s\n", range(t.valueTop1, t.photos).c_str(),
                    range(t.valueTop3, t.photos).c_str());
        std::printf("    confident: %.1f%% of photos, right %.1f%% (%d of %d)\n",
                    pct(t.confident, t.photos), pct(t.confidentRight, t.confident),
                    t.confidentRight, t.confident);
        std::printf("      95%%: share %s, right %s\n", range(t.confident, t.photos).c_str(),
                    range(t.confidentRight, t.confident).c_str());
        std::printf("    refused (not-four-band or no-resistor): %.1f%%\n",
                    pct(t.refused, t.photos));
    }
    // This line is left open: the five-band details may follow on it, and the later prints begin
    // with the newline that ends it.
    std::printf("  five-band photos: %d", t.fiveBand);
    if (t.fiveBand)
        std::printf(", refused as not-four-band %.1f%% (95%%: %s), confident four-band answers %d",
                    pct(t.fiveRefused, t.fiveBand), range(t.fiveRefused, t.fiveBand).c_str(),
                    t.fiveConfident);
    if (t.axisKnown)
        std::printf("\n  axis found %d, within 12 degrees %d", t.axisFound, t.axisRight);
    std::printf("\n  rings found against rings there:");
    // The map is ordered, so pairs come out by true count, then by found count.
    for (const auto& [k, v] : t.counts) std::printf(" %zu->%zu: %d", k.first, k.second, v);
    std::printf("\n");
}

void printCalibration(const Tally& t) {
    std::printf("  calibration (four-band answers by the first value's probability):\n");
    for (size_t i = 0; i + 1 < kCalibrationEdges.size(); ++i) {
        // Skips empty bins, which also keeps the divisions below from dividing by zero.
        if (!t.answers[i]) continue;
        // The last edge lies just above 1 so that a probability of exactly 1 falls inside its bin;
        // it is capped for print. A well-calibrated bin has its mean close to its share right.
        std::printf("    %.2f-%.2f: %3d answers, mean %.2f, right %5.1f%% (95%%: %s)\n",
                    kCalibrationEdges[i], std::min(1.0, kCalibrationEdges[i + 1]), t.answers[i],
                    t.probabilitySum[i] / t.answers[i], 100.0 * t.right[i] / t.answers[i],
                    range(t.right[i], t.answers[i]).c_str());
    }
}

void printHeld(const Tally& t) {
    if (!t.rightUnsure) return;
    std::printf("  right first time but unsure: %d, held back by:\n", t.rightUnsure);
    // The map is sorted by text, so its entries are copied out to be sorted by count, largest
    // first; ties go by text to keep the order stable between runs.
    std::vector<std::pair<int, std::string>> rows;
    for (const auto& [held, n] : t.heldBack) rows.push_back({n, held});
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    for (const auto& [n, held] : rows) std::printf("    %3d %s\n", n, held.c_str());
}

// Adds one photo to a tally. Ring counts and axis come first because they apply to any number of
// bands; five-band photos then leave, followed by any others without four bands, so only four-band
// truths reach the shares and the calibration.
void count(Tally& t, const Truth& truth, const Reading& r, const Evidence& e) {
    t.axisKnown = t.axisKnown && !truth.fromLabel;
    if (!truth.fromLabel) t.counts[{truth.bands.size(), r.bandOutlines.size()}]++;
    if (r.bodyFound && !truth.fromLabel) {
        t.axisFound++;
        const Point a = r.body[0], b = r.body[1];
        // A body has no direction here, so the angle is folded into 0 to 180 and the difference is
        // taken the short way round. A reading of -5 becomes 175; against a truth of 2 that
        // differs by 173, or 7 the other way, and counts as right.
        double angle = std::atan2(b.y - a.y, b.x - a.x) * 180 / M_PI;
        if (angle < 0) angle += 180;
        const double d = std::abs(angle - truth.angle);
        t.axisRight += std::min(d, 180 - d) < 12;
    }
    // A label may give no list of bands, so the true count is taken from its five-band flag.
    if (truth.fromLabel) t.counts[{truth.fiveBand ? 5 : 4, r.bandOutlines.size()}]++;
    if (truth.fiveBand) {
        t.fiveBand++;
        // Refusing is the right answer for a five-band photo; a confident four-band answer is the
        // worst one, so both are counted.
        t.fiveRefused += r.status == Status::NotFourBand;
        t.fiveConfident += r.status == Status::Confident;
        return;
    }
    if (truth.bands.size() != 4) return;
    t.photos++;
    t.refused += r.status == Status::NotFourBand || r.status == Status::NoResistor;
    for (size_t i = 0; i < knownRings(truth); ++i) {
        // Counted even when the reading does not have four rings, so that such a photo's bands
        // weigh as misses.
        t.bands++;
        if (r.rings.size() == 4) {
            t.bandTop1 += r.rings[i].colour == truth.bands[i];
            t.bandTop2 +=
                r.rings[i].colour == truth.bands[i] || r.rings[i].runnerUp == truth.bands[i];
        }
    }
    const Ranked ranked = rankOf(truth, r);
    t.valueTop1 += ranked.rank == 1;
    t.valueTop3 += ranked.rank >= 1 && ranked.rank <= 3;
    // Right at the first value but not confident: these show which rules cost good answers.
    if (ranked.rank == 1 && r.status == Status::Unsure) {
        t.rightUnsure++;
        t.heldBack[heldText(e, false)]++;
    }
    if (r.status == Status::Confident) {
        t.confident++;
        t.confidentRight += ranked.rank == 1;
    }
    // Every reading with proposals is binned, whatever its status, by the summed probability of
    // its first distinct value.
    if (!r.proposals.empty()) {
        size_t bin = 0;
        // Stops at the last bin at the latest. For 0.85 it passes the edges 0.2, 0.4, 0.6 and 0.8
        // and stops before 0.9, in bin 4.
        while (bin + 2 < kCalibrationEdges.size() &&
               ranked.topProbability >= kCalibrationEdges[bin + 1])
            ++bin;
        t.answers[bin]++;
        t.right[bin] += ranked.rank == 1;
        t.probabilitySum[bin] += ranked.topProbability;
    }
}

void listPhoto(const Photo& p, const Truth& truth, const Reading& r, const Evidence& e) {
    // Analysed once more only for the log, printed at the end of the photo's lines.
    const Analysis a = analysePhoto(view(p.image));
    std::string got = r.proposals.empty()
                          ? "-"
                          : ringsText({r.proposals[0].rings.begin(), r.proposals[0].rings.end()});
    const size_t rank = rankOf(truth, r).rank;
    std::string odds;
    for (const RingView& v : r.rings) {
        char one[80];
        std::snprintf(one, sizeof one, "%s %.2f (%s %.2f) ",
                      std::string(englishColourName(v.colour)).c_str(), v.probability,
                      std::string(englishColourName(v.runnerUp)).c_str(), v.runnerUpProbability);
        odds += one;
    }
    std::string truthText =
        truth.fiveBand && truth.bands.empty() ? "five-band" : ringsText(truth.bands);
    // The fourth ring is not known from such a label, so a question mark stands in its place.
    if (!truth.toleranceKnown && truth.bands.size() == 4)
        truthText = ringsText({truth.bands.begin(), truth.bands.begin() + 3}) + " ?";
    const char* body = truth.fromLabel                ? "labelled"
                       : truth.body == BodyKind::Blue ? "blue"
                                                      : "beige";
    // The p shown is the first proposal's own probability, not the sum over equal values that the
    // calibration uses. The temporary strings last until the call ends, so their c_str() pointers
    // hold.
    std::printf("%s\n  truth: %s (%s) found %zu, %s\n  rings: %s\n  read:  %s %s p=%.2f "
                "len=%.0f (%s) | %s\n",
                qPrintable(p.name), truthText.c_str(), body, r.bandOutlines.size(),
                rank ? ("proposal " + std::to_string(rank)).c_str() : "not proposed", odds.c_str(),
                std::string(statusName(r.status)).c_str(), got.c_str(),
                r.proposals.empty() ? 0.0 : r.proposals[0].probability, r.bodyLength,
                std::string(reasonText(r.reason)).c_str(), a.log.c_str());
    if (r.status == Status::Unsure) std::printf("  held:  %s\n", heldText(e, true).c_str());
}

} // namespace

// Each folder gets fresh tallies, while `everything` runs on across them all. A photo is read once
// and that reading is counted under each of its keys.
int measure(const QStringList& dirs, bool list) {
    std::map<std::string, Tally> everything;
    for (const QString& dir : dirs) {
        std::map<std::string, Tally> tallies;
        forEachPhoto(dir, [&](const Photo& p) {
            const auto truth = truthOf(p);
            // A photo without a truth is left out of all figures and of the list.
            if (!truth) return;
            Evidence e;
            const Reading r = readPhoto(view(p.image), &e);
            std::vector<std::string> keys{"all"};
            // A label does not tell the body's colour, so labelled photos count under "all" only.
            if (!truth->fromLabel)
                keys.push_back(truth->body == BodyKind::Blue ? "blue body" : "beige body");
            for (const std::string& key : keys) count(tallies[key], *truth, r, e);
            count(everything["all collections"], *truth, r, e);
            if (list) listPhoto(p, *truth, r, e);
        });
        // With a single folder the title and the closing total are left out, as the total would
        // only repeat the folder's figures.
        if (dirs.size() > 1) std::printf("== %s\n", qPrintable(QDir(dir).dirName()));
        for (const auto& [key, tally] : tallies) {
            printTally(key.c_str(), tally);
            // Calibration and held-back rules are printed for the whole folder only, not per body
            // colour, and not after a list of photos.
            if (key == "all" && !list) {
                printCalibration(tally);
                printHeld(tally);
            }
        }
    }
    if (dirs.size() > 1) {
        // The lookup makes an empty tally if no photo had a truth, and the total then prints
        // zeros.
        const Tally& all = everything["all collections"];
        printTally("== all collections", all);
        if (!list) {
            printCalibration(all);
            printHeld(all);
        }
    }
    return 0;
}

} // namespace ohmara::photo::eval

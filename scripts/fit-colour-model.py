#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Fits the colour model the photo reader names bands with, and writes it as
numbers for photo/colourmodel.inc.

The model is a multinomial logistic regression, one per body kind, over the
band's six features (photo/colours.cpp, bandFeatures) standardised and
expanded to every product of two. Judged on the collection it was not
fitted on, it names more bands right than a Gaussian per colour: a Gaussian
learns the training camera's spread as well as its mean, and another camera
falls outside both (docs/photo-reading.md has the figures).

Input: the rows of `photo_eval --bands DIR...` (one per labelled band, the
renderer's nominal paints, and each photo labelled by its value alone its
tolerance ring, as "tolerance": the colour model leaves those out, and
the mirror takes them as metal or paint by their dip where the labelled
bands hold too few metal ones). Colours with fewer than MINIMUM real bands
of a body kind are topped up with bands drawn around their mean leaning on
the nominal paint, with the kind's pooled spread, so that no colour is
unknown to the model; the draw is seeded, so a refit gives the same numbers.

Look-alike paints are told apart by what cameras agree on as well: for
each pair in SPLITS (red and orange, orange and yellow by the exposed
lightness; black and green, grey and green by the chroma against the body;
black and brown by the band's own chroma, as exposed),
a logistic regression on that one feature, fitted on the real bands of the
two of the same body kind, may move a band from one of the two to the other
where it disagrees with the model (photo/colours.cpp, pairShare). Cameras
render the paints' hues differently (one camera's orange lies where another's
red does), but agree that orange is the lighter paint, that grey has no
colour of its own and that black has none where brown has some
(docs/photo-reading.md, "Red and orange by their lightness", "Look-alikes
by their lightness or their want of colour" and "Black and brown by their
own chroma").
They agree, too, that metal mirrors: gold and silver against every paint by
the band's dip (photo/pipeline.h, Band::dip), a logistic regression giving
the likelihood ratio of metal, capped as the reader caps it
(docs/photo-reading.md, "Metal by how it mirrors").

Needs python3-numpy and python3-sklearn (Debian packages); only for refitting,
never for building or running Ohmara.

The nominal paints are the renderer's, the means of the first collection's
training split. A fit meant to leave that collection out must know nothing
of it: with --own they stand in only for a colour the folders have no band
of, and a body kind the folders have no band of gets no model (the reader
then names its bands with the other kind's).

Usage: scripts/fit-colour-model.py [--own] BANDS.tsv FOLDER... > photo/colourmodel.inc
       scripts/fit-colour-model.py --evaluate [--own] BANDS.tsv TRAIN,... TEST,...
"""
import csv
import pathlib
import re
import sys

import numpy as np
from sklearn.linear_model import LogisticRegression

COLOURS = ["black", "brown", "red", "orange", "yellow", "green",
           "blue", "violet", "grey", "white", "gold", "silver"]
CODE_NAMES = ["Black", "Brown", "Red", "Orange", "Yellow", "Green",
              "Blue", "Purple", "Grey", "White", "Gold", "Silver"]
KINDS = {"0": "Beige", "1": "Blue"}
FEATURES = ["relL", "relA", "relB", "expL", "expA", "expB"]
MINIMUM = 30      # real bands a colour needs before it stands on its own


def reader_number(name):
    """One of the reader's tuned numbers, read from photo/tuning.h, so that
    the fit caps what the reader caps without a copy that could drift."""
    tuning = pathlib.Path(__file__).resolve().parent.parent / "photo" / "tuning.h"
    found = re.search(rf"constexpr double {name} = ([0-9.eE+-]+);", tuning.read_text())
    if not found:
        raise SystemExit(f"{tuning}: no {name}")
    return float(found.group(1))


MIRROR_CAP = reader_number("kMirrorCap")
NOMINAL_WEIGHT = 10  # bands' worth of trust in the nominal paint
C = 1.0           # the library's default regularisation, not tuned
FLOOR = 1e-4      # as the reader's: no colour is ruled out by its paint


def load(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f, delimiter="\t"))


def features(rows):
    return np.array([[float(r[k]) for k in FEATURES] for r in rows]).reshape(-1, 6)


def expand(z):
    n = z.shape[1]
    cols = [np.ones(len(z))] + [z[:, i] for i in range(n)]
    cols += [z[:, i] * z[:, j] for i in range(n) for j in range(i, n)]
    return np.stack(cols, 1)


def training_set(rows, folders, kind, own=False, seed=0):
    rng = np.random.default_rng(seed)
    real = [r for r in rows if r["folder"] in folders and r["kind"] == kind
            and r["colour"] in COLOURS]
    x = features(real)
    y = np.array([COLOURS.index(r["colour"]) for r in real], dtype=int)
    nominal = {COLOURS.index(r["colour"]): features([r])[0]
               for r in rows if r["folder"] == "nominal" and r["kind"] == kind}
    spread, counted = np.zeros((6, 6)), 0
    for c in range(len(COLOURS)):
        n = int((y == c).sum())
        if n > 6:
            spread += np.cov(x[y == c].T) * n
            counted += n
    spread = spread / counted if counted else np.eye(6) * 25
    spread += np.eye(6) * 2
    xs, ys = [x], [y]
    for c in range(len(COLOURS)):
        n = int((y == c).sum())
        if n >= MINIMUM:
            continue
        weight = 0 if own else NOMINAL_WEIGHT
        mean = nominal[c] if n == 0 else \
            (x[y == c].mean(0) * n + nominal[c] * weight) / (n + weight)
        if n == 0 and own:
            sys.stderr.write(f"{COLOURS[c]} on body kind {KINDS[kind]}: no band, "
                             "the renderer's paint stands in\n")
        xs.append(rng.multivariate_normal(mean, spread, MINIMUM - n))
        ys.append(np.full(MINIMUM - n, c, dtype=int))
    return np.vstack(xs), np.concatenate(ys)


SPLIT_MINIMUM = 10  # real bands of each of the two paints, to split them

# Pairs of paints told apart by what cameras agree on besides the hue: which
# is the lighter, or which has colour at all. (first, second, by): the split
# gives the log-odds of the second.
SPLITS = [("red", "orange", "Lightness"), ("orange", "yellow", "Lightness"),
          ("black", "green", "Chroma"), ("grey", "green", "Chroma"),
          ("black", "brown", "OwnChroma")]


def split_feature(x, by):
    # The exposed lightness, or the chroma against the body's paint: a
    # camera's colour cast tints a grey ring, but tints the body as much.
    # Brown is the body's own warm hue, darker, so against the body it
    # looks as grey as black does: there the band's own chroma tells them.
    if by == "Lightness":
        return x[:, 3]
    if by == "OwnChroma":
        return np.hypot(x[:, 4], x[:, 5])
    return np.hypot(x[:, 1], x[:, 2])


class OneFeature:
    """Log-odds on one feature, standardised, by a logistic regression, as
    the reader's OneFeature (photo/colours.cpp). Unfitted, its slope of 0
    leaves the choice to the colour model, as in the reader."""

    def __init__(self, mean):
        self.mean, self.scale, self.intercept, self.slope = mean, 1.0, 0.0, 0.0

    def fit_on(self, x, y, weight=None):
        self.mean, self.scale = float(x.mean()), float(x.std())
        lr = LogisticRegression(C=C, max_iter=5000)
        lr.fit(((x - self.mean) / self.scale).reshape(-1, 1), y, sample_weight=weight)
        self.intercept, self.slope = float(lr.intercept_[0]), float(lr.coef_[0, 0])
        return self

    def at(self, x):
        return self.intercept + self.slope * (x - self.mean) / self.scale

    def numbers(self):
        return (self.mean, self.scale, self.intercept, self.slope)


class Split(OneFeature):
    """The second paint of a pair against the first by one feature alone."""

    def __init__(self, first, second, by):
        super().__init__(0.0)
        self.first, self.second, self.by = first, second, by

    def fit(self, rows, folders, kind):
        real = [r for r in rows if r["folder"] in folders and r["kind"] == kind
                and r["colour"] in (self.first, self.second)]
        y = np.array([r["colour"] == self.second for r in real])
        if min(int(y.sum()), int((~y).sum())) < SPLIT_MINIMUM:
            return None
        return self.fit_on(split_feature(features(real), self.by), y)

    def logit(self, x):
        return self.at(split_feature(x, self.by))


METALS = ("gold", "silver")


def dips(rows):
    # Not a number where the reader took no dip (or listed none).
    return np.array([float(r.get("dip") or "nan") for r in rows])


def metal_shares(known, metal, unknown, rounds=200):
    """How likely each tolerance ring of unknown colour is metal, from its dip:
    a mixture of the paint the labelled bands show and a metal of its own
    (a Gaussian each), fitted by expectation-maximisation. It comes to the
    same from every start tried (shares of 0.2 to 0.8, metal 0.5 to 0.85)."""
    paint_mean, paint_sd = known[~metal].mean(), max(known[~metal].std(), 1e-3)
    share, metal_mean, metal_sd = 0.5, 0.7, 0.1
    for _ in range(rounds):
        m = share * np.exp(-0.5 * ((unknown - metal_mean) / metal_sd) ** 2) / metal_sd
        p = (1 - share) * np.exp(-0.5 * ((unknown - paint_mean) / paint_sd) ** 2) / paint_sd
        r = m / np.maximum(m + p, 1e-300)
        share = float(r.mean())
        metal_mean = float((r * unknown).sum() / max(r.sum(), 1e-9))
        metal_sd = max(float(np.sqrt((r * (unknown - metal_mean) ** 2).sum() / max(r.sum(), 1e-9))),
                       1e-3)
    return r


class Mirror(OneFeature):
    """Metal against paint by the band's dip alone: the log likelihood ratio,
    the colour model already weighing how common metal is."""

    def __init__(self):
        super().__init__(1.0)

    def fit(self, rows, folders, kind):
        mine = [r for r in rows if r["folder"] in folders and r["kind"] == kind and r.get("dip")]
        real = [r for r in mine if r["colour"] in COLOURS]
        y = np.array([r["colour"] in METALS for r in real], dtype=bool)
        x = dips(real)
        weight = np.ones(len(real))
        # Where the labels show too few metal bands, the tolerance rings they
        # leave unnamed stand in, each metal as far as its dip says it is.
        unnamed = dips([r for r in mine if r["colour"] == "tolerance"])
        if int(y.sum()) < SPLIT_MINIMUM and len(unnamed) >= SPLIT_MINIMUM and (~y).any():
            shares = metal_shares(x, y, unnamed)
            x = np.concatenate([x, unnamed, unnamed])
            y = np.concatenate([y, np.ones(len(unnamed), bool), np.zeros(len(unnamed), bool)])
            weight = np.concatenate([weight, shares, 1 - shares])
        metal, paint = float(weight[y].sum()), float(weight[~y].sum())
        if min(metal, paint) < SPLIT_MINIMUM or x.std() == 0:
            return None
        self.fit_on(x, y, weight)
        self.intercept -= float(np.log(metal / paint))
        return self

    def apply(self, p, rows):
        if self.slope == 0:
            return p
        ratio = np.exp(np.nan_to_num(np.clip(self.at(dips(rows)), -MIRROR_CAP, MIRROR_CAP)))
        p = p.copy()
        for c in METALS:
            p[:, COLOURS.index(c)] *= ratio
        return p / p.sum(1, keepdims=True)


def apply_splits(p, x, splits):
    """As the reader does (photo/colours.cpp, pairShare)."""
    p = p.copy()
    for split in splits:
        if split.slope == 0:
            continue
        first, second = COLOURS.index(split.first), COLOURS.index(split.second)
        both = p[:, first] + p[:, second]
        weights = np.log(p[:, second] / p[:, first])
        by = split.logit(x)
        against = (weights < 0) != (by < 0)
        logit = np.where(against, np.clip(weights + by, -abs(weights), abs(weights)), weights)
        p[:, second] = both / (1 + np.exp(-logit))
        p[:, first] = both - p[:, second]
    return p


class Model:
    def fit(self, x, y):
        self.mean, self.scale = x.mean(0), x.std(0)
        lr = LogisticRegression(C=C, max_iter=5000, fit_intercept=False)
        lr.fit(expand((x - self.mean) / self.scale), y)
        self.weights = np.zeros((len(COLOURS), 28))
        self.weights[lr.classes_] = lr.coef_
        # A colour the fit never saw stays out of reach, not at zero.
        missing = np.setdiff1d(np.arange(len(COLOURS)), lr.classes_)
        self.weights[missing, 0] = -30
        return self

    def logits(self, x):
        return expand((x - self.mean) / self.scale) @ self.weights.T


def odds(logits):
    z = logits
    z = np.exp(z - z.max(1, keepdims=True)) + FLOOR
    return z / z.sum(1, keepdims=True)


def fit(rows, folders, own=False):
    # No temperature: the fit already gives the odds that are likeliest on
    # its own bands, and sharpening them on halves of one camera made them
    # overconfident on the other (docs/photo-reading.md).
    kinds = [k for k in KINDS if not own or
             any(r["folder"] in folders and r["kind"] == k for r in rows)]
    models = {kind: Model().fit(*training_set(rows, folders, kind, own)) for kind in kinds}
    for m in models.values():
        m.splits = []
    for first, second, by in SPLITS:
        fitted = {kind: Split(first, second, by).fit(rows, folders, kind) for kind in models}
        # A kind with too few bands of its own of the two splits them as
        # the other kind does, by the band's own lightness or chroma;
        # chroma against a body of another paint means another thing.
        fallback = next((s for s in fitted.values() if s), None) if by != "Chroma" else None
        for kind, m in models.items():
            m.splits.append(fitted[kind] or fallback or Split(first, second, by))
    # The dip is measured against the body's own, so a kind with too few
    # metal bands of its own takes the other kind's.
    mirrors = {kind: Mirror().fit(rows, folders, kind) for kind in models}
    fallback = next((m for m in mirrors.values() if m), None)
    for kind, m in models.items():
        m.mirror = mirrors[kind] or fallback or Mirror()
    return models


def evaluate(rows, train, test, own=False):
    models = fit(rows, train, own)
    first = next(iter(models.values()))
    right = second = total = 0
    loss = 0.0
    for kind in KINDS:
        m = models.get(kind, first)
        judged = [r for r in rows if r["folder"] in test and r["kind"] == kind
                  and r["colour"] in COLOURS]
        if not judged:
            continue
        x = features(judged)
        # As the reader does: a model standing in for another body kind
        # splits by the band's own lightness and chroma alone.
        splits = m.splits if kind in models else [s for s in m.splits if s.by != "Chroma"]
        p = m.mirror.apply(apply_splits(odds(m.logits(x)), x, splits), judged)
        y = np.array([COLOURS.index(r["colour"]) for r in judged])
        order = np.argsort(-p, 1)
        right += int((order[:, 0] == y).sum())
        second += int(((order[:, 0] == y) | (order[:, 1] == y)).sum())
        loss -= float(np.log(p[np.arange(len(y)), y]).sum())
        total += len(y)
    print(f"fitted on {','.join(train)}, judged on {','.join(test)}: {total} bands, "
          f"top-1 {100 * right / total:.1f}%, top-2 {100 * second / total:.1f}%, "
          f"log loss {loss / total:.3f}")


def write(rows, folders, own=False):
    models = fit(rows, folders, own)
    counts = {f: sum(1 for r in rows if r["folder"] == f) for f in folders}
    out = sys.stdout
    out.write("// SPDX-License-Identifier: MIT\n")
    out.write("// Derived by scripts/fit-colour-model.py from the labelled bands of the\n"
              "// development photos (see docs/photo-reading.md): "
              + ", ".join(f"{n} bands of {f}" for f, n in counts.items()) + ".\n"
              "// For each body kind: the features' mean and scale, and for each colour\n"
              "// the weights of 1, the standardised features and their products;\n"
              "// then the pairs of paints split by their lightness or chroma: the\n"
              "// feature's mean and scale, the intercept and slope of the second's\n"
              "// log-odds (a slope of 0 leaves the split to the weights); then metal\n"
              "// against paint by the band's dip: its mean and scale, the intercept\n"
              "// and slope of metal's log likelihood ratio.\n"
              "// Numbers only; no image is kept.\n// clang-format off\n")
    out.write(f"constexpr double kModelFloor = {FLOOR};\n")
    out.write("constexpr ColourModel kColourModels[] = {\n")
    for kind, m in models.items():
        out.write(f"    {{BodyKind::{KINDS[kind]},\n")
        out.write("     {" + ", ".join(f"{v:.4f}" for v in m.mean) + "},\n")
        out.write("     {" + ", ".join(f"{v:.4f}" for v in m.scale) + "},\n     {{\n")
        for c, w in enumerate(m.weights):
            out.write(f"      {{{', '.join(f'{v:.5g}' for v in w)}}}, // {CODE_NAMES[c]}\n")
        out.write("     }},\n     {{\n")
        for split in m.splits:
            out.write(f"      {{Colour::{CODE_NAMES[COLOURS.index(split.first)]}, "
                      f"Colour::{CODE_NAMES[COLOURS.index(split.second)]}, SplitBy::{split.by}, "
                      "{" + ", ".join(f"{v:.5g}" for v in split.numbers()) + "}},\n")
        out.write("     }},\n     {" + ", ".join(f"{v:.5g}" for v in m.mirror.numbers()) + "}},\n")
    out.write("};\n// clang-format on\n")


def main(args):
    evaluating = args[:1] == ["--evaluate"]
    args = args[1:] if evaluating else args
    own = args[:1] == ["--own"]
    args = args[1:] if own else args
    if evaluating and len(args) == 3:
        evaluate(load(args[0]), args[1].split(","), args[2].split(","), own)
    elif not evaluating and len(args) >= 2 and not args[0].startswith("-"):
        write(load(args[0]), args[1:], own)
    else:
        sys.stderr.write(__doc__.split("Usage: ")[1])
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

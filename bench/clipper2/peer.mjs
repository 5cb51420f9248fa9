// The weld beside Clipper2 (clipper2-wasm, a WebAssembly build) on the cases build/bench/weld_cases
// writes: each case united by Clipper2 (nonzero fill, the same whole-unit outlines) and compared
// with the weld's result by what one covers and the other does not, both ways, with no allowance
// (measured by Clipper1);
// the crossings the cases give for the weld's outlines; and the weld's time over Clipper2's, raw
// (the weld native, Clipper2 in WebAssembly) and estimated native (the weld over Clipper1 native,
// times Clipper1 in WebAssembly (js-angusj-clipper) over Clipper2 in WebAssembly, case by case).
// Both WebAssembly builds first unite the small drawings the cases begin with and must give
// Clipper1's native areas; Clipper1's WebAssembly union of every case must give its native area.
// Beside Clipper2, a near-exact reference: each case's area as the check defines what it fills,
// found by Clipper1 native on the outlines made 2^24 to 2^34 times larger (weld_cases' `exact_area`), and
// how far from it the weld's area, Clipper1's and Clipper2's (each on the whole-unit outlines) lie,
// overall and by family; that reference is first checked on the small drawings (Clipper1's native
// areas) and on drawings whose true areas are known by hand. The share of cases that agree with
// Clipper2 within 0.1 % of its area is given as it stands and with the cases where Clipper2 is
// itself more than 0.1 % off the near-exact area counted by that reference instead (the weld no
// further from it than Clipper2).
//
//   node peer.mjs MODULES CASES     MODULES: the folder the two packages are installed in
//                                   (npm ci of this folder's package-lock.json), CASES: the file
//                                   of weld_cases

import { createRequire } from "node:module";
import { readFileSync } from "node:fs";
import path from "node:path";

const [modules, casesFile] = process.argv.slice(2);
if (!modules || !casesFile) {
    console.error("usage: node peer.mjs MODULES CASES");
    process.exit(2);
}
const require = createRequire(path.join(path.resolve(modules), "package.json"));
const clipper2 = await require("clipper2-wasm/dist/umd/clipper2z.js")();
const clipper1Package = require("js-angusj-clipper");
const clipper1Library = await clipper1Package.loadNativeClipperLibInstanceAsync(
    clipper1Package.NativeClipperLibRequestedFormat.WasmOnly);
const clipper1 = clipper1Library.instance;
const { pathsToNativePaths } = require("js-angusj-clipper/universal/native/PathsToNativePaths.js");

// The processor time of one run of `run`, in seconds: runs repeated until a batch takes 5 ms or
// more, then the fastest of five such batches (weld_cases times the weld and Clipper1 native by the
// same rule). The two libraries' batches are taken in turn, so that a slow spell of the machine
// falls on both and not on one alone.
function cpuSeconds() {
    const usage = process.cpuUsage();
    return (usage.user + usage.system) / 1e6;
}
function batchTimer(run) {
    const batch = (count) => {
        const start = cpuSeconds();
        for (let k = 0; k < count; ++k) run();
        return cpuSeconds() - start;
    };
    let count = 1;
    while (batch(count) < 0.005 && count < 1 << 20) count *= 2;
    let best = Infinity;
    return {
        again() { best = Math.min(best, batch(count) / count); },
        get fastest() { return best; },
    };
}
const TimedBatches = 5;
function timedInTurn(...runs) {
    const timers = runs.map(batchTimer);
    for (let batch = 0; batch < TimedBatches; ++batch) for (const timer of timers) timer.again();
    return timers.map((timer) => timer.fastest);
}

function toPaths64(paths) {
    const result = new clipper2.Paths64();
    for (const flat of paths) {
        const one = clipper2.MakePath64(flat);
        result.push_back(one);
        one.delete();
    }
    return result;
}

const fills = { nonzero: clipper2.FillRule.NonZero, evenodd: clipper2.FillRule.EvenOdd };
const fills1 = { nonzero: clipper1.PolyFillType.NonZero, evenodd: clipper1.PolyFillType.EvenOdd };

// Clipper2's union of the outlines under the fill rule, and its area.
function union2(subject, fill) {
    const solution = clipper2.UnionSelf64(subject, fill);
    return { solution, area: Math.abs(clipper2.AreaPaths64(solution)) };
}

// What the weld's outlines fill, by Clipper2: each outline's own nonzero region, united (`each`),
// or the nonzero region of all together (outlines with holes).
function region2(record, subject) {
    if (!record.each) return union2(subject, fills.nonzero).solution;
    const regions = new clipper2.Paths64();
    for (const flat of record.paths) {
        const one = toPaths64([flat]);
        const own = clipper2.UnionSelf64(one, fills.nonzero);
        for (let k = 0; k < own.size(); ++k) {
            const p = own.get(k);
            regions.push_back(p);
            p.delete();
        }
        own.delete();
        one.delete();
    }
    const united = clipper2.UnionSelf64(regions, fills.nonzero);
    regions.delete();
    return united;
}

// The outlines of a Clipper2 result as Clipper1's points, at `scale` times their size.
function points(solution, scale = 1) {
    const paths = [];
    for (let k = 0; k < solution.size(); ++k) {
        const path = solution.get(k);
        const xyz = path.view();
        const outline = [];
        for (let i = 0; i < xyz.length; i += 3) outline.push({ x: scale * Number(xyz[i]), y: scale * Number(xyz[i + 1]) });
        paths.push(outline);
        path.delete();
    }
    return paths;
}
function flatPoints(paths, scale = 1) {
    return paths.map((flat) => {
        const outline = [];
        for (let k = 0; k < flat.length; k += 2) outline.push({ x: scale * flat[k], y: scale * flat[k + 1] });
        return outline;
    });
}

// The area two regions' outlines (Clipper1's points) cover apart from each other, both ways,
// measured by Clipper1 (even-odd: neither's outlines cross, holes run the other way) at a hundred
// times their size (at their own, its rounding of the crossings of edges that run within a unit
// of each other, as 1-unit bars' do, leaves areas where there are none).
// Not by Clipper2: it leaves out of its results any triangle with two corners within 2 units of
// each other, and so reads the weld's thin slivers (the arms of 1-unit bars) as nothing.
const Magnified = 100;
function apart(a, b) {
    const xor = clipper1Library.clipToPaths({
        clipType: clipper1Package.ClipType.Xor,
        subjectFillType: clipper1Package.PolyFillType.EvenOdd,
        clipFillType: clipper1Package.PolyFillType.EvenOdd,
        subjectInputs: [{ data: a, closed: true }],
        clipInputs: [{ data: b }],
    });
    let area = 0;
    for (const path of xor) area += clipper1Library.area(path);
    return Math.abs(area) / (Magnified * Magnified);
}
function differenceArea(flatOurs, solution) {
    return apart(flatPoints(flatOurs, Magnified), points(solution, Magnified));
}

function nativePaths1(paths) {
    return pathsToNativePaths(clipper1, flatPoints(paths));
}

// Clipper1's union in WebAssembly, and its area.
function union1(subject, fill) {
    const clipper = new clipper1.Clipper(0);
    clipper.addPaths(subject, clipper1.PolyType.Subject, true);
    const solution = new clipper1.Paths();
    clipper.executePathsWithFillTypes(clipper1.ClipType.Union, solution, fill, fill);
    let area = 0;
    for (let k = 0; k < solution.size(); ++k) area += clipper1.area(solution.get(k));
    const outlines = solution.size();
    solution.delete();
    clipper.delete();
    return { area: Math.abs(area), outlines };
}

// The same union alone, as it is timed.
function timedUnion1(subject) {
    const clipper = new clipper1.Clipper(0);
    clipper.addPaths(subject, clipper1.PolyType.Subject, true);
    const solution = new clipper1.Paths();
    clipper.executePathsWithFillTypes(clipper1.ClipType.Union, solution, fills1.nonzero, fills1.nonzero);
    solution.delete();
    clipper.delete();
}

const records = readFileSync(casesFile, "utf8").split("\n").filter((line) => line.length).map((line) => JSON.parse(line));

// The libraries first: the small drawings, each under its fill rule, as Clipper1 native unites them.
let checksFailed = 0;
for (const check of records.filter((r) => r.kind === "check")) {
    const subject = toPaths64(check.paths);
    const two = union2(subject, fills[check.fill]);
    const nativeSubject = nativePaths1(check.paths);
    const one = union1(nativeSubject, fills1[check.fill]);
    // The libraries round crossings to whole units each its own way: within a millionth.
    const near = (area) => Math.abs(area - check.clipper1_area) <= 1e-6 * check.clipper1_area;
    const ok = near(two.area) && near(one.area);
    if (!ok) ++checksFailed;
    console.log(`check ${ok ? "passed" : "FAILED"}: ${check.name} (${check.fill}): Clipper1 native ${check.clipper1_area}` +
        ` in ${check.clipper1_outlines} outlines, Clipper2 wasm ${two.area} in ${two.solution.size()},` +
        ` Clipper1 wasm ${one.area} in ${one.outlines}`);
    two.solution.delete();
    subject.delete();
    nativeSubject.delete();
}
// The near-exact reference on the same drawings: their areas are whole-unit crossings apart, so
// within a millionth of the areas at their size.
for (const check of records.filter((r) => r.kind === "check")) {
    const ok = Math.abs(check.exact_area - check.clipper1_area) <= 1e-6 * check.clipper1_area;
    if (!ok) ++checksFailed;
    console.log(`check ${ok ? "passed" : "FAILED"}: ${check.name} (${check.fill}), made larger: ` +
        `${check.exact_area}`);
}
// And on drawings whose true areas are known by hand (their crossings off whole units): within a
// millionth of the true area, where the libraries at the drawings' own size may lie far off.
for (const known of records.filter((r) => r.kind === "known")) {
    const off = (area) => Math.abs(area - known.true_area) / known.true_area;
    const ok = off(known.exact_area) <= 1e-6;
    if (!ok) ++checksFailed;
    const subject = toPaths64(known.paths);
    const two = union2(subject, fills.nonzero);
    const nativeSubject = nativePaths1(known.paths);
    const one = union1(nativeSubject, fills1.nonzero);
    console.log(`check ${ok ? "passed" : "FAILED"}: ${known.name}: true area ${known.true_area}, made larger ` +
        `${known.exact_area} (${(100 * off(known.exact_area)).toExponential(1)} % off); at its own size Clipper1 native ` +
        `${known.clipper1_area} (${(100 * off(known.clipper1_area)).toFixed(3)} % off), Clipper1 wasm ${one.area}, ` +
        `Clipper2 wasm ${two.area} (${(100 * off(two.area)).toFixed(3)} % off)`);
    two.solution.delete();
    subject.delete();
    nativeSubject.delete();
}
if (checksFailed) {
    console.log(`${checksFailed} check(s) failed: the WebAssembly builds do not unite as Clipper1 does; no figures.`);
    process.exit(1);
}

// Both libraries on every case over and over for a millisecond each, untimed, before any is timed
// (as weld_cases does with the weld and Clipper1 native): the WebAssembly is first compiled by a
// quick tier and recompiled optimised only once it has run a while, so that the first cases timed
// (the small self-crossing stars) otherwise took Clipper2 up to three times as long as the same
// cases timed again.
const WarmUpSeconds = 0.001;
function forAWhile(run) {
    const start = cpuSeconds();
    do run();
    while (cpuSeconds() - start < WarmUpSeconds);
}
for (const record of records.filter((r) => r.kind === "case")) {
    const subject = toPaths64(record.paths);
    forAWhile(() => clipper2.UnionSelf64(subject, fills.nonzero).delete());
    subject.delete();
    const nativeSubject = nativePaths1(record.paths);
    forAWhile(() => timedUnion1(nativeSubject));
    nativeSubject.delete();
}
// Then every case timed, before any is compared: the comparisons leave much garbage behind them
// (the points of Clipper1's JavaScript side), whose collection would otherwise fall in the batches
// of the case timed next.
const timesOf = new Map();
for (const record of records.filter((r) => r.kind === "case")) {
    const subject = toPaths64(record.paths);
    const nativeSubject = nativePaths1(record.paths);
    timesOf.set(record, timedInTurn(
        () => clipper2.UnionSelf64(subject, fills.nonzero).delete(), () => timedUnion1(nativeSubject)));
    subject.delete();
    nativeSubject.delete();
}

const ManyNodes = 50000;
const rows = [];
for (const record of records.filter((r) => r.kind === "case")) {
    const subject = toPaths64(record.paths);
    const single = union2(subject, fills.nonzero);
    const region = record.each ? region2(record, subject) : single.solution;
    const regionArea = Math.abs(clipper2.AreaPaths64(region));
    // Outlines of very many nodes that share nearly every edge take Clipper1's difference minutes
    // (it joins each shared edge by a search of the outline): those are compared by their areas.
    const nodes = (paths) => paths.reduce((sum, flat) => sum + flat.length / 2, 0);
    const areasOnly = nodes(record.paths) > ManyNodes;
    const started = Date.now();
    const difference = areasOnly ? Math.abs(record.area - regionArea) : differenceArea(record.result, region);
    const singleDifference = areasOnly ? Math.abs(record.area - single.area) : differenceArea(record.result, single.solution);
    const nativeSubject = nativePaths1(record.paths);
    const wasm1 = union1(nativeSubject, fills1.nonzero);
    const [clipper2Seconds, clipper1WasmSeconds] = timesOf.get(record);
    // Clipper1's union of all the outlines at once against Clipper2's, by the same measure.
    const librariesApart = areasOnly ? Math.abs(record.clipper1_area - single.area) / single.area :
        apart(clipper1Library.clipToPaths({
            clipType: clipper1Package.ClipType.Union,
            subjectFillType: clipper1Package.PolyFillType.NonZero,
            subjectInputs: [{ data: flatPoints(record.paths), closed: true }],
        }).map((outline) => outline.map((p) => ({ x: Magnified * p.x, y: Magnified * p.y }))),
        points(single.solution, Magnified)) / single.area;
    if (record.set === "bench")
        process.stderr.write(`  ${record.family}: ${nodes(record.paths)} nodes, ${((Date.now() - started) / 1e3).toFixed(1)} s\n`);
    rows.push({
        set: record.set,
        name: record.set === "held-out" ? `${record.family}, seed ${record.seed}` : record.family,
        share: difference / regionArea,
        areasOnly,
        areaShare: Math.abs(record.area - regionArea) / regionArea,
        singleShare: singleDifference / single.area,
        librariesApart,
        singleDiffers: record.each && Math.abs(regionArea - single.area) > 0,
        crossings: record.crossings,
        clipper1Off: Math.abs(wasm1.area - record.clipper1_area) / Math.max(1, record.clipper1_area),
        raw: record.ours_s / clipper2Seconds,
        native: (record.ours_s / record.clipper1_s) * (clipper1WasmSeconds / clipper2Seconds),
        clipper1: record.ours_s / record.clipper1_s,
        wasmOverNative1: clipper1WasmSeconds / record.clipper1_s,
        oursSeconds: record.ours_s,
        clipper2Seconds,
        family: record.family,
        // Distances from the near-exact area: the weld's, Clipper1's (what the check takes as
        // filled, on the whole-unit outlines) and Clipper2's (the same).
        weldFromExact: Math.abs(record.area - record.exact_area) / record.exact_area,
        clipper1FromExact: Math.abs(record.reference_area - record.exact_area) / record.exact_area,
        clipper2FromExact: Math.abs(regionArea - record.exact_area) / record.exact_area,
    });
    if (region !== single.solution) region.delete();
    single.solution.delete();
    subject.delete();
    nativeSubject.delete();
}

const percent = (part, whole) => `${((100 * part) / whole).toFixed(1)} %`;
const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted.length ? sorted[Math.floor(sorted.length / 2)] : NaN;
};
const fixed = (value) => value.toFixed(value < 10 ? 2 : 1);

for (const set of ["held-out", "bench"]) {
    const cases = rows.filter((row) => row.set === set);
    if (!cases.length) continue;
    const title = set === "held-out" ? "Held-out cases" : "Benchmark drawings";
    const agreeing = cases.filter((row) => row.share <= 0.001);
    const areaAgreeing = cases.filter((row) => row.areaShare <= 0.001);
    const singleAgreeing = cases.filter((row) => row.singleShare <= 0.001);
    console.log(`\n${title}: ${cases.length}`);
    console.log(`  agree with Clipper2 within 0.1 % of the area (what one covers and the other does not, both ways, no allowance, measured by Clipper1): ` +
        `${agreeing.length} of ${cases.length} (${percent(agreeing.length, cases.length)}); by the areas alone ` +
        `${areaAgreeing.length} (${percent(areaAgreeing.length, cases.length)})`);
    console.log(`  against Clipper2's nonzero union of all the outlines at once (not each outline filled alone first): ` +
        `${singleAgreeing.length} of ${cases.length} agree; its area differs from that of each outline filled alone, ` +
        `united, in ${cases.filter((row) => row.singleDiffers).length} cases`);
    // Where Clipper2's own area is more than 0.1 % off the near-exact one (sub-pixel bars meeting in
    // one pixel: it fails the hand-known drawings above by up to half), agreeing with it would mean
    // being as wrong: there the weld counts as agreeing when its area lies no further from the
    // near-exact area than Clipper2's.
    const clipper2Off = (row) => row.clipper2FromExact > 0.001;
    const fairly = (row) => row.areaShare <= 0.001 || (clipper2Off(row) && row.weldFromExact <= row.clipper2FromExact);
    const fairlyAgreeing = cases.filter(fairly);
    console.log(`  agree with Clipper2 within 0.1 % of its area, or, where Clipper2's area is itself more than 0.1 % off ` +
        `the near-exact one (${cases.filter(clipper2Off).length} cases), lie no further from the near-exact area: ` +
        `${fairlyAgreeing.length} of ${cases.length} (${percent(fairlyAgreeing.length, cases.length)})`);
    for (const row of cases.filter((r) => !fairly(r)))
        console.log(`    further off than Clipper2: ${row.name}: the weld ${(100 * row.weldFromExact).toFixed(3)} % from ` +
            `the near-exact area, Clipper2 ${(100 * row.clipper2FromExact).toFixed(3)} %`);
    const libraries = cases.filter((row) => row.librariesApart <= 0.001);
    console.log(`  Clipper1's union of all the outlines at once against Clipper2's, by the same measure: ` +
        `${libraries.length} of ${cases.length} agree (${percent(libraries.length, cases.length)})`);
    const noFurther = cases.filter((row) => row.share <= 0.001 || row.share <= row.librariesApart + 0.0001);
    console.log(`  the weld within 0.1 % of Clipper2's area, or no further from it than Clipper1's union (0.01 % of the ` +
        `area more at most): ${noFurther.length} of ${cases.length} (${percent(noFurther.length, cases.length)})`);
    for (const row of cases.filter((r) => r.share > 0.001).sort((a, b) => b.share - a.share))
        console.log(`    differs: ${row.name}: ${(100 * row.share).toFixed(3)} % of Clipper2's area ` +
            `(Clipper1's union and Clipper2's ${(100 * row.librariesApart).toFixed(3)} %)`);
    // Against the near-exact reference, overall and by family (a benchmark drawing is its own).
    const nearExact = (group) => {
        const within = (key) => group.filter((row) => row[key] <= 0.001).length;
        const agree = group.filter((row) => row.share <= 0.001).length;
        const areas = group.filter((row) => row.areaShare <= 0.001).length;
        return `${String(group.length).padStart(4)} | weld ${percent(within("weldFromExact"), group.length).padStart(7)}` +
            ` | Clipper1 ${percent(within("clipper1FromExact"), group.length).padStart(7)}` +
            ` | Clipper2 ${percent(within("clipper2FromExact"), group.length).padStart(7)}` +
            ` || weld with Clipper2 ${percent(agree, group.length).padStart(7)}, by the areas ${percent(areas, group.length).padStart(7)}`;
    };
    console.log(`  within 0.1 % of the near-exact area (each case's filled region found by Clipper1 on the outlines ` +
        `made 2^24 to 2^34 times larger; Clipper1 and Clipper2 on the whole-unit outlines), beside the agreement with Clipper2 above:`);
    const families = [...new Set(cases.map((row) => row.family))];
    const width = Math.max(...families.map((family) => family.length), 7);
    console.log(`    ${"overall".padEnd(width)} ${nearExact(cases)}`);
    for (const family of families)
        console.log(`    ${family.padEnd(width)} ${nearExact(cases.filter((row) => row.family === family))}`);
    const median3 = (key) => (100 * median(cases.map((row) => row[key]))).toExponential(1);
    const worst3 = (key) => (100 * Math.max(...cases.map((row) => row[key]))).toFixed(3);
    console.log(`    distance from the near-exact area: median weld ${median3("weldFromExact")} %, Clipper1 ` +
        `${median3("clipper1FromExact")} %, Clipper2 ${median3("clipper2FromExact")} %; worst weld ${worst3("weldFromExact")} %, ` +
        `Clipper1 ${worst3("clipper1FromExact")} %, Clipper2 ${worst3("clipper2FromExact")} %`);
    for (const row of cases.filter((r) => r.weldFromExact > 0.001).sort((a, b) => b.weldFromExact - a.weldFromExact))
        console.log(`    weld off: ${row.name}: ${(100 * row.weldFromExact).toFixed(3)} % (Clipper1 ` +
            `${(100 * row.clipper1FromExact).toFixed(3)} %, Clipper2 ${(100 * row.clipper2FromExact).toFixed(3)} %)`);
    const crossing = cases.filter((row) => row.crossings > 0);
    console.log(`  crossing check: ${crossing.length ? `${crossing.length} cases with result outlines that cross` : "no result outline crosses"} ` +
        `(${cases.length - crossing.length} of ${cases.length} without a crossing)`);
    for (const row of crossing) console.log(`    crosses: ${row.name}: ${row.crossings} pairs of edges`);
    const mismatched1 = cases.filter((row) => row.clipper1Off > 1e-9);
    console.log(`  Clipper1 in WebAssembly gives Clipper1 native's area in ${cases.length - mismatched1.length} of ${cases.length} cases`);
    for (const row of mismatched1) console.log(`    Clipper1 wasm differs: ${row.name}: by ${row.clipper1Off} of the area`);
    const raw = cases.map((row) => row.raw), native = cases.map((row) => row.native);
    console.log(`  time over Clipper2: raw (weld native / Clipper2 wasm) median ${fixed(median(raw))}, worst ${fixed(Math.max(...raw))}; ` +
        `estimated native (weld / Clipper1 native x Clipper1 wasm / Clipper2 wasm) median ${fixed(median(native))}, ` +
        `worst ${fixed(Math.max(...native))}; over 10: ${native.filter((v) => v > 10).length} (raw ${raw.filter((v) => v > 10).length})`);
    // Below a tenth of a millisecond the estimate leans on Clipper1's WebAssembly time, which for
    // so small a union is mostly its five calls from JavaScript (Clipper2's is one).
    const timed = cases.filter((row) => row.oursSeconds >= 1e-4);
    if (timed.length)
        console.log(`  where the weld takes 0.1 ms or more (${timed.length} cases): estimated native median ` +
            `${fixed(median(timed.map((row) => row.native)))}, worst ${fixed(Math.max(...timed.map((row) => row.native)))}; ` +
            `raw median ${fixed(median(timed.map((row) => row.raw)))}, worst ${fixed(Math.max(...timed.map((row) => row.raw)))}`);
    console.log(`  weld / Clipper1 native median ${fixed(median(cases.map((row) => row.clipper1)))}; Clipper1 wasm / native median ` +
        `${fixed(median(cases.map((row) => row.wasmOverNative1)))}`);
    const shown = set === "held-out" ? [...cases].sort((a, b) => b.native - a.native).slice(0, 8) : cases;
    console.log(set === "held-out" ? "  the worst cases (estimated native):" : "  each drawing:");
    for (const row of shown)
        console.log(`    ${row.name}: estimated native ${fixed(row.native)}, raw ${fixed(row.raw)}, over Clipper1 native ` +
            `${fixed(row.clipper1)} (weld ${(1e3 * row.oursSeconds).toFixed(3)} ms, Clipper2 wasm ` +
            `${(1e3 * row.clipper2Seconds).toFixed(3)} ms)${row.share > 0.001 ? `, differs by ${(100 * row.share).toFixed(3)} %` : ""}` +
            `${row.areasOnly ? " (by the areas)" : ""}`);
}

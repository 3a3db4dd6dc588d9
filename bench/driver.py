#!/usr/bin/env python3
"""Runs the engine and the stock tools side by side and prints Markdown.

Called by bench/run, which builds marlo_bench and the corpus first.

Every measurement is a separate process, timed here with wait4 (wall time,
CPU time, peak resident memory). Repetitions are interleaved (ours, tool,
ours, tool, ...) and the fastest run of each side is kept: on a machine that
other work shares, the minimum is the least disturbed estimate of the cost.
"""

import argparse
import datetime
import filecmp
import json
import math
import os
import platform
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import zlib
from dataclasses import dataclass, field
from pathlib import Path


# ---------------------------------------------------------------- processes

@dataclass
class Run:
    wall_ms: float
    cpu_ms: float
    maxrss_kb: int
    rc: int
    out: str
    err: str


def run(cmd, check=True, env=None):
    """Runs cmd with its output into files (no pipes to drain while timing)."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        start = time.perf_counter()
        proc = subprocess.Popen(cmd, stdout=out, stderr=err, env=env)
        _, status, usage = os.wait4(proc.pid, 0)
        wall = (time.perf_counter() - start) * 1000.0
        proc.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        err.seek(0)
        text, errors = (f.read().decode(errors="replace") for f in (out, err))
    if check and proc.returncode != 0:
        raise RuntimeError(f"{' '.join(map(str, cmd))} failed ({proc.returncode}): {errors.strip()}")
    return Run(wall, (usage.ru_utime + usage.ru_stime) * 1000.0, usage.ru_maxrss, proc.returncode, text, errors)




def fields(text):
    """'a=1 b=2.5' -> {'a': 1.0, 'b': 2.5}"""
    result = {}
    for item in text.split():
        key, _, value = item.partition("=")
        try:
            result[key] = float(value)
        except ValueError:
            result[key] = value
    return result


def size(path):
    try:
        return os.path.getsize(path)
    except OSError:
        return None


def remove(path):
    try:
        os.remove(path)
    except OSError:
        pass


IMAGEMAGICK = "/usr/bin/compare-im6.q16" if os.path.exists("/usr/bin/compare-im6.q16") else "/usr/bin/compare"


def exactness(source, encoded, scratch):
    """'exact' when the file decodes to the source's pixels, else its PSNR."""
    decoded = encoded
    if encoded.endswith(".heic"):
        decoded = scratch + ".png"
        run(["heif-convert", encoded, decoded])
    elif encoded.endswith(".webp"):
        decoded = scratch + ".pam"
        run(["dwebp", "-quiet", "-pam", encoded, "-o", decoded])
    r = run([IMAGEMAGICK, "-metric", "PSNR", source, decoded, "null:"], check=False)
    value = r.err.strip().split()[0] if r.err.strip() else "?"
    if value == "inf":
        return "exact"
    try:
        return f"not exact, PSNR {float(value):.1f} dB"
    except ValueError:
        return f"not compared ({r.err.strip()[:60]})"


# ---------------------------------------------------------------- formatting

def fmt_ms(value):
    if value is None:
        return "–"
    return f"{value:.0f}" if value >= 100 else f"{value:.1f}"


def fmt_ratio(value):
    return "–" if value is None else f"{value:.2f}"


def fmt_bytes(value):
    if value is None:
        return "–"
    return f"{value:,}".replace(",", "\u202f")


def table(headers, rows):
    lines = ["| " + " | ".join(headers) + " |", "|" + "|".join("---" for _ in headers) + "|"]
    for row in rows:
        lines.append("| " + " | ".join(str(cell) for cell in row) + " |")
    return "\n".join(lines)


def geomean(values):
    values = [v for v in values if v is not None and v > 0]
    if not values:
        return None
    return math.exp(sum(math.log(v) for v in values) / len(values))


def ranges(numbers):
    """[3,4,5,9] -> '3–5, 9'"""
    if not numbers:
        return "none"
    parts, start, prev = [], numbers[0], numbers[0]
    for n in numbers[1:] + [None]:
        if n is not None and n == prev + 1:
            prev = n
            continue
        parts.append(f"{start}" if start == prev else f"{start}–{prev}")
        if n is not None:
            start = prev = n
    return ", ".join(parts)


def megapixels(path):
    """Width x height from a PPM or PNG header."""
    with open(path, "rb") as f:
        head = f.read(64)
    if head.startswith(b"\x89PNG"):
        w, h = struct.unpack(">II", head[16:24])
    else:
        tokens = head.split()
        w, h = int(tokens[1]), int(tokens[2])
    return w * h / 1e6


# ---------------------------------------------------------------- the bench

class Bench:
    def __init__(self, args):
        self.quick = args.quick
        self.tool = str(Path(args.bench_binary).resolve()) if args.bench_binary else ""
        self.corpus = Path(args.corpus).resolve() if args.corpus else None
        self.http_tools = Path(args.http_tools).resolve() if args.http_tools else None
        self.work = Path(args.out).resolve() / "work"
        self.work.mkdir(parents=True, exist_ok=True)
        self.reps = args.reps or (3 if self.quick else 5)
        self.jpeg_reps = max(self.reps, 7 if self.quick else 11)
        self.threads = max(1, min(4, os.cpu_count() or 1))
        self.notes = []
        self.targets = []  # (target, measured, verdict)
        self._startup = {}
        self._tiny = self._make_tiny_inputs()

    # -- helpers

    def c(self, name):
        return str(self.corpus / name)

    def w(self, name):
        return str(self.work / name)

    def _make_tiny_inputs(self):
        ppm = self.work / "tiny.ppm"
        ppm.write_bytes(b"P6\n16 16\n255\n" + bytes(range(256)) * 3)
        raw = b"".join(b"\0" + bytes((x * 16 + y) % 256 for x in range(48)) for y in range(16))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        png = self.work / "tiny.png"
        png.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 16, 16, 8, 2, 0, 0, 0))
                        + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
        return {".ppm": str(ppm), ".png": str(png)}

    def startup_ms(self, key, cmd_for):
        """Wall time of the tool on a 16x16 picture: process start, library
        loading and a trivial encode, taken off the tool's time."""
        if key not in self._startup:
            walls = []
            for _ in range(5):
                out = self.w("tiny.out")
                remove(out)
                walls.append(run(cmd_for(out), check=False).wall_ms)
            self._startup[key] = min(walls)
        return self._startup[key]

    def read_ms(self, path):
        """Cost of streaming a file through a small buffer: what a tool that
        reads PPM rows pays for its input."""
        best = None
        for _ in range(5):
            start = time.perf_counter()
            with open(path, "rb", buffering=0) as f:
                while f.read(1 << 16):
                    pass
            ms = (time.perf_counter() - start) * 1000.0
            best = ms if best is None else min(best, ms)
        return best

    # -- codecs against the stock tools

    def codec_cases(self):
        q = self.quick
        wp = (lambda n, s: f"wp-{n}-{s}")
        if q:
            jpeg_pics = [wp("grid-l", "3mp"), wp("adwaita-l", "12mp"), "syn-text-3mp"]
            jpeg_q = [10, 50, 75, 90, 100]
            webp_pics = [wp("grid-l", "3mp"), wp("adwaita-l", "12mp")]
            webp_q = [50, 75, 90]
            webpll_pics = [wp("grid-l", "3mp")]
            pq_pics = [wp("grid-l", "3mp"), "syn-alpha-3mp"]
            pq_q = [40, 70]
            opti_pics = ["syn-text-3mp"]
            heic_pics = [wp("grid-l", "3mp")]
            heic_q = [50, 90]
            heicll_pics = [wp("grid-l", "3mp")]
        else:
            walls = ["grid-l", "adwaita-l", "licorice-d", "pixels-l"]
            jpeg_pics = [wp(n, s) for n in walls for s in ("3mp", "12mp", "24mp")] + [
                "syn-plasma-3mp", "syn-noise-3mp", "syn-gradient-3mp", "syn-text-3mp"]
            jpeg_q = [10, 30, 50, 75, 90, 100]
            webp_pics = [wp(n, s) for n in walls[:2] for s in ("3mp", "12mp", "24mp")] + [
                "syn-plasma-3mp", "syn-text-3mp", "syn-alpha-3mp"]
            webp_q = [50, 75, 90]
            webpll_pics = [wp("grid-l", "3mp"), "syn-text-3mp", "syn-alpha-3mp"]
            pq_pics = [wp("grid-l", "3mp"), wp("licorice-d", "12mp"), "syn-plasma-3mp", "syn-gradient-3mp",
                       "syn-alpha-3mp"]
            pq_q = [30, 50, 70, 90]
            opti_pics = [wp("grid-l", "3mp"), "syn-text-3mp", "syn-gradient-3mp"]
            heic_pics = [wp("grid-l", "3mp"), wp("adwaita-l", "12mp"), "syn-plasma-3mp", "syn-alpha-3mp"]
            heic_q = [50, 75, 90]
            heicll_pics = [wp("grid-l", "3mp"), "syn-text-3mp"]

        cases = []
        for pic in jpeg_pics:
            for quality in jpeg_q:
                cases.append(dict(fmt="JPEG", pic=pic, ext=".ppm", setting=str(quality), ours=("jpeg", str(quality)),
                                  tool="cjpeg", tool_cmd=lambda i, o, quality=quality:
                                  ["cjpeg", "-quality", str(quality), "-outfile", o, i], out=".jpg"))
        for pic in webp_pics:
            for quality in webp_q:
                cases.append(dict(fmt="WebP", pic=pic, ext=".png", setting=str(quality), ours=("webp", str(quality)),
                                  tool="cwebp", tool_cmd=lambda i, o, quality=quality:
                                  ["cwebp", "-quiet", "-q", str(quality), i, "-o", o], out=".webp"))
        for pic in webpll_pics:
            cases.append(dict(fmt="WebP", pic=pic, ext=".png", setting="lossless", ours=("webp", "lossless"),
                              tool="cwebp -lossless", tool_cmd=lambda i, o: ["cwebp", "-quiet", "-lossless", i, "-o", o],
                              out=".webp"))
        for pic in pq_pics:
            for quality in pq_q:
                cases.append(dict(fmt="PNG lossy", pic=pic, ext=".png", setting=str(quality), ours=("png", str(quality)),
                                  tool="pngquant", tool_cmd=lambda i, o, quality=quality:
                                  ["pngquant", f"--quality={quality}-{quality}", "--force", "--output", o, i],
                                  out=".png", reps=min(self.reps, 3)))
                cases.append(dict(fmt="PNG lossy", pic=pic, ext=".png", setting=str(quality), ours=("png", str(quality)),
                                  tool="pngquant --nofs", tool_cmd=lambda i, o, quality=quality:
                                  ["pngquant", "--nofs", f"--quality={quality}-{quality}", "--force", "--output", o, i],
                                  out=".png", reps=min(self.reps, 3)))
        for pic in opti_pics:
            cases.append(dict(fmt="PNG", pic=pic, ext=".png", setting="lossless", ours=("png", "lossless"),
                              tool="optipng -o2", tool_cmd=lambda i, o: ["optipng", "-quiet", "-o2", "-out", o, i],
                              out=".png", reps=1))
        for pic in heic_pics:
            for quality in heic_q:
                cases.append(dict(fmt="HEIC", pic=pic, ext=".png", setting=str(quality), ours=("heic", str(quality)),
                                  tool="heif-enc", tool_cmd=lambda i, o, quality=quality:
                                  ["heif-enc", "-q", str(quality), i, "-o", o], out=".heic"))
        for pic in heicll_pics:
            cases.append(dict(fmt="HEIC", pic=pic, ext=".png", setting="lossless", ours=("heic", "lossless"),
                              tool="heif-enc -L", tool_cmd=lambda i, o:
                              ["heif-enc", "-L", "-p", "chroma=444", "--matrix_coefficients=0", i, "-o", o],
                              out=".heic"))
        return cases

    def codecs(self):
        rows, results = [], []
        for case in self.codec_cases():
            src = self.c(case["pic"] + case["ext"])
            reps = case.get("reps", self.jpeg_reps if case["fmt"] == "JPEG" else self.reps)
            ours_out = self.w("ours" + case["out"])
            tool_out = self.w("tool" + case["out"])
            ours_all, tool_runs = [], []
            for _ in range(reps):
                remove(ours_out)
                r = run([self.tool, "encode", *case["ours"], src, ours_out])
                ours_all.append((r, fields(r.out)))
                remove(tool_out)
                tool_runs.append(run(case["tool_cmd"](src, tool_out), check=False))
            ours_fields = [f for _, f in ours_all]
            ours_ok = all(f.get("code") == 0 for f in ours_fields)
            tool_ok = all(r.rc == 0 for r in tool_runs)
            ours_bytes = int(ours_fields[-1]["bytes"]) if ours_ok else None
            tool_bytes = size(tool_out) if tool_ok else None
            identical = None
            if ours_ok and tool_ok:
                identical = filecmp.cmp(ours_out, tool_out, shallow=False)
            ours_ms = min(f["encode_ms"] for f in ours_fields)
            decode_ms = min(f["decode_ms"] for f in ours_fields)
            if case["ext"] == ".ppm":
                # cjpeg streams PPM rows; it never holds the whole picture.
                input_ms = self.read_ms(src)
            else:
                # Every PNG-reading tool decodes the whole picture with libpng,
                # as our decoder does.
                input_ms = decode_ms
            start_ms = self.startup_ms(case["tool"] + case["setting"],
                                       lambda o, case=case: case["tool_cmd"](self._tiny[case["ext"]], o))
            tool_wall = min(r.wall_ms for r in tool_runs) if tool_ok else None
            tool_enc = tool_wall - start_ms - input_ms if tool_ok else None
            ours_wall = min(r.wall_ms for r, _ in ours_all)
            ratio_t = ours_ms / tool_enc if tool_enc and tool_enc > 0 and ours_ok else None
            ratio_run = ours_wall / tool_wall if tool_wall and ours_ok else None
            ratio_b = ours_bytes / tool_bytes if ours_bytes and tool_bytes else None
            status = "" if ours_ok and tool_ok else ("refused by both" if not ours_ok and not tool_ok else
                                                     ("ours refused" if not ours_ok else "tool refused"))
            if case["setting"] == "lossless" and ours_ok and tool_ok:
                # Lossless must give back every sample; say so for both sides.
                status = (f"ours {exactness(src, ours_out, self.w('check-ours'))}, "
                          f"tool {exactness(src, tool_out, self.w('check-tool'))}")
            results.append(dict(case=case, ratio_t=ratio_t, ratio_b=ratio_b, identical=identical,
                                ours_ok=ours_ok, tool_ok=tool_ok, ratio_run=ratio_run,
                                tool_rss=max(r.maxrss_kb for r in tool_runs)))
            rows.append([case["fmt"], case["pic"], f"{megapixels(src):.1f}", case["setting"], case["tool"],
                         fmt_ms(ours_ms) if ours_ok else "–", fmt_ms(tool_wall), fmt_ms(start_ms), fmt_ms(input_ms),
                         fmt_ms(tool_enc), fmt_ratio(ratio_t), fmt_ratio(ratio_run), fmt_bytes(ours_bytes),
                         fmt_bytes(tool_bytes), fmt_ratio(ratio_b),
                         ("–" if identical is None else "yes" if identical else "no")
                         + (f"; {status}" if status else "")])
            print(f"  {case['fmt']:9} {case['pic']:20} {case['setting']:>8} {case['tool']:16} "
                  f"time× {fmt_ratio(ratio_t):>5} bytes× {fmt_ratio(ratio_b):>5} {status}", file=sys.stderr)
        headers = ["format", "picture", "MP", "setting", "tool", "ours enc ms", "tool run ms", "tool start ms",
                   "input ms", "tool enc ms", "time ×", "run ×", "ours bytes", "tool bytes", "bytes ×",
                   "same bytes"]
        self.codec_results = results
        return table(headers, rows)

    def codec_targets(self):
        res = self.codec_results

        def pick(fmt, tool=None, lossless=None):
            out = []
            for r in res:
                c = r["case"]
                if c["fmt"] != fmt or (tool and c["tool"] != tool):
                    continue
                if lossless is not None and (c["setting"] == "lossless") != lossless:
                    continue
                out.append(r)
            return out

        def worst(values):
            values = [v for v in values if v is not None]
            return max(values) if values else None

        jpeg = pick("JPEG")
        baseline = [r for r in jpeg if int(r["case"]["setting"]) >= 25]
        same = sum(1 for r in baseline if r["identical"])
        low = [r for r in jpeg if int(r["case"]["setting"]) < 25]
        low_same = sum(1 for r in low if r["identical"])
        t = [r["ratio_t"] for r in jpeg]
        self.targets.append(("JPEG bytes identical to cjpeg",
                             f"{same}/{len(baseline)} identical at quality ≥ 25; {low_same}/{len(low)} below 25",
                             "met" if same == len(baseline) else "missed"))
        measured = f"processes: geomean {fmt_ratio(geomean(t))}, worst {fmt_ratio(worst(t))}"
        verdict_ratio = geomean(t) or 9
        if hasattr(self, "jpeg_ratios"):
            codec_r, engine_r = self.jpeg_ratios
            measured = (f"one process: codec {fmt_ratio(geomean(codec_r))} (worst {fmt_ratio(worst(codec_r))}), "
                        f"whole job {fmt_ratio(geomean(engine_r))} (worst {fmt_ratio(worst(engine_r))}); "
                        + measured)
            verdict_ratio = geomean(codec_r)
        self.targets.append(("JPEG encode time ≤ 1.10× cjpeg", measured,
                             "met" if verdict_ratio <= 1.10 else "missed"))
        for fmt, tool in (("WebP", "cwebp"), ("HEIC", "heif-enc")):
            t = [r["ratio_t"] for r in pick(fmt, tool)]
            self.targets.append((f"{fmt} lossy time ≤ 1.10× {tool}",
                                 f"geomean {fmt_ratio(geomean(t))}, worst {fmt_ratio(worst(t))}",
                                 "met" if (geomean(t) or 9) <= 1.10 else "missed"))
        for tool in ("pngquant", "pngquant --nofs"):
            rows = [r for r in pick("PNG lossy", tool) if r["ours_ok"] and r["tool_ok"]]
            b = [r["ratio_b"] for r in rows]
            t = [r["ratio_t"] for r in rows]
            self.targets.append((f"lossy PNG bytes ≤ 1.05× {tool}",
                                 f"geomean {fmt_ratio(geomean(b))}, worst {fmt_ratio(worst(b))}",
                                 "met" if (worst(b) or 9) <= 1.05 else "missed"))
            self.targets.append((f"lossy PNG time ≤ 1.25× {tool}",
                                 f"geomean {fmt_ratio(geomean(t))}, worst {fmt_ratio(worst(t))}",
                                 "met" if (geomean(t) or 9) <= 1.25 else "missed"))

    # -- JPEG in one process

    def jpeg_inprocess(self):
        pics = (["wp-grid-l-3mp", "wp-adwaita-l-12mp", "syn-text-3mp"] if self.quick else
                ["wp-grid-l-3mp", "wp-grid-l-12mp", "wp-adwaita-l-24mp", "syn-plasma-3mp", "syn-text-3mp"])
        reps = 15 if self.quick else 31
        rows, codec_r, engine_r = [], [], []
        for pic in pics:
            for quality in (50, 75, 90, 100):
                f = fields(run([self.tool, "jpegref", str(quality), self.c(pic + ".ppm"), self.w("jpegref"),
                                str(reps)]).out)
                c = f["codec_min"] / f["reference_min"]
                e = f["engine_min"] / f["reference_min"]
                codec_r.append(c)
                engine_r.append(e)
                rows.append([pic, quality, fmt_ms(f["reference_min"]), fmt_ms(f["codec_min"]),
                             fmt_ms(f["engine_min"]), fmt_ms(f["flush_median"]), fmt_ms(f["release_min"]),
                             fmt_ratio(c), fmt_ratio(e), "yes" if f["identical"] else "no"])
        self.jpeg_ratios = (codec_r, engine_r)
        text = (f"Same pixels in memory, {reps} rounds in one process, fastest of each: libjpeg-turbo driven as "
                "cjpeg drives it (defaults, quality, rows to a file), our codec (to memory), and the engine's "
                "image job (codec, then the file saved beside the result, flushed to disk and renamed, then the "
                "picture released). Each side encodes a fresh copy of the pixels, in rotating order. Two costs "
                "only the job has are shown apart: flushing a file of that size to disk (median of an fsync "
                "right after the reference wrote it) and freeing the picture the job owns.\n\n")
        return text + table(["picture", "quality", "libjpeg as cjpeg ms", "codec ms", "engine job ms",
                             "disk flush ms", "picture release ms", "codec ×", "job ×", "same bytes"], rows)

    # -- target-size search

    def search(self):
        pics = ["wp-grid-l-1mp"] if self.quick else ["wp-grid-l-3mp", "syn-plasma-3mp"]
        formats = [("JPEG", "jpeg", ".jpg", ".jpg"), ("WebP", "webp", ".webp", ".webp.png"),
                   ("PNG lossy", "png", ".png", ".png"), ("HEIC", "heic", ".heic", ".heic")]
        rows, summary = [], []
        for pic in pics:
            for label, fmt, input_ext, pixels_ext in formats:
                source = self.c(f"search/{pic}{input_ext}")
                pixels = self.c(f"search/{pic}{pixels_ext}")
                source_bytes = size(source)
                percents = (30, 50, 70)
                targets = [source_bytes * p // 100 for p in percents]
                found = [json.loads(line) for line in
                         run([self.tool, "search", fmt, pixels, *map(str, targets)]).out.splitlines()]
                scan_run = run([self.tool, "scan", fmt, pixels, str(self.threads)])
                sizes = json.loads(scan_run.out)["sizes"]
                for percent, target, result in zip(percents, targets, found):
                    deviation = target // 10 or 1024
                    low, high = max(0, target - deviation), target + deviation
                    landing = [q for q, s in enumerate(sizes) if s >= 0 and low <= s <= high]
                    landed = result["code"] == 0 and low <= result["bytes"] <= high
                    verdict = "yes" if landed else ("no (none could)" if not landing else "**no**")
                    summary.append((label, landed, bool(landing), len(result["qualities"])))
                    rows.append([label, pic, fmt_bytes(source_bytes), f"{percent} %", fmt_bytes(target),
                                 len(result["qualities"]), " ".join(map(str, result["qualities"])),
                                 fmt_bytes(result["bytes"]) + f" ({result['bytes'] / target:.2f})"
                                 if result["bytes"] else "–", verdict, fmt_ms(result["ms"]), ranges(landing)])
                    print(f"  search {label:9} {pic:16} {percent}% encodes {len(result['qualities'])} "
                          f"landed {verdict}", file=sys.stderr)
        headers = ["format", "picture", "input bytes", "target", "target bytes", "encodes", "qualities tried",
                   "result bytes (÷ target)", "in window", "ms", "scan 0–100: qualities in window"]
        reachable = [s for s in summary if s[2]]
        hit = sum(1 for s in reachable if s[1])
        self.search_summary = (hit, len(reachable), len(summary),
                               statistics.mean(s[3] for s in summary) if summary else 0)
        return table(headers, rows)

    # -- PDF

    def pdf(self):
        names = ["mixed"] if self.quick else ["mixed", "dct", "flate"]
        reps = 2 if self.quick else 3
        rows = []
        for name in names:
            src = self.c(f"pdf/{name}.pdf")
            pages = run(["pdfinfo", src]).out
            pages = next((l.split()[-1] for l in pages.splitlines() if l.startswith("Pages:")), "?")
            entries = {
                "ours q50": lambda o: [self.tool, "pdf", "50", src, o],
                "ours q75": lambda o: [self.tool, "pdf", "75", src, o],
                "qpdf --optimize-images": lambda o: ["qpdf", "--optimize-images", src, o],
                "gs /ebook": lambda o: ["gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=pdfwrite",
                                        "-dPDFSETTINGS=/ebook", f"-sOutputFile={o}", src],
            }
            measured = {}
            for _ in range(reps):
                for label, cmd in entries.items():
                    out = self.w(f"{name}-{label.split()[0]}.pdf")
                    remove(out)
                    r = run(cmd(out), check=False)
                    measured.setdefault(label, []).append((r, size(out)))
            base = measured["qpdf --optimize-images"]
            base_ms = min(r.wall_ms for r, _ in base)
            base_bytes = base[-1][1]
            for label, runs in measured.items():
                wall = min(r.wall_ms for r, _ in runs)
                out_bytes = runs[-1][1]
                ok = all(r.rc == 0 for r, _ in runs) and out_bytes
                rows.append([name, pages, fmt_bytes(size(src)), label,
                             fmt_bytes(out_bytes) if ok else "failed",
                             f"{out_bytes / size(src):.2f}" if ok else "–", fmt_ms(wall),
                             fmt_ratio(out_bytes / base_bytes) if ok and base_bytes else "–",
                             fmt_ratio(wall / base_ms), f"{max(r.maxrss_kb for r, _ in runs) / 1024:.0f}"])
        headers = ["pdf", "pages", "input bytes", "compressor", "output bytes", "÷ input", "run ms",
                   "bytes ÷ qpdf", "time ÷ qpdf", "peak MiB"]
        return table(headers, rows)

    # -- engine front

    def front(self):
        if self.quick:
            pics = ["wp-grid-l-3mp", "wp-adwaita-l-3mp", "syn-plasma-3mp", "syn-text-3mp", "syn-gradient-3mp"]
        else:
            pics = [f"wp-{n}-12mp" for n in ("grid-l", "adwaita-l", "licorice-d", "pixels-l")]
        files = [self.c(p + ".ppm") for p in pics]
        reps = 5 if self.quick else 7
        times = {"serial": [], "parallel": []}
        info = {}
        for _ in range(reps):
            for mode in ("serial", "parallel"):
                r = run([self.tool, "front", mode, "75", "20", self.w("front"), *files])
                f = fields(r.out)
                if f["failed"]:
                    raise RuntimeError(f"front batch: {f['failed']} jobs failed")
                times[mode].append(f["ms"])
                info[mode] = f
        serial, parallel = min(times["serial"]), min(times["parallel"])
        speedup = serial / parallel
        med = statistics.median(times["serial"]) / statistics.median(times["parallel"])
        mp = megapixels(files[0])
        rows = [["serial (one job at a time)", f"{serial:.0f}", f"{statistics.median(times['serial']):.0f}", "1.00",
                 f"{info['serial']['peak_rss_kb'] / 1024:.0f}"],
                ["two job threads", f"{parallel:.0f}", f"{statistics.median(times['parallel']):.0f}",
                 f"{speedup:.2f} (median {med:.2f})", f"{info['parallel']['peak_rss_kb'] / 1024:.0f}"]]
        self.front_speedup = speedup
        self.targets.append(("front: speed-up of two job threads ≥ 1.8× (20 JPEGs)",
                             f"{speedup:.2f}× (best runs), {med:.2f}× (medians)",
                             "met" if speedup >= 1.8 else "missed"))
        text = (f"20 JPEG jobs at quality 75 on {mp:.0f} MP pictures, decoded beforehand "
                f"({info['serial']['pixel_bytes'] / 2**20:.0f} MiB of pixels held by the tasks); "
                f"{reps} runs of each mode, interleaved.\n\n")
        return text + table(["mode", "best ms", "median ms", "speed-up", "process peak MiB"], rows)

    def memory(self):
        pic = "wp-grid-l-3mp" if self.quick else "wp-grid-l-12mp"
        src = self.c(pic + ".png")
        jobs = [("jpeg", "75", "JPEG q75", lambda i, o: ["cjpeg", "-quality", "75", "-outfile", o,
                                                          i.replace(".png", ".ppm")]),
                ("webp", "75", "WebP q75", lambda i, o: ["cwebp", "-quiet", "-q", "75", i, "-o", o]),
                ("webp", "lossless", "WebP lossless", lambda i, o: ["cwebp", "-quiet", "-lossless", i, "-o", o]),
                ("png", "60", "PNG lossy q60", lambda i, o: ["pngquant", "--quality=60-60", "--force",
                                                             "--output", o, i]),
                ("png", "lossless", "PNG lossless", None),
                ("heic", "75", "HEIC q75", lambda i, o: ["heif-enc", "-q", "75", i, "-o", o]),
                ("heic", "lossless", "HEIC lossless", lambda i, o: ["heif-enc", "-L", "-p", "chroma=444",
                                                                    "--matrix_coefficients=0", i, "-o", o])]
        rows = []
        for fmt, setting, label, tool_cmd in jobs:
            out = self.w(f"mem.{fmt}")
            remove(out)
            f = fields(run([self.tool, "memjob", fmt, setting, src, out]).out)
            if f["failed"] or not f["reset"]:
                raise RuntimeError(f"memjob {fmt} {setting}: {f}")
            picture = f["picture_bytes"]
            peak = (f["hwm_kb"] - f["base_kb"]) * 1024
            extra = (f["hwm_kb"] - f["loaded_kb"]) * 1024
            tool_ratio = "–"
            if tool_cmd:
                tout = self.w(f"memtool.{fmt}")
                remove(tout)
                r = run(tool_cmd(src, tout), check=False)
                tool_ratio = f"{r.maxrss_kb * 1024 / picture:.1f}"
            rows.append([label, f"{picture / 2**20:.1f}", f"{peak / 2**20:.1f}", f"{peak / picture:.2f}",
                         f"{extra / picture:.2f}", tool_ratio])
            if fmt == "jpeg":
                self.targets.append(("front: peak memory of a JPEG job ≤ 4× the decoded picture",
                                     f"{peak / picture:.2f}×", "met" if peak / picture <= 4 else "missed"))
        text = (f"One job through the engine front on {pic} ({megapixels(src):.0f} MP), in a fresh process. "
                "Peak = the process's high-water mark during the job, less its size before the picture was "
                "loaded, so it counts the picture the job holds. Large blocks go back to the system when "
                "freed (mallopt), so the mark is what the job needs. The tool column is the stock tool's "
                "whole peak RSS for the same picture (its own decode included) over the picture size.\n\n")
        return text + table(["job", "picture MiB", "job peak MiB", "peak ÷ picture", "above the held picture ÷ "
                             "picture", "stock tool peak ÷ picture"], rows)


    def http(self):
        if not self.http_tools:
            raise RuntimeError("the http section needs --http-tools")
        server_bin = str(self.http_tools / "marlo-http-testserver")
        get_bin = str(self.http_tools / "marlo-http-get")
        size = (20 if self.quick else 100) * 2**20
        certs = Path(tempfile.mkdtemp(prefix="marlo-http-bench-"))
        ca = str(certs / "ca.pem")
        servers = []

        def start(*extra):
            proc = subprocess.Popen([server_bin, *extra], stdout=subprocess.PIPE, text=True)
            servers.append(proc)
            for line in proc.stdout:
                if line.startswith("listening on "):
                    return line.split()[-1].rstrip("/")
            raise RuntimeError(f"{server_bin} did not start")

        rows = []
        try:
            plain = start()
            secure = start("--tls", "--cert-dir", str(certs))
            cases = [("plain", f"{plain}/bytes/{size}", []),
                     ("gzip", f"{plain}/gzip/{size}", ["--compressed"]),
                     ("TLS", f"{secure}/bytes/{size}", ["--cacert", ca])]
            env = dict(os.environ, SSL_CERT_FILE=ca)
            for label, url, flags in cases:
                ours_cmd = [get_bin, "--no-digest", "--max-body", str(2 * size), url]
                # curl stores the body as a user would keep it: in a file.
                curl_cmd = ["curl", "-sS", "--fail", "-o", str(certs / "body.out"), *flags, url]
                # The server makes each body once, on the first request.
                run(ours_cmd, env=env)
                ours, curl = [], []
                for _ in range(self.reps):
                    ours.append(run(ours_cmd, env=env))
                    curl.append(run(curl_cmd))
                o = min(ours, key=lambda r: r.wall_ms)
                c = min(curl, key=lambda r: r.wall_ms)
                rows.append([label, f"{o.wall_ms:.0f}", f"{c.wall_ms:.0f}", f"{o.wall_ms / c.wall_ms:.2f}",
                             f"{max(r.maxrss_kb for r in ours) / 1024:.0f}",
                             f"{max(r.maxrss_kb for r in curl) / 1024:.0f}"])
        finally:
            for proc in servers:
                proc.terminate()
                proc.wait()
            for leftover in certs.iterdir():
                leftover.unlink()
            certs.rmdir()
        text = (f"A {size // 2**20} MiB body from the loopback test server (marlo-http-testserver), fetched by "
                "marlo-http-get (one request through the request pool, the body kept in memory, the body cap "
                "raised) and by curl (body written to a file; --compressed for gzip, --cacert for TLS), alternating, "
                f"{self.reps} runs each, fastest kept. Peak = the process's peak resident memory.\n\n")
        return text + table(["body", "ours ms", "curl ms", "ours ÷ curl", "ours peak MiB", "curl peak MiB"], rows)


# ---------------------------------------------------------------- report

def versions():
    names = ["libjpeg62-turbo", "libjpeg-turbo-progs", "libwebp7", "webp", "libimagequant0", "pngquant",
             "libpng16-16", "optipng", "libheif1", "libheif-examples", "libx265-199", "libde265-0", "libqpdf29",
             "qpdf", "ghostscript", "img2pdf", "gnome-backgrounds"]
    out = subprocess.run(["dpkg-query", "-W", "-f", "${Package} ${Version}\\n", *names],
                         capture_output=True, text=True).stdout
    return ", ".join(line.replace(" ", " ") for line in out.strip().splitlines())


def cpu_model():
    try:
        for line in open("/proc/cpuinfo"):
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--quick", action="store_true")
    parser.add_argument("--bench-binary", default="")
    parser.add_argument("--corpus", default="")
    parser.add_argument("--http-tools", default="", help="folder with marlo-http-testserver and marlo-http-get")
    parser.add_argument("--out", required=True)
    parser.add_argument("--reps", type=int, default=0)
    parser.add_argument("--readme", default="", help="README whose results block gets this report")
    parser.add_argument("--only", default="", help="comma list of sections: codecs,jpeg,search,pdf,front,memory,http")
    args = parser.parse_args()

    bench = Bench(args)
    only = set(filter(None, args.only.split(",")))
    started = datetime.datetime.now().astimezone()
    load_before = os.getloadavg()
    sections = []

    def section(name, title, fn):
        if only and name not in only:
            return
        print(f"{title} ...", file=sys.stderr)
        t0 = time.perf_counter()
        body = fn()
        sections.append((title, body, time.perf_counter() - t0))

    section("codecs", "Codecs against the stock tools", bench.codecs)
    section("jpeg", "JPEG encode in one process", bench.jpeg_inprocess)
    section("search", "Target-size search", bench.search)
    section("pdf", "PDF", bench.pdf)
    section("front", "Engine front: two job threads", bench.front)
    section("memory", "Engine front: peak memory per job", bench.memory)
    section("http", "HTTP client against curl", bench.http)
    if hasattr(bench, "codec_results"):
        bench.codec_targets()

    load_after = os.getloadavg()
    lines = [f"Run of {started:%Y-%m-%d %H:%M %Z} ({'quick' if args.quick else 'full'}), "
             f"{os.cpu_count()} CPUs ({cpu_model()}), load average {load_before[0]:.1f} before and "
             f"{load_after[0]:.1f} after; {bench.reps} runs per measurement "
             f"({bench.jpeg_reps} for JPEG), fastest kept.", "",
             f"Libraries and tools: {versions()}.", ""]
    if bench.targets:
        lines += ["### Targets", "", table(["target", "measured", "verdict"], bench.targets), ""]
    if hasattr(bench, "search_summary"):
        hit, reachable, total, mean = bench.search_summary
        lines += [f"Target-size search: landed in the ±10 % window in {hit} of the {reachable} cases where the "
                  f"exhaustive scan found a quality that lands ({total} cases in all); {mean:.1f} encodes on "
                  "average against 101 for the scan.", ""]
    for title, body, seconds in sections:
        lines += [f"### {title}", "", body, "", f"<sub>{seconds:.0f} s</sub>", ""]
    report = "\n".join(lines)
    print(report)
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    (out / f"report-{started:%Y%m%d-%H%M%S}.md").write_text(report)
    (out / "latest.md").write_text(report)
    # The results block holds the engine's report; the HTTP figures have a
    # section of their own, written by hand.
    if args.readme and only != {"http"}:
        readme = Path(args.readme)
        text = readme.read_text()
        begin, end = "<!-- results:begin -->", "<!-- results:end -->"
        if begin in text and end in text:
            head, rest = text.split(begin, 1)
            _, tail = rest.split(end, 1)
            readme.write_text(f"{head}{begin}\n{report}\n{end}{tail}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The browser build in headless Chromium: the page loads, autoplay plays the first level from
the address (?autoplay&levels=1), the console shows the autoplay's lines, a screenshot shows a
drawn level, and a reload of the same browser profile starts from the next level (the progress
was kept in IndexedDB).

  tools/web/test-page.py PAGE_DIR [--frames-report]

Exits 77 (skipped) when the page has not been built (tools/web/build.sh) or Chromium is missing.
--frames-report plays the first level alone in real time and prints its frame costs.
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SKIP = 77
# Real seconds allowed for the splash, the first level and its result (software GL is slow).
SECONDS = int(os.environ.get("LOOLEVELS_WEB_SECONDS", "300"))
SUMMARY = r"^autoplay: .*stopped"
BROWSER = None


def chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


def start_server(page):
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "serve.py"), page, "--port", "0"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    line = server.stdout.readline()
    match = re.search(r"http://127\.0\.0\.1:(\d+)/", line)
    if not match:
        server.kill()
        sys.exit("web test: the page server did not start: " + line)
    return server, int(match.group(1))


def run_page(url, profile, screenshot, stop, seconds):
    """The page's console lines, through chrome-run.js (real time, a phone-sized screen with touch)."""
    done = subprocess.run(["node", "--experimental-websocket", os.path.join(HERE, "chrome-run.js"), url, profile,
                           screenshot, str(seconds), stop], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True, errors="replace", timeout=seconds + 120, env=dict(os.environ, CHROMIUM=BROWSER))
    lines = [l[len("console: "):] for l in done.stdout.splitlines() if l.startswith("console: ")]
    others = [l for l in done.stdout.splitlines() if not l.startswith("console: ") and "ExperimentalWarning" not in l
              and "--trace-warnings" not in l]
    return lines, others


def read_png(path):
    """Width, height and RGBA rows of an 8-bit RGB or RGBA PNG, as Chromium writes them."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", body[:10])
            if depth != 8 or color not in (2, 6):
                raise ValueError("unexpected PNG format")
            channels = 3 if color == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def check_screenshot(path):
    """A drawn level: many colours, and neither the page's plain background nor a blank canvas."""
    width, height, channels, rows = read_png(path)
    colours, background, samples = set(), 0, 0
    for y in range(0, height, 4):
        row = rows[y]
        for x in range(0, width, 4):
            r, g, b = row[x * channels:x * channels + 3]
            colours.add((r >> 3, g >> 3, b >> 3))
            samples += 1
            if abs(r - 0x76) < 6 and abs(g - 0xDB) < 6 and abs(b - 0xE1) < 6:
                background += 1
    problems = []
    if (width, height) != (360, 640):
        problems.append("screenshot is %dx%d, not 360x640" % (width, height))
    if len(colours) < 40:
        problems.append("only %d colours: nothing drawn" % len(colours))
    if background > samples * 0.9:
        problems.append("the page's background covers %d%% of it" % (100 * background // samples))
    return problems


def level_lines(lines):
    return [l for l in lines if re.match(r"\s*\d+\s+level\s+\d+\s+\S+\s+(won|lost|skip)\b", l)]


def frames_report(port, work):
    """The first level of the play order alone, in real time: the page's frame-cost line."""
    import json
    with open(os.path.join(HERE, "..", "..", "content", "Config", "data.json")) as f:
        first = json.load(f)["levelsData"][0]
    url = "http://127.0.0.1:%d/?autoplay&scene=%s" % (port, first)
    lines, _ = run_page(url, os.path.join(work, "profile"), os.path.join(work, "level.png"), r"web frames:", SECONDS)
    costs = [l for l in lines if "web frames:" in l or "autoplay:" in l]
    print("\n".join("%s: %s" % (first, l) for l in costs))
    return 0 if any("web frames:" in l for l in costs) else 1


def main():
    global BROWSER
    page = sys.argv[1]
    browser = BROWSER = chromium()
    if not os.path.isfile(os.path.join(page, "index.html")) or not os.path.isfile(os.path.join(page, "loolevels.wasm")):
        print("web test: no page built in %s (tools/web/build.sh): skipped" % page)
        return SKIP
    if not browser:
        print("web test: no Chromium: skipped")
        return SKIP
    work = tempfile.mkdtemp(prefix="loolevels-web-")
    server, port = start_server(page)
    failures = []
    if "--frames-report" in sys.argv:
        try:
            return frames_report(port, work)
        finally:
            server.kill()
            server.wait()
            shutil.rmtree(work, ignore_errors=True)
    try:
        profile = os.path.join(work, "profile")
        url = "http://127.0.0.1:%d/?autoplay&levels=1" % port
        shot = os.path.join(work, "first.png")
        lines, log = run_page(url, profile, shot, SUMMARY, SECONDS)
        print("\n".join("console: " + l for l in lines + log))
        played = level_lines(lines)
        summary = [l for l in lines if l.startswith("autoplay: ")]
        if len(played) != 1 or " won " not in played[0] + " ":
            failures.append("expected one won level line, got %r" % played)
        if not summary or "1 played, 1 won" not in summary[-1]:
            failures.append("expected the autoplay's summary '1 played, 1 won', got %r" % summary)
        for bad in ("Aborted(", "RuntimeError", "exception: "):
            if any(bad in l for l in lines):
                failures.append("the page failed: %s" % bad)
        if os.path.isfile(shot):
            failures += check_screenshot(shot)
            keep = os.environ.get("LOOLEVELS_WEB_SCREENSHOT")
            if keep:
                shutil.copy(shot, keep)
        else:
            failures.append("no screenshot written")
        # The same browser profile again: the won level is remembered, so the next one is played.
        again, _ = run_page(url, profile, os.path.join(work, "second.png"), SUMMARY, SECONDS)
        print("\n".join("console (reload): " + l for l in level_lines(again)))
        first = played[0].split()[3] if played else None
        second = level_lines(again)
        if not second or second[0].split()[3] == first:
            failures.append("after a reload the first level was played again: progress was not kept (%r)" % second)
    finally:
        server.kill()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)
    for f in failures:
        print("web test: FAILED: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

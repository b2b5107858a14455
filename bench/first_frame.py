#!/usr/bin/env python3
"""Times a viewer from its start to the first frame that shows the model, from outside.

usage: first_frame.py DISPLAY TIMEOUT VIEWER [ARG ...]

The screen of DISPLAY (an Xvfb with a black root, nothing else shown) is polled with xwd from
the viewer's start until its picture shows the model and stands still. The model's pixels
are those of the final picture in colours that the viewer's first picture (its empty window or
a progress window) does not have; the first frame is when nearly all of them show their final
colour. Prints "seconds peak-KiB" (the viewer's peak resident memory) or "timeout peak-KiB".
"""
import os
import struct
import subprocess
import sys
import time

# Colours are compared on 5 bits a channel, so that anti-aliased texts do not count as new.
QUANT = 3
# Share of the final screen that must show the model: more than a toolbar's icons.
MODEL_SHARE = 0.03
# Share of the model's pixels that must show their final colour.
MATCH = 0.9
# The viewer is done when its screen has shown the model unchanged for this long.
SETTLE = 3.0
STEP = 6
BLACK = (0, 0, 0)  # the Xvfb root (-br)


def screen_pixels(display):
    """The screen's colours, every STEP-th pixel of every STEP-th row."""
    while True:  # xwd fails now and then while a window is being mapped or unmapped
        capture = subprocess.run(["xwd", "-root", "-silent", "-display", display],
                                 capture_output=True)
        if capture.returncode == 0:
            raw = capture.stdout
            break
    header_size, _, _, depth, width, height = struct.unpack(">6I", raw[:24])
    bytes_per_line = struct.unpack(">I", raw[48:52])[0]
    colour_entries = struct.unpack(">I", raw[76:80])[0]
    # xwd's bits-per-pixel field changes with the visual of the windows shown; the line length
    # does not lie.
    if bytes_per_line // width != 4 or depth != 24:
        sys.exit("first_frame.py needs a 24-bit Xvfb screen")
    start = header_size + 12 * colour_entries
    pixels = []
    for y in range(0, height, STEP):
        row = raw[start + y * bytes_per_line:start + y * bytes_per_line + width * 4]
        pixels.extend((row[x] >> QUANT, row[x + 1] >> QUANT, row[x + 2] >> QUANT)
                      for x in range(0, width * 4, 4 * STEP))
    return pixels


def peak_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def record(display, command, timeout):
    """Screens with their times since the start, until the screen shows the model and has not
    changed in more than a few pixels for SETTLE seconds (a blinking caption may go on), or the
    timeout passed; and the viewer's peak memory at the end."""
    env = dict(os.environ, DISPLAY=display)
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    shots = []
    try:
        while time.monotonic() - start < timeout:
            shots.append((time.monotonic() - start, screen_pixels(display)))
            if (model_pixels(shots) and
                    shots[-1][0] - last_change(shots) >= SETTLE):
                break
            time.sleep(0.05)
        return shots, peak_kib(process.pid)
    finally:
        process.kill()
        process.wait()


def last_change(shots):
    """When the screen last changed in more than MODEL_SHARE of its pixels."""
    for i in range(len(shots) - 1, 0, -1):
        changed = sum(a != b for a, b in zip(shots[i][1], shots[i - 1][1]))
        if changed > MODEL_SHARE * len(shots[i][1]):
            return shots[i][0]
    return shots[0][0]


def model_pixels(shots):
    """The pixels of the last screen in colours that the viewer's first screen (its empty window
    or a progress window) has nowhere; none unless they are at least MODEL_SHARE of the screen."""
    first = next((pixels for _, pixels in shots if any(c != BLACK for c in pixels)), None)
    if first is None:
        return []
    chrome = set(first)
    final = shots[-1][1]
    model = [i for i, colour in enumerate(final) if colour not in chrome]
    return model if len(model) >= MODEL_SHARE * len(final) else []


def first_frame(shots):
    """The time by which MATCH of the model's pixels show their final colour."""
    model = model_pixels(shots)
    if not model:
        return None
    final = shots[-1][1]
    settled_at = []
    for i in model:
        t = shots[-1][0]
        for seconds, pixels in reversed(shots):
            if pixels[i] != final[i]:
                break
            t = seconds
        settled_at.append(t)
    settled_at.sort()
    return settled_at[int(MATCH * (len(settled_at) - 1))]


def main():
    display, timeout = sys.argv[1], float(sys.argv[2])
    shots, peak = record(display, sys.argv[3:], timeout)
    seconds = first_frame(shots)
    print(f"{seconds:.2f} {peak}" if seconds is not None else f"timeout {peak}")


if __name__ == "__main__":
    main()

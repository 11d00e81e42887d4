#!/usr/bin/env python3
"""Reference figures for the cut-scene tests, computed from the presentation's rules with
32-bit float arithmetic where the game keeps 32-bit floats (struct rounds every step).

  whale-offsets DT FRAMES  the line scroll's texture offset after each of FRAMES frames of DT s
  whale-padding WIDTH MAX  the reward row's left and right padding for a text WIDTH wide
  ingame-layout N          the yield-row layout for N rows: zavo cover height, cover y,
                           border y, border particle height; whale row value, frame height,
                           area y, values' bottom padding
"""
import math
import struct
import sys


def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]


def whale_offsets(dt, frames):
    t, dt = f32(0.0), f32(dt)
    out = []
    for _ in range(frames):
        t = f32(t + dt)
        ratio = min(max(f32(t / f32(0.1)), 0.0), 1.0)
        speed = f32(f32(0.5) * ratio)
        travelled = f32(t * speed)
        out.append(f32(travelled - math.floor(travelled)))
    return out


def whale_padding(width, maximum):
    width, maximum = f32(width), f32(maximum)
    if width <= maximum:
        return 0
    return int(f32(f32(-f32(width - maximum)) * f32(0.5)))  # toward zero


def ingame_layout(n):
    a = {1: 3, 2: 4, 3: 4, 4: 5, 5: 5}.get(n, 0)
    frame = 88 * a + 292
    return [64 * n + 170, 2 * n + 214, -29 * n - 112, 64 * n + 180, a, frame, 78 * a - 156, frame - 56 * n - 430]


def main(argv):
    if argv[1] == 'whale-offsets':
        print(' '.join('%.9g' % v for v in whale_offsets(float(argv[2]), int(argv[3]))))
    elif argv[1] == 'whale-padding':
        print(whale_padding(float(argv[2]), float(argv[3])))
    elif argv[1] == 'ingame-layout':
        print(' '.join(str(v) for v in ingame_layout(int(argv[2]))))
    else:
        sys.exit('unknown question ' + argv[1])


if __name__ == '__main__':
    main(sys.argv)

#!/usr/bin/env python3
"""Expected values for the buy-and-open cut scene's frame lookups and barrel draws,
computed from the rules in 32-bit floats (struct), independently of the client's code.

  frames   lines "<time as float32 bits, hex>\t<frame number>"
  barrel   lines "<rank>\t<draw as float32 bits, hex>\t<entry index>"
"""
import struct
import sys


def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]


def bits(x):
    return struct.unpack('<I', struct.pack('<f', x))[0]


def from_bits(b):
    return struct.unpack('<f', struct.pack('<I', b))[0]


def next_up(x):
    x = f32(x)
    if x == 0.0:
        return from_bits(1)
    b = bits(x)
    return from_bits(b + 1) if x > 0 else from_bits(b - 1)


def next_down(x):
    return -next_up(-f32(x))


def keyframes():
    interval = f32(1.0 / 24.0)
    table = [(0.0, 1)]
    for i in range(13):
        offset = f32(f32(float(i)) * interval)
        table.append((f32(f32(2.75) + offset), 68 + i))
    return table


def frame_at(time):
    frame = 1
    for t, n in keyframes():
        if t > time:
            break
        frame = n
    return frame


def frames():
    times = [-1.0, -0.0001, 0.0, 1.0, 2.7, 2.75, 2.8, 3.25, 10.0, 1e9]
    for t, _ in keyframes():
        times += [next_down(t), t, next_up(t)]
    for t in times:
        t = f32(t)
        print('%08x\t%d' % (bits(t), frame_at(t)))


TABLES = {
    'RARE': [70, 20, 10],
    'EPIC': [52, 15, 12, 10, 8, 3],
    'LEGENDARY': [25, 5, 20, 5, 25, 20],
    'GRAIL': [10, 2, 15, 3, 25, 45],
}


def pick(weights, r):
    total = 0.0
    for w in weights:
        total = f32(total + f32(w))
    target = f32(total * r)
    running = 0.0
    for i, w in enumerate(weights):
        running = f32(running + f32(w))
        if running > target:
            return i
    return len(weights) - 1


def barrel():
    for rank, weights in TABLES.items():
        total = 0.0
        for w in weights:
            total = f32(total + f32(w))
        draws = [0.0, 1.0, next_down(1.0), next_up(0.0), 0.5]
        running = 0.0
        for w in weights:
            running = f32(running + f32(w))
            edge = f32(running / total)
            draws += [next_down(edge), edge, next_up(edge)]
        for r in draws:
            r = f32(r)
            if r < 0.0 or r > 1.0:
                continue
            print('%s\t%08x\t%d' % (rank, bits(r), pick(weights, r)))


if __name__ == '__main__':
    {'frames': frames, 'barrel': barrel}[sys.argv[1]]()

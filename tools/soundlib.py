"""The saver's 13 sound cues, synthesised: the robot's chirps, a metal clunk,
the gunners' gibberish, a blaster shot, the rival's swell and the sabre."""
import numpy as np

TAU = 2 * np.pi


def _t(rate, seconds):
    return np.arange(int(rate * seconds)) / rate


def _phase(freq, rate):
    """Phase of an oscillator whose frequency follows the array `freq`."""
    return np.cumsum(freq) * TAU / rate


def _env(n, rate, attack=0.005, release=0.02):
    e = np.ones(n)
    a = max(int(attack * rate), 1)
    rl = max(int(release * rate), 1)
    e[:a] = np.linspace(0, 1, a)
    e[-rl:] *= np.linspace(1, 0, rl)
    return e


def _band(x, rate, lo, hi):
    spec = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / rate)
    spec[(f < lo) | (f > hi)] = 0
    return np.fft.irfft(spec, len(x))


def _noise(n, seed):
    return np.random.default_rng(seed).uniform(-1, 1, n)


def _place(out, sound, at):
    end = min(len(out), at + len(sound))
    out[at:end] += sound[:end - at]


def _chirp(rate, f0, f1, seconds, shape=1.0):
    t = _t(rate, seconds)
    k = (t / seconds) ** shape
    f = f0 + (f1 - f0) * k
    return np.sin(_phase(f, rate)) * _env(len(t), rate, 0.004, 0.03)


def beep1(rate):
    out = np.zeros(int(rate * 0.62))
    _place(out, _chirp(rate, 1100, 2500, 0.18, 0.7), 0)
    _place(out, _chirp(rate, 1500, 3000, 0.14, 0.5), int(rate * 0.24))
    _place(out, _chirp(rate, 2600, 2100, 0.16), int(rate * 0.42))
    return out


def beep2(rate):
    t = _t(rate, 0.75)
    step = (np.floor(t * 18) % 2)
    f = np.where(step > 0, 2500, 1850) * (1 + 0.08 * t)
    return np.sin(_phase(f, rate)) * _env(len(t), rate, 0.01, 0.06) * (0.7 + 0.3 * np.sin(TAU * 3 * t))


def beep3(rate):
    t = _t(rate, 0.9)
    glide = np.where(t < 0.45, 2700 - 1400 * (t / 0.45) ** 0.8, 1300 + 900 * np.clip((t - 0.45) / 0.45, 0, None) ** 1.5)
    f = glide * (1 + 0.025 * np.sin(TAU * 11 * t))
    x = np.sin(_phase(f, rate)) + 0.35 * np.sin(_phase(f * 1.5, rate))
    return x * _env(len(t), rate, 0.01, 0.08)


def beep4(rate):
    rng = np.random.default_rng(4)
    out = np.zeros(int(rate * 1.0))
    at = 0.0
    for k in range(9):
        d = rng.uniform(0.05, 0.09)
        f0 = rng.uniform(900, 2800)
        f1 = f0 * rng.uniform(0.7, 1.5)
        _place(out, _chirp(rate, f0, f1, d), int(at * rate))
        at += d + rng.uniform(0.015, 0.04)
        if at > 0.9:
            break
    return out


def clunk(rate):
    t = _t(rate, 1.05)
    thud = np.sin(_phase(90 * np.exp(-t * 3) + 45, rate)) * np.exp(-t * 9)
    hit = _band(_noise(len(t), 5), rate, 100, 2500) * np.exp(-t * 40) * 2.5
    ring = sum(a * np.sin(TAU * f * t + p) * np.exp(-t * d)
               for f, a, d, p in ((311, 0.5, 3.2, 0.0), (747, 0.35, 4.0, 1.0), (1283, 0.25, 5.5, 2.0), (1906, 0.15, 7.0, 0.5), (2610, 0.08, 9.0, 1.5)))
    x = thud * 1.4 + hit + ring * (1 - np.exp(-t * 200))
    return x * _env(len(t), rate, 0.001, 0.08)


# The gunners' invented syllables: a consonant burst and a vowel given by its
# three formants (Hz), spoken quickly and pitched up.
VOWELS = {"a": (800, 1300, 2600), "e": (500, 1900, 2600), "i": (300, 2300, 3000), "o": (500, 900, 2500), "u": (330, 800, 2300)}
CONSONANTS = {"k": (2500, 4500, 0.018), "t": (3500, 6000, 0.012), "p": (600, 2000, 0.012), "s": (4000, 8000, 0.05),
              "m": (200, 500, 0.03), "r": (900, 1800, 0.025), "": (0, 0, 0.0)}


def _syllable(rate, cons, vowel, f0, length, seed):
    n = int(rate * length)
    t = np.arange(n) / rate
    lo, hi, dur = CONSONANTS[cons]
    out = np.zeros(n)
    c_len = int(dur * rate)
    if c_len:
        burst = _band(_noise(c_len, seed), rate, lo, min(hi, rate / 2 - 1)) * np.linspace(1, 0.2, c_len)
        out[:c_len] += burst * 1.5
    v = np.zeros(n - c_len)
    tv = t[:n - c_len]
    pitch = f0 * (1 + 0.12 * np.sin(TAU * 6 * tv)) * (1 + 0.25 * (tv / max(length, 1e-3)) * (1 if seed % 2 else -1))
    phase = _phase(pitch, rate)
    formants = [f * 1.45 for f in VOWELS[vowel]]
    for k in range(1, 40):
        fk = f0 * k
        if fk > rate / 2 - 500:
            break
        gain = sum(1 / (1 + ((fk - fm) / (90 + 0.08 * fm)) ** 2) for fm in formants) / k ** 0.3
        v += gain * np.sin(k * phase)
    v *= _env(len(v), rate, 0.008, 0.03)
    out[c_len:] += v * 0.6
    return out


def _chatter(rate, seed, seconds):
    rng = np.random.default_rng(seed)
    out = np.zeros(int(rate * seconds))
    at = 0.02
    cons = list(CONSONANTS)
    vowels = list(VOWELS)
    base = rng.uniform(420, 560)
    while at < seconds - 0.2:
        length = rng.uniform(0.07, 0.13)
        syl = _syllable(rate, cons[rng.integers(len(cons))], vowels[rng.integers(len(vowels))],
                        base * rng.uniform(0.85, 1.3), length, int(rng.integers(1 << 30)))
        _place(out, syl, int(at * rate))
        at += length + (rng.uniform(0.09, 0.2) if rng.random() < 0.18 else rng.uniform(0.0, 0.025))
    return out


def chatter1(rate):
    return _chatter(rate, 101, 1.4)


def chatter2(rate):
    return _chatter(rate, 202, 1.8)


def chatter3(rate):
    return _chatter(rate, 303, 1.1)


def shoot(rate):
    t = _t(rate, 10.0)
    n = len(t)
    zap_len = 0.35
    zt = t[t < zap_len]
    f = 3200 * np.exp(-zt * 9) + 180
    zap = np.sin(_phase(f + 400 * np.sin(TAU * 70 * zt), rate)) * np.exp(-zt * 4)
    out = np.zeros(n)
    out[:len(zap)] += zap * 1.2
    rng = np.random.default_rng(8)
    # Crackle: sparse snaps, dense at first, thinning out as the charge fizzles.
    density = 900 * np.exp(-t * 0.55) + 4
    snaps = (rng.random(n) < density / rate) * rng.uniform(-1, 1, n)
    crack = _band(snaps, rate, 1500, 9000) * 9
    hiss = _band(_noise(n, 9), rate, 3000, 9000) * 0.25 * np.exp(-t * 0.6)
    fizz = (crack + hiss) * np.clip(t / 0.08, 0, 1) * np.exp(-t * 0.32)
    out += fizz
    return out * _env(n, rate, 0.002, 0.8)


def rival(rate):
    t = _t(rate, 4.5)
    swell = np.sin(np.pi * np.clip(t / 4.5, 0, 1)) ** 1.5 * np.clip(t / 0.8, 0, 1)
    drone = (np.sin(TAU * 55 * t) + 0.6 * np.sin(TAU * 82.4 * t) + 0.45 * np.sin(TAU * 58.3 * t)
             + 0.3 * np.sin(TAU * 110 * t + np.sin(TAU * 0.7 * t)) + 0.2 * np.sin(TAU * 164.8 * t))
    rumble = _band(_noise(len(t), 12), rate, 30, 200) * 1.5
    return (drone + rumble) * swell * (1 + 0.15 * np.sin(TAU * 1.3 * t)) * _env(len(t), rate, 0.01, 0.2)


def _hum(t, base, rate):
    f = base * (1 + 0.01 * np.sin(TAU * 4.5 * t))
    ph = _phase(f, rate)
    return np.sin(ph) + 0.5 * np.sin(2 * ph) + 0.3 * np.sin(3 * ph + 0.4) + 0.15 * np.sin(5 * ph)


def sabreon(rate):
    t = _t(rate, 2.0)
    base = 62 + 48 * (1 - np.exp(-t * 7))
    hum = _hum(t, base, rate)
    ign = _band(_noise(len(t), 20), rate, 400, 7000) * np.exp(-t * 9) * 1.4
    rise = np.sin(_phase(300 + 2200 * np.clip(t / 0.25, 0, 1), rate)) * np.exp(-t * 10) * 0.6
    return (hum * np.clip(t / 0.12, 0, 1) + ign + rise) * _env(len(t), rate, 0.003, 0.25)


def cut(rate):
    t = _t(rate, 5.0)
    n = len(t)
    sweep = np.exp(-((t - 0.2) / 0.09) ** 2)
    swish = _band(_noise(n, 30), rate, 500, 5000) * sweep * 1.6
    rng = np.random.default_rng(31)
    density = 1200 * np.exp(-np.maximum(t - 0.25, 0) * 2.2) * (t > 0.22)
    snaps = (rng.random(n) < density / rate) * rng.uniform(-1, 1, n)
    crack = _band(snaps, rate, 800, 5000) * 7
    hum = _hum(t, 110 - 60 * np.clip(t / 5, 0, 1), rate) * 0.4 * np.exp(-t * 0.7)
    return (swish + crack + hum) * _env(n, rate, 0.003, 0.6)


def sabreoff(rate):
    t = _t(rate, 1.6)
    base = 110 * np.exp(-t * 1.3) + 18
    hum = _hum(t, base, rate)
    fade = np.exp(-t * 2.2)
    return hum * fade * _env(len(t), rate, 0.002, 0.3)


def loudness(x, rate):
    """RMS of the loudest quarter second: how loud a cue sounds at its height."""
    win = max(int(rate * 0.25), 1)
    sq = np.concatenate([[0.0], np.cumsum(np.asarray(x, float) ** 2)])
    if len(x) <= win:
        return float(np.sqrt(sq[-1] / max(len(x), 1)))
    return float(np.sqrt(np.max(sq[win:] - sq[:-win]) / win))


def encode(x, bits, rate, level=0.3, peak=0.9):
    """Scales a cue to an even loudness, keeps the peak below `peak`
    and writes 8-bit unsigned or 16-bit signed PCM; the first and last
    samples sit at silence, so the cue starts and ends without a click."""
    x = np.asarray(x, float)
    x = x - x.mean()
    fade = min(len(x) // 10, 200)
    x[:fade] *= np.linspace(0, 1, fade)
    x[-fade:] *= np.linspace(1, 0, fade)
    x = x * (level / (loudness(x, rate) + 1e-12))
    # A soft knee above 0.5 tames the snaps of the crackles instead of
    # turning the whole cue down to fit them.
    knee = 0.5
    over = np.abs(x) > knee
    x[over] = np.sign(x[over]) * (knee + (peak - knee) * np.tanh((np.abs(x[over]) - knee) / (peak - knee)))
    top = np.max(np.abs(x))
    if top > peak:
        x = x * (peak / top)
    if bits == 8:
        return np.clip(np.rint(128 + 127 * x), 0, 255).astype(np.uint8).tobytes()
    return np.clip(np.rint(32767 * x), -32767, 32767).astype("<i2").tobytes()


CUES = [
    ("BEEP1", beep1, 22050, 8), ("BEEP2", beep2, 22050, 8), ("BEEP3", beep3, 22050, 8), ("BEEP4", beep4, 22050, 8),
    ("CLUNK", clunk, 22050, 8), ("CHATTER1", chatter1, 22050, 8), ("CHATTER2", chatter2, 22050, 8),
    ("CHATTER3", chatter3, 22050, 8), ("SHOOT", shoot, 22050, 8), ("RIVAL", rival, 11025, 16),
    ("SABREON", sabreon, 22050, 8), ("CUT", cut, 11025, 8), ("SABREOFF", sabreoff, 22050, 8),
]

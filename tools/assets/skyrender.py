"""Building blocks for Skyvane's generated astronomy pictures.

Scenes are drawn in linear light (floating-point "flux", 0 = black sky) and developed
at the end with an asinh stretch, the way astrophotographers bring faint nebulae and
bright stars into one picture. Everything takes an explicit numpy Generator, so a
seed always gives the same picture.
"""
import io

import numpy as np
from PIL import Image

W, H = 1024, 768


def coords(w=W, h=H):
    """Pixel-centre coordinates (x, y) as float arrays of shape (h, w)."""
    y, x = np.mgrid[0:h, 0:w].astype(np.float64)
    return x + 0.5, y + 0.5


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3 - 2 * t)


def blur(img, sigma):
    """Gaussian blur of an (h, w) or (h, w, c) array; edges are mirrored, not wrapped."""
    if sigma <= 0:
        return img
    pad = int(min(3 * sigma + 2, max(img.shape[0], img.shape[1]) - 1))
    widths = ((pad, pad), (pad, pad)) + ((0, 0),) * (img.ndim - 2)
    p = np.pad(img, widths, mode="reflect")
    fy = np.fft.fftfreq(p.shape[0])[:, None]
    fx = np.fft.rfftfreq(p.shape[1])[None, :]
    g = np.exp(-2 * (np.pi * sigma) ** 2 * (fx * fx + fy * fy))
    if img.ndim == 3:
        g = g[:, :, None]
    out = np.fft.irfft2(np.fft.rfft2(p, axes=(0, 1)) * g, s=p.shape[:2], axes=(0, 1))
    return out[pad:pad + img.shape[0], pad:pad + img.shape[1]]


def value_noise(rng, h, w, cell, cell_y=None):
    """Smooth random field with features about `cell` pixels across (`cell_y` high, if
    given, for streaks), values about -1..1."""
    cy = cell if cell_y is None else cell_y
    gh, gw = int(h / cy) + 4, int(w / cell) + 4
    g = rng.uniform(-1, 1, (gh, gw)).astype(np.float32)
    big = Image.fromarray(g, "F").resize((int(gw * cell), int(gh * cy)), Image.BICUBIC)
    a = np.asarray(big, dtype=np.float64)
    oy = rng.integers(0, int(cy) + 1)
    ox = rng.integers(0, int(cell) + 1)
    return a[oy:oy + h, ox:ox + w]


def fbm(rng, h, w, cell, octaves=6, gain=0.5, lacunarity=2.0):
    """Fractal noise: octaves of value noise, normalised to about -1..1."""
    total = np.zeros((h, w))
    amp, norm = 1.0, 0.0
    for _ in range(octaves):
        if cell < 1.5:
            break
        total += amp * value_noise(rng, h, w, cell)
        norm += amp
        amp *= gain
        cell /= lacunarity
    return total / norm


def ridged(rng, h, w, cell, octaves=6, gain=0.55):
    """Ridged fractal noise (thin bright ridges), 0..1: filaments, dust lanes, rays."""
    total = np.zeros((h, w))
    amp, norm = 1.0, 0.0
    for _ in range(octaves):
        if cell < 1.5:
            break
        n = 1.0 - np.abs(value_noise(rng, h, w, cell))
        total += amp * n * n
        norm += amp
        amp *= gain
        cell /= 2.0
    return total / norm


def warp(rng, field_fn, h, w, cell, strength):
    """Calls field_fn(x, y) on coordinates displaced by smooth noise (swirls, turbulence)."""
    x, y = coords(w, h)
    dx = fbm(rng, h, w, cell, 4) * strength
    dy = fbm(rng, h, w, cell, 4) * strength
    return field_fn(x + dx, y + dy)


# Star colours by effective temperature (K): a blackbody seen through a camera.
_TEMPS = np.array([2800, 3500, 4500, 5500, 6500, 8000, 11000, 20000, 35000], dtype=np.float64)
_RGB = np.array([
    [1.00, 0.52, 0.28], [1.00, 0.66, 0.42], [1.00, 0.80, 0.62], [1.00, 0.90, 0.80],
    [1.00, 0.96, 0.94], [0.88, 0.92, 1.00], [0.76, 0.84, 1.00], [0.66, 0.76, 1.00],
    [0.60, 0.72, 1.00]])


def star_colour(temp):
    t = np.log(np.clip(temp, _TEMPS[0], _TEMPS[-1]))
    lt = np.log(_TEMPS)
    return np.stack([np.interp(t, lt, _RGB[:, c]) for c in range(3)], axis=-1)


def random_temps(rng, n, hot=0.25):
    """Temperatures of field stars: mostly cool dwarfs and giants, some hot blue stars."""
    temps = np.exp(rng.normal(np.log(5200), 0.28, n))
    blue = rng.random(n) < hot
    temps[blue] = np.exp(rng.normal(np.log(11000), 0.45, blue.sum()))
    return temps


def magnitudes(rng, n, faint=1.0, slope=0.35, range_mag=9.0):
    """Magnitudes with counts rising 10**(slope*m) toward the faint end; returns fluxes."""
    k = slope * np.log(10)
    u = rng.random(n)
    # Inverse CDF of an exponential density on [0, range_mag], brightest at 0.
    m = np.log(1 + u * (np.exp(k * range_mag) - 1)) / k
    return faint * 10 ** (0.4 * (range_mag - m))


def deposit(img, x, y, rgb):
    """Adds point sources with bilinear sub-pixel placement; rgb is (n, 3) flux."""
    h, w = img.shape[:2]
    x = x - 0.5
    y = y - 0.5
    x0 = np.floor(x).astype(np.int64)
    y0 = np.floor(y).astype(np.int64)
    fx = x - x0
    fy = y - y0
    for dx, dy, wgt in ((0, 0, (1 - fx) * (1 - fy)), (1, 0, fx * (1 - fy)),
                        (0, 1, (1 - fx) * fy), (1, 1, fx * fy)):
        xi, yi = x0 + dx, y0 + dy
        ok = (xi >= 0) & (xi < w) & (yi >= 0) & (yi < h)
        idx = yi[ok] * w + xi[ok]
        for c in range(3):
            img[:, :, c] += np.bincount(idx, weights=rgb[ok, c] * wgt[ok],
                                        minlength=h * w).reshape(h, w)


def render_points(h, w, x, y, rgb, core=0.85, halo=True):
    """Points through a telescope's PSF: a sharp core with faint wide wings."""
    pts = np.zeros((h, w, 3))
    deposit(pts, x, y, rgb)
    out = 0.93 * blur(pts, core)
    if halo:
        out += 0.05 * blur(pts, 3.0) + 0.02 * blur(pts, 14.0)
    return out


def spikes(img, x, y, rgb, length, angle=np.pi / 4, width=0.7):
    """Diffraction spikes of a reflector's spider on bright stars."""
    h, w = img.shape[:2]
    for xi, yi, c in zip(x, y, rgb):
        r = int(length * 1.2)
        x0, x1 = max(int(xi) - r, 0), min(int(xi) + r + 1, w)
        y0, y1 = max(int(yi) - r, 0), min(int(yi) + r + 1, h)
        if x0 >= x1 or y0 >= y1:
            continue
        yy, xx = np.mgrid[y0:y1, x0:x1] + 0.5
        u, v = xx - xi, yy - yi
        acc = np.zeros_like(u)
        for a in (angle, angle + np.pi / 2):
            along = u * np.cos(a) + v * np.sin(a)
            across = -u * np.sin(a) + v * np.cos(a)
            acc += np.exp(-(across / width) ** 2) / (1 + (np.abs(along) / (length * 0.08)) ** 1.6)
        img[y0:y1, x0:x1] += acc[:, :, None] * np.asarray(c)[None, None, :] * 0.008


def star_field(rng, n, h=H, w=W, faint=0.02, range_mag=9.0, density=None, hot=0.25,
               spike_count=0, spike_len=60, core=0.85, x=None, y=None):
    """n stars, optionally placed by a density map (0..1); returns the linear image and stars."""
    if x is None:
        if density is None:
            x = rng.uniform(0, w, n)
            y = rng.uniform(0, h, n)
        else:
            xs, ys = [], []
            need = n
            while need > 0:
                cx = rng.uniform(0, w, need * 3)
                cy = rng.uniform(0, h, need * 3)
                keep = rng.random(need * 3) < density[cy.astype(int).clip(0, h - 1),
                                                       cx.astype(int).clip(0, w - 1)]
                xs.append(cx[keep][:need])
                ys.append(cy[keep][:need])
                need -= len(xs[-1])
            x, y = np.concatenate(xs), np.concatenate(ys)
    n = len(x)
    flux = magnitudes(rng, n, faint, range_mag=range_mag)
    rgb = star_colour(random_temps(rng, n, hot)) * flux[:, None]
    img = render_points(h, w, x, y, rgb, core)
    if spike_count:
        top = np.argsort(flux)[-spike_count:]
        spikes(img, x[top], y[top], rgb[top], spike_len)
    return img, (x, y, flux, rgb)


def tint(field, rgb):
    """A scalar field coloured by one (r, g, b) triple."""
    return field[:, :, None] * np.asarray(rgb, dtype=np.float64)[None, None, :]


def develop(img, stretch=8.0, white=1.0, black=0.0, saturation=1.0):
    """Linear light to display values 0..1 with an asinh stretch that keeps star colours."""
    img = np.maximum(img - black, 0)
    lum = img.mean(axis=2, keepdims=True)
    scale = np.arcsinh(stretch * lum) / (np.arcsinh(stretch * white) * np.maximum(lum, 1e-9))
    out = img * scale
    if saturation != 1.0:
        m = out.mean(axis=2, keepdims=True)
        out = m + (out - m) * saturation
    # Overexposed star cores burn to white instead of clipping to a coloured flat top.
    over = np.clip(out.max(axis=2, keepdims=True) - 1.0, 0, None)
    out = out + over * 0.8
    return np.clip(out, 0, 1)


def vignette(img, strength=0.25):
    h, w = img.shape[:2]
    x, y = coords(w, h)
    r2 = ((x - w / 2) / (w / 2)) ** 2 + ((y - h / 2) / (h / 2)) ** 2
    return img * (1 - strength * r2 / 2)[:, :, None]


def grain(rng, img, sigma=0.012, chroma=0.4):
    """Sensor noise, stronger in the shadows as in a real exposure."""
    h, w = img.shape[:2]
    lum = rng.normal(0, sigma, (h, w, 1))
    col = rng.normal(0, sigma * chroma, (h, w, 3))
    shade = 0.6 + 0.4 * (1 - img.mean(axis=2, keepdims=True))
    return np.clip(img + (lum + col) * shade, 0, 1)


def to_image(img):
    return Image.fromarray((np.clip(img, 0, 1) * 255 + 0.5).astype(np.uint8), "RGB")


def _jpeg(image, quality):
    buf = io.BytesIO()
    image.save(buf, "JPEG", quality=quality, optimize=False, progressive=False, subsampling=2)
    return buf.getvalue()


def encode_jpeg(image, low=38_000, high=176_000, quality=86):
    """Baseline JPEG bytes at the given quality, moved as little as needed to keep the
    size inside [low, high] (a photograph-like spread, small enough to ship fifteen)."""
    data = _jpeg(image, quality)
    while len(data) > high and quality > 40:
        quality -= 3
        data = _jpeg(image, quality)
    while len(data) < low and quality < 97:
        quality += 3
        data = _jpeg(image, quality)
    if not (low <= len(data) <= high):
        raise ValueError(f"picture encodes to {len(data)} bytes, outside {low}..{high}")
    return data

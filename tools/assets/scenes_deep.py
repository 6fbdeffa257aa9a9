"""Deep-sky scenes: star fields, nebulae, clusters and galaxies, as seen through a telescope.

Each scene takes a numpy Generator and returns a display image (h, w, 3) in 0..1.
"""
import numpy as np
from PIL import Image

from skyrender import (H, W, blur, coords, develop, fbm, grain, ridged, smoothstep,
                       star_colour, star_field, tint, vignette, render_points, magnitudes,
                       random_temps)


def milky_haze(rng, strength, cell=300):
    """Unresolved background starlight: a faint, mottled glow."""
    n = fbm(rng, H, W, cell, 6)
    return tint(np.clip(0.5 + 0.5 * n, 0, 1) ** 2 * strength, (1.0, 0.9, 0.78))


def scene_star_field(rng):
    """A rich star field in Cygnus: thousands of stars of every magnitude and colour."""
    dens = np.clip(0.55 + 0.45 * fbm(rng, H, W, 260, 5), 0.1, 1)
    img, _ = star_field(rng, 14000, faint=0.012, range_mag=10.5, density=dens,
                        spike_count=6, spike_len=50)
    # A small open cluster off-centre.
    n = 160
    r = np.abs(rng.normal(0, 38, n))
    a = rng.uniform(0, 2 * np.pi, n)
    x, y = 690 + r * np.cos(a), 250 + r * np.sin(a)
    flux = magnitudes(rng, n, 0.08, range_mag=6)
    rgb = star_colour(np.exp(rng.normal(np.log(12000), 0.3, n))) * flux[:, None]
    img += render_points(H, W, x, y, rgb)
    img += milky_haze(rng, 0.05) * blur(dens, 20)[:, :, None]
    out = develop(img, stretch=30, white=2.0, saturation=1.35)
    return grain(rng, vignette(out, 0.3), 0.010)


def scene_emission_nebula(rng):
    """A glowing hydrogen cloud with dark lanes and the young hot stars that light it."""
    x, y = coords()
    cx, cy = 540, 400
    r = np.hypot((x - cx) / 1.2, y - cy)
    body = fbm(rng, H, W, 420, 7, gain=0.55)
    shape = smoothstep(-0.25, 0.55, body + 0.7 - r / 420)
    detail = ridged(rng, H, W, 160, 6)
    ha = shape * (0.35 + 0.9 * detail ** 2)
    oiii = smoothstep(0.2, 0.9, shape) * np.exp(-(r / 210) ** 2) * (0.5 + 0.5 * detail)
    sii = shape * np.clip(fbm(rng, H, W, 120, 5), 0, 1)
    dust = np.clip(fbm(rng, H, W, 260, 7, gain=0.6) * 1.7 - 0.15, 0, None)
    lanes = ridged(rng, H, W, 200, 5) ** 6 * 2.2
    tau = dust * 2.0 + lanes * smoothstep(0.0, 0.5, shape)
    gas = (tint(ha, (1.0, 0.18, 0.30)) * 0.9 + tint(sii, (0.8, 0.05, 0.1)) * 0.35
           + tint(oiii, (0.25, 0.75, 0.85)) * 0.55)
    gas *= np.exp(-tau)[:, :, None]
    stars, _ = star_field(rng, 6000, faint=0.01, range_mag=9.5, spike_count=5, spike_len=55)
    stars *= np.exp(-0.7 * tau)[:, :, None]
    # The cluster of young blue stars at the heart.
    n = 40
    rr = np.abs(rng.normal(0, 30, n))
    a = rng.uniform(0, 2 * np.pi, n)
    flux = magnitudes(rng, n, 0.3, range_mag=4)
    rgb = star_colour(np.full(n, 22000.0)) * flux[:, None]
    stars += render_points(H, W, cx + rr * np.cos(a), cy + rr * np.sin(a), rgb)
    img = gas * 0.55 + stars + tint(np.full((H, W), 0.004), (0.5, 0.4, 0.45))
    out = develop(img, stretch=14, white=2.0, saturation=1.25)
    return grain(rng, vignette(out, 0.25), 0.010)


def scene_dark_nebula(rng):
    """A dark dust cloud in front of the star clouds of the Milky Way band."""
    x, y = coords()
    # The band runs diagonally; d is the distance from its centre line.
    ang = np.radians(-28)
    d = (x - W / 2) * np.sin(ang) + (y - H / 2) * np.cos(ang) + 40 * fbm(rng, H, W, 400, 3)
    band = np.exp(-(d / 240) ** 2)
    clouds = np.clip(0.55 + 0.6 * fbm(rng, H, W, 180, 7, gain=0.6), 0, None)
    glow = band * clouds
    # The dark cloud: a soft-edged blob with wisps, plus the band's own dust lanes.
    blob = fbm(rng, H, W, 260, 7, gain=0.6) + 1.25 * np.exp(-(((x - 470) / 260) ** 2 + ((y - 400) / 150) ** 2))
    tau = 3.2 * smoothstep(0.3, 1.05, blob) * (0.8 + 0.4 * np.clip(fbm(rng, H, W, 30, 4), -0.5, 0.5))
    tau += 1.6 * ridged(rng, H, W, 240, 6) ** 5 * band
    dens = np.clip(0.04 + 0.96 * glow ** 1.3, 0, 1)
    stars, _ = star_field(rng, 34000, faint=0.010, range_mag=9.5, density=dens, spike_count=4)
    img = tint(glow, (1.0, 0.82, 0.62)) * 0.22 * np.exp(-tau)[:, :, None]
    img += stars * np.exp(-tau)[:, :, None]
    img += tint(np.full((H, W), 0.004), (0.45, 0.4, 0.38))
    out = develop(img, stretch=24, white=2.0, saturation=1.2)
    return grain(rng, vignette(out, 0.3), 0.011)


def galaxy(x, y, rng, cx, cy, scale, incl, pa, arms=2, pitch=14, twist=0.0,
           bulge_col=(1.0, 0.82, 0.58), arm_col=(0.62, 0.74, 1.0), knots=120, dust=1.0,
           stars=250_000):
    """Linear light of a spiral galaxy seen at inclination incl (degrees), position angle pa.

    The smooth disc and bulge are a field; the arms are drawn as a cloud of star particles
    crowding along logarithmic spirals, which gives them their grainy, clumpy look."""
    h, w = x.shape
    c, s = np.cos(np.radians(pa)), np.sin(np.radians(pa))
    ci = np.cos(np.radians(incl))
    u = (x - cx) * c + (y - cy) * s
    v = (-(x - cx) * s + (y - cy) * c) / ci
    r = np.hypot(u, v) / scale + 1e-6
    th = np.arctan2(v, u)
    k = 1 / np.tan(np.radians(pitch))
    wobble = fbm(rng, h, w, scale * 0.5 + 8, 4)
    phase = arms * (th - k * np.log(r) + twist) + 0.4 * wobble
    disk = np.exp(-r / 0.5)
    bulge = np.exp(-(r / 0.1) ** 0.7) * 3.0 + np.exp(-(r / 0.3) ** 1.5) * 0.4
    fine = ridged(rng, h, w, scale * 0.08 + 3, 4)
    lane = (0.5 + 0.5 * np.cos(phase - 0.8)) ** 5 * smoothstep(0.08, 0.3, r) * np.exp(-r / 1.2)
    tau = dust * 2.4 * lane * fine ** 2 + dust * 0.3 * smoothstep(0.05, 0.3, r) * np.exp(-r / 0.8) * fine ** 4
    img = tint(disk * 0.5 + bulge, bulge_col)
    # Arm particles: radius from an exponential disc, angle pulled toward the spiral.
    n = stars
    pr = rng.gamma(2.0, 0.38, n) + 0.05
    base = rng.integers(0, arms, n) * 2 * np.pi / arms
    spread = rng.normal(0, 0.26 + 0.12 * pr, n)
    pt = base + k * np.log(pr) - twist + spread
    keep = pr < 2.4
    pr, pt = pr[keep], pt[keep]
    pu = pr * np.cos(pt) * scale
    pv = pr * np.sin(pt) * scale * ci
    px = cx + pu * c - pv * s
    py = cy + pu * s + pv * c
    m = len(px)
    f = rng.exponential(1.0, m) ** 1.5 * 0.02 * smoothstep(0.05, 0.35, pr)
    blue = rng.random(m) < 0.7
    col = np.where(blue[:, None], np.asarray(arm_col)[None, :], np.array([[1.0, 0.85, 0.7]]))
    from skyrender import deposit
    pts = np.zeros((h, w, 3))
    deposit(pts, px + rng.normal(0, 1.5, m), py + rng.normal(0, 1.5, m), col * f[:, None])
    img += blur(pts, 1.1) * 1.2 + blur(pts, 5) * 0.8
    img *= np.exp(-tau)[:, :, None]
    # Star-forming knots (pink hydrogen) along the arms.
    if knots:
        sel = rng.choice(m, min(knots, m), replace=False)
        sel = np.repeat(sel[(pr[sel] > 0.3)], 4)
        kx = px[sel] + rng.normal(0, 2.5, len(sel))
        ky = py[sel] + rng.normal(0, 2.5, len(sel))
        kf = rng.uniform(0.1, 0.5, len(sel))
        img += render_points(h, w, kx, ky, np.array([[1.0, 0.3, 0.5]]) * kf[:, None],
                             core=1.0, halo=False)
    return img


def faint_galaxies(rng, n, size=(2, 7)):
    """Tiny distant galaxies scattered over a deep exposure."""
    x, y = coords()
    img = np.zeros((H, W, 3))
    for _ in range(n):
        gx, gy = rng.uniform(0, W), rng.uniform(0, H)
        a = rng.uniform(*size)
        e = rng.uniform(0.25, 1.0)
        pa = rng.uniform(0, np.pi)
        x0, x1, y0, y1 = int(max(gx - 4 * a, 0)), int(min(gx + 4 * a, W)), int(max(gy - 4 * a, 0)), int(min(gy + 4 * a, H))
        if x0 >= x1 or y0 >= y1:
            continue
        u = (x[y0:y1, x0:x1] - gx) * np.cos(pa) + (y[y0:y1, x0:x1] - gy) * np.sin(pa)
        v = (-(x[y0:y1, x0:x1] - gx) * np.sin(pa) + (y[y0:y1, x0:x1] - gy) * np.cos(pa)) / e
        g = np.exp(-np.hypot(u, v) / (a * 0.45)) * rng.uniform(0.01, 0.05)
        img[y0:y1, x0:x1] += tint(g, (1.0, 0.88, 0.72))
    return img


def scene_spiral_galaxy(rng):
    """A grand-design spiral galaxy, tilted, with dust lanes and pink star-forming knots."""
    x, y = coords()
    img = galaxy(x, y, rng, 520, 380, 230, incl=50, pa=-25, knots=260, stars=400_000)
    stars, _ = star_field(rng, 1300, faint=0.015, range_mag=8, spike_count=4, spike_len=50)
    img = img * 0.35 + stars + faint_galaxies(rng, 40) + 0.003
    out = develop(img, stretch=18, white=2.2, saturation=1.3)
    return grain(rng, vignette(out, 0.25), 0.011)


def scene_globular_cluster(rng):
    """A globular cluster: a ball of a hundred thousand old stars, dense to its core."""
    n = 30000
    u = rng.random(n)
    rc = 55.0
    r = rc / np.sqrt(np.clip(u, 1e-6, 1) ** (-2 / 3) - 1 + 1e-9)
    keep = r < 900
    r = r[keep]
    a = rng.uniform(0, 2 * np.pi, len(r))
    cx, cy = 512, 384
    x, y = cx + r * np.cos(a), cy + r * np.sin(a) * 0.97
    flux = magnitudes(rng, len(r), 0.02, range_mag=7.5)
    temps = np.exp(rng.normal(np.log(5000), 0.15, len(r)))
    giants = flux > np.quantile(flux, 0.97)
    temps[giants] = np.exp(rng.normal(np.log(3900), 0.08, giants.sum()))
    blue = rng.random(len(r)) < 0.04
    temps[blue] = 9000
    rgb = star_colour(temps) * flux[:, None]
    img = render_points(H, W, x, y, rgb, core=0.8)
    xx, yy = coords()
    rr = np.hypot(xx - cx, yy - cy)
    img += tint(1.0 / (1 + (rr / rc) ** 2) ** 2, (1.0, 0.88, 0.7)) * 1.2
    field, _ = star_field(rng, 2200, faint=0.012, range_mag=8, spike_count=4, spike_len=50)
    img += field + faint_galaxies(rng, 12) + 0.003
    out = develop(img, stretch=16, white=3.0, saturation=1.3)
    return grain(rng, vignette(out, 0.25), 0.010)


def scene_planetary_nebula(rng):
    """A planetary nebula: a glowing shell of gas blown off by a dying star."""
    x, y = coords()
    cx, cy = 512, 384
    pa = np.radians(30)
    u = (x - cx) * np.cos(pa) + (y - cy) * np.sin(pa)
    v = -(x - cx) * np.sin(pa) + (y - cy) * np.cos(pa)
    wob = fbm(rng, H, W, 60, 4)
    r = np.hypot(u / 1.25, v) * (1 + 0.05 * wob)
    clump = np.clip(0.5 + 0.8 * fbm(rng, H, W, 24, 5), 0, None)
    shell = np.exp(-((r - 150) / 32) ** 2) * clump
    rim = np.exp(-((r - 178) / 16) ** 2) * np.clip(0.4 + ridged(rng, H, W, 30, 4), 0, None)
    inner = np.exp(-(r / 140) ** 4) * (0.6 + 0.4 * clump)
    halo = np.exp(-((r - 250) / 70) ** 2) * 0.18 * np.clip(0.3 + ridged(rng, H, W, 60, 5), 0, None)
    img = (tint(inner, (0.25, 0.7, 0.85)) * 0.55 + tint(shell, (0.45, 0.8, 0.75)) * 0.5
           + tint(rim, (1.0, 0.35, 0.25)) * 0.9 + tint(halo, (0.9, 0.25, 0.35)))
    img = img * 0.6
    stars, _ = star_field(rng, 2500, faint=0.012, range_mag=9, spike_count=5, spike_len=55)
    img += stars + render_points(H, W, np.array([cx + 0.0]), np.array([cy + 0.0]),
                                 np.array([[0.8, 0.9, 1.6]]))
    img += faint_galaxies(rng, 20) + 0.003
    out = develop(img, stretch=12, white=2.0, saturation=1.3)
    return grain(rng, vignette(out, 0.25), 0.010)


def scene_galaxy_pair(rng):
    """Two galaxies in a gravitational embrace, joined by a bridge and tidal tails."""
    x, y = coords()
    img = galaxy(x, y, rng, 430, 400, 175, incl=25, pa=10, knots=200, pitch=20, stars=350_000)
    # The companion: a smooth, dusty lenticular galaxy at the end of the big one's arm.
    c, sn = np.cos(np.radians(35)), np.sin(np.radians(35))
    u = (x - 735) * c + (y - 215) * sn
    v = (-(x - 735) * sn + (y - 215) * c) / 0.62
    rc = np.hypot(u, v)
    comp = np.exp(-(rc / 10) ** 0.5 * 2.2) * 9 + np.exp(-rc / 70) * 0.3
    tau = 1.8 * np.exp(-((v + 0.25 * u - 6) / 7) ** 2) * np.exp(-(u / 40) ** 2) * np.clip(
        0.4 + ridged(rng, H, W, 12, 3), 0, None)
    img += tint(comp * np.exp(-tau), (1.0, 0.84, 0.62))
    # The tidal bridge: stars drawn out from the big galaxy's arm toward the companion.
    from skyrender import deposit
    t = rng.uniform(0, 1, 50000)
    p0, p1, p2 = np.array([600.0, 470.0]), np.array([720.0, 380.0]), np.array([735.0, 215.0])
    curve = ((1 - t) ** 2)[:, None] * p0 + (2 * t * (1 - t))[:, None] * p1 + (t ** 2)[:, None] * p2
    bx = curve[:, 0] + rng.normal(0, 10 + 8 * (1 - t), t.size)
    by = curve[:, 1] + rng.normal(0, 10 + 8 * (1 - t), t.size)
    bridge = np.zeros((H, W, 3))
    deposit(bridge, bx, by, np.tile([[0.75, 0.8, 1.0]], (t.size, 1)) * 0.006)
    img += blur(bridge, 1.2) + blur(bridge, 6) * 1.5
    plume = np.exp(-((np.hypot(x - 820, y - 160) - 110) / 40) ** 2) * smoothstep(600, 760, x) * 0.04
    img += tint(plume * np.clip(0.5 + fbm(rng, H, W, 50, 4), 0, None), (1.0, 0.9, 0.8))
    img *= 0.35
    stars, _ = star_field(rng, 1100, faint=0.015, range_mag=8, spike_count=4, spike_len=50)
    img += stars + faint_galaxies(rng, 45) + 0.003
    out = develop(img, stretch=18, white=2.2, saturation=1.3)
    return grain(rng, vignette(out, 0.25), 0.011)


def scene_supernova_remnant(rng):
    """The shattered shell of an exploded star: red and teal filaments over a crowded field."""
    x, y = coords()
    cx, cy = 560, 420
    r = np.hypot(x - cx, y - cy) * (1 + 0.12 * fbm(rng, H, W, 200, 3))
    th = np.arctan2(y - cy, x - cx)
    front = np.exp(-((r - 330) / 70) ** 2)
    # Brighter on some sides, as the blast meets denser gas.
    side = np.clip(0.3 + 0.7 * (0.5 + 0.5 * np.cos(th - 2.3)) ** 2 + 0.3 * fbm(rng, H, W, 300, 3), 0, None)
    # Filaments run along the shell: draw ridged noise in (radius, angle) with long
    # features in angle, then look it up for each pixel.
    nr, na = 600, 2400
    ri = np.clip(r, 0, nr - 1).astype(int)
    ai = ((th + np.pi) / (2 * np.pi) * na).astype(int) % na

    def polar_filaments():
        tex = ridged(rng, nr, na // 4, 40, 6) ** 10
        tex = np.asarray(Image.fromarray(tex.astype(np.float32), "F").resize((na, nr), Image.BICUBIC))
        return tex[ri, ai]
    fil1 = polar_filaments() * (0.6 + 0.6 * ridged(rng, H, W, 60, 4))
    fil2 = polar_filaments() * (0.6 + 0.6 * ridged(rng, H, W, 60, 4))
    ha = front * side * fil1 * 3.2
    oiii = np.exp(-((r - 350) / 70) ** 2) * side * fil2 * 2.6
    diffuse = front * side * 0.08 * np.clip(0.5 + fbm(rng, H, W, 70, 5), 0, None)
    img = (tint(ha, (1.0, 0.22, 0.25)) + tint(oiii, (0.2, 0.75, 0.95))
           + tint(diffuse, (0.8, 0.3, 0.45)))
    img = blur(img, 0.7)
    dens = np.clip(0.6 + 0.4 * fbm(rng, H, W, 250, 4), 0.2, 1)
    stars, _ = star_field(rng, 16000, faint=0.010, range_mag=9.5, density=dens, spike_count=6, spike_len=55)
    img += stars + 0.004
    out = develop(img, stretch=16, white=2.0, saturation=1.3)
    return grain(rng, vignette(out, 0.25), 0.011)

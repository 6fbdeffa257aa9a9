"""Scenes of the solar system and of the sky over a landscape.

Each scene takes a numpy Generator and returns a display image (h, w, 3) in 0..1.
"""
import numpy as np

from skyrender import (H, W, blur, coords, develop, fbm, grain, ridged, smoothstep,
                       star_field, tint, vignette, deposit, star_colour, random_temps,
                       magnitudes, value_noise)


def _norm(v):
    return v / np.linalg.norm(v)


def scene_ringed_planet(rng):
    """A ringed gas giant, lit from the side, its shadow falling across the rings."""
    x, y = coords()
    R = 200.0
    incl = np.radians(24)   # ring opening as seen from the camera
    tilt = np.radians(-14)  # ring plane's angle on the picture
    cx, cy = 512, 384
    # Picture coordinates in the planet's frame: u along the ring line, v up.
    pu = (x - cx) * np.cos(tilt) + (y - cy) * np.sin(tilt)
    pv = -(-(x - cx) * np.sin(tilt) + (y - cy) * np.cos(tilt))
    ex = np.array([1.0, 0, 0])
    eup = np.array([0, np.cos(incl), np.sin(incl)])
    eview = np.array([0, -np.sin(incl), np.cos(incl)])  # from the camera into the scene
    sun = _norm(np.array([-0.75, 0.25, -0.55]))          # toward the sun
    flat = 0.9                                           # polar flattening

    def point(t):
        return (pu[..., None] * ex + pv[..., None] * eup + t[..., None] * eview)

    # Planet: an oblate spheroid, (x, y/flat, z) on the sphere of radius R.
    a = eview[0] ** 2 + (eview[1] / flat) ** 2 + eview[2] ** 2
    bq = 2 * (pu * ex[0] * eview[0] + pv * (eup[1] * eview[1] / flat ** 2 + eup[2] * eview[2]))
    c = pu ** 2 + (pv * eup[1] / flat) ** 2 + (pv * eup[2]) ** 2 - R * R
    disc = bq * bq - 4 * a * c
    on_planet = disc > 0
    t_planet = np.where(on_planet, (-bq - np.sqrt(np.maximum(disc, 0))) / (2 * a), np.inf)
    P = point(np.where(on_planet, t_planet, 0))
    normal = P * np.array([1, 1 / flat ** 2, 1])
    normal /= np.linalg.norm(normal, axis=-1, keepdims=True)
    lam = np.clip(normal @ sun, 0, 1)
    lat = np.arcsin(np.clip(P[..., 1] / (R * flat), -1, 1))
    # Cloud bands: a fixed pattern of latitudes, with turbulent edges.
    wav = fbm(rng, H, W, 50, 4) * 0.025
    bands = 0.5 + 0.5 * np.sin(lat * 17 + 0.8 * np.sin(lat * 5) + wav * 40)
    fine = 0.5 + 0.5 * np.sin(lat * 61 + wav * 90)
    col = (np.array([0.93, 0.80, 0.58]) * (0.72 + 0.22 * bands[..., None] + 0.06 * fine[..., None]))
    polar = smoothstep(0.9, 1.3, np.abs(lat))
    col = col * (1 - polar[..., None]) + np.array([0.62, 0.66, 0.62]) * polar[..., None]
    mu = np.clip(-(normal @ eview), 0, 1)
    planet = col * (lam ** 0.8 * (0.35 + 0.65 * mu ** 0.3))[..., None]

    # Rings: the plane y = 0 of the planet's frame.
    t_ring = pv * eup[1] / eview[1] * -1
    Q = point(t_ring)
    rho = np.hypot(Q[..., 0], Q[..., 2]) / R
    ring_t = np.zeros_like(rho)
    ring_b = np.zeros_like(rho)
    for r0, r1, opac, bright in ((1.24, 1.52, 0.10, 0.25), (1.52, 1.95, 0.75, 0.95),
                                 (1.99, 2.27, 0.55, 0.75), (2.32, 2.34, 0.4, 0.55)):
        m = (rho >= r0) & (rho < r1)
        ring_t[m] = opac
        ring_b[m] = bright
    prof = np.convolve(rng.normal(0, 1, 3000), np.hanning(9) / np.hanning(9).sum(), "same")
    ring_grain = 0.85 + 0.15 * np.tanh(np.interp(rho, np.linspace(1.2, 2.4, 3000), prof))
    ring_b *= ring_grain
    ring_t *= (0.8 + 0.2 * ring_grain)
    ring_col = np.array([0.92, 0.84, 0.70])
    # Shadow of the planet on the rings: does the ray from Q toward the sun hit the planet?
    qb = 2 * (Q[..., 0] * sun[0] + Q[..., 1] * sun[1] / flat ** 2 + Q[..., 2] * sun[2])
    qa = sun[0] ** 2 + (sun[1] / flat) ** 2 + sun[2] ** 2
    qc = Q[..., 0] ** 2 + (Q[..., 1] / flat) ** 2 + Q[..., 2] ** 2 - R * R
    qd = qb * qb - 4 * qa * qc
    in_shadow = (qd > 0) & ((-qb - np.sqrt(np.maximum(qd, 0))) > 0)
    ring_light = np.where(in_shadow, 0.03, 0.5 + 0.5 * abs(sun[1]) * 2)
    ring_rgb = ring_col * (ring_b * ring_light)[..., None]
    # Shadow of the rings on the planet: the ray from P toward the sun crosses the ring plane.
    ts = -P[..., 1] / sun[1]
    S = P + ts[..., None] * sun
    srho = np.hypot(S[..., 0], S[..., 2]) / R
    st = np.zeros_like(srho)
    for r0, r1, opac in ((1.24, 1.52, 0.10), (1.52, 1.95, 0.75), (1.99, 2.27, 0.55)):
        st[(srho >= r0) & (srho < r1) & (ts > 0)] = opac
    planet *= (1 - 0.85 * st)[..., None]

    sky, _ = star_field(rng, 500, faint=0.008, range_mag=6, hot=0.3)
    img = develop(sky, stretch=10, white=2.0)
    ring_front = (ring_t > 0) & (t_ring < t_planet)
    ring_back = (ring_t > 0) & ~ring_front
    # Back rings, then the planet over them, then the near rings over the planet.
    img = np.where(ring_back[..., None], img * (1 - ring_t[..., None]) + ring_rgb, img)
    img = np.where(on_planet[..., None], planet, img)
    img = np.where(ring_front[..., None], img * (1 - ring_t[..., None]) + ring_rgb * ring_t[..., None] / 0.75, img)
    # Soft edges: render at this scale and take the camera's slight blur.
    img = blur(img, 0.6)
    return grain(rng, np.clip(img, 0, 1), 0.008)


def _crater_field(rng, h, w, count, rmin, rmax):
    """Height map of overlapping craters with raised rims and central peaks."""
    hgt = np.zeros((h, w))
    radii = rmin * (rmax / rmin) ** (rng.random(count) ** 2.2)
    for r in np.sort(radii)[::-1]:
        cx, cy = rng.uniform(0, w), rng.uniform(0, h)
        x0, x1 = int(max(cx - 2 * r, 0)), int(min(cx + 2 * r + 1, w))
        y0, y1 = int(max(cy - 2 * r, 0)), int(min(cy + 2 * r + 1, h))
        if x0 >= x1 or y0 >= y1:
            continue
        yy, xx = np.mgrid[y0:y1, x0:x1]
        d = np.hypot(xx - cx, yy - cy) / r
        bowl = np.where(d < 1, (d * d - 1) * 0.6, 0)
        rim = 0.25 * np.exp(-((d - 1) / 0.18) ** 2) + 0.08 * np.exp(-((d - 1.3) / 0.4) ** 2)
        peak = 0.25 * np.exp(-(d / 0.15) ** 2) if r > 12 else 0
        new = (bowl + rim + peak) * r * 0.25
        # A fresh crater erases what was there.
        fade = np.clip(1.2 - d, 0, 1)
        hgt[y0:y1, x0:x1] = hgt[y0:y1, x0:x1] * (1 - fade * 0.8) + new
    return hgt


def scene_cratered_moon(rng):
    """The Moon a few days past first quarter, craters sharp along the terminator."""
    tw, th = 2048, 1024  # longitude x latitude texture
    hgt = _crater_field(rng, th, tw, 4000, 2.0, 80.0)
    hgt += fbm(rng, th, tw, 60, 5) * 4
    maria = smoothstep(0.05, 0.35, fbm(rng, th, tw, 380, 5, gain=0.55))
    hgt = hgt * (1 - 0.6 * maria)
    albedo = 0.78 - 0.45 * maria + 0.06 * fbm(rng, th, tw, 25, 4)
    gy, gx = np.gradient(hgt)

    x, y = coords()
    R = 340.0
    cx, cy = 512, 384
    u, v = (x - cx) / R, (cy - y) / R
    rr = u * u + v * v
    disc = rr < 1
    z = np.sqrt(np.clip(1 - rr, 0, 1))
    lon = np.arctan2(u, z)           # -pi/2..pi/2 on the visible face
    lat = np.arcsin(np.clip(v, -1, 1))
    ti = ((lat / np.pi + 0.5) * (th - 1)).astype(int).clip(0, th - 1)[::1]
    tj = ((lon / np.pi + 0.5) * (tw / 2 - 1) + tw / 4).astype(int).clip(0, tw - 1)
    ti = th - 1 - ti
    a = albedo[ti, tj]
    # Tangent-space perturbation of the sphere's normal by the height map.
    k = 0.45
    nx = u - k * gx[ti, tj] * np.cos(lon)
    ny = v + k * gy[ti, tj]
    nz = z + k * gx[ti, tj] * np.sin(lon)
    n = np.sqrt(nx * nx + ny * ny + nz * nz) + 1e-9
    sun = _norm(np.array([-0.93, 0.12, 0.35]))
    mu0 = np.clip((nx * sun[0] + ny * sun[1] + nz * sun[2]) / n, 0, None)
    mu = np.clip(z, 1e-3, None)
    # Lommel-Seeliger keeps the limb bright; a little Lambert gives the terminator relief.
    lit = a * (0.45 * mu0 / (mu0 + mu) * 2 + 0.55 * mu0 * 1.3)
    edge = smoothstep(1.0, 0.995, np.sqrt(rr))
    moon = tint(lit * edge, (1.0, 0.98, 0.94)) * 0.95
    moon = blur(moon, 0.5)
    img = moon
    img = np.clip(img, 0, 1) ** (1 / 1.15)
    return grain(rng, img, 0.009)


def _landscape(rng, base, amp, cell, seed_shift=0):
    """Silhouette height (rows from the top) across the picture's width."""
    n = fbm(rng, 4, W, cell, 6)[1]
    return base - amp * (0.5 + 0.5 * n)


def _sky_gradient(y, top, horizon, hy, glow=None, glow_w=160):
    t = np.clip(y / hy, 0, 1)[..., None]
    sky = np.asarray(top) * (1 - t) + np.asarray(horizon) * t
    return sky


def scene_comet(rng):
    """A bright comet in the evening twilight: a curved dust tail and a straight blue ion tail."""
    x, y = coords()
    hy = 640
    sky = _sky_gradient(y, (0.006, 0.010, 0.035), (0.06, 0.07, 0.16), hy)
    sky += tint(np.exp(-((y - hy) / 120) ** 2) * np.exp(-((x - 250) / 500) ** 2) * 0.12, (1.0, 0.45, 0.15))
    stars, _ = star_field(rng, 3500, faint=0.008, range_mag=8, hot=0.3)
    stars *= smoothstep(hy + 10, hy - 200, y)[..., None]
    # Comet frame: head at (hx, hy0), tail pointing up and right.
    hx, hy0 = 360, 470
    ang = np.radians(-58)
    s = (x - hx) * np.cos(ang) + (y - hy0) * np.sin(ang)
    d = -(x - hx) * np.sin(ang) + (y - hy0) * np.cos(ang)
    sp = np.clip(s, 0, None)
    # Dust tail: broad, curving away, finely striated.
    curve = 0.0009 * sp ** 2
    width = 6 + 0.22 * sp
    bands = np.convolve(rng.normal(0, 1, 800), np.ones(5) / 5, "same")
    stri = 0.8 + 0.35 * np.interp((d - curve) / width, np.linspace(-3, 3, 800), bands)
    dust = np.exp(-((d - curve) / width) ** 2) * np.exp(-sp / 420) * (s > 0) * stri
    dust *= smoothstep(0, 40, s)
    # Ion tail: narrow, straight, with streamers.
    rays = np.convolve(rng.normal(0, 1, 400), np.ones(3) / 3, "same")
    streak = np.clip(0.5 + 0.6 * np.interp(d / (3 + 0.05 * sp) + 0.3 * fbm(rng, H, W, 150, 3),
                                           np.linspace(-4, 4, 400), rays), 0.05, None)
    ion = np.exp(-(d / (3 + 0.05 * sp)) ** 2) * np.exp(-sp / 700) * (s > 0) * streak
    coma = np.exp(-np.hypot(x - hx, y - hy0) / 7) * 3.0 + np.exp(-np.hypot(x - hx, y - hy0) / 30) * 0.4
    comet = (tint(dust, (1.0, 0.92, 0.78)) * 0.45 + tint(ion, (0.45, 0.65, 1.0)) * 0.35
             + tint(coma, (0.8, 1.0, 0.85)))
    img = sky + stars + comet
    out = develop(img, stretch=10, white=2.5, saturation=1.15)
    # Hills and a line of trees in silhouette.
    ridge = _landscape(rng, 700, 120, 300)
    ground = y > ridge[None, :]
    out = np.where(ground[..., None], np.array([0.012, 0.012, 0.02]) + out * 0.05, out)
    return grain(rng, vignette(out, 0.25), 0.010)


def scene_solar_eclipse(rng):
    """Totality: the Sun's corona in streamers around the black Moon, prominences at the limb."""
    x, y = coords()
    cx, cy = 520, 360
    R = 110.0
    r = np.hypot(x - cx, y - cy) / R
    th = np.arctan2(y - cy, x - cx)
    # Streamers: broad lobes near the solar equator, fine rays everywhere.
    lobes = np.zeros_like(th)
    for a0 in rng.uniform(-np.pi, np.pi, 9):
        dth = np.angle(np.exp(1j * (th - a0)))
        lobes += rng.uniform(0.4, 1.2) * np.exp(-(dth / rng.uniform(0.12, 0.35)) ** 2)
    equator = 0.5 + 0.5 * np.cos(2 * (th - np.radians(20))) ** 2
    idx = ((th + np.pi) / (2 * np.pi) * 1440).astype(int) % 1440
    ray_tab = 0.5 + 0.5 * np.sin(np.arange(1440) * 0.9 + rng.normal(0, 1.4, 1440))
    ray_tab = np.convolve(np.r_[ray_tab[-3:], ray_tab, ray_tab[:3]], np.ones(3) / 3, "same")[3:-3]
    rays = ray_tab[idx]
    rr = np.maximum(r, 1.0)
    corona = (rr ** -5.5 * 1.6 + rr ** -2.2 * 0.35 * (0.15 + lobes * equator) ** 1.5) * (0.7 + 0.3 * rays)
    corona = corona * (r > 1.0)
    chromo = np.exp(-((r - 1.0) / 0.012) ** 2) * (0.5 + 0.5 * fbm(rng, H, W, 15, 3)) * (r > 0.995)
    prom = np.zeros_like(r)
    for a0 in (2.4, -0.6, 0.9):
        dth = np.angle(np.exp(1j * (th - a0)))
        flame = np.exp(-(dth / 0.035) ** 2) * np.exp(-((r - 1.0) / 0.04)) * (r > 1.0)
        prom += flame * (0.6 + 0.6 * fbm(rng, H, W, 6, 3))
    sky = _sky_gradient(y, (0.004, 0.008, 0.03), (0.05, 0.05, 0.09), 700)
    sky += tint(np.exp(-((y - 768) / 110) ** 2) * 0.25, (1.0, 0.5, 0.18))
    img = (sky + tint(corona, (0.97, 0.96, 1.0)) * 1.3 + tint(chromo, (1.0, 0.3, 0.45)) * 0.6
           + tint(np.clip(prom, 0, None), (1.0, 0.25, 0.4)) * 4.0)
    # Venus and a couple of bright stars come out in the dark sky.
    pts, _ = star_field(rng, 4, faint=0.9, range_mag=1.5,
                        x=np.array([190.0, 845.0, 900.0, 120.0]), y=np.array([520.0, 150.0, 470.0, 160.0]))
    img += pts
    img *= (r > 1.0)[..., None] + (r <= 1.0)[..., None] * 0.004
    out = develop(img, stretch=12, white=1.6, saturation=1.1)
    # The horizon, lit orange all round by the sunlight beyond the shadow.
    ridge = _landscape(rng, 760, 60, 250)
    out = np.where((y > ridge[None, :])[..., None], np.array([0.01, 0.01, 0.012]), out)
    return grain(rng, vignette(out, 0.2), 0.009)


def scene_aurora(rng):
    """Green curtains of an aurora over dark mountains and their reflection in a still lake."""
    x, y = coords()
    lake = 560
    sky = _sky_gradient(y, (0.004, 0.006, 0.02), (0.02, 0.04, 0.06), lake)
    stars, _ = star_field(rng, 3000, faint=0.008, range_mag=8, hot=0.3)
    # Two curtains: a wavy base line across the sky, rays rising from it, brighter in parts.
    curtain = np.zeros((H, W))
    red = np.zeros((H, W))
    for base, amp, height, power in ((340, 90, 120, 1.0), (210, 60, 90, 0.5)):
        b = base + amp * fbm(rng, 4, W, 420, 4)[1] + 35 * np.sin(x[0] / 170 + rng.uniform(0, 6))
        b = b[None, :] + 25 * value_noise(rng, H, W, 400)
        ht = height * (0.7 + 0.5 * (0.5 + 0.5 * fbm(rng, 4, W, 200, 3)[1]))[None, :]
        above = b - y
        prof = np.where(above > 0, np.exp(-above / ht), np.exp(-(above / 14) ** 2))
        rays = np.clip(0.55 + 0.5 * value_noise(rng, H, W, 3, 90) + 0.35 * value_noise(rng, H, W, 12, 200), 0.05, None)
        along = np.clip(0.25 + 0.9 * fbm(rng, 4, W, 260, 4)[1], 0, None)[None, :] ** 1.4
        curtain += power * prof * rays * along
        red += power * along * np.where(above > 0, np.exp(-((above - ht * 1.5) / ht) ** 2), 0)
    aurora = tint(curtain, (0.20, 1.0, 0.45)) * 0.8 + tint(red * 0.12, (0.9, 0.2, 0.45))
    aurora = blur(aurora, 1.2)
    img = sky + stars * smoothstep(lake + 5, lake - 80, y)[..., None] * (1 - 0.6 * np.clip(curtain, 0, 1))[..., None] + aurora
    out = develop(img, stretch=9, white=2.0, saturation=1.1)
    # Mountains, then the lake mirroring the sky with ripples.
    ridge = _landscape(rng, lake, 120, 260)
    ridge = np.minimum(ridge, lake - 8)
    sky_part = out.copy()
    ys = np.arange(H)[:, None]
    ripple = (2 * np.sin(x / 6 + y / 1.3) * (y > lake)).astype(int)
    src = np.clip(2 * lake - ys + ripple, 0, H - 1)
    mirrored = sky_part[src, np.arange(W)[None, :]] * 0.7
    land = np.array([0.008, 0.010, 0.014])
    mount_mirror = (2 * lake - y) > ridge[None, :]
    mirrored = np.where(mount_mirror[..., None], land, mirrored)
    out = np.where((y > ridge[None, :])[..., None], land + 0.02 * out, out)
    out = np.where((y > lake)[..., None], mirrored, out)
    return grain(rng, vignette(out, 0.25), 0.010)


def _bilinear(tex, u, v):
    """Samples a tiling texture at fractional texel coordinates."""
    th, tw = tex.shape
    u0 = np.floor(u).astype(int)
    v0 = np.floor(v).astype(int)
    fu, fv = u - u0, v - v0
    u0 %= tw
    v0 %= th
    u1, v1 = (u0 + 1) % tw, (v0 + 1) % th
    return ((tex[v0, u0] * (1 - fu) + tex[v0, u1] * fu) * (1 - fv)
            + (tex[v1, u0] * (1 - fu) + tex[v1, u1] * fu) * fv)


def scene_earthrise(rng):
    """The Earth, half lit, rising over the cratered horizon of the Moon."""
    x, y = coords()
    # Terrain: a height map seen in perspective, drawn column by column from near to far.
    ts = 1024
    hgt = _crater_field(rng, ts, ts, 1400, 3, 110) + fbm(rng, ts, ts, 200, 6) * 14
    albedo = 0.55 + 0.08 * fbm(rng, ts, ts, 60, 4)
    gy, gx = np.gradient(blur(hgt, 1.0))
    # Low sun from the left: slopes facing it are bright, the far walls of craters dark.
    shade_map = np.clip(0.5 - 1.4 * gx - 0.3 * gy, 0.02, 1.6) * albedo
    detail_tex = fbm(rng, 512, 512, 16, 5)
    horizon_row, cam_h, f = 440, 34.0, 620.0
    img = np.zeros((H, W))
    depth = np.full((H, W), np.inf)
    ybuf = np.full(W, H)
    cols = np.arange(W)
    z = 6.0
    while z < 1600:
        wx = ts / 2 + (cols - W / 2) * z / f
        wz = 40 + z
        hts = _bilinear(hgt, wx, np.full(W, wz))
        sy = horizon_row + (cam_h - hts) / z * f
        c = _bilinear(shade_map, wx, np.full(W, wz))
        top = np.clip(sy, 0, H).astype(int)
        for col in np.nonzero(top < ybuf)[0]:
            img[top[col]:ybuf[col], col] = c[col]
            depth[top[col]:ybuf[col], col] = z
        ybuf = np.minimum(ybuf, top)
        z *= 1.006
    ground = np.isfinite(depth)
    # Fine grain of the regolith, finer with distance, and a touch of haze-free fading.
    dz = np.where(ground, depth, 1.0)
    gxw = (x - W / 2) * dz / f
    grain_d = np.zeros((H, W))
    for scale, amp in ((6.0, 0.25), (24.0, 0.2), (96.0, 0.15)):
        vis = np.clip(scale * 2 / (dz / f * scale * 40 + 1e-3), 0, 1)
        grain_d += amp * vis * _bilinear(detail_tex, gxw * scale, dz * scale)
    ground_img = img * (1 + grain_d) * (1 - 0.2 * np.clip(dz / 1600, 0, 1))
    # Earth: a blue disc, lit from the left, with land and swirling clouds.
    ex, ey, er = 650, 215, 92
    u, v = (x - ex) / er, (y - ey) / er
    rr = u * u + v * v
    zz = np.sqrt(np.clip(1 - rr, 0, 1))
    sun = _norm(np.array([-0.9, -0.05, 0.42]))
    lam = np.clip(u * sun[0] + v * sun[1] + zz * sun[2], 0, 1)
    land = smoothstep(0.18, 0.32, fbm(rng, H, W, 70, 6))
    swirl = fbm(rng, H, W, 22, 5, gain=0.6) + 0.3 * ridged(rng, H, W, 10, 3)
    clouds = np.clip((swirl - 0.05) * 2.0, 0, 1) * smoothstep(-0.3, 0.3, fbm(rng, H, W, 45, 3))
    green = np.clip(0.5 + fbm(rng, H, W, 30, 3), 0, 1)
    land_col = np.array([0.34, 0.29, 0.17]) * (1 - green[..., None]) + np.array([0.16, 0.24, 0.10]) * green[..., None]
    surf = np.array([0.02, 0.07, 0.26]) * (1 - land[..., None]) + land_col * land[..., None]
    surf = surf * (1 - clouds[..., None]) + np.array([0.92, 0.94, 0.98]) * clouds[..., None]
    limb = np.exp(-zz * 5) * 0.5
    earth = (surf + tint(limb, (0.35, 0.55, 1.0))) * (lam ** 0.8)[..., None] * 1.15
    earth *= smoothstep(1.0, 0.985, np.sqrt(rr))[..., None]
    sky_img = earth
    stars, _ = star_field(rng, 250, faint=0.004, range_mag=4)
    sky_img += develop(stars, stretch=8, white=2.0) * 0.5 * (rr > 1.05)[..., None]
    moon_col = np.array([1.0, 0.97, 0.92])
    out = np.where(ground[..., None], ground_img[..., None] * moon_col, sky_img)
    out = blur(np.clip(out, 0, 1), 0.6)
    return grain(rng, out, 0.010)


def scene_star_trails(rng):
    """Star trails: a long exposure turns the stars into arcs around the celestial pole."""
    x, y = coords()
    px, py = 700, 140          # the pole
    n = 2600
    rad = np.sqrt(rng.uniform(0, 1400 ** 2, n))
    start = rng.uniform(-np.pi, np.pi, n)
    sweep = np.radians(75)
    flux = magnitudes(rng, n, 0.03, range_mag=6)
    rgb = star_colour(random_temps(rng, n, 0.3)) * flux[:, None]
    steps = np.maximum((rad * sweep / 0.7).astype(int), 2)
    idx = np.repeat(np.arange(n), steps)
    frac = np.concatenate([np.arange(k) / k for k in steps])
    ang = start[idx] + frac * sweep
    tx = px + rad[idx] * np.cos(ang)
    ty = py + rad[idx] * np.sin(ang)
    ok = (tx > -2) & (tx < W + 2) & (ty > -2) & (ty < H + 2)
    trails = np.zeros((H, W, 3))
    deposit(trails, tx[ok], ty[ok], rgb[idx[ok]] / 1.5)
    trails = 0.9 * blur(trails, 0.7) + 0.1 * blur(trails, 2.5)
    hy = 600
    sky = _sky_gradient(y, (0.01, 0.015, 0.04), (0.05, 0.06, 0.10), hy)
    sky += tint(np.exp(-((y - hy) / 90) ** 2) * np.exp(-((x - 200) / 350) ** 2) * 0.12, (1.0, 0.6, 0.3))
    img = sky + trails * smoothstep(hy + 10, hy - 60, y)[..., None]
    out = develop(img, stretch=10, white=1.2, saturation=1.3)
    # A lone tree on a hill in silhouette.
    ridge = _landscape(rng, 690, 110, 420)
    ground = y > ridge[None, :]
    tx0, tbase = 300, ridge[300]
    trunk = (np.abs(x - tx0) < 4) & (y > tbase - 150) & (y < tbase + 5)
    crown_n = fbm(rng, H, W, 12, 4)
    crown = (((x - tx0) / 95) ** 2 + ((y - (tbase - 190)) / 80) ** 2) < 1 + 0.45 * crown_n
    sil = ground | trunk | crown
    out = np.where(sil[..., None], np.array([0.008, 0.008, 0.012]), out)
    return grain(rng, vignette(out, 0.3), 0.010)

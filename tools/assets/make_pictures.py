#!/usr/bin/python3
"""Draws Skyvane's fifteen slideshow pictures and the about box's picture.

Writes savers/skyvane/resources/pictures/sky01.jpg ... sky15.jpg (baseline JPEG, 1024 x 768, RGB,
each between about 36 KB and 180 KB) and savers/skyvane/resources/pictures/about.jpg (112 x 120).
Every scene has its own fixed seed, so a run always gives the same pictures.
Needs numpy and Pillow (Debian: python3-numpy, python3-pil). Run from the repository
root: /usr/bin/python3 tools/assets/make_pictures.py [--preview DIR] [numbers...]
"""
import argparse
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import scenes_deep as deep  # noqa: E402
import scenes_near as near  # noqa: E402
from skyrender import encode_jpeg, to_image  # noqa: E402

# Slideshow order: deep sky and the near sky take turns.
SCENES = [
    ("spiral galaxy", deep.scene_spiral_galaxy, 1101),
    ("ringed planet", near.scene_ringed_planet, 1102),
    ("emission nebula", deep.scene_emission_nebula, 1103),
    ("cratered moon", near.scene_cratered_moon, 1104),
    ("aurora over a lake", near.scene_aurora, 1105),
    ("globular cluster", deep.scene_globular_cluster, 1106),
    ("comet at dusk", near.scene_comet, 1107),
    ("planetary nebula", deep.scene_planetary_nebula, 1108),
    ("total solar eclipse", near.scene_solar_eclipse, 1109),
    ("dark nebula in the Milky Way", deep.scene_dark_nebula, 1110),
    ("earthrise over the Moon", near.scene_earthrise, 1111),
    ("interacting galaxy pair", deep.scene_galaxy_pair, 1112),
    ("star trails", near.scene_star_trails, 1113),
    ("supernova remnant", deep.scene_supernova_remnant, 1114),
    ("star field", deep.scene_star_field, 1115),
]

ABOUT_SIZE = (112, 120)
# The about picture is the ringed planet (as on the icon), cut from picture 2.
ABOUT_SOURCE, ABOUT_CROP = 2, (232, 84, 792, 684)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("numbers", nargs="*", type=int, help="only these pictures (1-15)")
    ap.add_argument("--out", default="savers/skyvane/resources/pictures")
    ap.add_argument("--preview", help="also write PNG copies here, for looking at")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    wanted = args.numbers or range(1, len(SCENES) + 1)
    for number in wanted:
        title, scene, seed = SCENES[number - 1]
        image = to_image(scene(np.random.default_rng(seed)))
        data = encode_jpeg(image)
        path = os.path.join(args.out, f"sky{number:02d}.jpg")
        with open(path, "wb") as f:
            f.write(data)
        print(f"{path}: {title}, {len(data)} bytes")
        if args.preview:
            os.makedirs(args.preview, exist_ok=True)
            image.save(os.path.join(args.preview, f"sky{number:02d}.png"))
        if number == ABOUT_SOURCE:
            from PIL import Image
            about = image.crop(ABOUT_CROP).resize(ABOUT_SIZE, Image.LANCZOS)
            path = os.path.join(args.out, "about.jpg")
            about.save(path, "JPEG", quality=92, progressive=False)
            print(f"{path}: the about box's picture, {os.path.getsize(path)} bytes")
            if args.preview:
                about.resize((ABOUT_SIZE[0] * 3, ABOUT_SIZE[1] * 3)).save(
                    os.path.join(args.preview, "about.png"))


if __name__ == "__main__":
    main()

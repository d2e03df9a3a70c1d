#!/usr/bin/env python3
"""Writes fireball/fireball.json and fireball_box/fireball_box.json.

The JSON files are the sources the build reads (it makes the compact .skel
forms from them); this script is how they were authored, kept so that the
flicker can be retuned and the files rewritten: python3 generate_skeletons.py

Units: skeleton units, y up, degrees counter-clockwise. Both skeletons are
128 units wide; the game scales each node to the width it needs (1.5 ball
widths for the fireball, the gun holder's width for the box).

Flicker is pseudo-random but fixed (a seeded generator), and every looping
timeline ends on its first key, so the loops are seamless.
"""
import json
import math
import os
import random

EASE = [0.25, 0, 0.75, 1]  # smooth in and out between flicker keys


def region(x=0.0, y=0.0, w=0.0, h=0.0, rotation=0.0, path=None):
    a = {"x": round(x, 3), "y": round(y, 3), "width": w, "height": h}
    if rotation:
        a["rotation"] = rotation
    if path:
        a["path"] = path
    return a


def flicker(rng, period, steps, low, high):
    """Looping keys between low and high, returning to the first value."""
    values = [rng.uniform(low, high) for _ in range(steps)]
    times = [period * i / steps for i in range(steps)] + [period]
    values.append(values[0])
    return list(zip(times, values))


def scale_keys(rng, period, steps, lx, hx, ly, hy):
    xs = flicker(rng, period, steps, lx, hx)
    ys = flicker(rng, period, steps, ly, hy)
    return [{"time": round(t, 4), "x": round(x, 3), "y": round(y, 3), "curve": EASE}
            for (t, x), (_, y) in zip(xs, ys)]


def rotate_keys(rng, period, steps, amplitude):
    return [{"time": round(t, 4), "angle": round(a, 2), "curve": EASE}
            for t, a in flicker(rng, period, steps, -amplitude, amplitude)]


def alpha_keys(rng, period, steps, low, high, rgb="ffffff"):
    return [{"time": round(t, 4), "color": rgb + "%02x" % round(a * 255), "curve": EASE}
            for t, a in flicker(rng, period, steps, low, high)]


def fireball():
    """A ring of flame tongues around a ball of 2/3 of the width (the game
    draws its ball over the middle), a soft glow and a bright rim.

    The flames and the glow reach past the 128 units the game scales by, to
    about a ball radius beyond the ball's edge: within 128 units only a thin
    rim would show around the ball, too little to read as fire on a phone."""
    rng = random.Random(7)
    ball_radius = 128 / 1.5 / 2
    bones = [{"name": "root"}]
    slots = [{"name": "glow", "bone": "root", "attachment": "glow", "blend": "additive"}]
    skin = {"glow": {"glow": region(w=184, h=184)}}
    anim_bones = {}
    anim_slots = {"glow": {"color": alpha_keys(rng, 0.6, 6, 0.65, 1.0)}}
    tongues = []
    # Small tongues first (drawn under the big ones), between the big ones.
    for size, count, offset, length in (("small", 8, 22.5, 44), ("big", 8, 0.0, 62)):
        for i in range(count):
            tongues.append((size, i, offset + i * 360 / count, length))
    for size, i, angle, length in tongues:
        turn, base = f"{size}{i}", f"{size}{i}_base"
        # The turn bone points out from the centre; the base bone sits just
        # inside the ball's edge, so a tongue grows from under the ball.
        bones.append({"name": turn, "parent": "root", "rotation": angle})
        bones.append({"name": base, "parent": turn, "x": round(ball_radius - 7, 3)})
        width = length * 0.66
        # The picture's round base centre is 27% of its height from the
        # bottom: put it on the bone, tip pointing along the bone.
        skin[turn] = {"flame": region(x=length * (0.5 - 0.27), w=round(width, 2), h=length,
                                      rotation=-90)}
        slots.append({"name": turn, "bone": base, "attachment": "flame", "blend": "additive"})
        anim_bones[turn] = {"rotate": rotate_keys(rng, 0.6, 4, 9)}
        anim_bones[base] = {"scale": scale_keys(rng, 0.6, 6, 0.7, 1.25, 0.85, 1.1)}
    slots.append({"name": "ring", "bone": "root", "attachment": "ring", "blend": "additive"})
    skin["ring"] = {"ring": region(w=128, h=128)}
    anim_bones["root"] = {"scale": scale_keys(rng, 0.6, 3, 0.97, 1.03, 0.97, 1.03)}
    anim_slots["ring"] = {"color": alpha_keys(rng, 0.6, 4, 0.8, 1.0)}
    return {
        "skeleton": {"x": -64, "y": -64, "width": 128, "height": 128},
        "bones": bones,
        "slots": slots,
        "skins": {"default": skin},
        "animations": {"idle": {"bones": anim_bones, "slots": anim_slots}},
    }


def fireball_box():
    """Flames along the top of the gun. The node's origin sits 0.2 gun
    heights above the gun's top edge; 128 units are the gun's width, so the
    gun is 63.2 units high and its ball, centred on the top edge, 63.2 wide."""
    gun_height = 128 / 2.025
    ball_y = -0.2 * gun_height
    bones = [{"name": "root"},
             {"name": "ball", "parent": "root", "y": round(ball_y, 3)},
             {"name": "wave", "parent": "root", "y": round(ball_y, 3)}]
    slots = [{"name": "glow", "bone": "ball", "attachment": "glow", "blend": "additive"}]
    skin = {"glow": {"glow": region(w=128, h=128)}}
    xs = (-46, -23, 0, 23, 46)
    tongue_slots = []
    for i, x in enumerate(xs):
        turn, base = f"tongue{i}", f"tongue{i}_base"
        length = 44 if x else 54
        lean = -x * 0.35  # outer tongues lean outwards
        bones.append({"name": turn, "parent": "root", "x": x, "y": round(ball_y + 6, 3),
                      "rotation": round(90 + lean, 2)})
        bones.append({"name": base, "parent": turn})
        skin[turn] = {"flame": region(x=length * (0.5 - 0.27), w=round(length * 0.66, 2),
                                      h=length, rotation=-90)}
        slots.append({"name": turn, "bone": base, "attachment": "flame", "blend": "additive"})
        tongue_slots.append((turn, base))
    slots.append({"name": "ball", "bone": "ball"})
    skin["ball"] = {"ball": region(w=round(gun_height * 1.05, 2), h=round(gun_height * 1.05, 2))}
    slots.append({"name": "wave", "bone": "wave", "blend": "additive"})
    skin["wave"] = {"wave": region(w=128, h=128, path="ring")}
    sparks = []
    for i in range(6):
        angle = 30 + i * 24  # a fan over the top
        name = f"spark{i}"
        bones.append({"name": name, "parent": "root", "y": round(ball_y, 3)})
        slots.append({"name": name, "bone": name, "blend": "additive"})
        skin[name] = {"spark": region(w=14, h=14)}
        sparks.append((name, angle))

    def flames(seed, period, low, high):
        rng = random.Random(seed)
        out = {}
        for turn, base in tongue_slots:
            out[turn] = {"rotate": rotate_keys(rng, period, 4, 7)}
            out[base] = {"scale": scale_keys(rng, period, 5, low, high, 0.85, 1.1)}
        return out, rng

    # Flames without the ball: the gun is armed.
    no_ball, rng = flames(11, 0.5, 0.55, 1.0)
    no_ball_slots = {"glow": {"color": alpha_keys(rng, 0.5, 5, 0.35, 0.6)}}

    # The burst when the gun takes the fireball: a shock wave, sparks, the
    # ball popping in and the flames flaring up.
    bum = {"ball": {"scale": [{"time": 0, "x": 0, "y": 0, "curve": [0.2, 0.6, 0.4, 1]},
                              {"time": 0.15, "x": 1.2, "y": 1.2, "curve": EASE},
                              {"time": 0.3, "x": 1, "y": 1}]},
           "wave": {"scale": [{"time": 0, "x": 0.35, "y": 0.35, "curve": [0.1, 0.7, 0.5, 1]},
                              {"time": 0.45, "x": 1.7, "y": 1.7}]}}
    for turn, base in tongue_slots:
        bum[base] = {"scale": [{"time": 0, "x": 0.3, "y": 1, "curve": [0.2, 0.6, 0.4, 1]},
                               {"time": 0.12, "x": 1.6, "y": 1.15, "curve": EASE},
                               {"time": 0.45, "x": 0.9, "y": 1}]}
    bum_slots = {
        "ball": {"attachment": [{"time": 0, "name": "ball"}]},
        "wave": {"attachment": [{"time": 0, "name": "wave"}, {"time": 0.45, "name": None}],
                 "color": [{"time": 0, "color": "ffffffff"},
                           {"time": 0.45, "color": "ffffff00"}]},
        "glow": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 0.45, "color": "ffffffc0"}]},
    }
    for name, angle in sparks:
        r = math.radians(angle)
        distance = 70
        bum[name] = {"translate": [
            {"time": 0, "x": 0, "y": 0, "curve": [0.1, 0.7, 0.5, 1]},
            {"time": 0.4, "x": round(math.cos(r) * distance, 2),
             "y": round(math.sin(r) * distance, 2)}]}
        bum_slots[name] = {"attachment": [{"time": 0, "name": "spark"},
                                          {"time": 0.4, "name": None}],
                           "color": [{"time": 0, "color": "ffffffff"},
                                     {"time": 0.4, "color": "ffffff00"}]}

    # The loaded gun: the burning ball with its flames.
    fire, rng = flames(23, 0.5, 0.75, 1.2)
    fire["ball"] = {"scale": [{"time": 0, "x": 1, "y": 1, "curve": EASE},
                              {"time": 0.25, "x": 1.05, "y": 1.05, "curve": EASE},
                              {"time": 0.5, "x": 1, "y": 1}]}
    fire_slots = {"ball": {"attachment": [{"time": 0, "name": "ball"}]},
                  "glow": {"color": alpha_keys(rng, 0.5, 5, 0.7, 1.0)}}

    return {
        "skeleton": {"x": -64, "y": round(ball_y - 64, 3), "width": 128, "height": 128},
        "bones": bones,
        "slots": slots,
        "skins": {"default": skin},
        "animations": {
            "box_fire_no_ball": {"bones": no_ball, "slots": no_ball_slots},
            "box_fire_bum": {"bones": bum, "slots": bum_slots},
            "box_fire": {"bones": fire, "slots": fire_slots},
        },
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, make in (("fireball", fireball), ("fireball_box", fireball_box)):
        with open(os.path.join(here, name, name + ".json"), "w") as out:
            json.dump(make(), out, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()

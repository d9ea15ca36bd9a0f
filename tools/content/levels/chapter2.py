"""The areas of chapter 2: the warehouses at the harbour, the park and the roofs.

Each puzzle sits behind the one before it, so nothing can be solved ahead of its story step: the
roll-up doors (shutters) close the warehouse row, the barrels stand out of bomb range beyond the
first bridge, and the crate waits behind the cracked wall. Ducts are one tile high and short.
"""
import os

from make_levels import ROOT, T, Grid, foot


def city_warp(x, floor, spawn):
    """The way back to the town; left out until the town's level exists, which places the spawn."""
    if not os.path.exists(os.path.join(ROOT, "data", "city.json")):
        return []
    return [{"kind": "warp", "to": "city", "spawn": spawn, "label": "Zur Stadt", "pos": foot(x, floor)}]


def harbor():
    w, h = 104, 16
    F = 12  # floor top y 768
    g = Grid(w, h)
    g.fill(0, F, w - 1, h - 1)
    g.fill(0, 0, 0, h - 1)
    g.fill(w - 1, 0, w - 1, h - 1)
    ents = [
        {"kind": "spawn", "id": "from_city", "pos": foot(3, F)},
        *city_warp(1, F, "from_harbor"),
        {"kind": "checkpoint", "id": 1, "pos": foot(5, F)},
        {"kind": "seagull_decor", "pos": [7 * T, (F - 5) * T]},
        {"kind": "coin", "id": "har_c01", "pos": foot(8, F)},
    ]
    # Warehouse 1: the strong clone lifts crates; her block goes into the dip in front of the first door.
    g.fill(10, 0, 40, F - 7)  # warehouse roof, five tiles of room under it
    g.fill(12, F - 1, 12, F - 1)  # her stack of crates, a step the tiny clone can climb
    g.fill(13, F - 2, 13, F - 1)
    ents.append({"kind": "recruit", "id": "rec_power", "pexo": "power", "pos": foot(15, F)})
    ents.append({"kind": "heavy_block", "pos": foot(18, F)})
    g.clear(21, F, 23, F)  # the dip, one tile deep, three wide
    ents.append({"kind": "heavy_plate", "id": "hp1", "w": 2, "pos": [22 * T + 32, (F + 1) * T]})
    g.fill(25, F - 6, 26, F - 4)  # lintel: the door closes the whole height
    ents.append({"kind": "shutter", "id": "door1", "h": 3, "flag": "hp1", "pos": [26 * T + 32, F * T]})
    ents.append({"kind": "checkpoint", "id": 2, "pos": foot(28, F)})
    # The cracked wall, under the same low roof so nobody jumps over it.
    g.fill(30, F - 6, 31, F - 4)
    ents.append({"kind": "cracked_wall", "id": "cwall", "pos": [31 * T + 32, F * T]})
    ents.append({"kind": "coin", "id": "har_c02", "pos": foot(33, F)})
    # Warehouse 2: the crate and the high plate on a shelf three tiles up; the door behind it.
    ents.append({"kind": "carry_crate", "id": "crate1", "pos": foot(34, F)})
    g.fill(40, F - 3, 42, F - 3, "=")
    ents.append({"kind": "heavy_plate", "id": "hp2", "w": 2, "pos": [41 * T + 32, (F - 3) * T]})
    g.fill(41, 0, 48, F - 7)
    g.fill(44, F - 6, 45, F - 4)
    ents.append({"kind": "shutter", "id": "door2", "h": 3, "flag": "hp2", "pos": [45 * T + 32, F * T]})
    ents.append({"kind": "glow", "c": "warm", "r": 200, "pos": foot(37, F)})
    ents.append({"kind": "checkpoint", "id": 3, "pos": foot(47, F)})
    # The tiny clone behind the container, and her way: stairs up to a short duct over the door to
    # the quay, the switch where it comes out.
    ents.append({"kind": "recruit", "id": "rec_mini", "pexo": "mini", "pos": foot(50, F)})
    for i, x in enumerate(range(48, 56, 2)):
        g.fill(x, F - 1 - i, x + 1, F - 1 - i, "=")  # steps the others walk through
    g.fill(56, 0, 59, F - 6)  # container top, down to the duct's roof
    g.fill(56, F - 4, 59, F - 4)  # duct floor over the door's tunnel; the duct is row F-5
    ents.append({"kind": "shutter", "id": "door3", "h": 3, "flag": "duct_switch", "pos": [59 * T + 32, F * T]})
    g.fill(60, F - 4, 61, F - 4)  # the duct comes out on a ledge
    ents.append({"kind": "small_switch", "id": "duct_switch", "pos": foot(61, F - 4)})
    # Steps from the quay back up to the ledge, for the tiny clone who drops off before the switch.
    for i, x in enumerate(range(62, 68, 2)):
        g.fill(x, F - 3 + i, x + 1, F - 3 + i, "=")
    # The quay: the crane, and the ladder up to the roofs at the harbour's end.
    ents.append({"kind": "checkpoint", "id": 4, "pos": foot(69, F)})
    ents.append({"kind": "coin", "id": "har_c03", "pos": foot(68, F)})
    ents.append({"kind": "gear", "id": "har_g01", "pos": foot(61, F - 4, 64)})
    ents.append({"kind": "crane", "pos": foot(76, F)})
    ents.append({"kind": "seagull_decor", "pos": [84 * T, (F - 6) * T]})
    g.fill(88, F - 1, 90, F - 1)
    ents.append({"kind": "coin", "id": "har_c04", "pos": foot(89, F - 1)})
    ents.append({"kind": "decor", "img": "lamp", "pos": foot(94, F)})
    ents.append({"kind": "spawn", "id": "from_roof", "pos": foot(97, F)})
    ents.append({"kind": "warp", "to": "roof", "spawn": "from_harbor", "label": "Aufs Dach", "need": 29,
                 "pos": foot(100, F)})
    return {"w": w, "h": h, "theme": "harbor", "rows": g.rows(), "entities": ents}


def park():
    w, h = 64, 14
    F = 11
    g = Grid(w, h)
    g.fill(0, F, w - 1, h - 1)
    g.fill(0, 0, 0, h - 1)
    g.fill(w - 1, 0, w - 1, h - 1)
    ents = [
        {"kind": "spawn", "id": "from_city", "pos": foot(3, F)},
        *city_warp(1, F, "from_park"),
        {"kind": "checkpoint", "id": 1, "pos": foot(5, F)},
        # Café Wolke: the counter on the left, Bea beside it.
        {"kind": "minigame", "id": "cafe", "label": "Im Café aushelfen", "pos": foot(9, F)},
        {"kind": "npc", "id": "bea", "label": "Bea", "pos": foot(12, F)},
        {"kind": "decor", "img": "flowers", "pos": foot(15, F)},
        {"kind": "coin", "id": "park_c01", "pos": foot(18, F)},
        {"kind": "trampoline", "pos": foot(21, F)},
    ]
    g.fill(22, F - 5, 25, F - 5, "=")
    ents.append({"kind": "coin", "id": "park_c02", "pos": foot(23, F - 5)})
    ents.append({"kind": "gear", "id": "park_g01", "pos": foot(24, F - 5, 64)})
    ents.append({"kind": "decor", "img": "lamp", "pos": foot(27, F)})
    # The court: Opa Kalle and the hoop.
    ents.append({"kind": "npc", "id": "opa", "label": "Opa Kalle", "pos": foot(31, F)})
    ents.append({"kind": "minigame", "id": "basket", "label": "Basketball spielen", "pos": foot(35, F)})
    ents.append({"kind": "checkpoint", "id": 2, "pos": foot(39, F)})
    g.fill(42, F - 1, 44, F - 1)
    ents.append({"kind": "decor", "img": "flowers", "pos": foot(43, F - 1)})
    ents.append({"kind": "seagull_decor", "pos": [47 * T, (F - 5) * T]})
    # The confetti clone by the pond.
    ents.append({"kind": "recruit", "id": "rec_chaos", "pexo": "chaos", "pos": foot(52, F)})
    ents.append({"kind": "coin", "id": "park_c03", "pos": foot(57, F)})
    ents.append({"kind": "glow", "c": "warm", "r": 220, "pos": foot(60, F)})
    return {"w": w, "h": h, "theme": "park", "rows": g.rows(), "entities": ents}


def roof():
    w, h = 146, 16
    F = 12  # the roof tops
    g = Grid(w, h)
    g.fill(0, F, w - 1, h - 1)
    g.fill(0, 0, 0, h - 1)
    g.fill(w - 1, 0, w - 1, h - 1)
    ents = [
        {"kind": "spawn", "id": "from_harbor", "pos": foot(3, F)},
        {"kind": "warp", "to": "harbor", "spawn": "from_roof", "label": "Zum Hafen", "pos": foot(1, F)},
        {"kind": "checkpoint", "id": 1, "pos": foot(5, F)},
    ]

    def pit(x0, x1):
        g.clear(x0, F, x1, h - 1)
        ents.append({"kind": "pit_hazard", "w": x1 - x0 + 1, "pos": [int((x0 + x1 + 1) * T / 2), h * T]})

    # The seagull's vent: a short duct under a roof box, the cap at its end.
    g.fill(7, F - 2, 12, F - 2)
    ents.append({"kind": "item", "id": "hat", "pos": foot(10, F)})
    # The armoured guard keeps the lever; confetti makes it look away.
    ents.append({"kind": "robot", "id": "guard1", "armored": True, "left": 14, "right": 21, "pos": foot(17, F)})
    ents.append({"kind": "lever", "id": "roof_lever1", "pos": foot(21, F)})
    # Gap 1, too wide for any jump; the lift bridge spans it.
    pit(23, 36)
    # Its gate opens with the lever, so the followers may be brought across once it is down.
    ents.append({"kind": "bridge", "id": "br1", "w": 14, "flag": "roof_lever1", "pos": [30 * T, F * T]})
    ents.append({"kind": "checkpoint", "id": 2, "pos": foot(39, F)})
    # The barrels stand out of reach of any bomb thrown from before the bridge.
    for i, x in enumerate(range(46, 50)):
        ents.append({"kind": "barrel", "id": "bar%d" % (i + 1), "pos": foot(x, F)})
    # Gap 2, wider than the sport clone's longest jump: the girder beyond the barrels tips over it.
    pit(52, 64)
    ents.append({"kind": "beam", "id": "br2", "w": 13, "target_x": 58.5, "pos": [51 * T, F * T]})
    ents.append({"kind": "checkpoint", "id": 3, "pos": foot(66, F)})
    # The turret fires down the roof toward the girder, short of the checkpoint.
    ents.append({"kind": "turret", "left": 69, "pos": foot(76, F)})
    ents.append({"kind": "coin", "id": "roof_c01", "pos": foot(70, F)})
    # Roof tops on the way to the chimney.
    g.fill(80, F - 1, 83, F - 1)
    g.fill(86, F - 1, 86, F - 1)
    g.fill(87, F - 2, 89, F - 1)
    ents.append({"kind": "coin", "id": "roof_c02", "pos": foot(88, F - 2)})
    ents.append({"kind": "drone", "id": "rd1", "pos": [93 * T, (F - 3) * T]})
    g.fill(96, F - 1, 98, F - 1)
    ents.append({"kind": "seagull_decor", "pos": [98 * T, (F - 6) * T]})
    ents.append({"kind": "checkpoint", "id": 4, "pos": foot(104, F)})
    ents.append({"kind": "gear", "id": "roof_g01", "pos": foot(107, F)})
    # The chimney: two tiles wide, eight high; wall jumps climb it until its lever runs the lift.
    P = 5  # the plateau's top
    g.fill(109, 1, 109, F - 3)
    g.fill(112, P, w - 2, F)
    ents.append({"kind": "lift", "id": "roof_lift", "top": P, "w": 2, "flag": "roof_ladder", "pos": [111 * T, F * T]})
    ents.append({"kind": "lever", "id": "roof_ladder", "pos": foot(113, P)})
    ents.append({"kind": "checkpoint", "id": 5, "pos": foot(115, P)})
    # The hatch: a duct over it for the tiny clone, stairs up to the duct, the switch behind.
    for i, x in enumerate(range(114, 120, 2)):
        g.fill(x, P - 1 - i, x + 1, P - 1 - i, "=")
    g.fill(120, 0, 123, 0)  # duct roof
    g.fill(120, 2, 123, 2)  # duct floor over the hatch's tunnel; the duct is row 1
    ents.append({"kind": "shutter", "id": "hatch", "h": 2, "flag": "hatch_switch", "pos": [123 * T + 32, P * T]})
    g.fill(124, 2, 125, 2)
    ents.append({"kind": "small_switch", "id": "hatch_switch", "pos": foot(125, 2)})
    # The chase over the last roofs; she is cornered at the far end.
    ents.append({"kind": "shadow", "points": [[129, P], [135, P], [142, P]], "pos": foot(129, P)})
    ents.append({"kind": "coin", "id": "roof_c03", "pos": foot(132, P)})
    return {"w": w, "h": h, "theme": "roof", "rows": g.rows(), "entities": ents}


AREAS = (("harbor", harbor), ("park", park), ("roof", roof))

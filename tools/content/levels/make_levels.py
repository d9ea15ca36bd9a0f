#!/usr/bin/env python3
"""Builds the level files in data/ from the layouts below.

Each area is drawn with a few primitives on a grid of cells, then its entities are listed in route
order. Coordinates are tiles unless a name ends in _px; an entity's pos is its foot point in px.
Run: python3 tools/content/levels/make_levels.py (writes data/<area>.json).
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import city  # noqa: E402

T = 64
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))


class Grid:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.cells = [["." for _ in range(w)] for _ in range(h)]

    def fill(self, x0, y0, x1, y1, code="#"):
        """Fills the cells x0..x1, y0..y1 (inclusive), clipped to the grid."""
        for y in range(max(0, y0), min(self.h, y1 + 1)):
            for x in range(max(0, x0), min(self.w, x1 + 1)):
                self.cells[y][x] = code

    def clear(self, x0, y0, x1, y1):
        self.fill(x0, y0, x1, y1, ".")

    def rows(self):
        return ["".join(r) for r in self.cells]


def foot(tx, row, dx=32):
    """The foot point of something standing on ground whose top is tile row `row`, at tile tx."""
    return [tx * T + dx, row * T]


def workshop():
    w, h = 48, 14
    g = Grid(w, h)
    g.fill(0, 0, w - 1, 0)          # roof beams
    g.fill(0, 0, 0, h - 1)          # back wall
    g.fill(w - 1, 0, w - 1, h - 1)
    g.fill(0, 10, w - 1, h - 1)     # floor top y 640
    g.fill(14, 9, 16, 9)            # a low step to hop on
    g.fill(18, 7, 21, 7, "=")       # tool shelf, coins above it
    g.fill(23, 8, 24, 9)            # crate of parts
    g.fill(40, 9, 41, 9)
    ents = [
        {"kind": "spawn", "id": "start", "pos": foot(4, 10)},
        {"kind": "glow", "c": "warm", "r": 260, "pos": foot(7, 10)},
        {"kind": "machine", "pos": foot(11, 10)},
        {"kind": "coin", "id": "ws_c01", "pos": foot(15, 9)},
        {"kind": "coin", "id": "ws_c02", "pos": foot(19, 7)},
        {"kind": "coin", "id": "ws_c03", "pos": foot(20, 7)},
        {"kind": "coin", "id": "ws_c04", "pos": foot(23, 8, 64)},
        {"kind": "glow", "c": "warm", "r": 230, "pos": foot(26, 10)},
        # 1850..2150 px stays flat and empty: the trail and its marks are placed there by the story.
        {"kind": "warp", "to": "factory", "spawn": "from_workshop", "label": "Zur Fabrik", "need": 1,
         "pos": [2432, 640]},
        {"kind": "gear", "id": "ws_g01", "pos": foot(40, 9, 64)},
        {"kind": "glow", "c": "cyan", "r": 200, "pos": foot(44, 10)},
    ]
    return {"w": w, "h": h, "theme": "workshop", "rows": g.rows(), "entities": ents}


def factory():
    w, h = 186, 16
    floor = 12  # floor top y 768
    g = Grid(w, h)
    g.fill(0, floor, w - 1, h - 1)
    g.fill(0, 0, 0, h - 1)
    g.fill(w - 1, 0, w - 1, h - 1)
    ents = [{"kind": "spawn", "id": "from_workshop", "pos": foot(3, floor)},
            {"kind": "warp", "to": "workshop", "spawn": "start", "label": "Zur Werkstatt", "pos": foot(1, floor)}]

    def pit(x0, x1, y0=floor):
        g.clear(x0, y0, x1, h - 1)
        n = x1 - x0 + 1
        ents.append({"kind": "pit_hazard", "w": n, "pos": [int((x0 + x1 + 1) * T / 2), h * T]})

    # Warm-up: short gaps, a step, a belt and a shelf that teach the jump before the puzzles.
    ents.append({"kind": "coin", "id": "fac_c01", "pos": foot(8, floor)})
    ents.append({"kind": "coin", "id": "fac_c02", "pos": foot(10, floor)})
    pit(13, 14)
    ents.append({"kind": "coin", "id": "fac_c03", "pos": [14 * T, (floor - 2) * T]})
    g.fill(18, floor - 2, 21, floor - 1)  # a two-tile step
    ents.append({"kind": "coin", "id": "fac_c04", "pos": foot(19, floor - 2)})
    ents.append({"kind": "checkpoint", "id": 1, "pos": foot(24, floor)})
    g.fill(27, floor, 32, floor, "C")  # belt carrying right
    ents.append({"kind": "steam", "w": 1, "phase": 0.0, "pos": foot(35, floor)})
    pit(37, 39)
    ents.append({"kind": "coin", "id": "fac_c05", "pos": [38 * T + 32, (floor - 2) * T]})
    g.fill(42, floor - 3, 45, floor - 3, "=")
    ents.append({"kind": "gear", "id": "fac_g01", "pos": foot(43, floor - 3, 64)})
    ents.append({"kind": "robot", "id": "r1", "left": 46, "right": 53, "pos": foot(50, floor)})
    g.fill(48, floor, 50, floor, "K")  # belt carrying left, under the robot's beat

    # Clone machine: 600 px of flat, empty floor to its left for the sport clone's entrance.
    ents.append({"kind": "clone_machine", "pos": [4224, floor * T]})
    ents.append({"kind": "checkpoint", "id": 2, "pos": foot(69, floor)})

    # Door: plate left of a wall nine tiles high; the lift rides over it once the terminal is fixed.
    ents.append({"kind": "plate", "id": "p", "pos": foot(73, floor)})
    ents.append({"kind": "lift", "id": "lift1", "top": 2, "w": 2, "flag": "terminal", "pos": [79 * T, floor * T]})
    g.fill(80, 3, 81, floor - 4)  # wall above the door, rows 3..8
    ents.append({"kind": "door", "pos": [81 * T, floor * T]})
    ents.append({"kind": "terminal", "pos": foot(86, floor)})
    ents.append({"kind": "checkpoint", "id": 3, "pos": foot(90, floor)})

    # Cart: a pit wider than any jump; the lever starts the cart.
    ents.append({"kind": "lever", "id": "lever_cart", "pos": foot(91, floor)})
    ents.append({"kind": "cart", "right": 108, "pos": [93 * T, floor * T]})
    pit(95, 107)
    ents.append({"kind": "coin", "id": "fac_c06", "pos": foot(101, floor - 2)})
    ents.append({"kind": "checkpoint", "id": 4, "pos": foot(112, floor)})
    ents.append({"kind": "drone", "id": "d1", "pos": [118 * T, (floor - 3) * T]})
    ents.append({"kind": "sparks", "w": 1, "phase": 0.5, "pos": foot(121, floor)})

    # Crate stack closing a corridor exactly three tiles high: only a dash breaks through.
    g.fill(126, 0, 136, floor - 4)
    ents.append({"kind": "crates", "n": 3, "pos": [8384, floor * T]})
    ents.append({"kind": "coin", "id": "fac_c07", "pos": foot(134, floor)})
    ents.append({"kind": "checkpoint", "id": 5, "pos": foot(140, floor)})

    # Shaft: two tiles wide, eight high; only wall jumps climb it until its lever runs the lift.
    plateau = 5
    g.fill(147, 2, 147, floor - 3)          # left shaft wall, open below for the way in
    g.fill(150, plateau, 153, floor)         # upper plateau, right shaft wall
    ents.append({"kind": "lift", "id": "lift2", "top": plateau, "w": 2, "flag": "shaft_lift",
                 "pos": [149 * T, floor * T]})
    ents.append({"kind": "lever", "id": "lever_shaft", "pos": foot(152, plateau)})

    # Gap: eight tiles, same height both sides, open above; the bridge lever is on the far side.
    edge = 9
    g.fill(154, edge, 158, floor)  # down from the plateau: five tiles of run-up at the gap's height
    ents.append({"kind": "checkpoint", "id": 6, "pos": foot(155, edge)})
    pit(159, 166)
    g.fill(167, edge, w - 1, h - 1)
    g.clear(159, 0, 166, h - 1)
    ents.append({"kind": "bridge", "w": 8, "pos": [163 * T, edge * T]})
    ents.append({"kind": "lever", "id": "lever_bridge", "pos": foot(169, edge)})
    ents.append({"kind": "gear", "id": "fac_g02", "pos": [163 * T, (edge - 3) * T]})
    ents.append({"kind": "checkpoint", "id": 7, "pos": foot(172, edge)})
    ents.append({"kind": "warp", "to": "boss", "spawn": "start", "label": "Zur Steuerhalle", "need": 12,
                 "pos": foot(181, edge)})
    ents.append({"kind": "glow", "c": "cyan", "r": 240, "pos": foot(181, edge)})
    return {"w": w, "h": h, "theme": "factory", "rows": g.rows(), "entities": ents}


def boss():
    w, h = 40, 14
    floor = 11  # floor top y 704
    g = Grid(w, h)
    g.fill(0, floor, w - 1, h - 1)
    g.fill(0, 0, 0, h - 1)
    g.fill(w - 1, 0, w - 1, h - 1)
    g.fill(0, 0, w - 1, 0)
    # The couplings sit on ledges at both ends, out of the boss's walk (tiles 6 to w - 7).
    g.fill(1, floor - 3, 3, floor - 3, "=")
    g.fill(w - 4, floor - 3, w - 2, floor - 3, "=")
    # In phase 2 the boss stands in the middle of its walk; the hatch hangs 250 px above it. The
    # riser stands three tiles to its right, clear of its contact area, and rises to the hatch's
    # height, so only a member riding it is in the hatch's reach.
    middle_px = (6 * T + (w - 7) * T) // 2
    hatch_y = floor * T - 250
    riser_x = middle_px + 3 * T
    ents = [
        {"kind": "spawn", "id": "start", "pos": foot(5, floor)},
        {"kind": "boss", "pos": foot(w // 2, floor)},
        {"kind": "coupling", "id": "cpl_l", "pos": foot(2, floor - 3)},
        {"kind": "coupling", "id": "cpl_r", "pos": foot(w - 3, floor - 3)},
        {"kind": "coolant", "pos": foot(8, floor)},
        # Two members wait on the plates while the third rides the riser.
        {"kind": "plate", "id": "bp1", "pos": foot(11, floor)},
        {"kind": "plate", "id": "bp2", "pos": foot(w - 11, floor)},
        {"kind": "riser", "top": round(hatch_y / T), "pos": [riser_x, floor * T]},
    ]
    # The exit to the town, once the town's level exists.
    if os.path.exists(os.path.join(ROOT, "data", "city.json")):
        ents.append({"kind": "warp", "to": "city", "spawn": "start", "label": "Zur Stadt", "pos": foot(w - 2, floor)})
        ents.append({"kind": "glow", "c": "cyan", "r": 220, "pos": foot(w - 2, floor)})
    return {"w": w, "h": h, "theme": "factory", "rows": g.rows(), "entities": ents}


# Pickups are listed by the ground they float over; the game draws a coin 32 px and a gear 30 px below
# its pos, so lift them to float about 40 px above that ground.
PICKUP_LIFT = {"coin": 72, "gear": 70}


def lift_pickups(ents):
    for e in ents:
        if e["kind"] in PICKUP_LIFT:
            e["pos"] = [e["pos"][0], e["pos"][1] - PICKUP_LIFT[e["kind"]]]


def write(area, level):
    # One row per line keeps the grid readable in diffs.
    rows = level.pop("rows")
    ents = level.pop("entities")
    lift_pickups(ents)
    head = json.dumps(level, sort_keys=True, ensure_ascii=False)[1:-1]
    lines = ["{" + head + ","]
    lines.append(' "rows": [')
    lines += ['  ' + json.dumps(r) + ("," if i < len(rows) - 1 else "") for i, r in enumerate(rows)]
    lines.append(" ],")
    lines.append(' "entities": [')
    lines += ['  ' + json.dumps(e, sort_keys=True, ensure_ascii=False) + ("," if i < len(ents) - 1 else "")
              for i, e in enumerate(ents)]
    lines.append(" ]")
    lines.append("}")
    path = os.path.join(ROOT, "data", area + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    json.load(open(path, encoding="utf-8"))  # the output must stay valid JSON


def main():
    import chapter2
    # Doors appear once the level they lead to exists: the harbour chapter's areas, then the town
    # with its doors to them, then chapter 1 with the boss area's exit to the town.
    for area, make in chapter2.AREAS:
        write(area, make())
    write("city", city.city(Grid, foot, T, ROOT))
    for area, make in (("workshop", workshop), ("factory", factory), ("boss", boss)):
        write(area, make())
    return 0


if __name__ == "__main__":
    sys.exit(main())

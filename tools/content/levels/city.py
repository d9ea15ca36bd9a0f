"""The harbour town (area city): the bakery and the outfit shop, two houses with the bread basket on a
roof only wall jumps reach, Timo, Fiete and his locked shed, the jetty with the race course to the
signpost, the dog on the crates at the end of the quay and the door to the warehouses.

The race start and its marks are placed by the story at x 3840 (tile 60) on the floor at y 704; the
course ends 40 px before the signpost. Doors to areas whose level file does not exist yet are left out.
"""
import os

W, H = 100, 14
FLOOR = 11  # floor top y 704, the race's start height


def city(Grid, foot, T, root):
    g = Grid(W, H)
    g.fill(0, FLOOR, W - 1, H - 1)
    g.fill(0, 0, 0, H - 1)
    g.fill(W - 1, 0, W - 1, H - 1)
    ents = [{"kind": "spawn", "id": "start", "pos": foot(4, FLOOR)},
            {"kind": "warp", "to": "boss", "spawn": "start", "label": "Zur Steuerhalle", "pos": foot(1, FLOOR)}]

    # The bakery with Berta in front, then the outfit shop.
    ents += [
        {"kind": "decor", "img": "lamp", "pos": foot(6, FLOOR)},
        {"kind": "shop", "id": "bakery", "label": "Bäckerei", "pos": foot(8, FLOOR)},
        {"kind": "npc", "id": "baker", "pos": foot(10, FLOOR)},
        {"kind": "shop", "id": "outfits", "label": "Kleiderladen", "pos": foot(14, FLOOR)},
        {"kind": "decor", "img": "flowers", "pos": foot(16, FLOOR)},
    ]

    # Two houses over an arcade two tiles high, with a two-tile slot between them: only wall jumps
    # climb from the arcade up the slot to the roofs.
    roof = FLOOR - 5
    g.fill(18, roof, 21, FLOOR - 3)
    g.fill(24, roof, 28, FLOOR - 3)
    ents += [
        {"kind": "coin", "id": "city_c01", "pos": foot(19, roof)},
        {"kind": "coin", "id": "city_c02", "pos": foot(20, roof)},
        {"kind": "item", "id": "bread", "pos": foot(27, roof)},
        {"kind": "coin", "id": "city_c03", "pos": foot(25, roof)},
    ]

    # Timo and Fiete, then the shed: steps up and over its roof, its door (the broken lock) facing
    # the jetty.
    ents += [
        {"kind": "npc", "id": "kid", "pos": foot(30, FLOOR)},
        {"kind": "npc", "id": "fisher", "pos": foot(32, FLOOR)},
        {"kind": "seagull_decor", "pos": [33 * T, (FLOOR - 3) * T]},
    ]
    g.fill(35, FLOOR - 1, 35, FLOOR - 1)
    g.fill(36, FLOOR - 2, 36, FLOOR - 1)
    g.fill(37, FLOOR - 4, 43, FLOOR - 4)
    g.fill(37, FLOOR - 3, 37, FLOOR - 1)
    g.fill(45, FLOOR - 2, 45, FLOOR - 1)
    g.fill(46, FLOOR - 1, 46, FLOOR - 1)
    ents += [
        {"kind": "broken_gate", "id": "shed_gate", "pos": foot(43, FLOOR)},
        {"kind": "item", "id": "tacklebox", "pos": foot(39, FLOOR)},
        {"kind": "coin", "id": "city_c04", "pos": foot(40, FLOOR)},
    ]

    # The town's gates to the park and the residential quarter.
    doors = [
        {"kind": "warp", "to": "park", "spawn": "from_city", "label": "Zum Pexo Park", "need": 26,
         "pos": foot(49, FLOOR)},
        {"kind": "warp", "to": "wohn", "spawn": "from_city", "label": "Zum Wohnviertel", "need": 38,
         "pos": foot(52, FLOOR)},
    ]
    ents += [
        {"kind": "spawn", "id": "from_park", "pos": foot(50, FLOOR)},
        {"kind": "spawn", "id": "from_wohn", "pos": foot(53, FLOOR)},
        {"kind": "decor", "img": "lamp", "pos": foot(55, FLOOR)},
        {"kind": "npc", "id": "hannes", "label": "Hafenmeister Hannes", "pos": foot(57, FLOOR)},
    ]

    # The jetty: the race runs from tile 60 over three crates to the signpost.
    for x, high in ((67, 1), (75, 2), (82, 1)):
        g.fill(x, FLOOR - high, x, FLOOR - 1)
    ents += [
        {"kind": "coin", "id": "city_c05", "pos": foot(75, FLOOR - 2)},
        {"kind": "seagull_decor", "pos": [79 * T, (FLOOR - 4) * T]},
        {"kind": "signpost", "id": "signpost", "pos": [88 * T + 40, FLOOR * T]},
    ]

    # Keks waits on the crates at the end of the quay; past them the door to the warehouses.
    g.fill(92, FLOOR - 2, 94, FLOOR - 1)
    ents += [
        {"kind": "corgi", "id": "corgi", "pos": foot(93, FLOOR - 2)},
        {"kind": "spawn", "id": "from_harbor", "pos": foot(96, FLOOR)},
    ]
    doors.append({"kind": "warp", "to": "harbor", "spawn": "from_city", "label": "Zum Hafen", "need": 18,
                  "pos": foot(97, FLOOR)})
    ents += [d for d in doors if os.path.exists(os.path.join(root, "data", d["to"] + ".json"))]
    return {"w": W, "h": H, "theme": "city", "rows": g.rows(), "entities": ents}

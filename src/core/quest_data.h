/*
 * Holds the story and its quests as compile-time tables, with small lookups that search them by id
 * or step number. A story step is known by its position in STEPS and points to its mission by
 * position in MISSIONS, while side and city quests are known by their ids. The tables store no
 * progress; they only describe what there is to do. The texts double as keys of the English table,
 * which is searched by exact match, so a changed letter, dash or quotation mark here needs the
 * same change in that table, or the text shows in German.
 */
#pragma once
// The story's fixed tables: the 21 missions, the 68 main steps, the replacement objective texts, the
// side quests and the city quests. They live in core because the saves and achievements read them too. Texts
// are German source texts: whoever shows one translates it.

#include <array>
#include <string_view>

namespace pexo {

// One story step. Its own number is not stored: it is the row's position in STEPS. The mission is
// an index into MISSIONS, 0 to 20, and nothing checks it when a row is written.
struct StepRow {
    int mission;
    std::string_view text;
};

// One side quest. Rows are filled by position, and several neighbouring fields are of the same
// type, so swapping title and giver still compiles and only shows up in the game. Unused items
// slots become empty views on their own; a fourth item would not compile until the array grows.
struct SideRow {
    std::string_view id;
    std::string_view title;
    std::string_view giver;
    std::string_view area;                 // empty: the story places the giver itself
    std::array<std::string_view, 3> items; // quest items that complete the task; unused slots empty
    // By position: 0 is empty, 1 says what to do, 2 sends the player back to the giver, and 3 is
    // "Erledigt". Every row keeps this pattern.
    std::array<std::string_view, 4> stages;
};

// One city quest: like a side quest, but with its reward in the row and with room for four items,
// which the marbles quest fills. There is no area field; src tells instead whether a resident or
// the notice board gives it.
struct CityRow {
    std::string_view id;
    std::string_view title;
    std::string_view giver;
    std::string_view src;                  // "resident" or "board"
    std::array<std::string_view, 4> items; // quest items that complete it; unused slots empty
    // Coins and gears are neighbouring ints, so a swapped pair compiles without a word. Either may
    // be 0: the fountain donation pays 0 coins and 2 gears.
    int coins;
    int gears;
    // Must be spelled as in OutfitsData::ORDER; "mechanikerin" and "festkleid" are the two used
    // here, and is_outfit() knows both.
    std::string_view outfit; // reward outfit id, empty for none
    std::array<std::string_view, 4> stages;
};

// A story step whose objective text is replaced.
struct StepText {
    // Position in STEPS, counted from 0, and not a mission number.
    int step;
    std::string_view text;
};

struct QuestData {
    // The order is the key: StepRow::mission counts into this list from 0, so "Die Fabrik" is
    // mission 2. A title inserted in the middle moves every later mission by one, and the mission
    // numbers in STEPS must move with it.
    static constexpr std::array<std::string_view, 21> MISSIONS{
        "Ein kleines Missgeschick",
        "Nicht alle sind gleich",
        "Die Fabrik",
        "Schrottbrummer",
        "Die Stadt erwacht",
        "Neue Gesichter am Hafen",
        "Chaos im Park",
        "Über den Dächern",
        "Der Kranchip",
        "Neue Nachbarn",
        "Lichter der Nacht",
        "Das Untergrund-Labor",
        "Der Laborwächter",
        "Der Weg zum Palast",
        "Schatten im Sturm",
        "Rauschende Wasserfälle",
        "Gipfelsturm",
        "Der Zentralpalast",
        "Willkommen in Pexo City",
        "Die Stimme der Stadt",
        "Die Kontrollzentrale",
    };

    // In play order, with mission numbers that only rise; each mission has at least one step, and
    // mission 13 has just one, step 50. Row 0 is no longer a task but keeps its place, because
    // removing it would shift every later step number, such as the 17, 29 and 37 in CH3_TEXT. The
    // size is written out: with fewer than 68 rows the rest would silently read as mission 0 with
    // an empty text, and with more the code would not compile. A new size also needs the bound 67
    // in step() changed.
    static constexpr std::array<StepRow, 68> STEPS{{
        {0, "(entfällt seit v0.8.1 – passiert im Intro-Film)"},
        {0, "Geh mit Technik-Pexo zur Fabrik (Tür rechts)"},
        {1, "Finde das Helfer-Gerät in der Fabrik"},
        {1, "Zieh das Helfer-Gerät aus der Maschine"},
        {1, "Wechsle zu Sport-Pexo (Klon wechseln)"},
        {2, "Tor öffnen: Eine Pexo wartet auf der Druckplatte, eine andere geht durch"},
        {2, "Repariere das Terminal – das kann nur Technik-Pexo"},
        {2, "Bring alle Pexos mit dem Aufzug über die Mauer"},
        {2, "Leg den Schalter um, damit die Lore fährt"},
        {2, "Zerbrich die rissigen Kisten mit Pexos Stoß (Original-Pexo)"},
        {2, "Sport-Pexo: Wandsprung den Schacht hoch und den Aufzug rufen"},
        {2, "Sport-Pexo: Über die Lücke springen und die Brücke ausfahren"},
        {2, "Geh zur Steuerhalle am Ende der Fabrik"},
        {3, "Phase 1: Weiche den Schlägen aus und kappe beide Stromkupplungen"},
        {3, "Phase 2: Zwei Pexos auf die Druckplatten – die dritte fährt hoch zur Panzerklappe"},
        {3, "Phase 3: Technik-Pexo sabotiert die Kühlung, Pexo trifft den Kern mit dem Stoß"},
        {4, "Sprich mit den Leuten am Hafen (Bäckerin, Fischer, Timo)"},
        {4, "Folge der Spur der Kopien zum Wegweiser am Hafenende"},
        {4, "Geh zu den Lagerhallen am Ende des Hafens"},
        {5, "Finde die Pexo, die in der Lagerhalle Kisten stemmt"},
        {5, "Power-Pexo: Schieb den schweren Block auf die Schwerlastplatte"},
        {5, "Power-Pexo: Zerschlag die rissige Wand"},
        {5, "Power-Pexo: Wirf die Kiste auf die hohe Schwerlastplatte"},
        {5, "Sprich mit der winzigen Pexo hinter dem Rolltor"},
        {5, "Mini-Pexo: Kriech durch den Lüftungsschacht zum Schalter"},
        {5, "Geh zum großen Hafenkran"},
        {6, "Geh in den Pexo Park (Tor in der Stadt)"},
        {6, "Sprich mit der Pexo, die im Park Konfetti wirft"},
        {6, "Gewinn die Basketball-Wette: 20 Punkte in 60 Sekunden"},
        {7, "Steig über die Leiter am Hafenende aufs Dach"},
        {7, "Chaos-Pexo: Lenk den Panzer-Wächter mit Konfetti ab und leg den Hebel um"},
        {7, "Chaos-Pexo: Bring die Fässer zum Umfallen (Domino!)"},
        {7, "Power-Pexo: Schild hoch, zum Geschützturm und zerschlag ihn"},
        {7, "Sport-Pexo: Wandsprung den Schornstein hoch, Hebel für den Aufzug"},
        {7, "Mini-Pexo: Durch den Schacht unter der Luke zum Schalter"},
        {7, "Schnapp dir Schatten-Pexo!"},
        {8, "Bring den Kranchip zurück zum Hafenkran"},
        {8, "Kapitel 2 geschafft!"},
        {9, "Folge Schatten-Pexos Spur ins Wohnviertel (Tor in der Stadt)"},
        {9, "Hol den Roller aus Pauls Garage im Wohnviertel"},
        {9, "Fahr ins Night District (Ende des Wohnviertels)"},
        {10, "Pexo mit Roller: Über die Rampe und die kaputte Hochbahn springen"},
        {10, "Technik-Pexo: Repariere die Labortür am Ende des Night District"},
        {10, "Geh durch die Labortür ins Untergrund-Labor"},
        {11, "Hol die Schlüsselkarte (Laser-Gang, Aufzug)"},
        {11, "Öffne die Sicherheitstür mit der Schlüsselkarte"},
        {11, "Stell Schatten-Pexo in der Halle zur Rede"},
        {12, "Besiege den Laborwächter: Ausweichen, dann draufspringen oder Stoß!"},
        {12, "Folge Schatten-Pexo zum Datenkern"},
        {12, "Kapitel 3 geschafft!"},
        {13, "Geh über die Dächer zum Palastaufgang (Tür gleich am Anfang der Dächer)"},
        {14, "Lauf mit Schatten-Pexo über den Palastaufgang"},
        {14, "Besiege die gesteuerte Schatten-Pexo: Lass sie gegen die Wand rennen, dann draufspringen oder "
             "Stoß!"},
        {15, "Das Palasttor ist versiegelt! Nimm die Seilbahn zu den Wasserfällen (Tür am Palastaufgang)"},
        {15, "Wasserfälle: Bringt das Team zur Turbine und schaltet sie ab (Mini, Power, Technik)"},
        {16, "Fahr mit der Seilbahn zum Schneegipfel (Ende der Wasserfälle)"},
        {16, "Schneegipfel: Schaltet den Eisgenerator ab (Sport, Power, Technik)"},
        {17, "Zurück zum Palastaufgang – das Palasttor ist offen!"},
        {17, "Zentralpalast: Arbeitet euch bis zur Kontrollzentrale vor (Mini, Power, Sport, Technik)"},
        {17, "Kapitel 4 geschafft! Der Weg führt zurück in die Stadt..."},
        {18, "Kehr nach Pexo City zurück: Portal „Pexo City“ oder Weltkarte → Marktplatz"},
        {18, "Sprich mit Bürgermeister Albrecht auf dem Marktplatz"},
        {19, "Hilf den Bürgern und sammle 3 Codesplitter (Schwarzes Brett oder Leute mit „!“)"},
        {19, "Bring die Codesplitter zur Werkbank in deiner Werkstatt"},
        {20, "Reise durch das Palast-Portal am Marktplatz in die Kontrollzentrale"},
        {20, "Kontrollzentrale: Arbeitet euch zum Systemkern vor"},
        {20, "Systemkern: 3 Sicherungen abschalten (Technik), Schild zerschlagen (Power), Kern neu starten"},
        {20, "Kapitel 5 geschafft! Pexo City feiert – Bürgermeister Albrecht plant ein Stadtfest"},
    }};

    // The first six rows have no area and no items, so this table alone does not say when their
    // tasks are done. From "garden" on, each row names its area, and its item ids match the task
    // in number: three letters with mail1 to mail3, two terminals with term_a and term_b. An id
    // can thus stand for something done as well as something carried, and a task whose number
    // changes needs its ids changed too.
    static constexpr std::array<SideRow, 14> SIDE{{
        {"bread",
         "Die Brotlieferung",
         "Bäckerin Berta",
         "",
         {},
         {"", "Finde den Brotkorb – er liegt oben auf dem Dach (Sport-Pexo)", "Bring den Brotkorb zu Berta",
          "Erledigt"}},
        {"tackle",
         "Fietes Angelkiste",
         "Fischer Fiete",
         "",
         {},
         {"", "Das Schuppenschloss ist kaputt – Technik-Pexo kann es reparieren",
          "Bring die Angelkiste zu Fiete", "Erledigt"}},
        {"corgi",
         "Wo ist Keks?",
         "Timo",
         "",
         {},
         {"", "Finde Timos Corgi Keks am Hafen", "Bring Keks zurück zu Timo", "Erledigt"}},
        {"seagull",
         "Möwen-Ärger",
         "Hafenmeister Hannes",
         "",
         {},
         {"", "Eine Möwe hat Hannes' Mütze in einen Dachschacht geschleppt (Mini-Pexo)",
          "Bring Hannes seine Mütze", "Erledigt"}},
        {"cafe",
         "Café-Ansturm",
         "Bea vom Café Wolke",
         "",
         {},
         {"", "Hilf im Café Wolke: 8 Bestellungen in 90 Sekunden", "Sag Bea Bescheid", "Erledigt"}},
        {"korb",
         "Korbjägerin",
         "Opa Kalle",
         "",
         {},
         {"", "Schaff 30 Punkte beim Basketball im Park", "Erzähl Opa Kalle davon", "Erledigt"}},
        {"garden",
         "Gerdas Samen",
         "Gärtnerin Gerda",
         "wohn",
         {"seeds"},
         {"",
          "Der Samenbeutel liegt auf dem Dachboden von Haus 2 – nur durch den Lüftungsschlitz (Mini-Pexo)",
          "Bring Gerda den Samenbeutel", "Erledigt"}},
        {"post",
         "Eilpost",
         "Postbote Paul",
         "wohn",
         {"mail1", "mail2", "mail3"},
         {"", "Wirf die 3 Briefe in die gelben Briefkästen im Wohnviertel", "Sag Paul Bescheid", "Erledigt"}},
        {"kite",
         "Bens Drachen",
         "Ben",
         "wohn",
         {"kite"},
         {"", "Der Drachen hängt oben auf dem hohen Turm – Wandsprung im Spalt (Sport-Pexo)",
          "Bring Ben seinen Drachen", "Erledigt"}},
        {"records",
         "Novas Platten",
         "DJ Nova",
         "night",
         {"rec1", "rec2", "rec3"},
         {"", "Finde 3 Schallplatten im Night District (eine in der Mini-Gasse, eine hinter der Hochbahn)",
          "Bring Nova die Platten", "Erledigt"}},
        {"noodles",
         "Heiße Nudeln",
         "Nudel-Ning",
         "night",
         {"noodles"},
         {"", "Bring die Nudelsuppe zu Dr. Funke ins Untergrund-Labor",
          "Erzähl Ning, dass sie geschmeckt hat", "Erledigt"}},
        {"crabs",
         "Krabbenalarm",
         "Rettungsschwimmer Rocco",
         "strand",
         {"crab1", "crab2", "crab3"},
         {"", "Spring auf die 3 frechen Krabben am Strand", "Sag Rocco Bescheid", "Erledigt"}},
        {"shells",
         "Muschelsammlerin",
         "Lotte",
         "strand",
         {"shell1", "shell2", "shell3"},
         {"", "Finde 3 Muscheln: auf der Palme (Schirm!), unter dem Steg, in der Felshöhle (Power-Pexo)",
          "Bring Lotte die Muscheln", "Erledigt"}},
        {"lab",
         "Kaputte Terminals",
         "Dr. Funke",
         "labor",
         {"term_a", "term_b"},
         {"", "Technik-Pexo: Repariere 2 kaputte Terminals im Labor", "Sag Dr. Funke Bescheid", "Erledigt"}},
    }};

    // Replaces the text only; the step keeps its number and mission. Step 17, the trail to the
    // signpost, becomes the race against Sport-Pexo, and step 37, which announces the end of
    // chapter 2, sends the player on to the next district. The numbers are positions in STEPS and
    // have to follow if rows there move. Both the old and the new texts are keys for translation.
    static constexpr std::array<StepText, 3> CH3_TEXT{{
        {17, "Gewinne Sport-Pexos Wettrennen: vom Steg hinter dem Fischerschuppen bis zum Wegweiser"},
        {29, "Folge der Drohne aufs Dach – über die Leiter am Hafenende"},
        {37, "Der Kran läuft wieder – weiter ins Wohnviertel!"},
    }};

    // Six quests from residents come first, then six from the notice board, whose giver is
    // "Schwarzes Brett" throughout. Every id starts with "c_", which no side-quest id does, so the
    // ids of the two tables cannot clash. Only the first four rows list items. For the others the
    // goal stands in the text alone, such as 5 lanterns, 14 seconds or 25 coins: no field carries
    // these numbers, so changing one here changes what the player reads and nothing else in the
    // row.
    static constexpr std::array<CityRow, 12> CITY{{
        {"c_berries",
         "Schneebeeren-Torte",
         "Bäcker Bruno",
         "resident",
         {"berry1", "berry2", "berry3"},
         15,
         0,
         "",
         {"", "Sammle 3 Schneebeeren auf dem Schneegipfel (eine liegt oben auf dem Eisplateau)",
          "Bring Bruno die Schneebeeren", "Erledigt"}},
        {"c_tools",
         "Max' Werkzeugkiste",
         "Mechaniker Max",
         "resident",
         {"tool1", "tool2", "tool3"},
         10,
         2,
         "mechanikerin",
         {"", "Finde Max' 3 Spezialwerkzeuge an den Wasserfällen (eines am anderen Flussufer)",
          "Bring Max die Werkzeuge", "Erledigt"}},
        {"c_marbles",
         "Finns Murmeln",
         "Finn",
         "resident",
         {"marble1", "marble2", "marble3", "marble4"},
         12,
         0,
         "",
         {"",
          "Finde 4 Murmeln am Marktplatz: auf den Dächern, im Abfluss (Mini), hinter der Kistenwand (Power), "
          "beim Schnee-Portal",
          "Bring Finn seine Murmeln", "Erledigt"}},
        {"c_glasses",
         "Omas Brille",
         "Oma Hilde",
         "resident",
         {"glasses"},
         10,
         0,
         "",
         {"", "Oma Hildes Brille liegt am Strand – auf der Sandbank über dem Wasser",
          "Bring Oma Hilde ihre Brille", "Erledigt"}},
        {"c_parcel",
         "Eilpaket fürs Labor",
         "Greta",
         "resident",
         {},
         15,
         0,
         "",
         {"", "Bring Gretas Paket zu Dr. Funke ins Untergrund-Labor",
          "Sag Greta, dass das Paket angekommen ist", "Erledigt"}},
        {"c_festival",
         "Das große Stadtfest",
         "Bürgermeister Albrecht",
         "resident",
         {},
         30,
         1,
         "festkleid",
         {"", "Häng 4 Girlanden am Marktplatz auf (eine ganz oben auf den Dächern)",
          "Sag dem Bürgermeister Bescheid", "Erledigt"}},
        {"c_lanterns",
         "Laternen an!",
         "Schwarzes Brett",
         "board",
         {},
         10,
         0,
         "",
         {"", "Zünde die 5 Laternen am Marktplatz an (zwei stehen auf Dächern/Mauern)",
          "Abgeben am Schwarzen Brett", "Erledigt"}},
        {"c_sledgold",
         "Rekord im Schnee",
         "Schwarzes Brett",
         "board",
         {},
         15,
         1,
         "",
         {"", "Gewinn das Schlittenrennen in höchstens 14 Sekunden (Gold-Zeit)", "Abgeben am Schwarzen Brett",
          "Erledigt"}},
        {"c_raftpro",
         "Wildwasser-Profi",
         "Schwarzes Brett",
         "board",
         {},
         15,
         1,
         "",
         {"", "Schaff die Floßfahrt ohne einen einzigen Treffer", "Abgeben am Schwarzen Brett", "Erledigt"}},
        {"c_photo",
         "Fotosafari",
         "Schwarzes Brett",
         "board",
         {},
         12,
         0,
         "",
         {"", "Besuche alle 4 Aussichtspunkte (Wohnviertel, Strand, Night District, Labor)",
          "Abgeben am Schwarzen Brett", "Erledigt"}},
        {"c_secrets",
         "Geheimnisjägerin",
         "Schwarzes Brett",
         "board",
         {},
         20,
         1,
         "",
         {"", "Finde 6 der 8 Geheimnisse in der Stadt", "Abgeben am Schwarzen Brett", "Erledigt"}},
        {"c_donate",
         "Spende für den Brunnen",
         "Schwarzes Brett",
         "board",
         {},
         0,
         2,
         "",
         {"", "Spende 25 Münzen am Schwarzen Brett für den neuen Stadtbrunnen", "Abgeben am Schwarzen Brett",
          "Erledigt"}},
    }};

    // The row of a side-quest id, or nullptr.
    static constexpr const SideRow* side(std::string_view id) {
        // Ids are unique within the table, so the first match is the only one. The pointer leads
        // into the constant table: it stays valid for the whole run and is not to be freed.
        for (const auto& row : SIDE)
            if (row.id == id) return &row;
        // Also the answer for a city-quest id, so side("c_tools") is null. Callers test the result
        // before using it.
        return nullptr;
    }
    // The row of a city-quest id, or nullptr.
    static constexpr const CityRow* city(std::string_view id) {
        // Searches the city quests alone: city("c_tools") finds Max's row with 10 coins and 2
        // gears, while city("bread") ends in nullptr.
        for (const auto& row : CITY)
            if (row.id == id) return &row;
        return nullptr;
    }
    // The replacement objective text of a step, empty when it keeps its own.
    static constexpr std::string_view ch3_text(int s) {
        // Compares with the number stored in the row, not with its position, so the rows could
        // stand in any order. ch3_text(29) gives the text about the drone, and ch3_text(30) runs
        // through to the end.
        for (const auto& row : CH3_TEXT)
            if (row.step == s) return row.text;
        // An empty view works as "no replacement" because no row holds an empty text. Numbers
        // outside 0 to 67 end here too, whereas step() moves them to the nearest end.
        return {};
    }
    // The row of a story step; steps outside 0..67 read as the nearest end.
    static constexpr const StepRow& step(int s) { return STEPS[s < 0 ? 0 : (s > 67 ? 67 : s)]; }
};

} // namespace pexo

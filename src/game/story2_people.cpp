// The talking half of the chapter: the recruits' dialogues, the three people and their quests, the
// basketball and café rounds with the booking of their results, and every line the chapter says.

#include "core/loc.h"
#include "core/quest_data.h"
#include "core/text_format.h"
#include "engine/app.h"
#include "engine/os.h"
#include "game/ch3_scenes.h"
#include "game/dialogue_system.h"
#include "game/game.h"
#include "game/game_hud.h"
#include "game/interactable.h"
#include "game/minigame_panel.h"
#include "game/quest_manager.h"
#include "game/story2.h"
#include "game/story_director.h"

namespace pexo {

namespace {
// Translated on its own and then joined with the quest's translated title in _npc_talk, so the
// trailing space is part of the text.
constexpr const char* SIDE_TAKEN = "Nebenauftrag: ";
constexpr const char* KORB_DONE = "30 Punkte! Erzähl es Opa Kalle.";
// The text is translated with its %d still in place and filled in afterwards, so this exact string
// is the one handed to the translation.
constexpr const char* BET_LOST = "Nur %d Punkte. Chaos-Pexo lacht: „Nochmal!“ (Sprich sie wieder an)";
constexpr const char* CAFE_WON = "Geschafft! Sag Bea Bescheid.";
constexpr const char* CAFE_LOST = "Zu langsam – versuch's nochmal!";
constexpr const char* CHAOS_JOINS =
    "%d Punkte! Okay, okay, Wette ist Wette – ich bin dabei. Das Konfetti auch!";
// The step at which the basketball bet is open. _recruit_talk moves on to it from step 27, and
// book_basket counts a round played during it as a bet round.
constexpr int BET_STEP = 28;
// Number of different café seeds: the clock modulo this value gives 0 to 999.
constexpr int CAFE_SEEDS = 1000;

// A state without an "unlocked" list counts as owning no clone.
bool owned(const Json& state, std::string_view kind) {
    const Json* list = json_find(state, "unlocked");
    return list && json_list_has(*list, kind);
}

// Milliseconds that only feed the café seed. The frame count is multiplied by 1000 before the
// division, so fractions of a second are not lost.
int64_t app_ms() {
    // A headless run counts its own frames, so a scripted café round gets the same guests every run.
    if (App* app = App::current(); app && app->headless())
        return app->frame_count() * 1000 / static_cast<int64_t>(App::PHYSICS_HZ);
    return static_cast<int64_t>(Os::ticks_msec());
}
} // namespace

// ---- the lines ----

std::vector<DlgLine> Story2::power_lines() {
    return {
        DlgLine{"Power-Pexo",
                "Hau ruck! ... Oh, Besuch. Moment, ich stemme gerade die dritte Kistenpalette."},
        DlgLine{"Pexo", "Du bist auch eine von uns! Komm mit, wir suchen die anderen Kopien."},
        DlgLine{"Power-Pexo", "Mitkommen? Nur, wenn es da draußen was Schweres zu tun gibt."},
        DlgLine{"Technik-Pexo", "Gleich da hinten klemmt ein Rolltor. Für uns viel zu schwer – die Platte "
                                "davor braucht echtes Gewicht."},
        DlgLine{"Power-Pexo", "Endlich eine Aufgabe nach meinem Geschmack. Ich bin dabei!"},
    };
}

// The order of the answers counts: _recruit_talk opens the round for index 0 only. The 20 in the
// text is written out and has to be kept equal to BET_GOAL.
std::vector<DlgLine> Story2::chaos_lines() {
    return {
        DlgLine{"Chaos-Pexo", "Konfetti-Alarm! Huch, ihr seht ja aus wie ich. Nur ordentlicher."},
        DlgLine{"Pexo", "Wir sind so was wie deine Schwestern. Kommst du mit uns?"},
        DlgLine{"Chaos-Pexo", "Mitkommen ist langweilig. Wetten ist lustig!"},
        DlgLine{"Chaos-Pexo",
                "Schaffst du 20 Punkte beim Basketball in 60 Sekunden, bin ich dabei. Deal?",
                {"Wette angenommen!", "Später"}},
    };
}

std::vector<DlgLine> Story2::park_lines() {
    return {
        DlgLine{"Pexo", "Der Pexo Park! Irgendwo hier steckt die letzte Kopie."},
        DlgLine{"Sport-Pexo", "Folg einfach dem Konfetti. Und dem Gekicher."},
    };
}

std::vector<DlgLine> Story2::cornered_lines() {
    return {
        DlgLine{"Schatten-Pexo", "Hartnäckig seid ihr ja. Ihr seid meiner Drohne bis aufs Dach gefolgt."},
        DlgLine{"Schatten-Pexo",
                "Der Kranchip war nur ein Test. Ich wollte sehen, wie gut ihr zusammenhaltet."},
        DlgLine{"Pexo", "Wer bist du? Und warum siehst du aus wie wir?"},
        DlgLine{"Schatten-Pexo",
                "Das erfahrt ihr im Hauptquartier hinter dem Schloss. Falls ihr es je findet."},
        DlgLine{"Schatten-Pexo", "Den Chip könnt ihr behalten. Ich brauche ihn nicht mehr."},
        DlgLine{"Schatten-Pexo", "Bis bald, Kopien!"},
    };
}

std::vector<DlgLine> Story2::crane_end_lines() {
    return {
        DlgLine{"Technik-Pexo", "Chip rein, Deckel zu ... und der Kran läuft wieder!"},
        DlgLine{"Power-Pexo", "Er hebt einen Container! Und ich musste nicht mal helfen."},
        DlgLine{"Mini-Pexo", "Da drin liegt ein Plan! Mit dem Hauptquartier der Steuerung drauf!"},
        DlgLine{"Pexo", "Dann wissen wir, wohin es geht. Zusammen!"},
        DlgLine{"Chaos-Pexo", "Darf ich zur Feier Konfetti werfen? ... Zu spät, schon passiert."},
    };
}

// A quest runs from 0 (offered) over 1 (accepted) and 2 (goal reached) to 3 (rewarded); the
// default lines also answer for any other number. Only stage 0 has a choice, and _npc_talk takes
// its index 0 as yes. The 8 orders and 30 points in the texts have to be changed together with
// CAFE_GOAL and KORB_GOAL.
DlgLine Story2::person_line(std::string_view person, int stage) {
    if (person == "hannes") {
        switch (stage) {
        case 0:
            return DlgLine{
                "Hafenmeister Hannes",
                "Ahoi! Eine Möwe hat meine Mütze geklaut und in einen Dachschacht geschleppt. Holt ihr sie?",
                {"Machen wir!", "Später"}};
        case 1:
            return DlgLine{"Hafenmeister Hannes",
                           "Der Schacht ist winzig. Da passt nur jemand ganz Kleines rein."};
        case 2:
            return DlgLine{
                "Hafenmeister Hannes",
                "Meine Mütze! Danke, ihr Landratten. Behaltet sie – ich hab noch zwei im Schrank."};
        default:
            return DlgLine{"Hafenmeister Hannes", "Seit ihr hier wart, benehmen sich die Möwen. Fast."};
        }
    }
    if (person == "bea") {
        switch (stage) {
        case 0:
            return DlgLine{
                "Bea",
                "Hilfe! Im Café Wolke ist die Hölle los: 8 Bestellungen in 90 Sekunden. Springt ihr ein?",
                {"Klar!", "Später"}};
        case 1:
            return DlgLine{
                "Bea",
                "Die Theke ist links. Kaffee, Kakao, Croissant und Muffin – merkt euch, wer was will!"};
        case 2:
            return DlgLine{
                "Bea", "Ihr wart großartig! Eine Barista-Verbeugung für euch – und ein kleines Trinkgeld."};
        default:
            return DlgLine{"Bea", "Die Theke steht euch jederzeit offen. Der Kakao geht aufs Haus!"};
        }
    }
    // Reached for "opa" and for any id not handled above.
    switch (stage) {
    case 0:
        return DlgLine{"Opa Kalle",
                       "Früher hab ich beim Basketball 30 Punkte geschafft! Das macht mir heute keiner nach.",
                       {"Challenge angenommen!", "Später"}};
    case 1:
        return DlgLine{"Opa Kalle", "30 Punkte, Kindchen! Ein Wurf, der den Ring nicht berührt, zählt 3."};
    case 2:
        return DlgLine{"Opa Kalle",
                       "Donnerwetter, 30 Punkte! Hier, mein altes Stirnband. Das hast du dir verdient."};
    default:
        return DlgLine{"Opa Kalle", "So eine Korbjägerin hat der Park lange nicht gesehen!"};
    }
}

// ---- sequences ----

Task Story2::_recruit_talk(Handle<Interactable> it, std::string kind) {
    // The handle and the kind are parameters by value, so they live in the coroutine while the
    // talk is awaited. Any kind other than power and mini gets the chaos lines.
    std::vector<DlgLine> lines = kind == "power"  ? power_lines()
                                 : kind == "mini" ? Ch3Scenes::mini_recruit_lines()
                                                  : chaos_lines();
    int choice = co_await _talk(std::move(lines));
    // Chaos-Pexo does not join after this talk. The step goes from 27 to 28 whatever the answer,
    // even for -1, so "Später" leaves the bet open for another talk. Index 0 opens the round at
    // once, and the join then follows from book_basket.
    if (kind == "chaos") {
        if (q() == 27) step(BET_STEP);
        if (choice == 0) _minigame("basket", true);
        co_return;
    }
    // The handle is resolved only now, because the interactable may have gone away during the
    // talk.
    _join(kind, it.get());
}

Task Story2::_chaos_joins(int score) {
    Game* g = game.get();
    std::vector<DlgLine> line;
    line.push_back(DlgLine{"Chaos-Pexo", TextFormat::fill(Loc::t(CHAOS_JOINS), {score})});
    co_await _talk(std::move(line));
    // Booking a round carries no interactable along, so the recruit is looked up by id after the
    // talk.
    _join("chaos", g->inters.find("rec_chaos"));
}

Task Story2::_park_arrival() {
    co_await _talk(park_lines());
}

void Story2::_npc(const Person& person) {
    start(_npc_talk(std::string(person.id)));
}

Task Story2::_npc_talk(std::string id) {
    Game* g = game.get();
    const Person* person = nullptr;
    for (const Person& p : PEOPLE)
        if (p.id == id) person = &p;
    if (!g || !person) co_return;
    std::string quest(person->quest);
    // Read once before the talk and used again after it, so the outcome belongs to the line that
    // was shown.
    int stage = side(quest);
    std::vector<DlgLine> line;
    line.push_back(person_line(id, stage));
    int choice = co_await _talk(std::move(line));
    // Answer 1 or -1 leaves the quest at 0, and the same offer returns next time. Stages 1 and 3
    // take neither branch.
    if (stage == 0 && choice == 0) {
        set_side(quest, 1);
        const SideRow* row = QuestData::side(quest);
        g->toast(Loc::t(SIDE_TAKEN) + Loc::t(row ? row->title : ""));
    } else if (stage == 2) {
        // Moving on to 3 is what prevents a second reward: the outfit, and for the café another 15
        // coins, are given only on the way from 2 to 3.
        set_side(quest, 3);
        if (g->story) g->story->unlock_outfit(std::string(person->outfit));
        if (quest == "cafe") add_bonus(CAFE_TIP);
    }
    update_marks();
    // Has to come after add_bonus, which leaves saving to its caller.
    g->persist();
}

// Sends the stage of every person, so a caller need not say which quest has moved.
void Story2::update_marks() {
    Game* g = game.get();
    if (!g || !g->story) return;
    for (const Person& p : PEOPLE)
        g->story->mark_quest(p.id, side(p.quest));
}

// ---- minigames ----

void Story2::_minigame(const std::string& id, bool bet) {
    Game* g = game.get();
    MinigameKinds& kinds = minigame_kinds();
    if (!g || g->minigame || !kinds.make) return;
    bool basket = id == "basket";
    auto panel = kinds.make(basket ? "basket" : "cafe");
    if (!panel) return;
    int goal = CAFE_GOAL, seed = 0;
    if (basket) {
        // 30 points are the goal only in a free round while Opa Kalle's quest is at 1; a bet keeps
        // 20 even then. book_basket looks at the score and not at this goal, so a bet round with
        // 31 points still fulfils the quest.
        goal = !bet && side("korb") == 1 ? KORB_GOAL : BET_GOAL;
    } else {
        // 12345 ms gives seed 345; basketball keeps seed 0.
        seed = static_cast<int>(app_ms() % CAFE_SEEDS);
    }
    // The result may arrive after the chapter is gone. The handle then yields null and the booking
    // is skipped, where a captured this would dangle.
    Handle<Story2> self = handle_as<Story2>();
    open_minigame(
        *g, std::move(panel),
        [&kinds, goal, seed](MinigamePanel& p) {
            if (kinds.start) kinds.start(p, goal, seed);
        },
        [self, basket, bet](const Json& result) {
            Story2* s = self.get();
            if (!s) return;
            if (basket)
                s->book_basket(result, bet);
            else
                s->book_cafe(result);
        });
}

void Story2::book_basket(const Json& result, bool bet) {
    Game* g = game.get();
    if (!g) return;
    int score = json_int(result, "score", 0);
    // Whole-number division: 23 points bring 5 coins, whether the bet was won or lost.
    if (score > 0) add_bonus(score / 4);
    // Independent of the bet below: 32 points at step 28 with this quest at 1 bring 8 coins, stage
    // 2 and Chaos-Pexo from a single booking.
    if (side("korb") == 1 && score >= KORB_GOAL) {
        set_side("korb", 2);
        g->toast(KORB_DONE);
        update_marks();
    }
    // At step 28 a round opened without the bet counts as well. Once chaos is unlocked, a round
    // can neither win her again nor show the lost text.
    if ((bet || q() == BET_STEP) && !owned(st(), "chaos")) {
        if (score >= BET_GOAL) {
            start(_chaos_joins(score));
        } else {
            g->toast(TextFormat::fill(Loc::t(BET_LOST), {score}), true);
        }
    }
    g->persist();
}

void Story2::book_cafe(const Json& result) {
    Game* g = game.get();
    if (!g) return;
    bool won = json_bool(result, "won", false);
    // Tips are kept after a lost round too; a win adds 5, so 12 tips become 17. The 15 coins for
    // the quest are separate and come from _npc_talk.
    int tip = json_int(result, "tips", 0) + (won ? CAFE_WIN_TIP : 0);
    if (tip > 0) add_bonus(tip);
    // A win at any other stage brings coins only, so a quest already at 3 never falls back to 2.
    if (won && side("cafe") == 1) {
        set_side("cafe", 2);
        g->toast(CAFE_WON);
        update_marks();
    } else if (!won) {
        g->toast(CAFE_LOST, true);
    }
    g->persist();
}

} // namespace pexo

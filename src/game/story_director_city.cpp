// The harbour town: its three people and their side quests, the shed lock, the bakery, the outfit
// shop and the signpost that ends the first chapter when the race has been run.

#include <algorithm>

#include "core/audio_manager.h"
#include "core/loc.h"
#include "core/quest_data.h"
#include "core/text_format.h"
#include "game/corgi.h"
#include "game/dialogue_system.h"
#include "game/game.h"
#include "game/game_hud.h"
#include "game/interactable.h"
#include "game/pexo.h"
#include "game/quest_manager.h"
#include "game/story_ch3.h"
#include "game/story_director.h"

namespace pexo {

namespace {

constexpr const char* SIDE_QUEST = "Nebenauftrag: ";
constexpr const char* ALL_SAY = "Alle sagen dasselbe: Die Kopien liefen Richtung Burg!";
constexpr const char* BREAD_FOUND = "Brotkorb gefunden! Bring ihn zu Berta.";
constexpr const char* TACKLE_FOUND = "Fietes Angelkiste gefunden!";
constexpr const char* ONLY_TECH = "Das kann nur Technik-Pexo reparieren!";
constexpr const char* SHED_OPEN = "Schloss repariert – der Schuppen ist offen.";
// The %d receives the purse through TextFormat::fill in _bakery, but the price is written out in
// the sentence. A change to ROLL_PRICE has to be made here too.
constexpr const char* BAKERY =
    "Willkommen in der Bäckerei! Ein warmes Brötchen füllt alle Herzen auf – 5 Münzen. (Du hast %d)";
constexpr const char* BUY = "Brötchen kaufen";
constexpr const char* NO_THANKS = "Nein danke";
constexpr const char* HEARTS_FULL = "Mmh! Alle Herzen voll.";
constexpr const char* NO_COINS = "Nicht genug Münzen.";
constexpr int ROLL_PRICE = 5;
constexpr float TRY_LOCK = 0.4f, REPAIR_LOCK = 1.1f;
// The dog comes back behind the party, or lives beside Timo once handed in.
constexpr float DOG_BEHIND = 80.0f;
// Added to Timo's position, so the dog's home ends up 60 units to his right.
constexpr Vec2 DOG_BESIDE_KID{60.0f, 0.0f};
// _signpost compares against these with < and >=, so their order matters as much as their values:
// 16 is talking to the people, 17 the race, 18 the finished chapter.
constexpr int CITY_STEP = 16, RACE_STEP = 17, CH1_END_STEP = 18;

// One of the three people: what they say on the first talk and at each quest stage.
struct Person {
    // The same id finds the person's Interactable and is what _talk records in the "talked" list,
    // so all three spellings have to agree.
    std::string_view id;
    const char* name;
    std::string_view quest;
    const char* outfit;
    const char* greeting;
    const char* offer;
    // The order carries meaning: _talk takes choice 0 as acceptance and anything else as a refusal
    // that leaves the quest at stage 0.
    std::array<const char*, 2> labels;
    const char* task;
    const char* thanks;
    const char* done;
};

const std::array<Person, 3> PEOPLE{{
    {"baker",
     "Bäckerin Berta",
     "bread",
     "baeckerin",
     "Noch eine von euch? Heute Morgen sind schon welche von eurer Sorte Richtung Burg gerannt!",
     "Mein Lehrling hat den Brotkorb aufs Dach geworfen. Frag nicht, warum. Holt ihr ihn mir?",
     {"Klar, wir helfen!", "Vielleicht später"},
     "Der Korb liegt oben auf dem Dach zwischen den Häusern. Da kommt nur jemand Sportliches hoch.",
     "Mein Brotkorb! Danke! Hier, nimm meine alte Bäckermütze. Sie riecht noch nach Zimt.",
     "Frische Brötchen gibt's nebenan in der Bäckerei. Für Heldinnen fast umsonst!"},
    {"fisher",
     "Fischer Fiete",
     "tackle",
     "matrosin",
     "Moin! Gestern ist schon ein Mädchen mit Pappschwert über den Kai marschiert. Sah aus wie du.",
     "Meine Angelkiste liegt im Schuppen, und das Schloss ist kaputt. Kriegt ihr das wieder hin?",
     {"Machen wir!", "Später"},
     "Der Schuppen ist ein Stück weiter rechts. Fürs Schloss braucht's jemanden mit Werkzeug.",
     "Meine Angelkiste! Danke, ihr Landratten. Hier, meine Matrosenmütze – steht dir besser als mir.",
     "Heute beißen die Fische wie verrückt. Muss an euch liegen!"},
    {"kid",
     "Timo",
     "corgi",
     "corgi",
     "Boah, ihr seht ja alle gleich aus! Seid ihr Drillinge?",
     "Mein Corgi Keks ist weggelaufen! Er ist irgendwo am Hafen. Findet ihr ihn?",
     {"Wir finden Keks!", "Gleich..."},
     "Keks klettert gern auf hohe Sachen. Vielleicht auf die Kisten am Ende vom Kai?",
     "KEKS! Du bist wieder da! Danke! Hier, mein Corgi-Ohren-Haarreif. Jetzt bist du auch ein bisschen Keks.",
     "Keks und ich spielen jetzt Stöckchen holen. Er holt, ich werfe. Meistens."},
}};

// Returns a pointer into the constant table, so _talk can go on using it after its co_await. An
// unknown id gives null, which city_interact uses to tell these people from other npcs.
const Person* person(std::string_view id) {
    for (const Person& p : PEOPLE)
        if (p.id == id) return &p;
    return nullptr;
}

void play(const char* id) {
    if (AudioManager* am = AudioManager::get()) am->play(id);
}

Interactable* inter(Game& g, const std::string& id) {
    return g.inters.find(id);
}

} // namespace

bool StoryDirector::city_here() const {
    Game* g = game.get();
    return g && g->area == "city";
}

// Brings the objects in the area into line with the stored progress. Stage 2 means found and 3
// handed in, so >= 2 covers both; the shed has no stage and goes by its flag alone.
void StoryDirector::city_apply_state() {
    Game* g = game.get();
    if (!g) return;
    if (side("bread") >= 2)
        if (Interactable* it = inter(*g, "bread")) it->set_used();
    if (side("tackle") >= 2)
        if (Interactable* it = inter(*g, "tacklebox")) it->set_used();
    if (g->flag("shed_gate"))
        if (Interactable* it = inter(*g, "shed_gate")) it->set_used();
    _place_dog();
}

// Handles only stages 2 and 3; before that the dog stays where it is. With an entry at x 1000, a
// found dog starts at x 920 and follows. At stage 3 it settles beside Timo, or at the home it
// already has if he isn't there.
void StoryDirector::_place_dog() {
    Game* g = game.get();
    Corgi* dog = g ? g->objects.find<Corgi>("corgi") : nullptr;
    if (!dog) return;
    int stage = side("corgi");
    if (stage == 2) {
        dog->following = true;
        dog->position = g->entry_pos() - Vec2{DOG_BEHIND, 0.0f};
    } else if (stage == 3) {
        dog->following = false;
        if (Interactable* kid = inter(*g, "kid")) dog->home = kid->position + DOG_BESIDE_KID;
        dog->position = dog->home;
    }
}

// The "city_intro" flag is only read here, so a return to the town skips the intro once something
// else has set it.
void StoryDirector::city_enter() {
    Game* g = game.get();
    if (!g || g->flag("city_intro") || !g->ch3) return;
    g->ch3->intro();
}

// Each branch stops matching after it has done its work: the first needs q() to be 16 and moves
// the quest to 17, the second needs dog stage 1 and sets 2. So the toast and the marks aren't
// renewed on later calls.
void StoryDirector::city_progress() {
    Game* g = game.get();
    if (!g) return;
    if (q() == CITY_STEP) {
        // The list doesn't exist until somebody has been spoken to; a null pointer therefore
        // counts as "not all".
        const Json* talked = json_find(st(), "talked");
        bool all = talked && std::all_of(HARBOUR.begin(), HARBOUR.end(), [&](const Giver& giver) {
                       return json_list_has(*talked, giver.person);
                   });
        if (all) {
            if (g->quest) g->quest->set_step(RACE_STEP);
            g->toast(ALL_SAY);
            renew_harbour_marks();
            g->persist();
        }
    }
    Corgi* dog = g->objects.find<Corgi>("corgi");
    // Stage 1 is required, so a dog that already follows before Timo's offer is accepted counts
    // only after the acceptance, on the next call that still finds it following.
    if (dog && dog->following && side("corgi") == 1) {
        set_side("corgi", 2);
        renew_harbour_marks();
    }
}

// Returns true when the town has dealt with the object and false when it is none of its business,
// for example an npc missing from PEOPLE or an item with another id. True says nothing about
// success: a missing HUD or dialogue still counts as handled.
bool StoryDirector::city_interact(Pexo& member, Interactable& it) {
    Game* g = game.get();
    if (!g) return false;
    if (it.kind == "npc" && person(it.id)) {
        start(_talk(it.id));
    } else if (it.kind == "item" && (it.id == "bread" || it.id == "tacklebox")) {
        _found(it);
    } else if (it.kind == "broken_gate") {
        // The only branch besides the shops that tests kind alone, and the only one that needs to
        // know which party member is acting.
        _shed_lock(member, it);
    } else if (it.kind == "shop" && it.id == "outfits") {
        if (g->hud) g->hud->open_outfits(true);
    } else if (it.kind == "shop") {
        // Takes every shop that isn't "outfits", so the outfit test has to stay ahead of it.
        start(_bakery());
    } else if (it.kind == "signpost") {
        _signpost();
    } else {
        return false;
    }
    return true;
}

// The id is taken by value because the coroutine outlives the call: a reference to the caller's
// string could dangle after co_await. The stage is read once at the start, so what happens after
// the talk matches the lines that were shown.
Task StoryDirector::_talk(std::string id) {
    Game* g = game.get();
    const Person* p = person(id);
    if (!g || !p || !g->dialogue) co_return;
    int stage = side(p->quest);
    const Json* talked = json_find(st(), "talked");
    // Has to be worked out before _talked(id) adds the person; afterwards the greeting would never
    // appear.
    bool first = !talked || !json_list_has(*talked, id);
    // Recorded before the lines show: the greeting step may move on while they are still open.
    _talked(id);
    std::vector<DlgLine> lines;
    if (first) lines.push_back(DlgLine{p->name, p->greeting});
    switch (stage) {
    case 0:
        // The only line with labels. On a first talk at stage 0 it follows the greeting, so the
        // player hears two lines and then chooses.
        lines.push_back(DlgLine{p->name, p->offer, {p->labels[0], p->labels[1]}});
        break;
    case 1:
        lines.push_back(DlgLine{p->name, p->task});
        break;
    case 2:
        lines.push_back(DlgLine{p->name, p->thanks});
        break;
    default:
        lines.push_back(DlgLine{p->name, p->done});
        break;
    }
    // Set before the dialogue starts and cleared once it has finished. An exit added between the
    // two would leave the game in cutscene mode.
    g->cutscene = true;
    g->dialogue->start(std::move(lines));
    co_await g->dialogue->finished;
    int choice = g->dialogue->choice;
    g->cutscene = false;
    // The choice counts only at stage 0, since the other stages offer none.
    if (stage == 0 && choice == 0) {
        set_side(p->quest, 1);
        const SideRow* row = QuestData::side(p->quest);
        g->toast(Loc::t(SIDE_QUEST) + Loc::t(row ? std::string(row->title) : std::string(p->quest)));
    } else if (stage == 2) {
        // Must come before _place_dog, which reads the stage again: still at 2, the dog would be
        // sent behind the entry point instead of to Timo.
        set_side(p->quest, 3);
        unlock_outfit(p->outfit);
        if (p->quest == "corgi") _place_dog();
    }
    renew_harbour_marks();
    // Saved even after a refusal, because the talk itself has changed the "talked" list.
    g->persist();
}

void StoryDirector::_found(Interactable& it) {
    Game* g = game.get();
    if (!g) return;
    it.set_used();
    play("coin");
    // city_interact lets only "bread" and "tacklebox" through, so not bread means the tackle. Note
    // that the item is called "tacklebox" and its quest "tackle".
    bool bread = it.id == "bread";
    // Found before the quest was taken still makes the next talk the hand-in.
    set_side(bread ? "bread" : "tackle", 2);
    g->toast(bread ? BREAD_FOUND : TACKLE_FOUND);
    renew_harbour_marks();
    g->persist();
}

// A member without "repair" gets the short animation, an error sound and a hint, and nothing is
// stored. With it, the longer animation plays and the lock opens in the callback given to
// _repair_then.
void StoryDirector::_shed_lock(Pexo& member, Interactable& it) {
    Game* g = game.get();
    if (!g) return;
    if (!member.has("repair")) {
        g->toast(ONLY_TECH, true);
        member.play_lock("action", TRY_LOCK);
        play("error");
        return;
    }
    member.play_lock("action", REPAIR_LOCK);
    // The lock is held through a Handle because it may be gone by the time the callback runs. The
    // flag is set either way, and city_apply_state marks the gate as used from that flag.
    _repair_then([this, h = Handle<Interactable>(&it)] {
        Game* gg = game.get();
        if (!gg) return;
        if (Interactable* lock = h.get()) lock->set_used();
        gg->set_flag("shed_gate");
        gg->toast(SHED_OPEN);
        gg->persist();
    });
}

Task StoryDirector::_bakery() {
    Game* g = game.get();
    if (!g || !g->dialogue) co_return;
    // The amount shown is the purse at opening time; the purchase below asks wallet() again after
    // the dialogue.
    std::string text = TextFormat::fill(Loc::t(BAKERY), {std::to_string(g->wallet())});
    g->cutscene = true;
    g->dialogue->start({DlgLine{"Bäckerin Berta", text, {BUY, NO_THANKS}}});
    co_await g->dialogue->finished;
    int choice = g->dialogue->choice;
    g->cutscene = false;
    if (choice == 0) {
        if (g->wallet() >= ROLL_PRICE) {
            // Payment raises the running total "spent" and lowers no coin count here. A missing
            // entry counts as 0, so a first roll stores 5 and a second 10.
            st()["spent"] = json_int(st(), "spent", 0) + ROLL_PRICE;
            g->hearts = g->max_hearts();
            play("coin");
            g->toast(HEARTS_FULL);
            g->persist();
        } else {
            g->toast(NO_COINS, true);
            play("error");
        }
    }
    // Runs after a purchase, a refusal and a lack of coins alike.
    if (g->hud) g->hud->refresh_all();
}

void StoryDirector::_signpost() {
    Game* g = game.get();
    if (!g || !g->dialogue) return;
    int s = q();
    if (s < RACE_STEP) {
        g->dialogue->start(
            {DlgLine{"Pexo", "„Zur Burg“ steht da. Aber erst sollten wir mit den Leuten hier reden."}});
    } else if (s >= CH1_END_STEP) {
        g->dialogue->start(
            {DlgLine{"Pexo", "Der Wegweiser zeigt zur Burg. Aber zuerst zu den Lagerhallen am Hafen!"}});
    } else if (g->flag("ch3_race")) {
        start(_chapter_end());
    }
}

// Flag and step change only after the last line, and both before persist(), so they are saved
// together. From step 18 on _signpost takes its other branch, which keeps this scene from starting
// again.
Task StoryDirector::_chapter_end() {
    Game* g = game.get();
    if (!g || !g->dialogue) co_return;
    g->cutscene = true;
    g->dialogue->start({
        DlgLine{"Pexo", "Hier sind frische Fußspuren. Drei Paar – und genau meine Größe!"},
        DlgLine{"Sport-Pexo", "Ein Wettrennen bis zur Burg? Wer zuerst da ist, gewinnt!"},
        DlgLine{"Technik-Pexo", "Morgen. Für heute reicht es mit Wettrennen und Burgen."},
        DlgLine{"Pexo", "Ich verspreche euch: Wir finden die anderen. Alle!"},
    });
    co_await g->dialogue->finished;
    g->cutscene = false;
    g->set_flag("ch1_done");
    if (g->quest) g->quest->set_step(CH1_END_STEP);
    g->persist();
    play("cheer");
    if (g->hud) g->hud->show_complete(1);
}

// Gives the place to head for, or a zero vector if there is none. At step 16 that is the first
// person in HARBOUR order not yet spoken to: with only the first one recorded, the second. At
// other steps it is the race start until "ch3_race" is set, then the signpost.
Vec2 StoryDirector::city_objective() {
    Game* g = game.get();
    if (!g) return {};
    if (q() == CITY_STEP) {
        const Json* talked = json_find(st(), "talked");
        for (const Giver& giver : HARBOUR) {
            if (talked && json_list_has(*talked, giver.person)) continue;
            Interactable* it = inter(*g, std::string(giver.person));
            return it ? it->position : Vec2{};
        }
        return {};
    }
    if (Interactable* start = inter(*g, "race_start"); start && !g->flag("ch3_race")) return start->position;
    Interactable* sign = inter(*g, "signpost");
    return sign ? sign->position : Vec2{};
}

} // namespace pexo

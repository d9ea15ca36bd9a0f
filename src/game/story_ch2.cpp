#include "game/story_ch2.h"

namespace pexo {

void StoryCh2::apply_state() {}

void StoryCh2::on_area_enter() {}

bool StoryCh2::interact(Pexo& /*member*/, Interactable& /*it*/) {
    return false;
}

std::vector<DlgLine> StoryCh2::sport_lines() {
    return {
        DlgLine{"Pexo", "Huch! Noch eine von mir? Und die trägt Turnschuhe!"},
        DlgLine{"Sport-Pexo", "Hi! Ich bin heute früh durch den Park gerannt, bis dein Gerät hier "
                              "reingeflitzt ist. Ich bin hinterher!"},
        DlgLine{"Technik-Pexo", "Doppelsprung und Wandsprung! Mit dir kommen wir überall hoch."},
        DlgLine{"Sport-Pexo", "Wände sind nur Böden, die sich falsch hingestellt haben."},
        DlgLine{"Pexo", "Dann los: Wir schaffen die Fabrik als Team. Und keiner rennt allein vor!"},
    };
}

std::vector<CsLine> StoryCh2::boss_lines(Vec2 p) {
    return {
        CsLine{.who = "Schrottbrummer",
               .text = "Brrzzt... Speicher... beschädigt... Ich wollte doch nur... aufräumen...",
               .cam = p + Vec2{-200.0f, -120.0f}},
        CsLine{.who = "Erzählerin",
               .text = "Der Schrottbrummer sackt zusammen. Ein letztes Brummen, dann ist Ruhe."},
        CsLine{.who = "Erzählerin",
               .text =
                   "Zwischen den Trümmern sitzen drei Pexos und schnaufen. Jede auf ihre ganz eigene Art."},
        CsLine{.who = "Sport-Pexo", .text = "Nochmal! Das war besser als jeder Hindernislauf!"},
        CsLine{.who = "Technik-Pexo",
               .text = "Ich nehm mir lieber seine Platinen mit. Die sind viel zu schön zum Rosten.",
               .emo = "happy"},
        CsLine{.who = "Erzählerin", .text = "Die eine will rennen, die andere will basteln."},
        CsLine{.who = "Erzählerin", .text = "Keine von beiden hat Lust, einfach nur Befehle abzuarbeiten."},
        CsLine{.who = "Erzählerin", .text = "Und da versteht Pexo etwas Wichtiges."},
        CsLine{.who = "Pexo",
               .text = "Ich hab keine Helferinnen gemacht. Ich hab Personen gemacht! Mit eigenen Wünschen!",
               .emo = "surprised"},
        CsLine{.who = "Erzählerin",
               .text = "Aus dem Speicher des Schrottbrummers flackert noch eine letzte Nachricht."},
        CsLine{.who = "Technik-Pexo",
               .text = "Hier steht's: Drei weitere Kopien sind entwischt. Richtung Hafen von Pexo City!"},
        CsLine{.who = "Pexo",
               .text = "Dann holen wir sie ab. Nicht als Dienerinnen. Als Familie!",
               .emo = "happy"},
    };
}

} // namespace pexo

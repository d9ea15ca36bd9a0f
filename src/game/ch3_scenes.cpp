#include "game/ch3_scenes.h"

#include "game/story_stage.h"

namespace pexo {

std::vector<CsLine> Ch3Scenes::build(StoryStage& /*stage*/, std::string_view /*name*/) {
    return {};
}

std::vector<DlgLine> Ch3Scenes::mini_recruit_lines() {
    return {
        DlgLine{"Mini-Pexo", "Hallo? Hier unten! Und nein, ich bin KEINE Möwe!"},
        DlgLine{"Power-Pexo", "Oh. Ich wollte dir gerade ein Fischbrötchen zuwerfen."},
        DlgLine{"Sport-Pexo", "Wie bist du überhaupt hinter das Rolltor gekommen?"},
        DlgLine{"Mini-Pexo",
                "Durch den Lüftungsschacht! Hinter dem Container ist ein Schalter. Da komm nur ich hin."},
        DlgLine{"Pexo", "Dann zeig uns, was in dir steckt, Mini-Pexo!"},
    };
}

} // namespace pexo

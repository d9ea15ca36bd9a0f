#include "game/story2.h"

#include "core/audio_manager.h"
#include "game/carry_crate.h"
#include "game/game.h"
#include "game/interactable.h"
#include "game/pexo.h"
#include "game/story3.h"
#include "game/story4.h"

namespace pexo {

namespace {
constexpr const char* TOO_HEAVY = "Viel zu schwer! Das schafft nur Power-Pexo.";
} // namespace

void Story2::apply_state() {}

void Story2::on_area_enter() {}

void Story2::progress(float /*dt*/) {}

bool Story2::interact(Pexo& member, Interactable& it) {
    Game* g = game.get();
    if (!g) return false;
    if (it.kind == "carry") {
        if (!member.has("carry")) {
            g->toast(TOO_HEAVY, true);
            if (AudioManager* am = AudioManager::get()) am->play("error");
        } else if (auto* crate = dynamic_cast<CarryCrate*>(it.parent()); crate && !member.carrying) {
            crate->pick(member);
        }
        return true;
    }
    return false;
}

Vec2 Story2::objective_pos() {
    Game* g = game.get();
    if (!g) return {};
    if (q() >= 49) return g->story4 ? g->story4->objective_pos() : Vec2{};
    if (q() >= 37) return g->story3 ? g->story3->objective_pos() : Vec2{};
    return {};
}

void Story2::on_flag(const std::string& /*flag*/) {}

bool Story2::lever_blocked(const Interactable& /*it*/) {
    return false;
}

void Story2::on_lever(const std::string& /*id*/) {}

void Story2::_crane() {}

} // namespace pexo

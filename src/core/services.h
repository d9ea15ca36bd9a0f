#pragma once
// The services that exist once for the whole run, started in the order they depend on each other:
// the save store first (the others read the settings), then sound, language, input actions, the
// game state and developer mode. Also adds the game state and the settings to the runner's exit
// dump. Screens and the game scene reach them through Services::get() (sound, language, input and
// developer mode also by their own get()).

#include "core/audio_manager.h"
#include "core/dev_mode.h"
#include "core/game_manager.h"
#include "core/input_manager.h"
#include "core/loc.h"
#include "core/save_manager.h"

#include <memory>

namespace pexo {

class Input;
class Tree;

class Services {
public:
    // data_dir: the save folder ("" : the per-user data folder).
    Services(Tree& tree, Input& input, std::string data_dir = {});
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    static Services* get();

    SaveManager saves;
    AudioManager audio;
    Loc loc;
    InputManager input;
    GameManager game;
    // After the services that read the settings: it moves the data folder and reads them again.
    Dev dev;

private:
    Services* previous_ = nullptr;
    Connection suspend_conn_;
    // Lets a flush queued for the end of the frame notice that the services are gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace pexo

#pragma once
// The language of the game: German source texts are the keys of the English table. Chooses the
// active language, translates what code builds or draws, and in audit mode forces English and logs
// every text that still looks German.

#include "engine/handle.h"
#include "engine/signal.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace pexo {

class Node;
class SaveManager;
class Timer;
class Tree;

class Loc {
public:
    static constexpr std::array<std::string_view, 2> LANGS{"de", "en"};
    static constexpr std::string_view EN_FILE = "i18n/en.json";
    static constexpr const char* AUDIT_ENV = "PEXO_AUDIT_EN";
    static constexpr double SCAN_SECONDS = 0.2;
    static constexpr std::string_view AUDIT_HEADER = "# kind\tgerman\tcontext\ttext";
    // Whole words, case-sensitive, that mark a text as German.
    static constexpr std::array<std::string_view, 47> GERMAN_WORDS{
        "und",    "nicht", "der",   "das",     "mit",    "für",      "ein",       "eine", "einen",  "ist",
        "zurück", "noch",  "schon", "dein",    "deine",  "ich",      "du",        "wir",  "ihr",    "auf",
        "zu",     "von",   "bitte", "hier",    "jetzt",  "auch",     "aber",      "oder", "sind",   "kann",
        "muss",   "alle",  "mehr",  "komm",    "uns",    "euch",     "sie",       "wie",  "wieder", "Tippen",
        "über",   "Ziel",  "Zeit",  "Treffer", "Weiter", "Gewonnen", "Geschafft",
    };

    struct Options {
        // The English table's file; empty: EN_FILE in the content folder.
        std::string en_file;
        // The audit log's path; nothing: read from PEXO_AUDIT_EN.
        std::optional<std::string> audit_out;
        // The system's language ("en", "fr", ...); nothing: the platform's.
        std::optional<std::string> system_language;
    };

    explicit Loc(SaveManager& saves);
    Loc(SaveManager& saves, Options options);
    ~Loc();
    Loc(const Loc&) = delete;
    Loc& operator=(const Loc&) = delete;

    static Loc* get();

    // The text in the active language; without a service, or without an entry, the text itself.
    static std::string t(std::string_view text);

    std::string chosen() const;
    bool needs_choice() const { return chosen().empty(); }
    std::string device_default() const;
    std::string current() const;
    bool is_en() const { return current() == "en"; }
    // The language in use now.
    const std::string& active() const { return active_; }
    void set_language(std::string_view code);
    Signal<const std::string&> language_changed;

    // "" when the audit is off.
    std::string audit_out;
    void record(std::string_view kind, std::string_view text, std::string_view context = "");
    // The German detector; false while the audit is off.
    bool looks_german(std::string_view text) const;
    static bool german_text(std::string_view text);

    // One pass of the audit scan over a tree of objects.
    void scan(const Node& root);
    // Runs the scan every SCAN_SECONDS on the tree's frame clock (audit mode only).
    void start_scan(Tree& tree);

    size_t table_size() const { return en_.size(); }

private:
    std::string _translate(std::string_view text) const;
    void _scan_node(const Node& n);
    void _arm(Tree& tree);

    SaveManager& saves_;
    std::map<std::string, std::string, std::less<>> en_;
    std::string system_language_;
    std::string active_ = "de";
    std::set<std::string, std::less<>> logged_;
    Handle<Timer> scan_timer_;
    Loc* previous_ = nullptr;
};

} // namespace pexo

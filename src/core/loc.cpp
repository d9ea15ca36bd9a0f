/*
 * Translates German source texts by exact lookup in an English table and, in audit mode, logs the
 * ones that still read as German. The newest Loc is the current one: t() and the translator given
 * to the controls both go through g_current, and the destructor puts the previous one back.
 * active_ is the language lookups use, set from current() at the start and by set_language()
 * later. A non-empty audit_out turns on the audit, which t(), the timed scan and direct calls feed
 * through record().
 */
#include "core/loc.h"

#include "core/json_read.h"
#include "core/save_manager.h"
#include "engine/files.h"
#include "engine/node.h"
#include "engine/os.h"
#include "engine/timer.h"
#include "engine/tree.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/translation.h"

#include <algorithm>
#include <cstdio>

namespace pexo {

namespace {

Loc* g_current = nullptr;

constexpr std::array<std::string_view, 7> UMLAUTS{"ä", "ö", "ü", "Ä", "Ö", "Ü", "ß"};

// The code point at i of UTF-8 text and its length in bytes; a broken sequence reads as one byte.
std::pair<char32_t, size_t> decode(std::string_view s, size_t i) {
    auto b = static_cast<unsigned char>(s[i]);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return {b, 1};
    // The mask keeps the payload bits of the first byte, and each following byte adds six. For
    // "ü", C3 BC, n is 2: C3 & 1F = 3, then 3 << 6 | 3C = FC.
    char32_t cp = n == 1 ? b : b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c >> 6) != 2) return {b, 1};
        cp = (cp << 6) | (c & 0x3F);
    }
    return {cp, n};
}

// Letters of any script, digits and '_' make up words; punctuation, symbols and spaces outside
// ASCII (quotes, dashes, ellipses, arrows, emoji) part them.
bool word_char(char32_t c) {
    if (c < 0x80) return std::isalnum(static_cast<int>(c)) || c == '_';
    if (c < 0xC0 || c == 0xD7 || c == 0xF7) return false;
    if (c >= 0x2000 && c <= 0x2BFF) return false;
    if (c >= 0x2E00 && c <= 0x2E7F) return false;
    if (c >= 0x3000 && c <= 0x303F) return false;
    if (c >= 0xFE00 && c <= 0xFE0F) return false;
    if (c >= 0xFF00 && c <= 0xFF0F) return false;
    if (c >= 0x1F000) return false;
    return true;
}

bool is_blank(std::string_view s) {
    // Takes unsigned char because isspace is undefined for negative values. An empty text counts
    // as blank.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// One log field on one line: line breaks as the two characters \ and n.
std::string one_line(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
    return out;
}

bool in_langs(std::string_view code) {
    return std::find(Loc::LANGS.begin(), Loc::LANGS.end(), code) != Loc::LANGS.end();
}

} // namespace

Loc::Loc(SaveManager& saves) : Loc(saves, Options{}) {}

Loc::Loc(SaveManager& saves, Options options) : saves_(saves), previous_(g_current) {
    // The English table: a flat object of texts; anything else leaves the game German only.
    std::string path = options.en_file.empty() ? Files::content_path(EN_FILE) : options.en_file;
    if (auto text = Files::read_file(path)) {
        if (auto table = parse_json(*text); table && table->is_object()) {
            // Entries that are not strings are skipped, so their German text shows unchanged.
            for (auto& [de, en] : table->items())
                if (en.is_string()) en_[de] = en.get<std::string>();
        }
    }
    system_language_ = options.system_language ? *options.system_language : Os::locale_language();
    // Controls show their texts through us.
    g_current = this;
    // Controls translate through the table alone: the audit's scan judges what they show, so
    // "loc_t" stays for the texts code passes to t.
    Translation::set_translator(
        [](const std::string& s) { return g_current ? g_current->_translate(s) : s; });
    // The audit log is written anew at every start.
    audit_out = options.audit_out ? *options.audit_out : Os::env(AUDIT_ENV).value_or("");
    if (!audit_out.empty()) {
        if (std::FILE* f = std::fopen(audit_out.c_str(), "wb")) {
            std::fprintf(f, "%.*s\n", static_cast<int>(AUDIT_HEADER.size()), AUDIT_HEADER.data());
            std::fclose(f);
        }
    }
    // The language in force now, told to every control.
    active_ = current();
    // Must follow audit_out and active_: current() depends on the first, and the controls
    // translate with the second.
    Translation::language_changed();
}

Loc::~Loc() {
    // The timer's callback holds this object, so it must not fire after the object is gone.
    if (Timer* timer = scan_timer_.get()) timer->stop();
    if (g_current == this) {
        g_current = previous_;
        if (!g_current) Translation::set_translator(nullptr);
        Translation::language_changed();
    }
}

Loc* Loc::get() {
    return g_current;
}

std::string Loc::_translate(std::string_view text) const {
    if (active_ == "en") {
        auto it = en_.find(text);
        if (it != en_.end()) return it->second;
    }
    return std::string(text);
}

std::string Loc::t(std::string_view text) {
    Loc* loc = g_current;
    if (!loc) return std::string(text);
    std::string out = loc->_translate(text);
    // An unchanged text has no entry or an identical one; record() then keeps it only if it reads
    // as German.
    if (!loc->audit_out.empty() && out == text) loc->record("loc_t", text, "");
    return out;
}

std::string Loc::chosen() const {
    return json_str(saves_.settings, "language", "");
}

std::string Loc::device_default() const {
    // Every system language but English falls back to German, so "fr" gives "de".
    return system_language_ == "en" ? "en" : "de";
}

std::string Loc::current() const {
    if (!audit_out.empty()) return "en";
    std::string c = chosen();
    return in_langs(c) ? c : device_default();
}

void Loc::set_language(std::string_view code) {
    if (!in_langs(code)) return;
    // In audit mode a valid code of either language is stored and applied as "en".
    std::string lang = audit_out.empty() ? std::string(code) : "en";
    saves_.set_setting("language", lang);
    // Set before the controls and the listeners are told, so both already find the new language.
    active_ = lang;
    Translation::language_changed();
    language_changed.emit(lang);
}

bool Loc::german_text(std::string_view text) {
    for (auto u : UMLAUTS)
        if (text.find(u) != std::string_view::npos) return true;
    size_t i = 0;
    while (i < text.size()) {
        auto [cp, n] = decode(text, i);
        if (!word_char(cp)) {
            i += n;
            continue;
        }
        size_t j = i;
        while (j < text.size()) {
            auto [c, m] = decode(text, j);
            if (!word_char(c)) break;
            j += m;
        }
        // Only whole words count: "Ziel: 3" matches through "Ziel", while "under" does not match
        // "und".
        std::string_view word = text.substr(i, j - i);
        if (std::find(GERMAN_WORDS.begin(), GERMAN_WORDS.end(), word) != GERMAN_WORDS.end()) return true;
        i = j;
    }
    return false;
}

bool Loc::looks_german(std::string_view text) const {
    return !audit_out.empty() && german_text(text);
}

void Loc::record(std::string_view kind, std::string_view text, std::string_view context) {
    if (audit_out.empty() || is_blank(text)) return;
    const bool german = german_text(text);
    // Story texts are logged even when they do not read as German, marked 0 in the second column.
    const bool always = kind == "dialog" || kind == "cutscene" || kind == "choice" || kind == "film";
    if (!german && !always) return;
    std::string key = std::string(kind) + "|" + std::string(text);
    // The context is not part of the key, so a text shown in several places is logged once per
    // kind.
    if (!logged_.insert(std::move(key)).second) return;
    // A button "Start" owned by "Menu" and showing "Weiter" gives the fields ui, 1, Start@Menu,
    // Weiter.
    std::string line = one_line(kind) + "\t" + (german ? "1" : "0") + "\t" + one_line(context) + "\t" +
                       one_line(text) + "\n";
    if (std::FILE* f = std::fopen(audit_out.c_str(), "ab")) {
        std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
    }
}

void Loc::_scan_node(const Node& n) {
    // Leaves out the whole subtree, since children of a hidden node do not show either.
    if (!n.visible) return;
    std::string shown;
    if (auto* label = dynamic_cast<const Label*>(&n))
        shown = label->shown_text();
    else if (auto* button = dynamic_cast<const Button*>(&n))
        shown = button->shown_text();
    if (!shown.empty()) {
        const Node* by = n.owner.get();
        if (!by) by = n.parent();
        std::string context = n.name() + "@" + (by ? by->name() : std::string());
        record("ui", shown, context);
    }
    for (const auto& child : n.children())
        _scan_node(*child);
}

void Loc::scan(const Node& root) {
    if (!audit_out.empty()) _scan_node(root);
}

void Loc::start_scan(Tree& tree) {
    if (!audit_out.empty()) _arm(tree);
}

void Loc::_arm(Tree& tree) {
    // Paused screens (the pause menu, its panels) are scanned too.
    Timer& timer = tree.create_timer(SCAN_SECONDS, false, true);
    // Each firing scans and then arms a new timer, so the handle must follow the newest one for
    // the destructor to stop it. The tree is held by reference and has to outlive the scans.
    scan_timer_ = timer.handle();
    timer.on_timeout({}, [this, &tree] {
        scan(*tree.root());
        _arm(tree);
    });
}

} // namespace pexo

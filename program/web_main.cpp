// The page's program: the game on the web backend, with the fonts that the
// build packed into the page's file system, at the pace and with the
// switches the player chose, its games kept in the best ten of the
// browser's storage; or, for a Watch or a shared link, a demo proved and
// then replayed at its pace. Every proof runs in the prover's worker.
#include <emscripten.h>

#include <cstdio>
#include <ctime>

#include "host/play.h"
#include "platform/demo/player.h"
#include "platform/demo/recorder.h"
#include "platform/host.h"
#include "platform/preferences/preferences.h"
#include "platform/web/web_backend.h"
#include "program/assist.h"
#include "program/lookout.h"
#include "program/scores/scores.h"
#include "program/switches.h"
#include "program/web_proof.h"

// Site storage may be blocked: then nothing is read, and nothing kept.
EM_JS(char*, storage_get, (const char* key), {
    let value = null;
    try {
        value = localStorage.getItem(UTF8ToString(key));
    } catch (e) {}
    return value ? allocateUTF8(value) : 0;
});
EM_JS(int, storage_set, (const char* key, const char* value), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});
// The names after `prefix` of the stored keys that begin with it, one a line.
EM_JS(char*, storage_keys, (const char* prefix), {
    const start = UTF8ToString(prefix);
    let names = "";
    try {
        for (let i = 0; i < localStorage.length; ++i) {
            const key = localStorage.key(i);
            if (key && key.startsWith(start)) names += key.slice(start.length) + '\n';
        }
    } catch (e) {}
    return allocateUTF8(names);
});
EM_JS(void, storage_remove, (const char* key), {
    try {
        localStorage.removeItem(UTF8ToString(key));
    } catch (e) {}
});
// The best ten changed: the page judges them again in its prover's worker,
// and shows them before the run ends.
EM_ASYNC_JS(void, page_scores_changed, (), {
    if (window.tarvuneScores) await window.tarvuneScores.judgeStored();
});
// The proof of the demo `text`, from the page's prover in its worker: the
// page's thread runs on meanwhile (this program waits in Asyncify).
EM_ASYNC_JS(char*, page_prove, (const char* text), {
    const answer = window.tarvuneScores ? await window.tarvuneScores.prove(UTF8ToString(text)) : String();
    return allocateUTF8(answer);
});
EM_JS(void, page_notice, (const char* text), {
    if (window.tarvuneScores) window.tarvuneScores.notice(UTF8ToString(text));
});
// The demo the page was asked to watch, or null.
EM_JS(char*, page_watch, (), { return typeof Module.page.watch == 'string' ? allocateUTF8(Module.page.watch) : 0; });
EM_JS(void, page_proved, (const char* verdict), {
    if (window.tarvuneScores) window.tarvuneScores.proved(UTF8ToString(verdict));
});

// What the page shows around the picture: the pace, the game's standing in
// large text, a replay's lasting line.
EM_JS(void, page_pace, (int ms), {
    if (Module.page.pace) Module.page.pace(ms);
});
EM_JS(void, page_standing, (int playing, int points, int power, int lives, const char* prompt), {
    if (Module.page.standing)
        Module.page.standing({playing : !!playing, points, power, lives, prompt : UTF8ToString(prompt)});
});
EM_JS(void, page_caption, (const char* text), {
    if (Module.page.caption) Module.page.caption(UTF8ToString(text));
});

// The player's settings on the page: the pace of this run (tenths of real
// time for a tenth of the game's), whether the switches play now, and the
// speaker's tones as words, which the page shows if the player asked.
EM_JS(int, page_assist, (), { return Module.page.assist ? Module.page.assist() : 10; });
EM_JS(int, page_switches, (), { return Module.page.switches && Module.page.switches() ? 1 : 0; });
EM_JS(void, page_heard, (const char* caption), {
    if (Module.page.heard) Module.page.heard(UTF8ToString(caption));
});

namespace {

constexpr char kTable[] = "tarvune-scores";
constexpr char kDemoKey[] = "tarvune-demo-";

std::string taken(char* text) {
    std::string s = text ? text : "";
    std::free(text);
    return s;
}

// The best ten in the browser's storage: the table and each demo under keys of their own.
class PageStore final : public scores::Store {
public:
    bool table(std::string& text, std::string&) override {
        text = taken(storage_get(kTable));
        return true;
    }
    std::optional<demo::Demo> demo(const std::string& name, std::string& why) override {
        return page::stored_demo(taken(storage_get((kDemoKey + name).c_str())), why);
    }
    std::string add_demo(const demo::Demo& d, std::int64_t date, std::string& why) override {
        for (int n = 1; n < 100; ++n) {
            const std::string name = "game-" + std::to_string(date) + "-" + std::to_string(n);
            if (!taken(storage_get((kDemoKey + name).c_str())).empty()) continue;
            if (storage_set((kDemoKey + name).c_str(), demo::write(d).c_str())) return name;
            why = "the browser's storage refused it";
            return {};
        }
        why = "no free name";
        return {};
    }
    bool set_table(const std::string& text, std::string& why) override {
        if (storage_set(kTable, text.c_str())) return true;
        why = "the browser's storage refused it";
        return false;
    }
    void remove_demo(const std::string& name) override { storage_remove((kDemoKey + name).c_str()); }
    bool has_demo(const std::string& name) override { return !taken(storage_get((kDemoKey + name).c_str())).empty(); }
    // A game's demo is stored as game-DATE-N.
    std::vector<Stray> demos() override {
        std::vector<Stray> found;
        const std::string keys = taken(storage_keys(kDemoKey));
        for (std::size_t at = 0, end; (end = keys.find('\n', at)) != std::string::npos; at = end + 1) {
            const std::string name = keys.substr(at, end - at);
            long long date = 0;
            if (std::sscanf(name.c_str(), "game-%lld-", &date) == 1) found.push_back({name, date});
        }
        return found;
    }
};

// The switches while a game is played with the page's switch mode on, else
// the keys as they come: the player turns it on and off at any time. They
// time their presses in real time, under the assisted pace.
class PageSwitches final : public device::PassThrough {
public:
    PageSwitches(device::Backend& screen, bool playing)
        : PassThrough(screen),
          switches_(screen, program::real_clock(), unsigned(prefs::Preferences{}.long_press)),
          playing_(playing) {}

    void at(const program::Standing& standing) { switches_.at(standing); }

    void poll(device::Input& input) override { chosen().poll(input); }
    void wait(unsigned ms, device::Input& input) override { chosen().wait(ms, input); }
    bool wait_input(device::Input& input) override { return chosen().wait_input(input); }

private:
    device::Backend& chosen() { return playing_ && page_switches() ? switches_ : screen_; }
    program::Switches switches_;
    bool playing_;
};

// Every proof of this program, made by the page's prover in its worker.
scores::Proof proved_in_worker(const demo::Demo& d) {
    return page::proof_of(taken(page_prove(demo::write(d).c_str())));
}

int play(device::Backend& backend, const program::Assist& assist) {
    PageStore store;
    // The best ten keep compact demos: no screen hashed at every delay.
    demo::Recorder recorder(backend, "tarvune " TARVUNE_VERSION, nullptr, false);
    // Stamped in the game's time, an assisted game replays at the game's own pace.
    const bool assisted = assist.tenths() != 10;
    if (assisted) recorder.stamp_with(assist.game_clock());
    scores::Keeper keeper(store);
    const int status = scores::keep_games(
        recorder, keeper, [](const std::string& s) { page_notice(s.c_str()); }, assisted);
    for (const std::string& problem : keeper.save()) std::fprintf(stderr, "tarvune: %s\n", problem.c_str());
    page_scores_changed();
    return status;
}

// A demo to watch: proved first on a screen nobody sees, then replayed on
// the page at its recorded pace.
int watch(device::Backend& backend, const std::string& text) {
    // The worker reads the text as it is: this thread reads it only once it is judged.
    const scores::Proof proof = page::proof_of(taken(page_prove(text.c_str())));
    page_proved(proof.why_not.empty() ? ("verified: " + scores::points_text(proof.points)).c_str()
                                      : ("this replay does not verify: " + proof.why_not).c_str());
    std::string why;
    const auto d = demo::read(text, why);
    if (!d) return 2;
    demo::Player player(*d, backend, demo::Player::Pace::recorded, proof.game_call);
    // The proof line beside it gives the verdict.
    program::tell_replay(player, "a game",
                         {[](const std::string& line) { page_caption(line.c_str()); },
                          [](const std::string& line) { page_notice(line.c_str()); }});
    const int status = host::play(player);
    const std::string verdict = player.verdict(status);
    return verdict.empty() ? status : 3;
}

}  // namespace

int main() {
    device::config() = {{"/fonts/Uni2-VGA8.psf"}, {"/fonts"}};
    scores::prover() = proved_in_worker;
    web::Backend backend;
    const std::string to_watch = taken(page_watch());
    const int assist = to_watch.empty() ? page_assist() : 10;
    PageSwitches switches(backend, to_watch.empty());
    program::Assist assisted(switches, assist);
    program::Lookout lookout(assisted);
    lookout.at_pace = page_pace;
    lookout.at_standing = [&](const program::Standing& s) {
        switches.at(s);
        page_standing(s.playing, s.points, s.power, s.lives, s.prompt.c_str());
    };
    lookout.at_caption = [](const std::string& caption) { page_heard(caption.c_str()); };
    lookout.bounce_captions = true;
    const int status = to_watch.empty() ? play(lookout, assisted) : watch(lookout, to_watch);
    web::ended(status);
    return status;
}

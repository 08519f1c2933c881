// The page's prover, run in a worker of its own (prove.js) so that the
// page's main thread never runs a proof: a demo replayed on a screen nobody
// sees, and the best ten judged from the texts the page hands over.
#include <emscripten.h>

#include <cinttypes>
#include <cstdio>
#include <map>

#include "platform/host.h"
#include "program/scores/scores.h"
#include "program/scores/verdict.h"
#include "program/web_proof.h"

namespace {

// The best ten as the page hands them over: the table and each demo's text.
class Handed final : public scores::Store {
public:
    bool table(std::string& text, std::string&) override {
        text = table_;
        return true;
    }
    std::optional<demo::Demo> demo(const std::string& name, std::string& why) override {
        const auto found = demos_.find(name);
        return page::stored_demo(found == demos_.end() ? std::string() : found->second, why);
    }
    // Nothing is written here: the page's own program keeps the table.
    std::string add_demo(const demo::Demo&, std::int64_t, std::string& why) override {
        why = "the prover keeps nothing";
        return {};
    }
    bool set_table(const std::string&, std::string& why) override {
        why = "the prover keeps nothing";
        return false;
    }
    void remove_demo(const std::string&) override {}
    bool has_demo(const std::string& name) override { return demos_.count(name) > 0; }
    std::vector<Stray> demos() override { return {}; }

    std::string table_;
    std::map<std::string, std::string> demos_;
};

Handed g_handed;
std::string g_answer;

}  // namespace

extern "C" {

// Hands over the stored demo `name` for the next judgement.
EMSCRIPTEN_KEEPALIVE void tarvune_hand_demo(const char* name, const char* text) { g_handed.demos_[name] = text; }

// The best ten in `table` and the demos handed over, one entry a line:
// rank (0 for none), points, ticks, date, demo name, "assisted" for a game
// played at an assisted pace (else "-"), and why it is not verified. The
// demos handed over are let go.
EMSCRIPTEN_KEEPALIVE const char* tarvune_judge(const char* table) {
    g_handed.table_ = table;
    std::vector<std::string> problems;
    g_answer.clear();
    std::size_t rank = 0;
    for (const scores::Judged& j : scores::judge(g_handed, problems).value_or(std::vector<scores::Judged>{})) {
        const scores::Entry& e = j.entry;
        g_answer += std::to_string(j.why_not.empty() ? ++rank : 0) + " " + std::to_string(e.points) + " " +
                    std::to_string(e.ticks) + " " + std::to_string(e.date) + " " + e.demo +
                    (e.assisted ? " assisted " : " - ") + j.why_not + "\n";
    }
    g_handed.demos_.clear();
    return g_answer.c_str();
}

// The proof of the demo in `text`, as page::proof_answer() writes it.
EMSCRIPTEN_KEEPALIVE const char* tarvune_prove(const char* text) {
    std::string why;
    const auto d = demo::read(text, why);
    scores::Proof proof;
    if (d)
        proof = scores::prove(*d);
    else
        proof.why_not = why;
    g_answer = page::proof_answer(proof);
    return g_answer.c_str();
}

// The verdict on the demo in `text`, as `tarvune --verify --json` tells it.
EMSCRIPTEN_KEEPALIVE const char* tarvune_verify(const char* text) {
    std::string why;
    g_answer = scores::json(scores::verify(demo::read(text, why), why));
    return g_answer.c_str();
}
}

int main() {
    device::config() = {{"/fonts/Uni2-VGA8.psf"}, {"/fonts"}};
    return 0;
}

/*
 * Reads a stored demo's text, and carries a proof as one line with its three numbers first and the
 * reason last, so that the reason may hold spaces.
 */
#include "program/web_proof.h"

#include <cinttypes>
#include <cstdio>

namespace page {

std::optional<demo::Demo> stored_demo(const std::string& text, std::string& why) {
    if (text.empty()) {
        why = "its demo is not stored";
        return std::nullopt;
    }
    auto d = demo::read(text, why);
    if (!d) why = "its demo cannot be read: " + why;
    return d;
}

std::string proof_answer(const scores::Proof& proof) {
    return std::to_string(proof.points) + " " + std::to_string(proof.ticks) + " " + std::to_string(proof.game_call) +
           " " + proof.why_not;
}

scores::Proof proof_of(const std::string& answer) {
    scores::Proof proof;
    int used = 0;
    // sscanf does not count %n, so three numbers read give 3. For "1200 34 5 " `used` is 10, the
    // whole length, which leaves the reason empty: the proof verifies.
    if (std::sscanf(answer.c_str(), "%d %" SCNu64 " %" SCNu64 " %n", &proof.points, &proof.ticks, &proof.game_call,
                    &used) != 3) {
        proof.why_not = "the check gave no answer";
        return proof;
    }
    proof.why_not = answer.substr(std::size_t(used));
    return proof;
}

}  // namespace page

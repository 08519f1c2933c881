/*
 * Turns one replay of a demo into a verdict and words it three ways: an exit status, a JSON object
 * and a line for people. verify() comes first, running the replay and settling the outcome;
 * status_of(), json() and summary() then only read the Verdict it returns, in whatever order they
 * are called. The helpers ahead of them escape text for JSON and take the figures of the last
 * game.
 */
#include "program/scores/verdict.h"

#include <cinttypes>
#include <cstdio>

#include "program/scores/scores.h"

namespace scores {

namespace {

const char* name_of(Outcome outcome) {
    switch (outcome) {
    case Outcome::verified:
        return "verified";
    case Outcome::out_of_step:
        return "out-of-step";
    case Outcome::cut_short:
        return "cut-short";
    case Outcome::unreadable:
        return "unreadable";
    }
    return "";
}

// The length of the UTF-8 sequence at `s[i]`, or 0 when it is not a whole,
// shortest, valid one.
std::size_t utf8_length(const std::string& s, std::size_t i) {
    // Past the end this reads 0, which is no continuation byte, so a sequence cut off by the end
    // of the string fails the loop below.
    const auto byte = [&](std::size_t k) { return k < s.size() ? (unsigned char)s[k] : 0u; };
    const unsigned c = byte(i);
    // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start an overlong one, and
    // from 0xF5 on the code point would pass U+10FFFF.
    const std::size_t n = c < 0x80                ? 1
                          : c >= 0xC2 && c < 0xE0 ? 2
                          : c >= 0xE0 && c < 0xF0 ? 3
                          : c >= 0xF0 && c < 0xF5 ? 4
                                                  : 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // After 0xE0 a lower second byte would be an overlong form; after 0xED a higher one would
    // encode a surrogate.
    if (n == 3 && ((c == 0xE0 && byte(i + 1) < 0xA0) || (c == 0xED && byte(i + 1) >= 0xA0))) return 0;
    // The same for four bytes: overlong after 0xF0, beyond U+10FFFF after 0xF4.
    if (n == 4 && ((c == 0xF0 && byte(i + 1) < 0x90) || (c == 0xF4 && byte(i + 1) >= 0x90))) return 0;
    return n;
}

// `s` as a JSON string; a byte that is no part of valid UTF-8 (a file name
// may hold any) becomes U+FFFD.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = (unsigned char)s[i];
        const std::size_t n = utf8_length(s, i);
        if (n == 0) {
            out += "\\ufffd";
            ++i;
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c == 0x7F) {
            // Six characters and the terminating zero fit.
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            out += code;
        } else {
            out.append(s, i, n);
        }
        i += n;
    }
    return out + "\"";
}

std::string hex(std::uint64_t value) {
    // Padded to 16 digits, so hashes compare as text; as a JSON number a reader using doubles
    // would lose bits above 2^53.
    char text[20];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

// The last game's ticks, as the best ten counts them; with no game, the run's.
std::uint64_t ticks_of(const Replay& run) { return run.games.empty() ? run.delays : run.games.back().ticks; }

int points_of(const Replay& run) { return run.games.empty() ? 0 : run.games.back().points; }

}  // namespace

Verdict verify(std::optional<demo::Demo> demo, const std::string& error) {
    Verdict v;
    // The outcome stays at its default, unreadable.
    if (!demo) {
        v.why = error;
        return v;
    }
    v.demo = std::move(demo);
    v.run = replay(*v.demo);
    // Leaving the recording outweighs a missing end: a cut-short demo that also departs is out of
    // step.
    v.outcome = !v.run.verdict.empty() ? Outcome::out_of_step
                : v.demo->cut_short    ? Outcome::cut_short
                                       : Outcome::verified;
    // For verified and cut short `why` stays empty; summary() words those from the run.
    if (v.outcome == Outcome::out_of_step) v.why = v.run.verdict;
    return v;
}

int status_of(const Verdict& verdict) {
    switch (verdict.outcome) {
    case Outcome::verified:
        return 0;
    case Outcome::out_of_step:
        return 3;
    case Outcome::cut_short:
    case Outcome::unreadable:
        return 2;
    }
    return 2;
}

std::string json(const Verdict& v) {
    std::string out = "{\"verdict\":" + quoted(name_of(v.outcome)) + ",\"status\":" + std::to_string(status_of(v));
    // Without a demo these keys are left out altogether, and "error" is added instead.
    if (v.demo) {
        const Replay& run = v.run;
        out += ",\"version\":" + std::to_string(v.demo->version) + ",\"program\":" + quoted(v.demo->program) +
               ",\"ticks\":" + std::to_string(ticks_of(run)) + ",\"lives\":" + std::to_string(run.lives) +
               ",\"points\":" + std::to_string(points_of(run)) + ",\"final_hash\":" + quoted(hex(run.frame)) +
               ",\"delays\":" + std::to_string(run.delays) + ",\"games\":[";
        for (std::size_t i = 0; i < run.games.size(); ++i)
            out += std::string(i ? "," : "") + "{\"points\":" + std::to_string(run.games[i].points) +
                   ",\"ticks\":" + std::to_string(run.games[i].ticks) + "}";
        out += "],\"out_of_step\":";
        // The key is there for every demo that was read, null when the replay kept in step.
        out += v.outcome == Outcome::out_of_step
                   ? "{\"tick\":" + std::to_string(run.departed_tick) +
                         ",\"call\":" + std::to_string(run.departed_call) + ",\"what\":" + quoted(run.departure) + "}"
                   : "null";
    }
    if (v.outcome == Outcome::unreadable) out += ",\"error\":" + quoted(v.why);
    return out + "}";
}

std::string summary(const Verdict& v) {
    // These two return before the run's figures are used: an unreadable demo has no run behind it.
    if (v.outcome == Outcome::unreadable) return "unreadable: " + v.why;
    if (v.outcome == Outcome::out_of_step) return v.why;
    const Replay& run = v.run;
    std::string games = std::to_string(run.games.size()) + (run.games.size() == 1 ? " game" : " games");
    if (!run.games.empty())
        games += ", the last " + points_text(points_of(run)) + " in " + std::to_string(ticks_of(run)) + " ticks";
    if (v.outcome == Outcome::cut_short)
        return "cut short: replayed in step up to its last record (tick " + std::to_string(run.delays) + "), " + games +
               "; a demo without its end proves nothing";
    return "verified: " + games + ", final screen " + hex(run.frame);
}

}  // namespace scores

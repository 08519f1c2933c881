// The demo file: text lines, a header, one record per event, and an end
// record with the run's outcome and a checksum of everything before it.
#if TARVUNE_ZLIB
#include <zlib.h>
#endif

#include <charconv>
#include <cinttypes>
#include <cstdio>

#include "platform/demo/demo.h"

namespace demo {

namespace {

// Writer::begin writes this word and Reader::magic demands it, so a change here shuts out every
// demo already saved.
constexpr std::string_view kMagic = "tarvune-demo";
// Counted without the line end, and used on both sides: format's buffer and read's limit. The
// longest event, a key with three 20-digit numbers and a 3-digit scan code, takes 69 characters
// with its line end. The program line does not go through format, but must fit too if read is to
// accept it.
constexpr std::size_t kMaxLine = 100;

// CRC-32 (zlib's) of `bytes` following `crc`, bit by bit where there is no
// zlib (the WebAssembly build).
std::uint32_t checksum(std::uint32_t crc, std::string_view bytes) {
#if TARVUNE_ZLIB
    return std::uint32_t(crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
#else
    // Undoes the inversion that ended the call before, so that the sum over two pieces in turn
    // equals the sum over both joined. Writer counts its text piece by piece and relies on this.
    crc = ~crc;
    for (char c : bytes) {
        // Through unsigned char, since a negative char would be widened with ones and spoil the
        // upper 24 bits.
        crc ^= static_cast<unsigned char>(c);
        // The mask is all ones when the low bit is set and zero otherwise, so the constant is
        // applied without a branch: a crc of 1 becomes 0xEDB88320, a crc of 2 becomes 1.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
#endif
}

std::string format(const char* pattern, auto... args) {
    char line[kMaxLine + 1];
    std::snprintf(line, sizeof line, pattern, args...);
    return line;
}

// The layouts here and in Reader::event must change together. The device call comes right after
// the tag in each record, where Reader::call looks for it.
std::string record(const Event& e) {
    switch (e.kind) {
    case Kind::key:
        return format("k %" PRIu64 " %" PRIu64 " %" PRIu64 " %u\n", e.call, e.ms, e.value, unsigned(e.scan));
    case Kind::text:
        return format("t %" PRIu64 " %" PRIu64 " %" PRIu64 "\n", e.call, e.ms, e.value);
    case Kind::quit:
        return format("q %" PRIu64 " %" PRIu64 "\n", e.call, e.ms);
    case Kind::clock:
        return format("s %" PRIu64 " %" PRIu64 "\n", e.call, e.value);
    case Kind::checkpoint:
        // The value must fit in 32 bits: a larger one would print more than 8 digits, which
        // Reader::hex refuses.
        return format("c %" PRIu64 " %08" PRIx64 "\n", e.call, e.value);
    }
    return {};
}

// One line split at single spaces, with the reader's position for messages.
struct Line {
    std::size_t number;
    // The views point into the text given to read, so a Line must not outlive it.
    std::string_view text;
    std::vector<std::string_view> fields;
};

// Gives at least one field, even for an empty line, so fields[0] can be read unchecked. Two spaces
// in a row make an empty field between them, which the number and hex checks then refuse.
std::vector<std::string_view> split(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t space = line.find(' ', start);
        // At the last field `space` is npos, and the oversized length is cut to what is left of
        // the line.
        fields.push_back(line.substr(start, space - start));
        if (space == std::string_view::npos) return fields;
        start = space + 1;
    }
}

// Checks lines one at a time for read. Each check writes its message through fail and returns
// false, so checks chain with && and the first failure is the one reported. The version learnt by
// magic decides what later lines may do, so magic must run first.
class Reader {
public:
    explicit Reader(std::string& error) : error_(error) {}

    bool fail(std::size_t line, const std::string& what) {
        error_ = "line " + std::to_string(line) + ": " + what;
        return false;
    }

    // A decimal number from 0 to `max`; no sign, no spaces.
    bool number(const Line& l, std::size_t i, const char* name, std::uint64_t max, std::uint64_t& out) {
        std::string_view f = l.fields[i];
        auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), out);
        // An overflowing number gets past this test because it is still all digits; the next one
        // reports it as out of range. For "12x" the parse stops at the x, short of the field's
        // end, and it is no number.
        if (f.empty() || (ec != std::errc() && ec != std::errc::result_out_of_range) || end != f.data() + f.size())
            return fail(l.number, std::string(name) + " is not a number");
        // The error code is tested first, since from_chars leaves `out` unset on overflow.
        if (ec != std::errc() || out > max)
            return fail(l.number, std::string(name) + " is out of range (0 to " + std::to_string(max) + ")");
        return true;
    }

    // Exactly `digits` lower-case hexadecimal digits.
    bool hex(const Line& l, std::size_t i, const char* name, std::size_t digits, std::uint64_t& out) {
        std::string_view f = l.fields[i];
        bool ok = f.size() == digits;
        // Checked by hand because from_chars would also take capitals and stop quietly at a bad
        // digit. After this the conversion cannot fail for the 8 and 16 digits asked for.
        for (char c : f) ok = ok && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
        if (!ok) return fail(l.number, std::string(name) + " is not " + std::to_string(digits) + " hexadecimal digits");
        std::from_chars(f.data(), f.data() + f.size(), out, 16);
        return true;
    }

    // A device call, within the longest run a proof follows.
    bool call(const Line& l, std::uint64_t& out) {
        if (!number(l, 1, "the device call", kMaxNumber, out)) return false;
        if (out <= kMaxCalls) return true;
        return fail(l.number, "device call " + std::to_string(out) + " is past the longest run a proof follows (" +
                                  std::to_string(kMaxCalls) + " device calls)");
    }

    // `want` counts the tag, the message does not: a key record wants 5 and is said to have 4
    // fields. This must come first in a chain, as number, hex and call index the fields without a
    // bounds check.
    bool fields(const Line& l, std::size_t want, const char* what) {
        if (l.fields.size() == want) return true;
        return fail(l.number, std::string("a ") + what + " record has " + std::to_string(want - 1) +
                                  " fields, this one " + std::to_string(l.fields.size() - 1));
    }

    bool magic(const Line& l, Demo& demo) {
        if (l.fields.size() != 2 || l.fields[0] != kMagic)
            return fail(1, "not a demo file (it does not begin with \"tarvune-demo\")");
        std::uint64_t version;
        if (!number(l, 1, "the format version", kMaxNumber, version)) return false;
        version_ = version;
        if (version == 0 || version > std::uint64_t(kFormatVersion))
            return fail(1, "format version " + std::to_string(version) +
                               " is unknown: this program reads versions 1 to " + std::to_string(kFormatVersion));
        demo.version = int(version);
        return true;
    }

    // From version 2 on, a file may stop anywhere after its program line:
    // a recording cut short, read up to its last whole line.
    bool may_be_cut() const { return version_ >= 2; }

    bool program(const Line& l, Demo& demo) {
        if (l.fields.size() < 2 || l.fields[0] != "program")
            return fail(2, "expected \"program\" and the name and version of the program that recorded the demo");
        // Where char is signed, bytes from 0x80 up are negative and fail the lower bound; where it
        // is unsigned, they fail the upper one.
        for (char c : l.text)
            if (c < 0x20 || c > 0x7e) return fail(2, "the program's name holds a byte that is not printable text");
        // Taken from the whole line rather than the fields, so that spaces in the name survive:
        // "program foo 1.2" gives "foo 1.2".
        demo.program = l.text.substr(l.fields[0].size() + 1);
        return true;
    }

    // Version 2 on: "checkpoints sparse" after the program line.
    bool checkpoints(const Line& l, Demo& demo) {
        // The first field needs no test, as read comes here only when it is "checkpoints".
        if (version_ < 2 || l.fields.size() != 2 || l.fields[1] != "sparse")
            return fail(3, "expected \"checkpoints sparse\" (from format version 2 on)");
        demo.sparse = true;
        return true;
    }

    bool event(const Line& l, Demo& demo) {
        const std::string_view tag = l.fields[0];
        // Zeroed, so that what a record does not carry, such as a clock record's time, reads as 0.
        Event e{};
        // number writes 64 bits, so the scan code is read here and narrowed once it is known to be
        // at most 255.
        std::uint64_t scan = 0;
        bool ok;
        if (tag == "k") {
            e.kind = Kind::key;
            ok = fields(l, 5, "key") && call(l, e.call) && number(l, 2, "the time", kMaxNumber, e.ms) &&
                 number(l, 3, "the key's code", 255, e.value) && number(l, 4, "the key's scan code", 255, scan);
            e.scan = std::uint8_t(scan);
        } else if (tag == "t") {
            e.kind = Kind::text;
            ok = fields(l, 4, "typed character") && call(l, e.call) && number(l, 2, "the time", kMaxNumber, e.ms) &&
                 number(l, 3, "the character", 0x10FFFF, e.value);
        } else if (tag == "q") {
            e.kind = Kind::quit;
            ok = fields(l, 3, "quit") && call(l, e.call) && number(l, 2, "the time", kMaxNumber, e.ms);
        } else if (tag == "s") {
            e.kind = Kind::clock;
            ok = fields(l, 3, "clock") && call(l, e.call) && number(l, 2, "the clock's seconds", kMaxNumber, e.value);
        } else if (tag == "c") {
            e.kind = Kind::checkpoint;
            ok = fields(l, 3, "checkpoint") && call(l, e.call) && hex(l, 2, "the screen's hash", 8, e.value);
        } else {
            return fail(l.number, "unknown record (k, t, q, s, c or end expected)");
        }
        if (!ok) return false;
        // Equal calls are allowed, as several keys can arrive at one device call. Player takes the
        // events strictly in sequence and depends on calls that never go back.
        if (!demo.events.empty() && e.call < demo.events.back().call)
            return fail(l.number, "device call " + std::to_string(e.call) + " comes before the previous record's " +
                                      std::to_string(demo.events.back().call));
        demo.events.push_back(e);
        return true;
    }

    bool end(const Line& l, std::string_view before, Demo& demo) {
        std::uint64_t status, crc;
        if (!fields(l, 5, "end") || !call(l, demo.end_call) || !number(l, 2, "the exit status", 255, status) ||
            !hex(l, 3, "the final screen's hash", 16, demo.final_hash) || !hex(l, 4, "the checksum", 8, crc))
            return false;
        if (!demo.events.empty() && demo.end_call < demo.events.back().call)
            return fail(l.number, "the end's device call comes before the previous record's");
        // `before` runs from the file's first byte through the line end ahead of this record, the
        // same bytes that Writer has counted.
        if (crc != checksum(0, before))
            return fail(l.number, "the checksum does not match the lines before it: the file is corrupt");
        demo.status = int(status);
        return true;
    }

private:
    std::string& error_;
    std::uint64_t version_ = 0;
};

}  // namespace

// Whatever goes into the file before the end record must pass through here once, in file order,
// and be written unaltered, or the checksum will not match on reading.
std::string Writer::counted(std::string text) {
    crc_ = checksum(crc_, text);
    return text;
}

// Must come before any record. Sparse needs version 2 or later, since Reader::checkpoints refuses
// that line in version 1.
std::string Writer::begin(std::string_view program, int version, bool sparse) {
    return counted(std::string(kMagic) + " " + std::to_string(version) + "\nprogram " + std::string(program) + "\n" +
                   (sparse ? "checkpoints sparse\n" : ""));
}

std::string Writer::record(const Event& e) { return counted(demo::record(e)); }

// Not counted itself: the checksum it carries covers the text up to this record.
std::string Writer::end(std::uint64_t call, int status, std::uint64_t final_hash) {
    return format("end %" PRIu64 " %d %016" PRIx64 " %08" PRIx32 "\n", call, status, final_hash, crc_);
}

std::string write(const Demo& demo) {
    Writer writer;
    std::string text = writer.begin(demo.program, demo.version, demo.sparse);
    for (const Event& e : demo.events) text += writer.record(e);
    // Leaving out the end record is how a cut recording is marked; from version 2 on, read turns
    // its absence back into cut_short.
    if (!demo.cut_short) text += writer.end(demo.end_call, demo.status, demo.final_hash);
    return text;
}

Demo compact(Demo demo) {
    // Version 1 has no way to say that checkpoints are missing, so a replay would take their
    // absence for a departure from the recording.
    if (demo.version < 2) return demo;
    std::erase_if(demo.events, [](const Event& e) { return e.kind == Kind::checkpoint; });
    demo.sparse = true;
    return demo;
}

std::optional<Demo> read(std::string_view text, std::string& error) {
    Reader reader(error);
    if (text.empty()) {
        error = "the file is empty";
        return std::nullopt;
    }
    if (text.size() > kMaxFileSize) {
        error = "too large for a demo (more than " + std::to_string(kMaxFileSize >> 20) + " MiB)";
        return std::nullopt;
    }
    Demo demo;
    std::size_t at = 0, number = 1;
    for (; at < text.size(); ++number) {
        std::size_t eol = text.find('\n', at);
        if (eol == std::string_view::npos) eol = text.size();
        if (eol - at > kMaxLine) {
            reader.fail(number, "too long for a demo record");
            return std::nullopt;
        }
        // A last line without its line end is dropped even if it would parse, since "k 12 3" may
        // be the start of a longer number. The break leads to the cut-short result below.
        if (eol == text.size() && number > 2 && reader.may_be_cut()) break;
        if (eol == text.size()) {
            reader.fail(number,
                        number == 1 ? "not a demo file (no line end)" : "the line stops short: the file is truncated");
            return std::nullopt;
        }
        const std::string_view raw = text.substr(at, eol - at);
        const Line line{number, raw, split(raw)};
        const std::size_t start = at;
        // Moved on before the line is judged, so that the end record can tell whether text follows
        // it; `start` still marks where the checksum's text stops.
        at = eol + 1;
        bool ok;
        if (number == 1)
            ok = reader.magic(line, demo);
        else if (number == 2)
            ok = reader.program(line, demo);
        else if (number == 3 && line.fields[0] == "checkpoints")
            ok = reader.checkpoints(line, demo);
        else if (line.fields[0] == "end") {
            if (!reader.end(line, text.substr(0, start), demo)) return std::nullopt;
            if (at != text.size()) {
                reader.fail(number + 1, "more follows the end record");
                return std::nullopt;
            }
            return demo;
        } else
            ok = reader.event(line, demo);
        if (!ok) return std::nullopt;
    }
    // After the loop `number` is one past the last whole line: a file with just its first line
    // arrives here with 2 and lacks its program line. Version 1 must have an end record, so it
    // fails here whatever its length.
    if (number <= 2 || !reader.may_be_cut()) {
        reader.fail(number, number == 2 ? "the program line is missing: the file is truncated"
                                        : "the end record is missing: the file is truncated");
        return std::nullopt;
    }
    demo.cut_short = true;
    // With no end record, the last event's call stands in for the end, or 0 if there are none;
    // Player stops a cut replay once it is past that call.
    demo.end_call = demo.events.empty() ? 0 : demo.events.back().call;
    return demo;
}

}  // namespace demo
